// The scene flow of the room collaboration scene: at start it sets up the profile and the
// speed, starts the room game, and places the camera's rotation point for the local player's seat;
// the game asks it for the camera preset of that seat. When the game is ready it decides from the
// room's status what a rejoining player sees: the replay of the running simulation, the room
// result (with or without re-sending the success), or the normal game. A won game goes to the
// result bookkeeping. It answers the game's scene interface, passing the view's parts to the view
// and the overlays' to the HUD. A scene component; main thread only.
#pragma once

#include <array>
#include <vector>

#include "classroom/rooms/CollaborationSceneLinks.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/CodingGameSceneManagerBase.h"

namespace tw::classroom {
class CollaborationCodingGameManager;
}

namespace tw::screens {

class CollaborationESportsResultPanel;
class CollaborationGameSceneUIManager;
class LCMultiplayerManager;

class CollaborationGameSceneManager : public session::CodingGameSceneManagerBase,
                                      public classroom::ICollaborationScene {
public:
    // Camera placement by seat (the player's position among the playing members).
    std::array<engine::Vec3, 4> perspectiveCameraInitialLocalPosList{
        engine::Vec3{6.33f, 7.67f, 0.58f}, engine::Vec3{12.54f, 7.67f, 0.58f},
        engine::Vec3{10.32f, 7.67f, 16.56f}, engine::Vec3{4.9f, 7.67f, 16.56f}};
    std::array<engine::Vec3, 4> perspectiveCameraInitialLocalEulerAnglesList{
        engine::Vec3{49, 1.549f, 0}, engine::Vec3{49, 1.549f, 0}, engine::Vec3{49, 180, 0},
        engine::Vec3{49, 180, 0}};
    // The camera's rotation point by seat, in a room of two and in any other room.
    std::array<engine::Vec3, 2> twoPlayerPositionArray{engine::Vec3{5.5f, 0, 8}, engine::Vec3{11.5f, 1, 8}};
    std::array<engine::Vec3, 4> fourPlayerPositionArray{
        engine::Vec3{5.5f, 0, 4.5f}, engine::Vec3{11.5f, 1, 4.5f}, engine::Vec3{11.5f, 1, 10.5f},
        engine::Vec3{5.5f, 1, 10.5f}};

    // Whether InitCamera places the camera by the presets above; a scene whose stage frames its own
    // camera (the scene built in code) turns it off.
    bool isUsingCameraPresets = true;

    // --- The base's operations ----------------------------------------------------------------
    void SetCameraRotatePoint() override;
    void InitUserProfile() override;
    void SetCompassAndBlockCameraDrag(bool isShowCompass) override;

    // --- The game's scene (ICollaborationScene) ------------------------------------------------
    void InitGameType(GameType type, const std::string& teamName) override;
    // A seat past the presets keeps the camera where it is.
    void InitCamera(int playerIndex) override;
    bool CheckIsAbleToDragCommands() override;
    void ResetStarCollected() override { CodingGameSceneManagerBase::ResetStarCollected(); }
    void APICallFailedAction(core::AccountErrorType error, std::function<void()> retry) override {
        CodingGameSceneManagerBase::APICallFailedAction(error, std::move(retry));
    }
    void SetReadyUI(bool isReady) override;
    void ShowReadyGoCanvas(float seconds) override;
    void ShowTryAgainButton(bool isShown) override;
    void SetAllPlayersNotReady() override;
    void SetSelfReady() override;
    void SetOtherPlayerReady(int playerId) override;
    void SetAllOtherPlayersDisconnected() override;
    void SetOtherPlayerConnected(int playerId) override;
    void UpdateUsersOnlineStatus(const std::vector<int>& onlineIds) override;
    void OpenObserverOverlay(bool isOpen) override;
    void UpdateESportsRanking(const classroom::InGameRankingJson& ranking) override;
    void ShowESportsReport(const classroom::ESportsFullReportJson& report) override;

    // --- The flow -------------------------------------------------------------------------------
    // The scene start: events, speed, the game's Init, the rotation point, camera drags allowed.
    void StartGame();
    // What a rejoining player sees, by the room's status.
    void CheckForReconnectionStatus();
    void OnCodingGameFinished();

    // --- Scene content ------------------------------------------------------------------------
    engine::Ref<CollaborationGameSceneUIManager> uiManager;
    engine::Ref<classroom::CollaborationCodingGameManager> codingGameManager;
    engine::Ref<LCMultiplayerManager> multiplayerManager;
    engine::Ref<CollaborationESportsResultPanel> eSportsResultPanel;

protected:
    void Start() override { StartGame(); }
    void OnDestroy() override;

private:
    int readyListener = 0;
    int finishedListener = 0;
};

}  // namespace tw::screens
