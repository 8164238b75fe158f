/*
 * Takes one single-character coding game from its map to the win. A map from a file, the question
 * cache or the caller passes AfterGetMapDataInfoAction, and SetUpGame then builds the stage and
 * binds the character and editor that later runs use. Each started run gets a token from lastRun,
 * and RunNextCommandSuccessively pulls its steps from runningOperation, going on at once, after a
 * hold, or when the character has acted the step out. Delayed continuations carry that token and
 * compare it with currentRun, so changing currentRun is what cancels them. Init or InitWithMap has
 * to come before a run, since both reset the run state and lead to the binding.
 */
#include "session/SingleModeCodingGameManager.h"

#include <filesystem>

#include "account/AccountStore.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerHelper.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "commands/CommandBlockStructure.h"
#include "commands/WholeOperation.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "editor/LCCommandManager.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "session/CodingGameSceneManagerBase.h"
#include "session/LCStageResult.h"
#include "session/SessionHooks.h"
#include "ui/AudioManager.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/GameMapManagerBase.h"
#include "world/LCStarConditionManager.h"
#include "world/character/LCPlayerController.h"

namespace tw::session {

using engine::Console;
using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using InGameActionType = analytics::MicroBehaviourEnum::InGameActionType;
using Trackers = analytics::TrackerHelper::Trackers;

namespace {

void Track(Trackers tracker) {
    if (auto* tracking = analytics::TWLogManager::Instance()) tracking->LogEvent(tracker);
}

void RecordAction(InGameActionType action) {
    if (auto* usage = analytics::MicroBehaviourManager::instance()) usage->AddGeneralActionLog(action);
}

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// Picks the steps that need no grid check and no character movement. RunNextCommandSuccessively
// handles these itself and sends the rest to PlayActionStep. Loop and If also get a hold there,
// while the two function calls do not.
bool IsControlStep(SingleModeCodingGameManager::CommandActions action) {
    using Actions = SingleModeCodingGameManager::CommandActions;
    return action == Actions::Loop || action == Actions::If || action == Actions::FunctionOne ||
           action == Actions::FunctionTwo;
}

}  // namespace

// The listeners are removed by the ids kept in SetRunButtons. A button that is already gone gives
// null from its Ref and is skipped, so the order in which the scene's objects are destroyed does
// not matter here.
void SingleModeCodingGameManager::OnDestroy() {
    if (engine::Button* button = runButton.Get()) button->onClick.RemoveListener(runListener);
    if (engine::Button* button = stopButton.Get()) button->onClick.RemoveListener(stopListener);
    CodingGameManagerBase::OnDestroy();
}

// --- The operations of the base -------------------------------------------------------------------

CodingGameManagerBase::AdditionalConfigArray SingleModeCodingGameManager::GetPlayerAdditionalConfigArray(
    const SpawnPlayerDetails& details) {
    return {details.playerId, false, false};
}

// The running flag is tested first, so the scene cannot allow a drag during a run. With no scene
// set, dragging is allowed whenever nothing runs.
bool SingleModeCodingGameManager::CheckIsAbleToDragCommands() {
    if (isRunningInControlPlayersCommands) return false;
    CodingGameSceneManagerBase* scene = gameSceneManager.Get();
    return scene == nullptr || scene->CheckIsAbleToDragCommands();
}

void SingleModeCodingGameManager::ResetCommandManagersToReadyToRunCommands() {
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers())
        editor->ResetAndReadyToRunCommands();
}

void SingleModeCodingGameManager::RunCommandManagerCommands(const StepsByPlayer& steps) {
    for (const auto& [playerId, step] : steps) RunCommandManagerCommand(playerId, step);
}

// A player without an editor is passed over silently. This call concerns the editor's side of the
// step; the character's movement is started separately in PlayActionStep.
void SingleModeCodingGameManager::RunCommandManagerCommand(int playerId, const OperationStepDetails& step) {
    if (editor::CommandManagerBase* editor = GetCommandManager(playerId)) editor->RunCommand(step);
}

void SingleModeCodingGameManager::CommandManagerFinishedRunAllCommands(int playerId) {
    if (editor::CommandManagerBase* editor = GetCommandManager(playerId)) editor->FinishedRunAllCommands();
}

