/*
 * Runs one coding game for several players together, from loading the map to the shared finish.
 * Characters are spawned hidden; once every classroom editor has joined, a count-in opens the
 * panels, and once all are ready their programs run turn by turn. A turn plays one step per player
 * and is over when every slot has reported to OnStepCompleted, which then starts the next. Each
 * run has its own number, carried by its routines and callbacks, so that reports from a stopped
 * run are ignored. When no step is left, CheckGameFinished declares the win or offers another try.
 */
#include "classroom/game/ClassroomCodingGameManager.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "account/AccountUpload.h"
#include "commands/CommandBlockStructure.h"
#include "commands/WholeOperation.h"
#include "core/GameDataCtx.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "session/CodingGameSceneManagerBase.h"
#include "session/LCStageResult.h"
#include "session/SessionHooks.h"
#include "ui/AudioManager.h"
#include "world/GameMapManagerBase.h"
#include "world/LCStarConditionManager.h"
#include "world/character/CRCollabPlayerController.h"

namespace tw::classroom {

using editor::ClassroomCommandManager;
using engine::Console;
using world::PlayerCtrlBase;
using PanelType = commands::CommandManagerDetails::PanelType;

namespace {

bool IsControlStep(ClassroomCodingGameManager::CommandActions action) {
    using Actions = ClassroomCodingGameManager::CommandActions;
    return action == Actions::Loop || action == Actions::If || action == Actions::FunctionOne ||
           action == Actions::FunctionTwo;
}

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace

void ClassroomCodingGameManager::OnDestroy() {
    // The run ends before the base cleans up, so a step callback that arrives later no longer
    // finds its run current.
    EndRunRoutines();
    CodingGameManagerBase::OnDestroy();
}

// --- The operations of the base -------------------------------------------------------------------

session::CodingGameManagerBase::AdditionalConfigArray
ClassroomCodingGameManager::GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) {
    return {details.playerId, false, true};
}

// A run blocks dragging whatever the scene says; without a scene manager nothing else forbids it.
bool ClassroomCodingGameManager::CheckIsAbleToDragCommands() {
    if (isRunningInControlPlayersCommands) return false;
    session::CodingGameSceneManagerBase* scene = gameSceneManager.Get();
    return scene == nullptr || scene->CheckIsAbleToDragCommands();
}

void ClassroomCodingGameManager::ResetCommandManagersToReadyToRunCommands() {
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        editor->FinishedRunAllCommands();
        editor->ResetAndReadyToRunCommands();
    }
}

// The index is a position among the editors in use. RunOneTurn uses the same index for the program
// and the character, so the three orders must agree. An index outside the list is skipped.
void ClassroomCodingGameManager::RunCommandManagerCommands(const StepsByPlayer& steps) {
    const std::vector<editor::CommandManagerBase*> editors = GetAllInUseCommandManagers();
    for (const auto& [index, step] : steps) {
        if (index >= 0 && static_cast<std::size_t>(index) < editors.size())
            editors[static_cast<std::size_t>(index)]->RunCommand(step);
    }
}

void ClassroomCodingGameManager::CommandManagerFinishedRunAllCommands(int playerId) {
    if (editor::CommandManagerBase* editor = GetCommandManager(playerId)) editor->FinishedRunAllCommands();
}

// Editors of another class are left out, so the list can be shorter than the one in use and its
// positions must not be taken for player ids.
std::vector<ClassroomCommandManager*> ClassroomCodingGameManager::GetClassroomEditors() const {
    std::vector<ClassroomCommandManager*> editors;
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        if (auto* classroom = dynamic_cast<ClassroomCommandManager*>(editor)) editors.push_back(classroom);
    }
    return editors;
}

world::CRCollabPlayerController* ClassroomCodingGameManager::GetClassroomCharacter(int playerId) const {
    return dynamic_cast<world::CRCollabPlayerController*>(GetPlayerCtrl(playerId));
}

// --- Map and set-up -------------------------------------------------------------------------------------

