/*
 * Runs a room's shared game on one member's device: it builds the map and the characters, submits
 * the local player's program and plays the simulation the room sends back. Set-up goes from Init
 * through the map request to SetUpGame, which needs the room's details to be there already. A run
 * starts in StartCollaborationSimulation; RunNextCommandSuccessively and OnTurnActionDone then
 * call each other turn by turn until the programs are used up, and CheckGameFinished decides the
 * result. Waits and animations carry the number of their run, so what arrives from a stopped run
 * is dropped. The view and the socket may be absent and are checked before use.
 */
#include "classroom/rooms/CollaborationCodingGameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "commands/AnswerJSON.h"
#include "commands/CommandBlockStructure.h"
#include "commands/CommandPanelStructure.h"
#include "commands/WholeOperation.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakCallback.h"
#include "ui/AudioManager.h"
#include "world/GameMapManagerBase.h"
#include "world/character/PlayerCtrlBase.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::classroom {

using engine::Console;
using PanelType = commands::CommandManagerDetails::PanelType;

namespace {

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// The role is searched for the word, not compared with it, so a longer role containing it counts
// too. The match is case-sensitive.
bool IsObserver(const UsersInRoomJson& user) { return user.role.find("observer") != std::string::npos; }

// True for actions the grid can give an outcome. The four excluded ones only structure a program,
// and a turn counts them as done at once.
bool IsGridAction(commands::CommandDetails::CommandActions action) {
    using Actions = commands::CommandDetails::CommandActions;
    return action != Actions::Loop && action != Actions::If && action != Actions::FunctionOne &&
           action != Actions::FunctionTwo;
}

// The time of readiness and the time of submission both come from this clock, so their difference
// is meaningful.
double GameSeconds() { return engine::Engine::Current().GetTime().GameTime(); }

}  // namespace

void CollaborationCodingGameManager::Awake() {
    CodingGameManagerBase::Awake();
    SetAnimSpeed(1);
}

// --- The operations of the base -------------------------------------------------------------------

session::CodingGameManagerBase::AdditionalConfigArray
CollaborationCodingGameManager::GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) {
    // The second value marks the local player's own character.
    return {details.playerId, details.playerId == account::AccountStore::ZebId(), true};
}

// Dragging is refused while a run is going, whatever the view says. Otherwise the view decides,
// and without a view it is allowed.
bool CollaborationCodingGameManager::CheckIsAbleToDragCommands() {
    if (isRunningInControlPlayersCommands) return false;
    ICollaborationScene* view = scene.Get();
    return view == nullptr || view->CheckIsAbleToDragCommands();
}

void CollaborationCodingGameManager::ResetCommandManagersToReadyToRunCommands() {
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        editor->FinishedRunAllCommands();
        editor->ResetAndReadyToRunCommands();
    }
}

// Only the local player's program has an editor here, so the steps of other players are ignored.
void CollaborationCodingGameManager::RunCommandManagerCommands(const StepsByPlayer& steps) {
    editor::LCCommandManager* editor = currentInUseCommandManager.Get();
    if (editor == nullptr) return;
    if (auto own = steps.find(account::AccountStore::ZebId()); own != steps.end())
        editor->RunCommand(own->second);
}

void CollaborationCodingGameManager::CommandManagerFinishedRunAllCommands(int playerId) {
    if (editor::CommandManagerBase* editor = GetCommandManager(playerId)) editor->FinishedRunAllCommands();
}

editor::LCCommandManager* CollaborationCodingGameManager::GetCurrentInUseCommandManager() const {
    return currentInUseCommandManager.Get();
}

// SpawnRoomPlayers gives control to the local player alone, so the first entry is the only one. On
// an observer's device there is none and the result is -1.
int CollaborationCodingGameManager::GetInControlPlayerId() const {
    return inControlPlayerCtrlDict.Empty() ? -1 : inControlPlayerCtrlDict.begin()->first;
}

// --- Map and set-up ----------------------------------------------------------------------------------