// Shared start of Init and InitWithMap, also used when the same component begins another game. It
// ends whatever the previous game left pending before a new map comes in.
void SingleModeCodingGameManager::BeginGame() {
    CodingGameManagerBase::Init();
    EndRunRoutines();
    // EndRunRoutines leaves this wait alone, so it is stopped here. Otherwise a win in the
    // previous game could still call GameFinished during the new one.
    if (!finishRoutine.IsNone()) StopRoutine(finishRoutine);
    finishRoutine = {};
    hasRunOutOfCommands = false;
    isJustStoppedByPause = false;
    core::GameDataCtx::Current().isSinglePlayer = true;
}

void SingleModeCodingGameManager::Init() {
    BeginGame();
    LoadMapDataInfo();
}

void SingleModeCodingGameManager::InitWithMap(const world::LCMapDataInfo& map) {
    BeginGame();
    AfterGetMapDataInfoAction(map);
}

void SingleModeCodingGameManager::Pause() {
    // Read before the calls below, because they end the run that the flag describes. The stop then
    // does nothing if no program was running, and the mark stays false.
    isJustStoppedByPause = isRunningInControlPlayersCommands;
    CodingGameManagerBase::Pause();
    StopRunningCommands(true, true);
}

void SingleModeCodingGameManager::UnPause() {
    CodingGameManagerBase::UnPause();
    // Once play resumes, the attempt saved by the pause no longer stands for what is on screen.
    // Pausing a run and quitting saves once, in the pause; pausing, resuming and quitting later
    // saves again in LeaveGameBeforeGameFinished.
    isJustStoppedByPause = false;
}

void SingleModeCodingGameManager::LeaveGameBeforeGameFinished(Action onCodingGameActionDone) {
    if (!isJustStoppedByPause) {
        if (editor::LCCommandManager* editor = currentInUseCommandManager.Get()) editor->SaveCommandToList();
    }
    CodingGameManagerBase::LeaveGameBeforeGameFinished(std::move(onCodingGameActionDone));
}

editor::LCCommandManager* SingleModeCodingGameManager::GetCurrentInUseCommandManager() const {
    return currentInUseCommandManager.Get();
}

world::PlayerCtrlBase* SingleModeCodingGameManager::GetCurrentInControlPlayerCtrl() const {
    return currentInControlPlayerCtrl.Get();
}

// --- Map and set-up ----------------------------------------------------------------------------------

void SingleModeCodingGameManager::LoadMapDataInfo() {
    // The learning centre and classroom cases fill in this path and share the file read at the
    // end. The default case gets its map through callbacks instead and returns without using it.
    std::optional<std::string> mapFile;
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter: {
            Console::Log("ChosenStageId : " + std::to_string(account::AccountStore::ChosenStageId()));
            const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
            const std::optional<std::string> name =
                catalogue != nullptr
                    ? catalogue->GetQuestionMapDataJSONFileName(account::AccountStore::ChosenLevelId(),
                                                                account::AccountStore::ChosenChapterId(),
                                                                account::AccountStore::ChosenStageId())
                    : std::nullopt;
            if (!name || name->empty()) {
                Console::Error("questionMapDataFileName is empty. Cannot generate map. ChosenLevelId: " +
                               std::to_string(account::AccountStore::ChosenLevelId()) + " ChosenChapterId: " +
                               std::to_string(account::AccountStore::ChosenChapterId()) +
                               " ChosenStageId: " + std::to_string(account::AccountStore::ChosenStageId()));
                return;
            }
            mapFile = Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + *name;
            break;
        }
        case GameMode::Classroom: {
            const core::GameDataCtx& context = core::GameDataCtx::Current();
            if (context.CurrentInGameGameMode == InGameMode::CreativeSpace) {
                mapFile = CreatedMissionMapFile();
            } else if (context.CurrentInGameGameMode == InGameMode::ClassroomQuestion) {
                // The session code does not know the classroom, so the path comes through a hook.
                // An unset hook is treated like a hook that answers none: both end in the refusal
                // below.
                const auto& textbook = SessionHooks::Get().classroomQuestionMapPath;
                mapFile = textbook ? textbook() : std::nullopt;
            }
            // Also catches a classroom game in an in-game mode that neither branch above handles,
            // since the path is then still unset.
            if (!mapFile) {
                RefuseMap("this classroom game names no map file");
                return;
            }
            break;
        }
        default: {
            // The answer may come after this component is gone, so the callbacks hold a Ref rather
            // than a bare this pointer.
            const engine::Ref<SingleModeCodingGameManager> self(this);
            LoadMapDataInfoThroughQuestionCache(
                engine::WeakCallback(self, &SingleModeCodingGameManager::AfterGetMapDataInfoAction),
                engine::IfAlive(self, [](SingleModeCodingGameManager& game, ErrorType error) {
                    if (CodingGameSceneManagerBase* scene = game.gameSceneManager.Get()) {
                        // The scene receives a callback that starts the whole load again,
                        // including the choice by game mode, rather than repeating just the failed
                        // request.
                        scene->APICallFailedAction(
                            error, engine::WeakCallback(game, &SingleModeCodingGameManager::LoadMapDataInfo));
                    }
                }));
            return;
        }
    }
    LoadMapDataInfoFromFile(*mapFile);
}

