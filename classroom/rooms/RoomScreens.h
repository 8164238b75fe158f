// What the room socket service asks of the screens it drives: the invitation panels of the
// level-map and stage-map scenes, the in-game room HUD, the collaboration game, and the
// Classroom edition's QR sign-in panel. The screens sit above this library, so they implement
// these interfaces as scene components, and start-up fills RoomScreenLinks with the finders that
// name the loaded scene's ones. The service looks them up after every scene load and holds them
// as InterfaceRefs, which read none once their scene is gone. Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tw::classroom {

struct PlayerIdList;
struct InGameRankingJson;
struct ESportsFullReportJson;

// The invitation, waiting-room, reconnect and round notices of a map scene.
class ITeacherInvitation {
public:
    struct InviteDetails {
        std::string teacherName;
        std::string mapName;
        std::string levelName;
        std::string roomId;
        int numberOfPlayers = 0;
        std::string thumbnail;  // carried, not shown
        std::vector<std::string> mission;
    };

    // Fills the invitation and the waiting room; shows the invitation when isShowPanel.
    virtual void SetInviteDetails(const InviteDetails& details, bool isShowPanel) = 0;
    // Rebuilds the waiting room's slots from the service's saved room users.
    virtual void SetUsersInRoom() = 0;
    // Overlay and the offer to go back into the running game.
    virtual void ShowReconnectPanel() = 0;
    // Overlay and the notice while the room plays its animation.
    virtual void ShowWaitingAnimationPanel() = 0;
    virtual void HideWaitingAnimationPanel() = 0;
    // Overlay and the notice that the round has ended.
    virtual void ShowRoundEndPanel() = 0;

protected:
    ~ITeacherInvitation() = default;
};

// The room HUD of a game scene.
class IRoomHud {
public:
    // Ends the room game for this device.
    virtual void EndGame() = 0;
    virtual void SelfReconnected() = 0;
    virtual void SelfDisconnected() = 0;
    virtual void OpenPauseOverlay(bool isOpen) = 0;

protected:
    ~IRoomHud() = default;
};

// The collaboration game of the collaboration game scene.
class ICollaborationGame {
public:
    virtual void SetPlayerReadyStatus(const PlayerIdList& readyList) = 0;
    virtual void SetPlayerConnectionStatus(const PlayerIdList& onlineList) = 0;
    // The programs of all players, as the server sent them.
    virtual void StartCollaborationSimulation(const nlohmann::json& simulation) = 0;
    virtual void UpdateESportsRanking(const InGameRankingJson& ranking) = 0;
    virtual void ShowESportsReport(const ESportsFullReportJson& report) = 0;
    // Re-sends the run's success when the room still expects it.
    virtual void CheckAndResendSimulationSuccessEvent() = 0;

protected:
    ~ICollaborationGame() = default;
};

// The Classroom edition's sign-in panel of the classroom menu scene.
class IClassroomSignInPanel {
public:
    virtual void ShowQRCodeImageByBase64Data(const std::string& base64Data) = 0;
    // Stores them as the signed-in user.
    virtual void OnLoginSuccessEventReceived(const std::string& userToken,
                                             const std::string& userDisplayName) = 0;

protected:
    ~IClassroomSignInPanel() = default;
};

// Filled at start-up; a finder left empty, or one that finds nothing, means the loaded scene has
// no such screen.
struct RoomScreenLinks {
    std::function<ITeacherInvitation*()> findTeacherInvitation;
    std::function<IRoomHud*()> findRoomHud;
    std::function<ICollaborationGame*()> findCollaborationGame;
    std::function<IClassroomSignInPanel*()> findClassroomSignInPanel;
};

}  // namespace tw::classroom