void ClassroomCodingGameManager::BeginGame() {
    // Both forms of Init start here. The object can be started again, so whatever an earlier game
    // left is cleared: a run, a waiting count-in, the try-again button and the arrivals.
    CodingGameManagerBase::Init();
    EndRunRoutines();
    if (!showPanelsRoutine.IsNone()) StopRoutine(showPanelsRoutine);
    // TryShowCommandPanels takes a set handle for a count-in in progress, so a stale one would
    // keep the panels from ever opening.
    showPanelsRoutine = {};
    SetTryAgainShown(false);
    arrivedPlayerIds.clear();
    thisTurnReachedEndPointPlayerIds.clear();
    core::GameDataCtx::Current().isSinglePlayer = false;
    // Results the children gave up sending earlier wait on the device; this edition runs no
    // periodic upload, so every new game tries them again, in the background.
    if (auto* upload = account::AccountUpload::Instance()) upload->SendQueuedClassroomResults({});
}

void ClassroomCodingGameManager::Init() {
    BeginGame();
    LoadMapDataInfo();
}

void ClassroomCodingGameManager::InitWithMap(const world::LCMapDataInfo& map) {
    BeginGame();
    AfterGetMapDataInfoAction(map);
}

// The textbook question named by the session hooks goes first, and its map is read from a cache
// file; otherwise the map held by the account manager is used. A textbook question whose map does
// not read ends without a game and does not fall back on the other map. A hook that is not set
// counts as giving no value.
void ClassroomCodingGameManager::LoadMapDataInfo() {
    const session::SessionHooks& hooks = session::SessionHooks::Get();
    const std::optional<std::string> textbookQuestion =
        hooks.classroomQuestionUuid ? hooks.classroomQuestionUuid() : std::nullopt;
    if (textbookQuestion) {
        const std::optional<std::string> path =
            hooks.classroomQuestionMapPath ? hooks.classroomQuestionMapPath() : std::nullopt;
        Console::Log("collab map json path:" + path.value_or(""));
        // A missing path becomes an error result, so it shares the failure branch with an
        // unreadable file.
        tw::Result<world::LCMapDataInfo> map =
            path ? GetMapDataInfoByCacheFile(*path)
                 : tw::Result<world::LCMapDataInfo>(tw::Status::Io("no path"));
        if (!map.Ok()) {
            Console::Error(
                "ClassroomCodingGameManager.LoadMapDataInfo : the textbook mission's map does not "
                "read; no game. " +
                map.Message());
            return;
        }
        AfterGetMapDataInfoAction(map.Value());
        return;
    }
    const account::AccountManager* account = account::AccountManager::Instance();
    if (account == nullptr || !account->classroomCollabMapDataInfo) {
        Console::Error("ClassroomCodingGameManager.LoadMapDataInfo : no question was chosen; no game.");
        return;
    }
    AfterGetMapDataInfoAction(*account->classroomCollabMapDataInfo);
}

// The order matters: the stage is built before the characters are placed, and the editors are
// reset after InitPlayers because they are handed the player dictionary it rebuilds. A missing
// stage is reported, but the rest of the set-up still runs.
void ClassroomCodingGameManager::AfterGetMapDataInfoAction(const world::LCMapDataInfo& map) {
    if (world::GameMapManagerBase* stage = gameMapManager.Get()) {
        stage->InitMap(map);
    } else {
        Console::Error("ClassroomCodingGameManager : the scene set no stage; the map is not built.");
    }
    if (onStageBuilt) onStageBuilt(map);
    InitPlayers(map.GetPlayerStartPosList());
    if (world::LCStarConditionManager* rating = starConditions.Get())
        rating->SetStarCondition(map.GetConditionJson());
    ResetCommandManagers(&inControlPlayerCtrlDict);
    mainPanelCommandLimit = map.GetCommandsSizeLimit();
    commandsAvailableList = map.GetCommandsAvailableList();
    presetCommandJSONArray = map.GetPresetCommands();
    // The routine may finish after this object is gone, so its callback holds a Ref and calls
    // GameReady only if the game is still there.
    const engine::Ref<ClassroomCodingGameManager> self(this);
    StartRoutine(ResetCommandManagerAvailableAndPresetCommands(
        mainPanelCommandLimit, commandsAvailableList, presetCommandJSONArray, true,
        [self] {
            if (ClassroomCodingGameManager* game = self.Get()) game->GameReady();
        },
        false));
    if (session::LCStageResult* result = stageResult.Get()) result->InitStageResult();
}