std::string SingleModeCodingGameManager::CreatedMissionMapFile() {
    // Builds the path from the persistent data folder, three fixed subfolders and the chosen id,
    // so the id "abc" gives a file named "abc.json". Whether the file exists is left to the read
    // in LoadMapDataInfoFromFile.
    return (std::filesystem::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) /
            core::GameDataConstant::CacheFolderName / core::GameDataConstant::CreativeSpaceFolderName /
            core::GameDataConstant::CreatedQuestionFolderName /
            (core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or("") + ".json"))
        .string();
}

// Covers just the reading. A map that reads well can still be refused in
// AfterGetMapDataInfoAction, which checks whether it is playable.
void SingleModeCodingGameManager::LoadMapDataInfoFromFile(const std::string& mapFile) {
    tw::Result<world::LCMapDataInfo> map = GetMapDataInfoByCacheFile(mapFile);
    if (!map.Ok()) {
        RefuseMap(map.Message());
        return;
    }
    AfterGetMapDataInfoAction(map.Value());
}

// Common end for a map that cannot be read, named or played. The reason goes to the console, while
// the player gets a fixed localized message whose one button leads back to the main menu through
// stageResult.
void SingleModeCodingGameManager::RefuseMap(const std::string& why) {
    Console::Error("SingleModeCodingGameManager : no game can be played on this map: " + why);
    // The menu's loading screen would hide the message.
    if (ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance()) screen->HideLoadingScreen();
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "CS_QUESTION_NOT_AVAILABLE", "CS_QUESTION_NOT_AVAILABLE_CONTENT",
        {AlertPopupButtonDetails("QUIT", Style::GeneralYellow_LC, true, true,
                                 engine::WeakCallback(stageResult, &LCStageResult::BackToMainMenu))});
    // If no popup can be created, the console error above is the remaining trace of the refusal.
    if (auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            details, "Prefabs/LCGeneralPopupCanvas_Type2")) {
        popup->Show();
    }
}

void SingleModeCodingGameManager::AfterGetMapDataInfoAction(const world::LCMapDataInfo& map) {
    // Checked before anything is built, so a refused map leaves no partly built stage or spawned
    // character from this call.
    if (const tw::Status playable = map.CheckPlayable(); !playable.Ok()) {
        if (map.GetPlayerStartPosList().empty())
            Console::Error("No Player position in map data info. Please check.");
        RefuseMap(playable.Message());
        return;
    }
    SetUpGame(map);
}

// The order carries meaning: the stage comes before the camera framing in onStageBuilt, both come
// before the character, and GameReady is last so that the rating, compass and tutorial are in
// place by then. The stage, rating and scene are each optional, and a missing one skips its own
// part.
void SingleModeCodingGameManager::SetUpGame(const world::LCMapDataInfo& map) {
    if (world::GameMapManagerBase* stage = gameMapManager.Get()) {
        stage->InitMap(map);
    } else {
        Console::Error("SingleModeCodingGameManager : the scene set no stage; the map is not built.");
    }
    if (onStageBuilt) onStageBuilt(map);
    SpawnAndBindPlayer(map);
    if (world::LCStarConditionManager* rating = starConditions.Get())
        rating->SetStarCondition(map.GetConditionJson());
    if (CodingGameSceneManagerBase* scene = gameSceneManager.Get())
        scene->SetCompassAndBlockCameraDrag(IsShowCompass(map));
    PrepareTutorial();
    GameReady();
}

