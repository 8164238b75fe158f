// The game manager of the single-player game scenes: one character (player 0) whose program lives
// in one editor. It takes the question's map from the edition's source, builds the stage, spawns
// and binds, and runs the program one step at a time: a call goes on at once, a loop or if holds
// 0.2 / speed seconds, an action goes to the grid rules and the character, and a bad crystal
// resets the run. Entering the end point wins, 0.5 / speed seconds before the game-finished event.
// It serves the run and stop buttons, pause, quit and the panels' reset. Every completion belongs
// to the run that scheduled it and does nothing once that run has been stopped, even when a new
// run has started since. A scene component; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/WholeOperation.h"
#include "platform/engine/Event.h"
#include "session/CodingGameManagerBase.h"

namespace tw::editor {
class LCCommandManager;
}  // namespace tw::editor
namespace tw::engine {
class Button;
}
namespace tw::world {
class LCStarConditionManager;
}

namespace tw::session {

class CodingGameSceneManagerBase;

class SingleModeCodingGameManager : public CodingGameManagerBase {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PlayerActionSituation = world::GameMapGeneralInfo::PlayerActionSituation;

    // What one acted-out command leads to.
    enum class StepStatus { GoNext, Reset };

    // One step of a run as the game took it: the block's command; for a command the character acts
    // out, the grid rules' outcome and the character's cell and facing once it has acted it out
    // (for a loop, an if or a call, none and the cell and facing as they stand).
    struct StepReport {
        int stepOrder = 0;
        CommandActions command = CommandActions::Stop;
        std::optional<PlayerActionSituation> situation;
        PlayerPositionAndDirection state;
    };

    static constexpr int PlayerId = 0;
    static constexpr float kLoopIfHoldSeconds = 0.2f;  // divided by the speed
    static constexpr float kFinishWaitSeconds = 0.5f;  // divided by the speed

    // --- The operations of the base -----------------------------------------------------------
    // {player id, no head arrow, trigger off}.
    AdditionalConfigArray GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) override;
    // No drags while a program runs; otherwise the scene's answer.
    bool CheckIsAbleToDragCommands() override;
    void EndPointReached(int playerId) override;
    void ResetCommandManagersToReadyToRunCommands() override;
    void RunCommandManagerCommands(const StepsByPlayer& steps) override;
    void CommandManagerFinishedRunAllCommands(int playerId) override;
    // The base part, then the map of the edition (LoadMapDataInfo).
    void Init() override;
    void StartRunningCommands(Operations commandInfoArray) override;
    void StopRunningCommands(bool resetPosition, bool isSaveTrial) override;
    // A running program stops with a reset and a saved attempt; remembered for the quit.
    void Pause() override;
    void UnPause() override;
    // Saves the program on screen as an attempt unless the pause already did, so a quit adds one.
    void LeaveGameBeforeGameFinished(Action onCodingGameActionDone) override;

    // --- Buttons ------------------------------------------------------------------------------
    // The scene's run and stop buttons: their clicks come to the two handlers below.
    void SetRunButtons(engine::Button* runButton, engine::Button* stopButton);
    void OnRunCommandBtnClick();
    virtual void OnStopCommandBtnClick();
    // The panels emptied and the stage's preset blocks placed again; onFinished one frame later.
    void ResetCommandsAndPlayers(Action onFinished);

    // --- Map and set-up ------------------------------------------------------------------------
    // The question's map from the edition's source, then AfterGetMapDataInfoAction.
    virtual void LoadMapDataInfo();
    // Builds the stage, spawns player 0, binds and sets up the editor, the star conditions, the
    // compass and the tutorial, then GameReady. A map no game can be played on is refused with the
    // not-available popup.
    void AfterGetMapDataInfoAction(const world::LCMapDataInfo& map);
    // A game on a map the caller brings (the map tools): the base part of Init, then the set-up;
    // the edition's map source is not asked.
    void InitWithMap(const world::LCMapDataInfo& map);