void CollaborationCodingGameManager::Init() {
    CodingGameManagerBase::Init();
    // Init can come while an earlier run still waits or animates; ending it here keeps its
    // callbacks from acting on the new game.
    EndRun();
    const LCGameSocket* rooms = LCGameSocket::Instance();
    const std::optional<RoomDetailsJson>* details = rooms != nullptr ? &rooms->GetRoomDetailsJson() : nullptr;
    if (details == nullptr || !details->has_value()) {
        Console::Error("roomDetailsJson is null. No details for collaboration mode.");
        return;
    }
    const RoomDetailsJson& room = **details;
    currentGameType = room.GetGameType() == RoomDetailsJson::GameType::ESports ? GameType::ESports
                                                                               : GameType::Collaboration;
    if (ICollaborationScene* view = scene.Get()) view->InitGameType(currentGameType, room.GetTeamName());
    // A ranking the socket has already saved is shown at once, without waiting for the next one to
    // arrive.
    if (currentGameType == GameType::ESports && rooms->GetSavedInGameRankingJson())
        UpdateESportsRanking(*rooms->GetSavedInGameRankingJson());
    LoadMapDataInfo();
}

// Both callbacks hold this object weakly, as it may be gone before the answer comes. On failure
// the view is given this same method as its retry; without a view nothing asks again.
void CollaborationCodingGameManager::LoadMapDataInfo() {
    const engine::Ref<CollaborationCodingGameManager> self(this);
    GetMapDataInfoFromServer(
        false, "", false,
        engine::WeakCallback(self, &CollaborationCodingGameManager::AfterGetMapDataInfoAction),
        engine::IfAlive(self, [](CollaborationCodingGameManager& game, ErrorType error) {
            if (ICollaborationScene* view = game.scene.Get()) {
                view->APICallFailedAction(
                    error, engine::WeakCallback(game, &CollaborationCodingGameManager::LoadMapDataInfo));
            }
        }));
}

// The members are read when the map arrives and not when it was requested, so someone who joined
// in between is seated. Without a socket the list is empty and no character is spawned.
void CollaborationCodingGameManager::AfterGetMapDataInfoAction(const world::LCMapDataInfo& map) {
    const LCGameSocket* rooms = LCGameSocket::Instance();
    SetUpGame(map, rooms != nullptr ? rooms->GetUsersInRoomJson() : std::vector<UsersInRoomJson>{});
}

// The order matters: characters are spawned on the stage just built, the editors are reset for the
// characters under control, and only then can the editor in use be picked.
void CollaborationCodingGameManager::SetUpGame(const world::LCMapDataInfo& map,
                                               const std::vector<UsersInRoomJson>& players) {
    if (world::GameMapManagerBase* stage = gameMapManager.Get()) {
        stage->InitMap(map);
    } else {
        Console::Error("CollaborationCodingGameManager : the scene set no stage; the map is not built.");
    }
    if (onStageBuilt) onStageBuilt(map);
    SpawnRoomPlayers(map, players);
    ResetCommandManagers(&inControlPlayerCtrlDict);
    // This stays null when no editor is in use, as on an observer's device, or when it is of
    // another type. The methods that use it check for that.
    currentInUseCommandManager = engine::Ref<editor::LCCommandManager>(
        dynamic_cast<editor::LCCommandManager*>(GetFirstInUseCommandManager()));
    const engine::Ref<CollaborationCodingGameManager> self(this);
    StartRoutine(ResetCommandManagerAvailableAndPresetCommands(
        map.GetCommandsSizeLimit(), map.GetCommandsAvailableList(), map.GetPresetCommands(), true,
        engine::IfAlive(self,
                        [](CollaborationCodingGameManager& game) {
                            const LCGameSocket* rooms = LCGameSocket::Instance();
                            const PlayerIdList none;
                            const PlayerIdList& ready = rooms != nullptr ? rooms->GetUserReadyList() : none;
                            const auto& ids = ready.playerList;
                            // Finding the local player in the ready list here means that the
                            // program was submitted before this set-up. The editor has since been
                            // reset, so that submission is withdrawn.
                            if (std::find(ids.begin(), ids.end(), account::AccountStore::ZebId()) !=
                                ids.end()) {
                                Console::Log("User Ready status cancelled due to reconnection");
                                game.CollaborationCancel();
                            }
                            game.SetPlayerReadyStatus(ready);
                            // The thinking time starts only now, after the editor has its limits,
                            // palette and presets; loading does not count against the player.
                            game.gameReadyTime = GameSeconds();
                            game.GameReady();
                        }),
        false));
}

