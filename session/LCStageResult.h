// The result bookkeeping of a game scene (single-player, shared-device classroom and collaboration
// games): the play time of the question (running only while the application has the focus), the
// good crystals of the run with the crystal bar, the star rating after the win, the end of a won
// game by edition (the winning attempt, the end animation, the result display) and the way back to
// the menu scene; and the result record of the question with its sending, its queueing in the
// trial log when the server cannot take it, the branded event's own rows and the difficulty update
// (LCStageResultSending.cpp). The editors read its time, stars and crystals for each attempt; the
// stage builder and the characters report crystals and the end point to it. Its neighbours (the
// game manager, the star conditions, the result panel) are handed over by the scene's builder;
// other scenes and tests reach it through Instance(). A scene component; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/AccountErrorType.h"
#include "editor/CommandEditorGame.h"
#include "net/EntireTrial.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "world/GameSessionLinks.h"

namespace tw::engine {
class Animator;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::world {
class LCStageMapManager;
class LCStarConditionManager;
}  // namespace tw::world

namespace tw::session {

class CodingGameManagerBase;
class ResultPanelBase;

class LCStageResult : public commands::AttemptResultSource, public world::IStageResult {
public:
    using Action = std::function<void()>;
    using ErrorType = AccountErrorType;
    using EntireTrial = Tamblewood::Networking::EntireTrial;

    // Seconds before the delayed loading overlay of a send shows.
    static constexpr double SendEntireTrialsToleratePeriod = 0.75;
    // Retry-only popups of the classroom edition before the popup also offers to close.
    static constexpr int crSendToServerErrorTrial = 3;
    // Seconds from the win to the end animation where no send comes first.
    static constexpr double kEndAnimationDelay = 0.75;
    // Seconds from the end animation to the result display.
    static constexpr double kSinglePlayerResultDelay = 5;
    static constexpr double kSharedDeviceResultDelay = 2;
    static constexpr double kCollaborationResultDelay = 1;
    // The crystal bar's fill step a frame.
    static constexpr float kEnergyBarStep = 0.05f;
    // The branded event's questions whose play uploads the event's stored rows at once.
    static constexpr int kEventUploadQuestions[] = {298, 293};
    static constexpr std::string_view DifficultyString_Unknown = "unknown";
    static constexpr std::string_view DifficultyString_Easy = "easy";
    static constexpr std::string_view DifficultyString_Normal = "normal";
    static constexpr std::string_view DifficultyString_Hard = "hard";

    // The current scene's result bookkeeping, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<LCStageResult> instance{};
    static LCStageResult* Instance() { return instance.Get(); }

    LCStageResult();

    // --- A game's result ------------------------------------------------------------------------
    // A new game: the timer from 0 and running, no crystals, the bar empty, the mission label.
    void InitStageResult();
    // Whole milliseconds of play.
    int GetTimeSpent() const override { return static_cast<int>(timeSpent * 1000); }
    double GetTimeSpentSeconds() const { return timeSpent; }
    bool GetIsTimerRunning() const { return continueRunningTime && !isPaused; }
    int GetTotalStars() const { return totalStars; }
    int GetCollectedGoodCrystalCount() const override { return totalStars; }
    int GetTotalStarsInMap() const { return totalStarsInMap; }
    int GetTotalNumberOfGoodCrystal() const { return totalNumberOfGoodCrystal; }
    // 0 until the game is won; then the stars of the program in the first bound editor.
    int GetResultStarCount() override;

    // --- Crystals and the crystal bar -------------------------------------------------------------
    void SetTotalStarsInMap(int count) override { totalStarsInMap = count; }
    void SetTotalNumberOfGoodCrystal(int goodCrystalCount) override;
    void AddStarCollect() override;
    // The bar fills towards collected / total by kEnergyBarStep a frame, then takes its label.
    engine::Routine AddEnergyBarValue();
    // The running fills stop; the bar keeps its filling.
    void StopEnergyFill();
    void RestartStarCollect();
    void EndPointLeave() override;
    int GetPlayerReachEndPointCount() const { return playerReachEndPoint; }
    float GetEnergyBarFill() const { return energyBarFill; }
    const std::string& GetEnergyBarLabel() const { return energyBarLabel; }
    bool GetIsEnergyBarShown() const { return isEnergyBarShown; }

    // --- The end of a game ---------------------------------------------------------------------
    // A won game: the timer stops, the editors save the winning attempt, then by edition the next
    // question's card, the record's send or a short wait, and the end animation.
    void GameEnd();
    void GetNextStageInfo();
    // The in-game interface hidden, the win animations, the result display scheduled.
    void StartEndGameAnimation();
    void HideUICanvas();
    void ShowResultPanel(bool isSendSimulationSuccess);
    void SetSinglePlayerPanel();
    // Leaves the game scene for the edition's menu scene behind the loading screen.
    void BackToMainMenu();

