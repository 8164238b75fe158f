// The view of the room collaboration scene: the Ready button and the waiting look, the ready-go
// count, Try Again, the own and the teammates' ready marks and the teammates' connection marks,
// and the e-sports panel with the team's name and rank. The widgets are the scene's objects; a
// missing one is skipped, and the view keeps what it shows so the scene's tests can read it. A
// scene component; main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountStore.h"
#include "classroom/rooms/CollaborationSceneLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Animator;
class GameObject;
class Image;
}  // namespace tw::engine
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

    // One teammate as the room lists it; the seat is its place among the room's players.
    struct Teammate {
        int playerId = 0;
        std::string name;
        bool isOnline = true;
        int seat = 0;
        bool isFemale = false;
    };
    // A player's bar drawn by the scene: the row, the avatar, the name, the ready case with its
    // frame and the offline mark.
    struct TeammateBar {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Image> avatar;
        engine::Ref<ui::TextLabel> name;
        engine::Ref<engine::GameObject> readyCase;
        engine::Ref<engine::Image> readyFrame;
        engine::Ref<engine::GameObject> disconnectedImage;
    };

    static constexpr const char* TopButtonShowCompassAnimStateName = "TopButtons_FadeIn1";
    static constexpr const char* TopButtonNotShowCompassAnimStateName = "TopButtons_FadeIn2";

    // The pictures of a seat (0 to 3) and of a rank (from 1); empty past the drawn seats.
    static std::string AvatarSprite(int seat, bool isFemale);
    static std::string ReadyFrameSprite(int seat);
    static std::string RankingSprite(int rank);

    // The teammates' bars in the room's order (the local player has none); a teammate past the
    // drawn bars keeps its marks without a bar.
    void SetTeammates(const std::vector<Teammate>& teammates);
    // The own bar: the seat's avatar and ready frame and the player's name.
    void SetSelf(int seat, bool isFemale, const std::string& name);
    InGamePlayerStatus* GetInGamePlayerStatus(int playerId);

    // The profile: the astronaut of the account's gender and "MISSION n".
    void SetUserProfile(account::AccountStore::Gender gender, int missionNumber);
    // The top strip fades in; its animator is switched off once the state has played.
    void ShowCompassWithAnim(bool isShowCompass);
    // Every label from the current language's table, in its font; also on each language change.
    void OnLangChanged();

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
    engine::Ref<engine::Image> userGenderImage;
    engine::Ref<ui::TextLabel> missionNumberText;
    std::string maleAstronautSprite = "Images/InGame/AstronautMale";
    std::string femaleAstronautSprite = "Images/InGame/AstronautFemale";
    engine::Ref<engine::Animator> topButtonsAnimator;
    // The labels and their string-table keys.
    std::vector<std::pair<engine::Ref<ui::TextLabel>, std::string>> labels;
    engine::Ref<engine::GameObject> runButton;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<engine::GameObject> readyGoCanvas;
    engine::Ref<engine::GameObject> waitingOverlayPanel;
    engine::Ref<engine::GameObject> selfUserPanelReadyObject;
    TeammateBar selfBar;  // its ready case is selfUserPanelReadyObject
    engine::Ref<engine::GameObject> eSportsInGamePanel;
    engine::Ref<engine::Image> eSportsCurrentRankingImage;
    engine::Ref<ui::TextLabel> eSportsTeamNameText;
    engine::Ref<ui::TextLabel> eSportsRankingText;  // the rank drawn on its medal
    int rankingSpriteCount = 10;                    // one picture per displayable rank
    std::vector<TeammateBar> teammateBars;

protected:
    void Start() override;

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
    int missionNumber = 0;
    ui::LanguageListener langListener;
    std::map<int, InGamePlayerStatus> teammates;
    engine::RoutineHandle readyGoRoutine;
};

}  // namespace tw::screens