void CollaborationCodingGameManager::SpawnRoomPlayers(const world::LCMapDataInfo& map,
                                                      const std::vector<UsersInRoomJson>& players) {
    // Without start positions nobody can be placed. The base still gets an empty list, so set-up
    // goes on with no characters.
    const auto& starts = map.GetPlayerStartPosList();
    if (starts.empty()) {
        Console::Error("No Player position in map data info. Please check.");
        SpawnPlayers({});
        return;
    }
    Console::Log("No of player ::: " + std::to_string(starts.size()));
    const int localId = account::AccountStore::ZebId();
    std::vector<SpawnPlayerDetails> records;
    std::set<int> spawned;
    // A seat is a position among the playing members; observers take none.
    std::size_t seat = 0;
    for (const UsersInRoomJson& user : players) {
        if (IsObserver(user)) {
            if (user.zebID == localId) {
                if (ICollaborationScene* view = scene.Get()) view->OpenObserverOverlay(true);
            }
            continue;
        }
        // The seat is taken before the checks below, so it depends only on the order of the
        // playing members. With members 5, 9 (an observer) and 7 and two start positions, 5 gets
        // the first and 7 the second. A member refused below still uses up its seat.
        const std::size_t index = seat++;
        if (index >= starts.size()) {
            Console::Error("CollaborationCodingGameManager : the map has no start position for player " +
                           std::to_string(user.zebID) + "; it gets no character.");
            continue;
        }
        // A second character under the same id would make every lookup by player id ambiguous.
        if (!spawned.insert(user.zebID).second) {
            Console::Error("CollaborationCodingGameManager : player " + std::to_string(user.zebID) +
                           " is listed twice; it gets one character.");
            continue;
        }
        const bool isLocal = user.zebID == localId;
        // Only the local player's character is under control; the others are robots moved by the
        // room's programs.
        records.emplace_back(starts[index], user.zebID, isLocal ? ControlType::InControl : ControlType::Robot,
                             isLocal);
    }
    SpawnPlayers(records);
    // The camera index counts the spawned characters, not the seats. Besides an observer, a local
    // player who got no start position also has no record and ends here.
    const auto local =
        std::find_if(records.begin(), records.end(),
                     [localId](const SpawnPlayerDetails& record) { return record.playerId == localId; });
    if (local == records.end()) return;  // an observer's device
    account::AccountStore::SetPlayerNumber(localId);
    if (ICollaborationScene* view = scene.Get()) view->InitCamera(static_cast<int>(local - records.begin()));
}

// --- Ready, cancel, try again ---------------------------------------------------------------------------

void CollaborationCodingGameManager::OnReadyBtnClick() {
    editor::LCCommandManager* editor = currentInUseCommandManager.Get();
    if (editor == nullptr) {
        Console::Log("CollaborationCodingGameManager : no character of the local player; nothing to submit.");
        return;
    }
    if (ICollaborationScene* view = scene.Get()) view->SetReadyUI(true);
    const std::string answer = editor->GetAnswerJSONString(PanelType::MainPanel);
    // Milliseconds since the editor became ready: ready at 12.0 and pressed at 15.5 gives 3500. A
    // negative difference is sent as 0.
    const auto elapsed = static_cast<std::int64_t>((GameSeconds() - gameReadyTime) * 1000.0);
    if (LCGameSocket* rooms = LCGameSocket::Instance())
        rooms->SendCommandToServer(account::AccountStore::ChosenStageId(), std::max<std::int64_t>(elapsed, 0),
                                   answer);
    Console::Log("answerjson:::" + answer);
    PlayConfirmSound();
}

void CollaborationCodingGameManager::OnCancelReadyBtnClick() {
    CollaborationCancel();
    PlayConfirmSound();
}

// Kept apart from the button handler because set-up also withdraws a submission, and should do so
// without the button's sound.
void CollaborationCodingGameManager::CollaborationCancel() {
    if (ICollaborationScene* view = scene.Get()) view->SetReadyUI(false);
    if (LCGameSocket* rooms = LCGameSocket::Instance()) rooms->ArrangeMoves();
}