// Two conditions must hold together: the selected program type is not Pebblerun, and the map has
// AR mode off. Either one failing hides the compass.
bool SingleModeCodingGameManager::IsShowCompass(const world::LCMapDataInfo& map) const {
    return account::AccountStore::LCSelectedProgramType() != core::LCEnum::ProgramType::Pebblerun &&
           !map.GetIsArModeOn();
}

void SingleModeCodingGameManager::PrepareTutorial() { SessionHooks::Call(SessionHooks::Get().initTutorial); }

void SingleModeCodingGameManager::SpawnAndBindPlayer(const world::LCMapDataInfo& map) {
    if (map.GetPlayerStartPosList().empty()) {
        Console::Error("No Player position in map data info. Please check.");
    } else {
        // One character is spawned even if the map lists more start positions: the first entry is
        // taken and given PlayerId.
        SpawnPlayers({SpawnPlayerDetails(map.GetPlayerStartPosList().front(), PlayerId,
                                         ControlType::InControl, true)});
    }
    // Looks the character up instead of assuming the spawn worked. Without a live controller under
    // PlayerId there is nothing to bind the editor to, so the editor set-up below is skipped.
    const engine::Ref<world::PlayerCtrlBase>* character = inControlPlayerCtrlDict.Find(PlayerId);
    if (character == nullptr || !character->Get()) {
        Console::Error("No player controller for player id : " + std::to_string(PlayerId) +
                       " . Please check.");
        return;
    }
    currentInControlPlayerCtrl = *character;
    ResetCommandManagers(&inControlPlayerCtrlDict);
    // The cast gives null if the first editor is of another type. The Ref is then empty, which is
    // why its users in this class test it before each use.
    currentInUseCommandManager = engine::Ref<editor::LCCommandManager>(
        dynamic_cast<editor::LCCommandManager*>(GetFirstInUseCommandManager()));
    // These three values outlive the map parameter so that ResetCommandsAndPlayers can later place
    // the same blocks under the same limit without loading the map again.
    mainPanelCommandLimit = map.GetCommandsSizeLimit();
    commandsAvailableList = map.GetCommandsAvailableList();
    presetCommandJSONArray = map.GetPresetCommands();
    StartRoutine(ResetCommandManagerAvailableAndPresetCommands(mainPanelCommandLimit, commandsAvailableList,
                                                               presetCommandJSONArray, true, {}, true));
}

// --- Buttons -----------------------------------------------------------------------------------------

void SingleModeCodingGameManager::SetRunButtons(engine::Button* run, engine::Button* stop) {
    // Old listeners go first, while their ids are still known. Calling this twice with the same
    // button would otherwise leave two listeners, and one click would reach the handler twice.
    // Passing null just detaches that button.
    if (engine::Button* old = runButton.Get()) old->onClick.RemoveListener(runListener);
    if (engine::Button* old = stopButton.Get()) old->onClick.RemoveListener(stopListener);
    runButton = engine::Ref<engine::Button>(run);
    stopButton = engine::Ref<engine::Button>(stop);
    const engine::Ref<SingleModeCodingGameManager> self(this);
    if (run != nullptr) {
        runListener = run->onClick.AddListener(
            engine::WeakCallback(self, &SingleModeCodingGameManager::OnRunCommandBtnClick));
    }
    if (stop != nullptr) {
        stopListener = stop->onClick.AddListener(
            engine::WeakCallback(self, &SingleModeCodingGameManager::OnStopCommandBtnClick));
    }
}

