/*
 * Runs a created map as a single-player game and decides when it is won and when it may be
 * stopped. The step event leads to CheckEndPoint, which compares the character's cell with the
 * map's end cell. Stop requests go through StopAndResetGame to StopRunningCommands, and
 * isReachObstacle blocks both until ResetPlayerBySteppingIntoTrap clears it. Starting and stopping
 * add the character's collider and the crystals to the base's work.
 */
#include "screens/creative/play/CSCodingGameManager.h"

#include "commands/CommandPanelStructure.h"
#include "core/GameConfig.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "screens/creative/play/CSGameResult.h"
#include "screens/game/GameSceneRecords.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSPlayerController.h"

namespace tw::session {

using engine::Console;
using Panel = commands::CommandManagerDetails::PanelType;

void CSCodingGameManager::Awake() {
    SingleModeCodingGameManager::Awake();
    const engine::Ref<CSCodingGameManager> self(this);
    // The returned number is kept because OnDestroy needs it to take the listener off again.
    stepListener = stepEvent.AddListener(engine::WeakCallback(self, &CSCodingGameManager::CheckEndPoint));
}

void CSCodingGameManager::OnDestroy() {
    stepEvent.RemoveListener(stepListener);
    SingleModeCodingGameManager::OnDestroy();
}

void CSCodingGameManager::LinkCharacter(world::PlayerCtrlBase& character) {
    SingleModeCodingGameManager::LinkCharacter(character);
    // The result is read at this moment, so gameResult must be set before the character is linked.
    // A character of another type gets no result.
    if (auto* astronaut = dynamic_cast<world::CSPlayerController*>(&character))
        astronaut->createdMapResult = world::InterfaceRef<world::ICSGameResult>(gameResult.Get());
}

world::CSGameMapManager* CSCodingGameManager::GetStage() const {
    return dynamic_cast<world::CSGameMapManager*>(gameMapManager.Get());
}

world::CSPlayerController* CSCodingGameManager::GetCharacter() const {
    return dynamic_cast<world::CSPlayerController*>(GetCurrentInControlPlayerCtrl());
}

// The character has no end-point contact here: a command that leaves it on the end cell wins,
// before its outcome counts and before the next step.
void CSCodingGameManager::CheckEndPoint(const StepReport& report) {
    if (!report.situation || isGameFinished) return;
    const world::CSGameMapManager* stage = GetStage();
    // A map without an end cell cannot be won by position.
    if (stage == nullptr || !stage->GetEndPointPosition()) return;
    if (report.state.position != *stage->GetEndPointPosition()) return;
    Console::Log("player reached endpoint.");
    EndPointReached(PlayerId);
}

void CSCodingGameManager::LoadMapDataInfo() {
    if (GameConfig::GameMode() != GameConfigEnum::GameMode::Classroom) {
        SingleModeCodingGameManager::LoadMapDataInfo();
        return;
    }
    LoadMapDataInfoFromFile(CreatedMissionMapFile());
}

bool CSCodingGameManager::IsShowCompass(const world::LCMapDataInfo& map) const {
    return !map.GetIsArModeOn();
}

void CSCodingGameManager::StartRunningCommands(Operations commandInfoArray) {
    SingleModeCodingGameManager::StartRunningCommands(std::move(commandInfoArray));
    // The base may not have started a run; the collider goes on only when the flag says that one
    // is under way.
    if (!isRunningInControlPlayersCommands) return;
    if (world::CSPlayerController* character = GetCharacter()) character->SetColliderActive(true);
}

void CSCodingGameManager::StopRunningCommands(bool resetPosition, bool isSaveTrial) {
    if (isReachObstacle) {
        Console::Log(kObstacleRefusal);
        return;
    }
    // Read before the base call, which may change it. When nothing was running, the base still
    // gets the call, but the collider, the crystals and the start button are left alone.
    const bool wasRunning = isRunningInControlPlayersCommands;
    SingleModeCodingGameManager::StopRunningCommands(resetPosition, isSaveTrial);
    if (!wasRunning) return;
    if (world::CSPlayerController* character = GetCharacter()) character->SetColliderActive(false);
    if (resetPosition) {
        if (world::CSGameMapManager* stage = GetStage()) stage->ResetObjectsInMap();
        if (CSGameResult* result = gameResult.Get()) result->RestartStarCollect();
    }
    if (commands::LCCommandManager* editor = GetCurrentInUseCommandManager()) editor->SetStartButton(false);
}

bool CSCodingGameManager::CheckIsAbleToDragCommands() {
    const CSGameResult* result = gameResult.Get();
    if (result != nullptr && result->GetIsShowingSolution()) return false;
    return SingleModeCodingGameManager::CheckIsAbleToDragCommands();
}

void CSCodingGameManager::OnStopCommandBtnClick() {
    StopAndResetGame();
    records::Track(records::Trackers::tap_game_stop_cmd);
    records::GeneralAction(records::Usage::InGameActionType::Stop);
    records::PlayConfirmSound();
}

void CSCodingGameManager::StopAndResetGame() {
    // This test is made here and not in StopRunningCommands, so a direct call there can still stop
    // a game that is won.
    if (isGameFinished) {
        Console::Log("Game already finished. Cannot stop command.");
        return;
    }
    if (isReachObstacle) {
        Console::Log(kObstacleRefusal);
        return;
    }
    StopRunningCommands(true, true);
}

void CSCodingGameManager::ResetPlayerBySteppingIntoTrap() {
    // Cleared first, because StopAndResetGame refuses while the mark is set.
    isReachObstacle = false;
    OnStopCommandBtnClick();
}

void CSCodingGameManager::PrepareToShowSuggestedSolution(const std::vector<CommandActions>& commands) {
    // While the game counts as finished CheckEndPoint returns early, so the solution's arrival at
    // the end cell would go unnoticed.
    isGameFinished = false;
    if (commands::LCCommandManager* editor = GetCurrentInUseCommandManager())
        editor->ResetAndReadyToRunCommands();
    SetCommandToCmdPanel(commands);
}

void CSCodingGameManager::SetCommandToCmdPanel(const std::vector<CommandActions>& commands) {
    commands::LCCommandManager* editor = GetCurrentInUseCommandManager();
    if (editor == nullptr || commands.empty()) return;
    commands::CommandStructureBase* main = editor->GetCommandPanelStructureFromPanelType(Panel::MainPanel);
    if (main == nullptr || editor->GetCurrentMainPanelCommandCount() > 0) return;
    // The current count is the position of the next block: as each block raises it by one, three
    // actions go in at 0, 1 and 2 and keep their order.
    for (CommandActions action : commands) {
        editor->CreateUserCommandActionAnswerBlock(action, false, *main,
                                                   editor->GetCurrentMainPanelCommandCount());
    }
}

void CSCodingGameManager::ForceHideCommandPanelStartButton() {
    if (commands::LCCommandManager* editor = GetCurrentInUseCommandManager()) editor->SetStartButton(true);
}

}  // namespace tw::session