void CollaborationCodingGameManager::OnTryAgainBtnClick() {
    CollaborationTryAgain();
    PlayConfirmSound();
}

void CollaborationCodingGameManager::CollaborationTryAgain() {
    if (LCGameSocket* rooms = LCGameSocket::Instance()) rooms->ArrangeMoves();
    // This puts characters and map back, but returns early when no run is marked as going. The
    // editor and the button are reset in either case.
    StopRunningCommands(true, false);
    if (editor::LCCommandManager* editor = currentInUseCommandManager.Get())
        editor->CollaborationTryAgainButton();
    if (ICollaborationScene* view = scene.Get()) view->ShowTryAgainButton(false);
}

// --- The room's marks -------------------------------------------------------------------------------------

void CollaborationCodingGameManager::SetPlayerReadyStatus(const PlayerIdList& readyList) {
    ICollaborationScene* view = scene.Get();
    if (view == nullptr) return;
    // The list is the full state and not a change to it: all marks are cleared first, so a player
    // missing from the list ends up not ready.
    view->SetAllPlayersNotReady();
    for (int id : readyList.playerList) {
        if (id == account::AccountStore::ZebId()) {
            view->SetSelfReady();
        } else {
            view->SetOtherPlayerReady(id);
        }
    }
}

void CollaborationCodingGameManager::SetPlayerConnectionStatus(const PlayerIdList& onlineList) {
    ICollaborationScene* view = scene.Get();
    if (view == nullptr) return;
    // As with the ready marks, everyone counts as disconnected until found in the list.
    view->SetAllOtherPlayersDisconnected();
    for (int id : onlineList.playerList) view->SetOtherPlayerConnected(id);
    view->UpdateUsersOnlineStatus(onlineList.playerList);
}

void CollaborationCodingGameManager::UpdateESportsRanking(const InGameRankingJson& ranking) {
    if (ICollaborationScene* view = scene.Get()) view->UpdateESportsRanking(ranking);
}

void CollaborationCodingGameManager::ShowESportsReport(const ESportsFullReportJson& report) {
    if (ICollaborationScene* view = scene.Get()) view->ShowESportsReport(report);
}

void CollaborationCodingGameManager::CheckAndResendSimulationSuccessEvent() {
    const LCGameSocket* rooms = LCGameSocket::Instance();
    if (rooms == nullptr) return;
    // Only a device that has just re-joined a game in progress has a reason to report again; in
    // other states the method does nothing.
    const LCGameSocket::ReconnectionStatus status = rooms->GetReconnectionStatus();
    if (status != LCGameSocket::ReconnectionStatus::IN_GAME_RUNNING &&
        status != LCGameSocket::ReconnectionStatus::IN_GAME_WAITING)
        return;
    // The room missed the win's report (a re-join after it): it is sent again.
    if (hasWon) {
        if (LCGameSocket* socket = LCGameSocket::Instance()) socket->CompleteSimulationSuccess();
    }
}

// --- The run ---------------------------------------------------------------------------------------------

tw::Result<CollaborationCodingGameManager::ActionLists>
CollaborationCodingGameManager::GetCommandActionsListFromJson(const nlohmann::json& simulation) {
    tw::Result<commands::CommandManagerDetails::CollaborationAnswerJson> read =
        commands::CommandManagerDetails::CollaborationAnswerJson::FromJson(simulation);
    if (!read.Ok()) return tw::Result<ActionLists>::Failure(read.GetStatus());
    ActionLists lists;
    for (const auto& player : read.Value().playerCommands) {
        // The lists keep the order of the message and hold one entry for each player, which the
        // turn count relies on. For a repeated id the first program stays.
        const bool seen = std::any_of(lists.begin(), lists.end(),
                                      [&](const auto& entry) { return entry.first == player.zebID; });
        if (seen) {
            Console::Error("CollaborationCodingGameManager : player " + std::to_string(player.zebID) +
                           " has two programs; the first one runs.");
            continue;
        }
        std::vector<CommandActions> actions;
        actions.reserve(player.answers.size());
        // Each block of the answer becomes one action in the same order, so turn n plays entry n,
        // counted from 0.
        for (const auto& block : player.answers) actions.push_back(block.GetCommandActions());
        lists.emplace_back(player.zebID, std::move(actions));
    }
    return tw::Result<ActionLists>::Success(std::move(lists));
}