void SingleModeCodingGameManager::OnRunCommandBtnClick() {
    // The three checks come before the tutorial hook and the tracking, so a refused click is
    // neither announced to the tutorial nor counted as a run.
    if (isGameFinished) {
        Console::Log("Game already finished. Cannot run command.");
        return;
    }
    editor::LCCommandManager* editor = currentInUseCommandManager.Get();
    if (editor != nullptr && editor->GetIsAnyCommandDragging()) {
        Console::Log("Dragging command. Cannot run command.");
        return;
    }
    if (isRunningInControlPlayersCommands) {
        // Two step chains must never drive the character at once.
        Console::Log("A program is already running. Stop it before running again.");
        return;
    }
    SessionHooks::Call(SessionHooks::Get().actionBeforeRunStopCommand);
    Track(Trackers::tap_game_run_cmd);
    RecordAction(InGameActionType::Run);
    Operations operations = GetWholeOperationListByCommandManagers();
    // Held as the interface type that GetPlayerCtrl is compared with, so the test below is one of
    // object identity between like pointers.
    const commands::IIfConditionEvaluator* character = currentInControlPlayerCtrl.Get();
    for (auto& operation : operations) {
        // The null test on the character matters: without it, an operation that has no character
        // would match a missing one. The matching operation is moved out and passed alone, because
        // StartRunningCommands takes the front entry.
        if (operation && character != nullptr && operation->GetPlayerCtrl() == character) {
            Operations chosen;
            chosen.push_back(std::move(operation));
            StartRunningCommands(std::move(chosen));
            break;
        }
    }
    PlayConfirmSound();
}

void SingleModeCodingGameManager::OnStopCommandBtnClick() {
    // isGameFinished is already true during the short wait after the end point, so a stop click in
    // that interval cannot reset the character and undo the win.
    if (isGameFinished) {
        Console::Log("Game already finished. Cannot stop command.");
        return;
    }
    SessionHooks::Call(SessionHooks::Get().actionBeforeRunStopCommand);
    Track(Trackers::tap_game_stop_cmd);
    RecordAction(InGameActionType::Stop);
    // Does nothing when no program runs, yet the start button below is still set back, so a click
    // always leaves the editor in its stopped look.
    StopRunningCommands(true, true);
    if (editor::LCCommandManager* editor = currentInUseCommandManager.Get()) editor->SetStartButton(false);
    PlayConfirmSound();
}

void SingleModeCodingGameManager::ResetCommandsAndPlayers(Action onFinished) {
    // The run is stopped before the panels are emptied, so no step is handed to an editor whose
    // blocks are being replaced. The stop also saves the attempt, but just when a program was
    // running.
    StopRunningCommands(true, true);
    StartRoutine(ResetCommandManagerAvailableAndPresetCommands(mainPanelCommandLimit, commandsAvailableList,
                                                               presetCommandJSONArray, true,
                                                               std::move(onFinished), true));
}

// --- Runs ----------------------------------------------------------------------------------------------

void SingleModeCodingGameManager::SetColliderActive(bool isActive) {
    // The switch exists on LCPlayerController, so other character types, or none, are left as they
    // are. Runs turn it on at their start and off when they stop.
    if (auto* character = dynamic_cast<world::LCPlayerController*>(currentInControlPlayerCtrl.Get())) {
        character->SetColliderActive(isActive);
    }
}

// Setting the token to 0 makes IsCurrentRun false for every callback still on its way. The
// interpreter is destroyed at the same time, so code that resumes later has to check its token
// before touching runningOperation. The wait after a win is deliberately not part of this and is
// handled by finishRoutine.
void SingleModeCodingGameManager::EndRunRoutines() {
    currentRun = 0;
    if (!holdRoutine.IsNone()) StopRoutine(holdRoutine);
    holdRoutine = {};
    runningOperation.reset();
}

void SingleModeCodingGameManager::StartRunningCommands(Operations commandInfoArray) {
    // Rejected before any state changes, so a run in progress is not disturbed by an empty
    // request.
    if (commandInfoArray.empty() || !commandInfoArray.front()) {
        Console::Error("SingleModeCodingGameManager.StartRunningCommands : no program to run.");
        return;
    }
    // The base gets an empty list because this class keeps the operation itself and steps through
    // it in RunNextCommandSuccessively.
    CodingGameManagerBase::StartRunningCommands({});
    SetColliderActive(true);
    EndRunRoutines();
    runningOperation = std::move(commandInfoArray.front());
    runningOperation->ResetAndReadyOperation();
    hasRunOutOfCommands = false;
    ResetCommandManagersToReadyToRunCommands();
    // Incremented before use, so the first run gets 1 and 0 stays free to mean none. If run 1 is
    // stopped and run 2 starts, a late completion still carries 1, compares it with 2 and returns.
    // The token is set last, once the operation and the editors are ready for the first step.
    currentRun = ++lastRun;
    RunNextCommandSuccessively(currentRun);
}