// The number of start positions sets the number of players: position i gives player id i and
// belongs to the editor at index i.
void ClassroomCodingGameManager::InitPlayers(
    const std::vector<PlayerPositionAndDirection>& playerStartPosList) {
    if (playerStartPosList.empty()) {
        Console::Error("No Player position in map data info. Please check.");
        // Still called with nothing to spawn, because it also removes the characters of the game
        // before.
        SpawnPlayers({});
        return;
    }
    Console::Log("No of player ::: " + std::to_string(playerStartPosList.size()));
    std::vector<SpawnPlayerDetails> records;
    for (std::size_t i = 0; i < playerStartPosList.size(); ++i) {
        records.emplace_back(playerStartPosList[i], static_cast<int>(i), ControlType::InControl, true);
        // With more positions than editors, the extra players get a character but no command
        // panel.
        if (i >= allCommandManagerList.size()) continue;
        if (auto* editor = dynamic_cast<editor::LCCommandManager*>(allCommandManagerList[i].Get()))
            editor->ShowCommandUI();
    }
    // The map's start positions decide whether two or four panels are in use.
    for (std::size_t i = playerStartPosList.size(); i < allCommandManagerList.size(); ++i) {
        auto* editor = dynamic_cast<editor::LCCommandManager*>(allCommandManagerList[i].Get());
        if (auto* view = editor != nullptr ? dynamic_cast<editor::LCCommandUIManager*>(editor->GetUIManager())
                                           : nullptr) {
            view->SetCommandUIActive(false);
        }
    }
    SpawnPlayers(records);
}

void ClassroomCodingGameManager::SpawnPlayers(const std::vector<SpawnPlayerDetails>& spawnPlayerDetailsList) {
    // Emptied before the characters are destroyed, so that no entry is left for a character that
    // is gone.
    inControlPlayerCtrlDict.Clear();
    robotPlayerCtrlDict.Clear();
    // Characters are never reused between games: a new game starts from fresh state machines.
    for (const auto& character : currentAllPlayerCtrlList) {
        if (PlayerCtrlBase* live = character.Get()) {
            live->Owner().SetParent(nullptr);
            live->Owner().Destroy();
        }
    }
    currentAllPlayerCtrlList.clear();
    currentInGamePlayerNo = 0;
    currentInControlPlayerNo = 0;
    for (std::size_t i = 0; i < spawnPlayerDetailsList.size(); ++i) {
        PlayerCtrlBase* character = MakeCharacterFromTemplate();
        // Without a character from the template the loop ends, and the characters made so far
        // remain.
        if (character == nullptr) return;
        SetUpSpawnedCharacter(*character, spawnPlayerDetailsList[i], i);
        character->HidePlayer();  // shown when its player joins
    }
}

void ClassroomCodingGameManager::ShowPlayers(bool isEnableCharacterStartAnimator) {
    for (const auto& character : currentAllPlayerCtrlList) {
        auto* classroom = dynamic_cast<world::CRCollabPlayerController*>(character.Get());
        if (classroom == nullptr) continue;
        classroom->SetCharacterStartAnimatorEnable(isEnableCharacterStartAnimator);
        classroom->ShowPlayer();
    }
}

// Shows one player's character. Unlike ShowPlayers, which skips characters of another class, this
// shows them too, only without the start animation.
void ClassroomCodingGameManager::ShowJoiningPlayer(int playerId) {
    PlayerCtrlBase* character = GetPlayerCtrl(playerId);
    if (character == nullptr) {
        Console::Error("ClassroomCodingGameManager.ShowJoiningPlayer : no character for player " +
                       std::to_string(playerId) + ".");
        return;
    }
    if (auto* classroom = dynamic_cast<world::CRCollabPlayerController*>(character))
        classroom->SetCharacterStartAnimatorEnable(true);
    character->ShowPlayer();
}

// --- Joining, planning, ready ----------------------------------------------------------------------