    // --- Queries ------------------------------------------------------------------------------
    editor::LCCommandManager* GetCurrentInUseCommandManager() const;
    world::PlayerCtrlBase* GetCurrentInControlPlayerCtrl() const;
    float GetTimeToHoldLoopIfRootAction() const { return kLoopIfHoldSeconds / animSpeed; }
    virtual float GetCheckGameFinishedWaitingTime() const { return kFinishWaitSeconds / animSpeed; }
    bool GetIsJustStoppedByPause() const { return isJustStoppedByPause; }
    // The current run has handed out its last step (the run itself goes on until stopped).
    bool GetHasRunOutOfCommands() const { return hasRunOutOfCommands; }

    // After the stage is built for a map, before the characters: the scene frames its camera.
    std::function<void(const world::LCMapDataInfo&)> onStageBuilt;
    // Every step of a run, for observers (tools, tests).
    engine::Event<const StepReport&> stepEvent;

    // --- Scene content, set by the scene before the first game -----------------------------------
    engine::Ref<CodingGameSceneManagerBase> gameSceneManager;   // shows the compass, blocks camera drags
    engine::Ref<world::LCStarConditionManager> starConditions;  // takes each map's star conditions

protected:
    void OnDestroy() override;
    // Whether the set-up shows the compass for the map.
    virtual bool IsShowCompass(const world::LCMapDataInfo& map) const;
    // Prepares the question's tutorial before the game is ready.
    virtual void PrepareTutorial();
    // The cache file of the created mission the mission list chose.
    static std::string CreatedMissionMapFile();
    // A map read from a file of the game's own, then the set-up; refused when it does not read.
    void LoadMapDataInfoFromFile(const std::string& mapFile);

private:
    void BeginGame();
    void SetUpGame(const world::LCMapDataInfo& map);
    void SpawnAndBindPlayer(const world::LCMapDataInfo& map);
    void RefuseMap(const std::string& why);
    void RunNextCommandSuccessively(std::uint64_t run);
    void RunCommandManagerCommand(int playerId, const OperationStepDetails& step);
    void PlayActionStep(std::uint64_t run, const OperationStepDetails& step, CommandActions action);
    void OnCommandActedOut(std::uint64_t run, const StepReport& report, StepStatus status);
    bool IsCurrentRun(std::uint64_t run) const { return run != 0 && run == currentRun; }
    void EndRunRoutines();
    void SetColliderActive(bool isActive);
    engine::Routine HoldThenContinue(std::uint64_t run, double seconds);
    engine::Routine FinishAfterEndPoint();

    int mainPanelCommandLimit = -1;  // the stage's, kept for resets
    std::vector<CommandsAvailable> commandsAvailableList;
    world::LCMapDataInfo::JsonNode presetCommandJSONArray;
    bool isJustStoppedByPause = false;  // the last pause stopped a running program
    engine::Ref<world::PlayerCtrlBase> currentInControlPlayerCtrl;
    engine::Ref<editor::LCCommandManager> currentInUseCommandManager;
    std::uint64_t currentRun = 0;                      // the running run's token; 0 while none runs
    std::uint64_t lastRun = 0;                         // tokens are never reused
    std::unique_ptr<WholeOperation> runningOperation;  // the running run's interpreter
    bool hasRunOutOfCommands = false;
    // The step the character is acting out in the current run, and the grid rules' outcome once known.
    struct ActingStep {
        engine::Ref<world::PlayerCtrlBase> actor;
        int stepOrder = 0;
        CommandActions action = CommandActions::Stop;
        PlayerActionSituation situation = PlayerActionSituation::Idle;
    };
    ActingStep acting;
    engine::RoutineHandle holdRoutine;    // a loop's or if's hold
    engine::RoutineHandle finishRoutine;  // the wait after the end point
    engine::Ref<engine::Button> runButton;
    engine::Ref<engine::Button> stopButton;
    int runListener = 0;
    int stopListener = 0;
};

}  // namespace tw::session