void SingleModeCodingGameManager::StopRunningCommands(bool resetPosition, bool isSaveTrial) {
    // Makes repeated stops harmless: pause, reset and the stop button can all call this without
    // knowing whether a program runs. It also means an idle call neither resets positions nor
    // saves an attempt.
    if (!isRunningInControlPlayersCommands) {
        Console::Log(
            "Currently not running in control players commands. Do not need to stop running commands.");
        return;
    }
    // The token is cleared before the editors and characters are stopped, so a completion fired by
    // those calls is already stale and cannot start the next step.
    EndRunRoutines();
    CodingGameManagerBase::StopRunningCommands(resetPosition, isSaveTrial);
    StopAllCommandManagerCommands(isSaveTrial);
    SetColliderActive(false);
    StopAllPlayersAction();
    // Without a reset the character stays where the run left it and collected stars are kept. With
    // one, the characters, the stage and the star display go back together.
    if (!resetPosition) return;
    ResetPlayersAndStage();
    if (CodingGameSceneManagerBase* scene = gameSceneManager.Get()) scene->ResetStarCollected();
}

void SingleModeCodingGameManager::RunNextCommandSuccessively(std::uint64_t run) {
    // Calls are chained in the same frame; every other step hands over to a completion.
    while (true) {
        engine::ResourceManager::Get().ReleaseUnused();
        // The token test also guards the next line: runningOperation is released whenever
        // currentRun is cleared, so a current run has one. The finished test ends the chain once
        // the end point is reached, even if the program has steps left.
        if (!IsCurrentRun(run) || isGameFinished || !isRunningInControlPlayersCommands) return;
        const std::optional<OperationStepDetails> step = runningOperation->GetNextOperationStepDetails();
        // The run keeps its token and the running flag is not cleared here. A new run is therefore
        // refused until the player stops this one, which also puts the character back.
        if (!step) {
            Console::Log("All command has been run.");
            hasRunOutOfCommands = true;
            CommandManagerFinishedRunAllCommands(PlayerId);
            return;
        }
        RunCommandManagerCommand(PlayerId, *step);
        const CommandActions action = step->actionBlocksAnswer->GetCommandAction();
        // An action ends this pass; OnCommandActedOut calls back in when the character is done.
        // For example, a call followed by a move takes two turns of the loop in one frame, then
        // returns to wait for the move.
        if (!IsControlStep(action)) {
            PlayActionStep(run, *step, action);
            return;
        }
        const world::PlayerCtrlBase* character = currentInControlPlayerCtrl.Get();
        // No grid outcome exists for a control step, so the situation is none. If a listener stops
        // the run during a call step, the token test at the top of the loop catches it.
        stepEvent.Invoke({step->stepOrder, action, std::nullopt,
                          character != nullptr ? character->GetCurrentPos() : PlayerPositionAndDirection{}});
        if (action == CommandActions::Loop || action == CommandActions::If) {
            // The hold keeps the block visible for a moment before its contents run. At speed 2 it
            // lasts 0.2 / 2 = 0.1 seconds.
            holdRoutine = StartRoutine(HoldThenContinue(run, GetTimeToHoldLoopIfRootAction()));
            return;
        }
    }
}

engine::Routine SingleModeCodingGameManager::HoldThenContinue(std::uint64_t run, double seconds) {
    co_await engine::WaitSeconds{seconds};
    if (!IsCurrentRun(run)) co_return;
    // Cleared before going on, because the next step may be another loop or if that stores its own
    // hold in this handle. Clearing it afterwards would lose that new hold, and EndRunRoutines
    // could no longer stop it.
    holdRoutine = {};
    RunNextCommandSuccessively(run);
}