bool ClassroomCodingGameManager::AllEditors(bool (ClassroomCommandManager::*flag)() const) const {
    const std::vector<ClassroomCommandManager*> editors = GetClassroomEditors();
    // std::all_of is true for an empty range, so without this line a scene with no classroom
    // editor would count as everyone having joined or being ready.
    if (editors.empty()) return false;
    return std::all_of(editors.begin(), editors.end(),
                       [flag](const ClassroomCommandManager* editor) { return (editor->*flag)(); });
}

// Can be called after each join: nothing happens until the last editor has joined, and the handle
// then keeps a second count-in from starting beside the first.
void ClassroomCodingGameManager::TryShowCommandPanels() {
    if (!AllEditors(&ClassroomCommandManager::GetIsClassroomModeJoined)) return;
    if (!showPanelsRoutine.IsNone()) return;  // the count-in is on already
    showPanelsRoutine = StartRoutine(DelayedShowCommandPanels());
}

engine::Routine ClassroomCodingGameManager::DelayedShowCommandPanels() {
    if (showReadyGo) showReadyGo(kShowCommandPanelsWaitingTime);
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayReadyGo();
    co_await engine::WaitSeconds{kShowCommandPanelsWaitingTime};
    // Marks the count-in as over before the editors are called, so a later TryShowCommandPanels
    // can start a new one.
    showPanelsRoutine = {};
    for (ClassroomCommandManager* editor : GetClassroomEditors()) {
        editor->ClassroomMultiplayerTryAgainButton();
        editor->OnClassroomModeStopBtnClick();
    }
}

// Calling this again during a run does no harm, because StartRunningCommands turns down a second
// start.
void ClassroomCodingGameManager::TryStartRunningCommandSimulation() {
    if (!AllEditors(&ClassroomCommandManager::GetIsClassroomModeReady)) return;
    StartRunningCommands(GetWholeOperationListByCommandManagers());
}

// --- Runs -------------------------------------------------------------------------------------------

void ClassroomCodingGameManager::EndRunRoutines() {
    // Cleared before the routines are stopped, so anything that reports from here on no longer
    // belongs to a current run. The programs are dropped below as well; the next run must bring
    // its own.
    currentRun = 0;
    for (const engine::RoutineHandle& routine : runRoutines) {
        if (!routine.IsNone()) StopRoutine(routine);
    }
    runRoutines.clear();
    runningOperations.clear();
    isDispatchingTurn = false;
}

void ClassroomCodingGameManager::StartRunningCommands(Operations commandInfoArray) {
    if (commandInfoArray.empty()) {
        Console::Error("ClassroomCodingGameManager.StartRunningCommands : no program to run.");
        return;
    }
    // A won game takes no further run until a new game begins, and a run in progress is not
    // restarted.
    if (isRunningInControlPlayersCommands || isGameFinished) {
        Console::Log("ClassroomCodingGameManager.StartRunningCommands : a run is on already.");
        return;
    }
    // The base gets an empty list because this class plays the programs itself, out of
    // runningOperations.
    CodingGameManagerBase::StartRunningCommands({});
    // Must come before the new programs are stored, since it empties runningOperations.
    EndRunRoutines();
    arrivedPlayerIds.clear();
    thisTurnReachedEndPointPlayerIds.clear();
    runningOperations = std::move(commandInfoArray);
    int maxCommandCount = 0;
    for (const auto& operation : runningOperations) {
        if (!operation) continue;
        // Finds the longest main panel: with programs of 3, 7 and 5 commands, every editor is
        // given 7 as its pending count.
        maxCommandCount = std::max(maxCommandCount, operation->GetCommandCount(PanelType::MainPanel));
        operation->ResetAndReadyOperation();
    }
    ResetCommandManagersToReadyToRunCommands();
    for (ClassroomCommandManager* editor : GetClassroomEditors()) {
        editor->SetStartButton(true);
        editor->SetPendingCommandList(maxCommandCount);
    }
    if (showReadyGo) showReadyGo(StartCollaborationSimulationWaitingTime);
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayReadyGo();
    // Empty program slots are counted too. Such a slot reports itself done in every turn, so the
    // turn's count still adds up.
    collaborationRunCommandPlayerNo = static_cast<int>(runningOperations.size());
    // lastRun is not reset when a run ends, so the number is new and a callback left over from an
    // earlier run cannot match it.
    currentRun = ++lastRun;
    runRoutines.push_back(
        StartRoutine(RunNextCommandAfterSleep(currentRun, StartCollaborationSimulationWaitingTime)));
}