// The message is checked and read in full before any state changes, so a bad one leaves a run that
// is going untouched.
void CollaborationCodingGameManager::StartCollaborationSimulation(const nlohmann::json& simulation) {
    if (!simulation.is_object()) {
        Console::Error(
            "CollaborationCodingGameManager.StartCollaborationSimulation : the simulation is no object.");
        return;
    }
    tw::Result<ActionLists> lists = GetCommandActionsListFromJson(simulation);
    if (!lists.Ok()) {
        Console::Error("CollaborationCodingGameManager.StartCollaborationSimulation : " + lists.Message());
        return;
    }
    if (isRunningInControlPlayersCommands) {
        Console::Log("CollaborationCodingGameManager : a run is going; the earlier one stops first.");
        StopRunningCommands(true, false);
    }
    // The base's version is named explicitly because this class's own override only reports an
    // error.
    CodingGameManagerBase::StartRunningCommands({});
    EndRun();
    gameEndCounter = 0;
    arrivedPlayerIds.clear();
    thisTurnReachedEndPointPlayerIds.clear();
    inControlPlayerId = GetInControlPlayerId();
    actionLists = std::move(lists.Value());
    ResetCommandManagersToReadyToRunCommands();
    if (ICollaborationScene* view = scene.Get())
        view->ShowReadyGoCanvas(StartCollaborationSimulationWaitingTime);
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayReadyGo();
    const std::vector<CommandActions>* local = nullptr;
    // The pointer refers into actionLists, so the lists must not change before SetCommandToPanel
    // has used it.
    for (const auto& [id, actions] : actionLists) {
        if (id == account::AccountStore::ZebId()) local = &actions;
    }
    SetCommandToPanel(local);
    // This is the number of completions each turn waits for. It counts programs and not
    // characters, so a player without a character has to be reported as done as well.
    collaborationRunCommandPlayerNo = static_cast<int>(actionLists.size());
    currentStep = 0;
    // Each run gets a fresh number, and 0 is what EndRun leaves when none is going. lastRun is not
    // reset there, so an old callback cannot match a later run.
    currentRun = ++lastRun;
    runRoutine = StartRoutine(RunAfterReadyGo(currentRun));
}

void CollaborationCodingGameManager::StartRunningCommands(Operations /*commandInfoArray*/) {
    Console::Error(
        "CollaborationCodingGameManager.StartRunningCommands : a room runs only the room's programs.");
}

// Fills an empty main panel with the submitted program, so that the run has blocks to go through
// beside the character's moves. Without an editor or a local program it does nothing.
void CollaborationCodingGameManager::SetCommandToPanel(const std::vector<CommandActions>* localActions) {
    editor::LCCommandManager* editor = currentInUseCommandManager.Get();
    if (editor == nullptr || localActions == nullptr) return;
    const auto& panels = editor->GetPanelStructureDict();
    const auto main = panels.find(PanelType::MainPanel);
    if (main == panels.end() || main->second == nullptr) return;
    if (!main->second->GetCommandStructureChildList().empty()) return;  // the player's own blocks stay
    for (CommandActions action : *localActions)
        editor->CreateUserCommandActionAnswerBlock(action, false, *main->second, -1);
}

engine::Routine CollaborationCodingGameManager::RunAfterReadyGo(std::uint64_t run) {
    co_await engine::WaitSeconds{StartCollaborationSimulationWaitingTime};
    // The routine is about to end by itself; forgetting it here keeps a later EndRun from stopping
    // one that is over.
    runRoutine = {};
    if (IsCurrentRun(run)) RunNextCommandSuccessively(run);
}