void SingleModeCodingGameManager::PlayActionStep(std::uint64_t run, const OperationStepDetails& step,
                                                 CommandActions action) {
    world::GameMapManagerBase* stage = gameMapManager.Get();
    world::PlayerCtrlBase* character = currentInControlPlayerCtrl.Get();
    if (stage == nullptr || character == nullptr) {
        Console::Error("SingleModeCodingGameManager : no stage or no character to act the step out.");
        return;
    }
    // A run acts out one step at a time, so the step's details wait here; the callbacks carry only
    // what tells a stale one apart, which a std::function holds without an allocation.
    acting = {engine::Ref<world::PlayerCtrlBase>(character), step.stepOrder, action};
    const engine::Ref<SingleModeCodingGameManager> self(this);
    // The step passes through two completions: the grid rules give an outcome from the cell before
    // the move, then the character plays that outcome. Both check the token before reading acting,
    // since a newer run may have overwritten it with its own step.
    stage->CheckCommand(
        action, character->GetCurrentPos(),
        [self, run](const world::GameMapGeneralInfo::PlayerActionDetails& outcome) {
            SingleModeCodingGameManager* game = self.Get();
            if (game == nullptr || !game->IsCurrentRun(run)) return;
            world::PlayerCtrlBase* player = game->acting.actor.Get();
            if (player == nullptr) return;
            game->acting.situation = outcome.GetSituation();
            player->PlayCommand(outcome, [self, run] {
                SingleModeCodingGameManager* again = self.Get();
                if (again == nullptr || !again->IsCurrentRun(run)) return;
                const ActingStep& done = again->acting;
                world::PlayerCtrlBase* acted = done.actor.Get();
                if (acted == nullptr) return;
                // A bad crystal is the one outcome that ends the run. The others go on to the next
                // command, whatever the situation reported.
                const StepStatus status = done.situation == PlayerActionSituation::CollectBadCrystal
                                              ? StepStatus::Reset
                                              : StepStatus::GoNext;
                // The report is filled with copies before the call, which matters because handling
                // it can start the next step and overwrite acting. The position is read now, after
                // the move, unlike the one given to CheckCommand.
                again->OnCommandActedOut(
                    run, {done.stepOrder, done.action, done.situation, acted->GetCurrentPos()}, status);
            });
        });
}

void SingleModeCodingGameManager::OnCommandActedOut(std::uint64_t run, const StepReport& report,
                                                    StepStatus status) {
    if (!IsCurrentRun(run)) return;  // a completion of a stopped run
    stepEvent.Invoke(report);
    // Checked again because a listener of stepEvent may have stopped the run, or started another,
    // while it was being told about this step.
    if (!IsCurrentRun(run)) return;
    if (status == StepStatus::GoNext) {
        RunNextCommandSuccessively(run);
        return;
    }
    Console::Log("Somehow need to reset the run command operation.");
    CommandManagerFinishedRunAllCommands(PlayerId);
    // Ends the token, so nothing continues from here, and puts the character and stage back. The
    // start button is set separately below, as in the stop handler.
    StopRunningCommands(true, true);
    if (editor::LCCommandManager* editor = currentInUseCommandManager.Get()) editor->SetStartButton(false);
}

// --- The win ------------------------------------------------------------------------------------------

void SingleModeCodingGameManager::EndPointReached(int /*playerId*/) {
    // A repeated report of the end point is ignored, so one win starts one wait. The flag is set
    // at once rather than after the wait, which blocks the run and stop buttons and keeps further
    // steps from starting.
    if (isGameFinished) return;
    isGameFinished = true;
    finishRoutine = StartRoutine(FinishAfterEndPoint());
}

engine::Routine SingleModeCodingGameManager::FinishAfterEndPoint() {
    // Leaves the character's last move time to be seen. With the default wait at speed 2 this is
    // 0.5 / 2 = 0.25 seconds; a derived class can return another value.
    co_await engine::WaitSeconds{GetCheckGameFinishedWaitingTime()};
    // The wait is over, so the handle is dropped before the calls below. If one of them begins a
    // new game, BeginGame then does not try to stop the routine it is being called from.
    finishRoutine = {};
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayWinningAnimation();
    if (world::PlayerCtrlBase* character = currentInControlPlayerCtrl.Get()) character->DoEndGameAction();
    GameFinished();
}

}  // namespace tw::session