// The wait leaves time for the count-in before the first turn. The run is checked again after it,
// because a stop may have come in the meantime.
engine::Routine ClassroomCodingGameManager::RunNextCommandAfterSleep(std::uint64_t run, double sleepSecond) {
    for (ClassroomCommandManager* editor : GetClassroomEditors()) {
        if (editor::ClassroomCommandUIManager* view = editor->GetClassroomView())
            view->ShowRunningCommandsUI();
    }
    co_await engine::WaitSeconds{sleepSecond};
    if (!IsCurrentRun(run)) co_return;
    RunNextCommandSuccessively(run);
}

void ClassroomCodingGameManager::RunNextCommandSuccessively(std::uint64_t run) {
    // A turn whose every slot completed at once hands over to the next turn here, not by recursion.
    while (RunOneTurn(run) == TurnOutcome::CompletedAtOnce) {
    }
}

// Plays one turn: takes the next step of each program, shows it in the editor and has it acted
// out. Ended means the run is over or no longer current. Waiting means a later OnStepCompleted
// will finish the turn. CompletedAtOnce means every slot reported during the dispatch and
// FinishTurn has already run, so the caller goes straight on.
ClassroomCodingGameManager::TurnOutcome ClassroomCodingGameManager::RunOneTurn(std::uint64_t run) {
    engine::ResourceManager::Get().ReleaseUnused();
    if (!IsCurrentRun(run) || isGameFinished) return TurnOutcome::Ended;
    const std::size_t count = runningOperations.size();
    std::vector<std::optional<OperationStepDetails>> steps(count);
    bool anyStep = false;
    int stepOrder = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!runningOperations[i]) continue;
        // All steps are fetched before one is played, because the run ends only when no program
        // has any left. With programs of 2 and 5 steps there are five turns, and the first
        // player's slot is empty in the last three, unless an arrival cuts a program short.
        steps[i] = runningOperations[i]->GetNextOperationStepDetails();
        if (steps[i]) {
            anyStep = true;
            // The last player with a step sets the order number, which the report and the empty
            // slots then share.
            stepOrder = steps[i]->stepOrder;
        }
    }
    if (!anyStep) {
        Console::Log("All command has been run.");
        // The editors finish now, but arrival is judged only after the wait in CheckGameFinished.
        runRoutines.push_back(StartRoutine(CheckGameFinished(run)));
        for (std::size_t id = 0; id < count; ++id) CommandManagerFinishedRunAllCommands(static_cast<int>(id));
        return TurnOutcome::Ended;
    }
    TurnReport report{stepOrder, {}};
    collaborationRunCommandCounter = 0;
    // A step can complete inside PlayStep. While this is set, OnStepCompleted only counts;
    // otherwise a last slot that completes at once would start the next turn from within this
    // loop, before turnEvent has reported this one.
    isDispatchingTurn = true;
    // The run is tested at each pass because a step's callbacks may stop it, and the remaining
    // players must then not be moved.
    for (std::size_t i = 0; i < count && IsCurrentRun(run); ++i) {
        const int index = static_cast<int>(i);
        if (steps[i]) {
            const auto* block = steps[i]->actionBlocksAnswer;
            report.steps.emplace_back(block != nullptr ? std::optional(block->GetCommandAction())
                                                       : std::nullopt);
            RunCommandManagerCommands({{index, *steps[i]}});
            PlayStep(run, index, *steps[i]);
        } else {
            report.steps.emplace_back(std::nullopt);
            // A player without a step counts as done at once, so the others do not wait for it.
            // Its editor still gets a step, one without a block, carrying the turn's order number.
            OnStepCompleted(run);
            RunCommandManagerCommands(
                {{index, OperationStepDetails{stepOrder, nullptr, PanelType::MainPanel}}});
        }
    }
    isDispatchingTurn = false;
    if (!IsCurrentRun(run)) return TurnOutcome::Ended;
    turnEvent.Invoke(report);
    // Listeners of turnEvent may have stopped the run, hence another test before the turn is
    // closed.
    if (!IsCurrentRun(run) || collaborationRunCommandCounter < collaborationRunCommandPlayerNo)
        return TurnOutcome::Waiting;
    FinishTurn();
    return TurnOutcome::CompletedAtOnce;
}