    // --- The result record (LCStageResultSending.cpp) -------------------------------------------
    // The local progress of a won question first (learning edition), then the record is built and
    // sent, stored or given up; onFinished (may be empty) runs then, unless a session failure ends
    // the flow. With isDelayLoadingCanvas the loading overlay waits SendEntireTrialsToleratePeriod.
    void SendEntireTrialsToServer(bool isDelayLoadingCanvas, Action onFinished);
    // The first bound editor's attempts as the record's text, then the send (what a retry runs).
    void SendEntireTrialsToServerRecursive();
    void SendEntireTrialsToServerRecursive(const std::string& trialsJsonString);
    // The classroom's shared-device game only: every player's attempts in one upload.
    void SendClassroomCollabEntireTrialsToServer(Action onFinished);
    // "unknown" for an unfinished game, else by the result panel's slider.
    std::string GetSelectedDifficultyString(bool isGameCompleted) const;
    // The difficulty update of the result the server stored; where the edition sends no result,
    // onFinished runs at once.
    void SendDifficultyToServer(Action onFinished);
    void SendDifficultyToServerRecursive();
    int GetClassroomSendErrorCount() const { return crSendToServerErrorCounter; }
    // Whether this edition has a request for the result record (every edition with a converter).
    static bool EditionSendsResults();

    // --- Scene content (any may be none) ---------------------------------------------------------
    engine::Ref<engine::Animator> bigCrystalOneAnimator;
    engine::Ref<engine::Animator> bigCrystalTwoAnimator;
    engine::Ref<engine::Animator> winAnimationLevelOneEffect;
    engine::Ref<engine::Animator> winAnimationLevelTwoEffect;
    engine::Ref<engine::Animator> perspectiveCameraAnimator;
    engine::Ref<engine::GameObject> UICanvas;  // the in-game interface
    engine::Ref<engine::GameObject> energyBarBase;
    engine::Ref<engine::Image> energyBar;
    engine::Ref<ui::TextLabel> energyBarPercentageText;
    engine::Ref<world::LCStageMapManager> stageMapManager;
    engine::Ref<ResultPanelBase> resultPanel;
    engine::Ref<engine::GameObject> resultPanelParent;     // the collaboration game's result display
    engine::Ref<engine::GameObject> crCollabResultPanel;   // the shared-device game's result panel
    engine::Ref<CodingGameManagerBase> codingGameManager;  // its editors hold the attempts
    engine::Ref<world::LCStarConditionManager> starConditions;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class SendOutcome { Sent, Failed };

    void SetEnergyBar(float fill);
    void SetEnergyBarLabel(const std::string& label);
    void SetEnergyBarShown(bool shown);
    void OnFocusChanged(bool hasFocus) { isPaused = !hasFocus; }
    engine::Routine RunAfter(double seconds, Action action);
    bool IsSinglePlayerGame() const;
    // The game manager's game is won.
    bool IsGameFinished() const;
    void PlayWinAnimations();

    // Sending (LCStageResultSending.cpp).
    void UpdateProgressOfWonQuestion();
    void ShowSendOverlay();
    engine::Routine ShowLoadingOverlayLater();
    void EndSendOverlay();
    void ChooseRequest(const EntireTrial& record, const nlohmann::json* perPlayerTrials);
    void SendBrandedEventRecord(const EntireTrial& record);
    void OnSendSucceeded();
    void OnSendFailed(ErrorType errorType, const EntireTrial& record);
    void RetrySend();
    void LogBrandedEventPlayOncePerDay();

    double timeSpent = 0;                            // seconds of play of the current question
    bool isPaused = false;                           // the application has no input focus
    bool continueRunningTime = true;                 // the timer runs
    int totalStars = 0;                              // good crystals collected in the current run
    int totalStarsInMap = 0;                         // good crystals of the stage, hidden ones included
    int totalNumberOfGoodCrystal = 0;                // the hidden good crystals last reported
    int playerReachEndPoint = 0;                     // never negative
    float energyBarFill = 0;                         // 0..1, mirrored on energyBar
    std::string energyBarLabel;                      // mirrored on energyBarPercentageText
    bool isEnergyBarShown = true;                    // mirrored on energyBarBase
    std::vector<engine::RoutineHandle> energyFills;  // the running bar fills
    int focusListener = 0;

    // Sending state.
    std::map<bool, std::string> sendEntireTrialsStatusDict;  // won: "complete", else "incomplete"
    bool isDelayLoadingCanvas = false;
    Action sendEntireTrialsFinishedAction;
    Action sendDifficultyFinishedAction;
    int crSendToServerErrorCounter = 0;
    engine::RoutineHandle delayedOverlay;  // the overlay waiting to show; none once shown or stopped
    std::optional<std::string> sentPerPlayerTrials;  // the shared-device upload's array, for its retry
};

}  // namespace tw::session
