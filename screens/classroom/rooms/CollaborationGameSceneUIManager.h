// The view of the room collaboration scene: the Ready button and the waiting look, the ready-go
// count, Try Again, the own and the teammates' ready marks and the teammates' connection marks,
// and the e-sports panel with the team's name and rank. The widgets are the scene's objects; a
// missing one is skipped, and the view keeps what it shows so the scene's tests can read it. A
// scene component; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "classroom/rooms/CollaborationSceneLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class CollaborationGameSceneUIManager : public engine::Component {
public:
    using GameType = classroom::ICollaborationScene::GameType;

    // One teammate's bar: its ready case and its disconnected mark.
    struct InGamePlayerStatus {
        bool isReady = false;
        bool isDisconnected = false;
        engine::Ref<engine::GameObject> readyCase;
        engine::Ref<engine::GameObject> disconnectedImage;
    };

    // One teammate as the room lists it.
    struct Teammate {
        int playerId = 0;
        std::string name;
        bool isOnline = true;
    };
    // A teammate's bar drawn by the scene: the row, the name, the ready case and the offline mark.
    struct TeammateBar {
        engine::Ref<engine::GameObject> row;
        engine::Ref<ui::TextLabel> name;
        engine::Ref<engine::GameObject> readyCase;
        engine::Ref<engine::GameObject> disconnectedImage;
    };

    // The teammates' bars in the room's order (the local player has none); a teammate past the
    // drawn bars keeps its marks without a bar.
    void SetTeammates(const std::vector<Teammate>& teammates);
    InGamePlayerStatus* GetInGamePlayerStatus(int playerId);

    // ESports: the panel with the team's name; otherwise the panel hidden.
    void InitGameType(GameType type, const std::string& teamName);
    // Rank below 1 or past the rank pictures: the rank picture hidden.
    void UpdateESportsRanking(int rank);
    void SetReadyUI(bool isReady);
    void SetRunningCommandsUI();
    void ShowReadyGoCanvas(float seconds);
    void ShowTryAgainButton(bool isShown);
    void SetAllPlayersNotReady();
    void SetSelfReady();
    void SetOtherPlayerReady(int playerId);
    void SetAllOtherPlayersDisconnected();
    void SetOtherPlayerConnected(int playerId);

    bool GetIsReady() const { return isReady; }
    bool GetIsSelfReadyShown() const { return isSelfReadyShown; }
    bool GetIsRunButtonShown() const { return isRunButtonShown; }
    bool GetIsReadyGoShown() const { return isReadyGoShown; }
    bool GetIsTryAgainShown() const { return isTryAgainShown; }
    bool GetIsESportsPanelShown() const { return isESportsPanelShown; }
    const std::string& GetTeamName() const { return teamName; }
    // The rank picture shown (rank - 1), or -1 when hidden.
    int GetShownRankingSprite() const { return shownRankingSprite; }

    // --- Scene content ------------------------------------------------------------------------
    engine::Ref<engine::GameObject> runButton;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<engine::GameObject> readyGoCanvas;
    engine::Ref<engine::GameObject> waitingOverlayPanel;
    engine::Ref<engine::GameObject> selfUserPanelReadyObject;
    engine::Ref<engine::GameObject> eSportsInGamePanel;
    engine::Ref<engine::GameObject> eSportsCurrentRankingImage;
    engine::Ref<ui::TextLabel> eSportsTeamNameText;
    engine::Ref<ui::TextLabel> eSportsRankingText;  // the rank drawn on its medal
    int rankingSpriteCount = 10;                    // one picture per displayable rank
    std::vector<TeammateBar> teammateBars;

private:
    engine::Routine HideReadyGoAfter(float seconds);
    void SetUserPanelReady(bool ready);

    bool isReady = false;
    bool isSelfReadyShown = false;
    bool isRunButtonShown = true;
    bool isReadyGoShown = false;
    bool isTryAgainShown = false;
    bool isESportsPanelShown = false;
    std::string teamName;
    int shownRankingSprite = -1;
    std::map<int, InGamePlayerStatus> teammates;
    engine::RoutineHandle readyGoRoutine;
};

}  // namespace tw::screens