// Takes players who arrived in this turn out of the run. Their programs are dropped even if steps
// are left, so from the next turn their slots are empty and complete at once. Doing this at the
// end of the turn leaves the programs alone while steps are still being played.
void ClassroomCodingGameManager::FinishTurn() {
    for (const int id : thisTurnReachedEndPointPlayerIds) {
        if (id >= 0 && static_cast<std::size_t>(id) < runningOperations.size())
            runningOperations[static_cast<std::size_t>(id)].reset();
        CommandManagerFinishedRunAllCommands(id);
    }
    thisTurnReachedEndPointPlayerIds.clear();
}

// Each path has to bring about one OnStepCompleted: with none the turn would never end, and a
// second would end it before another player's step is done. A step without a block is played as a
// Stop.
void ClassroomCodingGameManager::PlayStep(std::uint64_t run, int index, const OperationStepDetails& step) {
    const CommandActions action = step.actionBlocksAnswer != nullptr
                                      ? step.actionBlocksAnswer->GetCommandAction()
                                      : CommandActions::Stop;
    // The grid rules give no outcome for a loop, an if or a call: they complete here, or the
    // turn would wait for them for ever.
    if (action == CommandActions::Loop || action == CommandActions::If) {
        // The hold shrinks as animSpeed grows: at 2 it lasts half of kLoopIfHoldSeconds. The
        // handle is kept so that EndRunRoutines can stop it.
        runRoutines.push_back(StartRoutine(HoldThenComplete(run, kLoopIfHoldSeconds / animSpeed)));
        return;
    }
    // Loop and If have returned above, so this leaves the two function calls, which complete
    // without a pause.
    if (IsControlStep(action)) {
        OnStepCompleted(run);
        return;
    }
    world::GameMapManagerBase* stage = gameMapManager.Get();
    PlayerCtrlBase* character = GetPlayerCtrl(index);
    if (stage == nullptr || character == nullptr) {
        Console::Error("ClassroomCodingGameManager : no stage or no character " + std::to_string(index) +
                       " to act the step out; it counts as done.");
        OnStepCompleted(run);
        return;
    }
    // The stage and the character may answer later, so the callbacks hold Refs and the run number
    // instead of a bare pointer. The run is tested before PlayCommand, so a stopped run does not
    // move a character that has been put back to its start.
    const engine::Ref<ClassroomCodingGameManager> self(this);
    const engine::Ref<PlayerCtrlBase> actor(character);
    stage->CheckCommand(action, character->GetCurrentPos(),
                        [self, actor, run](const world::GameMapGeneralInfo::PlayerActionDetails& outcome) {
                            ClassroomCodingGameManager* game = self.Get();
                            PlayerCtrlBase* player = actor.Get();
                            if (game == nullptr || player == nullptr || !game->IsCurrentRun(run)) return;
                            player->PlayCommand(outcome, [self, run] {
                                if (ClassroomCodingGameManager* again = self.Get())
                                    again->OnStepCompleted(run);
                            });
                        });
}

engine::Routine ClassroomCodingGameManager::HoldThenComplete(std::uint64_t run, double seconds) {
    co_await engine::WaitSeconds{seconds};
    // No test of the run is needed after the wait, because OnStepCompleted makes it first.
    OnStepCompleted(run);
}

// The last report of a turn drives the run on. With four players, the first three calls only raise
// the counter; the fourth finishes the turn and starts the next. During the dispatch RunOneTurn
// does this itself once its loop is over.
void ClassroomCodingGameManager::OnStepCompleted(std::uint64_t run) {
    if (!IsCurrentRun(run)) return;  // a completion of a stopped run
    ++collaborationRunCommandCounter;
    if (isDispatchingTurn || collaborationRunCommandCounter < collaborationRunCommandPlayerNo) return;
    FinishTurn();
    RunNextCommandSuccessively(run);
}

// --- Arrival and end ----------------------------------------------------------------------------------

