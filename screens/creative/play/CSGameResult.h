// The result bookkeeping of the created-map game: the play time (paused without the input focus),
// the crystals of the current run, the rating against the map's star conditions (three stars is the
// best solution), the sending of the attempts under the player's name with its retry policy (three
// retry-only popups, then one that may also close, and that one at once for a failed session;
// nothing is queued in this edition, so a child is always told), and the end of a won game: the result panel
// after a second, or, when the suggested solution was being shown, the same panel again without a send. It
// also runs the panel's home, replay and view-solution buttons. Its neighbours are handed over by the
// scene's builder; other scenes and tests reach it through Instance(). A scene component; main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/AccountErrorType.h"
#include "editor/CommandEditorGame.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "world/creative/play/CSGameSessionLinks.h"

namespace tw::engine {
class GameObject;
}
namespace tw::world {
class CSGameMapManager;
class LCStarConditionManager;
}  // namespace tw::world

namespace tw::screens {

class CSCodingGameManager;
class CSResultPanelManager;

class CSGameResult : public editor::AttemptResultSource, public world::ICSGameResult {
public:
    using Action = std::function<void()>;
    using ErrorType = core::AccountErrorType;

    static constexpr int creativeSpaceSendToServerErrorTrial = 3;
    static constexpr double SendEntireTrialsToleratePeriod = 0.75;
    static constexpr double kEndPanelDelay = 1.0;  // seconds from the win to the panel

    static constexpr engine::SceneInstance<CSGameResult> instance{};
    static CSGameResult* Instance() { return instance.Get(); }

    // The timer from 0, the counts and the best flag cleared.
    void InitGameResult();
    void AddCollectedCrystal() override { AddStarCollect(); }
    void AddStarCollect() { ++collectedCrys; }
    void RestartStarCollect();
    int GetTotalStars() const { return collectedCrys; }
    int GetCollectedGoodCrystalCount() const override { return collectedCrys; }
    int GetTimeSpent() const override { return static_cast<int>(timeSpent * 1000); }
    // 0 before the win; then the rating of the first bound editor's program, three being the best.
    int GetResultStarCount() override;
    int GetPlayerReachEndPointCount() const { return playerReachEndPoint; }
    bool GetIsShowingSolution() const { return isShowingSolution; }
    bool GetIsBestSolution() const { return isBestSolution; }
    double GetTimeSpentSeconds() const { return timeSpent; }
    int GetSendErrorCount() const { return creativeSpaceSendToServerErrorCounter; }

    // The won game's end: the winning attempt saved, the panel's values taken, then the send (not
    // while the solution is shown) and the end routine.
    void GameEnd();
    void SendCreativeSpaceEntireTrialsToServer(std::string uniqueId, std::string playerName,
                                               bool isDelayLoadingCanvas, Action onFinished);
    void SendCreativeSpaceEntireTrialsToServerRecursive();
    engine::Routine ShowEndGameAnimationCoroutine(bool isShowBestPanel, int collectedCrystalCount,
                                                  int cmdCount, int totalCrysCount, int suggestedCmdCount);
    void SetCreativeSpacePlayerPanel(bool isShowBestPanel, int collectedCrystalCount, int cmdCount,
                                     int totalCrysCount, int suggestedCmdCount);
    // The panel and its mask shown again as they were.
    void ForceReopenResultPanel();
    void HideInGameUI();
    void ResultPanelHomeBtnClick();
    void ResultPanelReplayBtnClick();
    void ResultPanelViewSolutionBtnClick();
    // Leaves for the classroom's level scene.
    void BackToMainMenu();
    // The player's name for the send: the display name, else the classroom guest's.
    static std::string PlayerName();

    // Scene content and the scene manager's handlers.
    engine::Ref<engine::GameObject> inGameUi;
    engine::Ref<world::CSGameMapManager> gameMapManager;
    engine::Ref<CSResultPanelManager> resultPanelManager;
    engine::Ref<CSCodingGameManager> codingGameManager;
    engine::Ref<world::LCStarConditionManager> starConditions;
    Action ReplayQuestionEvent;
    Action QuitQuestionAfterFinishedEvent;

    bool continueRunningTime = true;
    bool isDelayLoadingCanvas = false;
    Action sendEntireTrialsFinishedAction;
    std::string creativeSpaceQuestionUniqueId;
    std::string creativeSpacePlayerName;
    int playerReachEndPoint = 0;

protected:
    void Awake() override;
    void Start() override { InitGameResult(); }
    void Update() override;
    void OnDestroy() override;

private:
    CSCodingGameManager* Game() const;
    void OnSendFailed(ErrorType errorType);
    void EndSendOverlay();
    engine::Routine ShowLoadingOverlayLater();
    void ResetGameForPanelButton();

    int collectedCrys = 0;
    double timeSpent = 0;
    bool isPaused = false;
    bool isShowingSolution = false;
    bool isBestSolution = false;
    int creativeSpaceSendToServerErrorCounter = 0;
    const std::map<bool, std::string> sendEntireTrialsStatusDict{{true, "complete"}, {false, "incomplete"}};
    engine::RoutineHandle delayedOverlay;
    int focusListener = 0;
};

}  // namespace tw::screens