// Plays one turn: entry currentStep of every program, all at the same time. With programs of 3 and
// 1 actions, turn 0 moves both players, turns 1 and 2 move the first while the second counts as
// done, and at step 3 nothing is left and the result is checked.
void CollaborationCodingGameManager::RunNextCommandSuccessively(std::uint64_t run) {
    engine::ResourceManager::Get().ReleaseUnused();
    if (!IsCurrentRun(run)) return;
    const auto step = static_cast<std::size_t>(currentStep);
    // Empty programs, or none at all, end here on the first turn, so such a run still gets its
    // result.
    const bool anyLeft = std::any_of(actionLists.begin(), actionLists.end(),
                                     [step](const auto& entry) { return step < entry.second.size(); });
    if (!anyLeft) {
        Console::Log("All command has been run.");
        runRoutine = StartRoutine(CheckGameFinished(run));
        CommandManagerFinishedRunAllCommands(inControlPlayerId);
        return;
    }
    collaborationRunCommandCounter = 0;
    // Every outcome comes from where the characters stand now, before any of them moves.
    struct Move {
        engine::Ref<world::PlayerCtrlBase> character;
        world::GameMapGeneralInfo::PlayerActionDetails outcome;
    };
    std::vector<Move> moves;
    int doneAtOnce = 0;
    world::GameMapManagerBase* stage = gameMapManager.Get();
    for (const auto& [id, actions] : actionLists) {
        world::PlayerCtrlBase* character = GetPlayerCtrl(id);
        // A used-up program, a missing character or a missing stage must still count, or the turn
        // would wait for a completion that cannot come.
        if (step >= actions.size() || character == nullptr || stage == nullptr) {
            ++doneAtOnce;
            continue;
        }
        const CommandActions action = actions[step];
        // The local player's editor runs the block at the same index. If the panel has fewer
        // blocks than the program, that part is skipped and the character moves all the same.
        if (id == inControlPlayerId) {
            if (editor::LCCommandManager* editor = currentInUseCommandManager.Get()) {
                const auto& panels = editor->GetPanelStructureDict();
                const auto main = panels.find(PanelType::MainPanel);
                if (main != panels.end() && main->second != nullptr) {
                    const auto& blocks = main->second->GetCommandStructureChildList();
                    if (step < blocks.size()) {
                        if (auto* block = dynamic_cast<commands::CommandBlockStructure*>(blocks[step])) {
                            RunCommandManagerCommands(
                                {{account::AccountStore::ZebId(),
                                  {static_cast<int>(step), block, PanelType::MainPanel}}});
                        }
                    }
                }
            }
        }
        if (!IsGridAction(action)) {
            // The grid rules give a loop, an if or a call no outcome: it holds the turn no longer.
            ++doneAtOnce;
            continue;
        }
        // The flag is read straight after the call, so this relies on CheckCommand answering
        // before it returns. A player without an answer counts as done.
        bool resolved = false;
        stage->CheckCommand(action, character->GetCurrentPos(),
                            [&](const world::GameMapGeneralInfo::PlayerActionDetails& outcome) {
                                moves.push_back({engine::Ref<world::PlayerCtrlBase>(character), outcome});
                                resolved = true;
                            });
        if (!resolved) ++doneAtOnce;
    }
    const engine::Ref<CollaborationCodingGameManager> self(this);
    for (Move& move : moves) {
        if (world::PlayerCtrlBase* character = move.character.Get()) {
            // The animation ends in a later frame or after a stop, so the callback holds the game
            // weakly and carries the run's number.
            character->PlayCommand(move.outcome, [self, run] {
                if (CollaborationCodingGameManager* game = self.Get()) game->OnTurnActionDone(run);
            });
        } else {
            ++doneAtOnce;
        }
    }
    // These are reported only after every move has started, because the last completion starts the
    // next turn from inside OnTurnActionDone. With four programs, one of them used up, one
    // completion is reported here and the turn then waits for three animations.
    for (int i = 0; i < doneAtOnce; ++i) OnTurnActionDone(run);
}