void ClassroomCodingGameManager::EndPointReached(int playerId) {
    if (isGameFinished) return;
    // An arrival is kept twice: arrivedPlayerIds lasts for the whole run, while the list of this
    // turn is used up by FinishTurn. The search below keeps a repeated arrival in one turn from
    // being listed twice.
    arrivedPlayerIds.insert(playerId);
    if (std::find(thisTurnReachedEndPointPlayerIds.begin(), thisTurnReachedEndPointPlayerIds.end(),
                  playerId) == thisTurnReachedEndPointPlayerIds.end()) {
        thisTurnReachedEndPointPlayerIds.push_back(playerId);
    }
    Console::Log("EndPointReached:: playerId:: " + std::to_string(playerId));
}

engine::Routine ClassroomCodingGameManager::CheckGameFinished(std::uint64_t run) {
    co_await engine::WaitSeconds{GetCheckGameFinishedWaitingTime()};
    if (!IsCurrentRun(run)) co_return;
    // The game is won only together: with four players in the game and three arrived, the
    // try-again button appears and nothing is marked as finished.
    if (GetArrivedPlayerCount() < currentInGamePlayerNo) {
        SetTryAgainShown(true);
        co_return;
    }
    // Set before the animations and GameFinished, so that an arrival, a new run or a try-again
    // click they might lead to is already turned down.
    isGameFinished = true;
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayWinningAnimation();
    for (const auto& character : currentAllPlayerCtrlList) {
        if (PlayerCtrlBase* live = character.Get()) live->DoEndGameAction();
    }
    GameFinished();
}

// --- Try again, stop and pause ------------------------------------------------------------------------

void ClassroomCodingGameManager::SetTryAgainShown(bool shown) {
    // Kept apart from the button because Pause reads it, and it must be right even where the scene
    // has no button.
    isTryAgainShowing = shown;
    if (engine::GameObject* button = tryAgainButton.Get()) button->SetActive(shown);
}

// Changes only the editors; the characters and the stage are put back by StopRunningCommands,
// which both callers run first.
void ClassroomCodingGameManager::BackToPlanning() {
    for (ClassroomCommandManager* editor : GetClassroomEditors()) {
        if (editor::CommandUIManagerBase* view = editor->GetUIManager()) view->CollaborationTryAgainButton();
        editor->OnClassroomModeStopBtnClick();
    }
}

void ClassroomCodingGameManager::OnTryAgainBtnClick() {
    if (isGameFinished) {
        Console::Log("ClassroomCodingGameManager.OnTryAgainBtnClick : the game is won; ignored.");
        return;
    }
    // Returns without effect when no run is on; the editors still go back to planning and the
    // button is still hidden.
    StopRunningCommands(true, true);
    BackToPlanning();
    SetTryAgainShown(false);
    PlayConfirmSound();
}

void ClassroomCodingGameManager::StopRunningCommands(bool resetPosition, bool isSaveTrial) {
    if (!isRunningInControlPlayersCommands) {
        Console::Log(
            "Currently not running in control players commands. Do not need to stop running commands.");
        return;
    }
    // Comes first so that no further turn starts while the base, the editors and the characters
    // are being stopped.
    EndRunRoutines();
    CodingGameManagerBase::StopRunningCommands(resetPosition, isSaveTrial);
    StopAllCommandManagerCommands(isSaveTrial);
    StopAllPlayersAction();
    // A stop without a reset ends here: the stage, the collected stars and the start buttons are
    // left as they are.
    if (!resetPosition) return;
    ResetPlayersAndStage();
    if (session::LCStageResult* result = stageResult.Get()) {
        result->StopEnergyFill();
        result->RestartStarCollect();
    }
    // Undoes the SetStartButton(true) of StartRunningCommands, so the editors can start again.
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) editor->SetStartButton(false);
}

void ClassroomCodingGameManager::Pause() {
    CodingGameManagerBase::Pause();
    // With the try-again button up, the game won or a player still to join, a pause leaves the
    // game as it is. Otherwise it breaks off the run and sends everyone back to planning, even if
    // no run was on.
    if (isTryAgainShowing || isGameFinished ||
        !AllEditors(&ClassroomCommandManager::GetIsClassroomModeJoined))
        return;
    StopRunningCommands(true, true);
    BackToPlanning();
}

}  // namespace tw::classroom