void CollaborationCodingGameManager::OnTurnActionDone(std::uint64_t run) {
    if (!IsCurrentRun(run)) return;  // a completion of a stopped run
    // The turn goes on only when all its programs have reported. The counter is then cleared
    // before the next turn starts counting.
    if (++collaborationRunCommandCounter < collaborationRunCommandPlayerNo) return;
    collaborationRunCommandCounter = 0;
    ++currentStep;
    // A player who arrived has the rest of the program dropped but keeps an entry in the lists.
    // Arriving on turn 1 with five actions, it is counted as done at once from turn 2 on, so the
    // expected number of completions still holds.
    for (int id : thisTurnReachedEndPointPlayerIds) {
        for (auto& [player, actions] : actionLists) {
            if (player == id) actions.clear();  // it stays on the end point
        }
        // The local editor is told at once that its program is over, even though the others may
        // still be moving.
        if (id == inControlPlayerId) CommandManagerFinishedRunAllCommands(id);
    }
    thisTurnReachedEndPointPlayerIds.clear();
    RunNextCommandSuccessively(run);
}

// The turn's list is acted on when the turn closes, in OnTurnActionDone, so a player's program is
// not cut while others are still moving.
void CollaborationCodingGameManager::EndPointReached(int playerId) {
    ++gameEndCounter;
    if (std::find(thisTurnReachedEndPointPlayerIds.begin(), thisTurnReachedEndPointPlayerIds.end(),
                  playerId) == thisTurnReachedEndPointPlayerIds.end())
        thisTurnReachedEndPointPlayerIds.push_back(playerId);
    // The win is judged by this set and not by gameEndCounter, so a player reported twice counts
    // once. An id without a character does not count.
    if (IsCurrentRun(currentRun) && GetPlayerCtrl(playerId) != nullptr) arrivedPlayerIds.insert(playerId);
    Console::Log("EndPointReached:: playerId:: " + std::to_string(playerId));
}

engine::Routine CollaborationCodingGameManager::CheckGameFinished(std::uint64_t run) {
    co_await engine::WaitSeconds{GetCheckGameFinishedWaitingTime()};
    runRoutine = {};
    if (!IsCurrentRun(run)) co_return;
    // The arrivals are compared with the number of players in the game, not with the number of
    // programs, so a player who sent none keeps the run from being won.
    if (static_cast<int>(arrivedPlayerIds.size()) < currentInGamePlayerNo) {
        if (ICollaborationScene* view = scene.Get()) view->ShowTryAgainButton(true);
        if (LCGameSocket* rooms = LCGameSocket::Instance()) rooms->CompleteSimulationFail();
        co_return;
    }
    // CheckAndResendSimulationSuccessEvent reads this flag after a re-join to decide whether the
    // win must be reported again.
    hasWon = true;
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayWinningAnimation();
    for (const auto& character : currentAllPlayerCtrlList) {
        if (world::PlayerCtrlBase* live = character.Get()) live->DoEndGameAction();
    }
    GameFinished();
}

// Setting the number to 0 makes every outstanding completion stale, and stopping the routine ends
// a pending wait. The programs are left alone; StopRunningCommands clears them itself.
void CollaborationCodingGameManager::EndRun() {
    currentRun = 0;
    if (!runRoutine.IsNone()) StopRoutine(runRoutine);
    runRoutine = {};
    collaborationRunCommandCounter = 0;
}

void CollaborationCodingGameManager::StopRunningCommands(bool resetPosition, bool isSaveTrial) {
    if (!isRunningInControlPlayersCommands) {
        Console::Log(
            "Currently not running in control players commands. Do not need to stop running commands.");
        return;
    }
    // This comes before the characters are stopped, so a completion set off by stopping them
    // cannot start another turn.
    EndRun();
    actionLists.clear();
    CodingGameManagerBase::StopRunningCommands(resetPosition, isSaveTrial);
    StopAllCommandManagerCommands(isSaveTrial);
    StopAllPlayersAction();
    // Without a reset the characters and the map stay as the run left them.
    if (!resetPosition) return;
    InitAllPlayersPos();
    // Putting the characters back is not enough: the run may have changed the map's objects and
    // breakable tiles, and the next run must begin from the same map. Other kinds of stage are
    // skipped.
    if (auto* stage = dynamic_cast<world::LCStageMapManager*>(gameMapManager.Get())) {
        stage->CreateObjectsInMap();
        stage->ResetBreakableTile();
    }
    if (ICollaborationScene* view = scene.Get()) view->ResetStarCollected();
    if (editor::LCCommandManager* editor = currentInUseCommandManager.Get()) editor->SetStartButton(false);
}

}  // namespace tw::classroom
