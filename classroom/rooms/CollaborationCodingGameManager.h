// The game manager of the room collaboration scene: one character per playing member of the room
// (the local one in control, the others robots), the local editor set up from the question's map,
// Ready / Cancel / Try Again with their room events, and the run of the programs the room server
// gathered: after a 3.2 s ready-go, lock-step turns in which every character acts out the action
// at the same position of its own flat program, each resolved from where it stood when the turn
// began; the next turn starts when the slowest has finished. A character that reaches the end
// point drops the rest of its program. Once every program is done the team wins when every
// character on the stage has arrived, otherwise Try Again and "mission_fail". A loop, if or call
// at the top of a program has no grid outcome and completes its turn at once. Every completion
// belongs to the run that scheduled it. A scene component; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classroom/rooms/CollaborationSceneLinks.h"
#include "classroom/rooms/RoomPayloads.h"
#include "classroom/rooms/RoomScreens.h"
#include "commands/CommandDetails.h"
#include "platform/engine/Routine.h"
#include "session/CodingGameManagerBase.h"
#include "world/GameSessionLinks.h"

namespace tw::editor {
class LCCommandManager;
}

namespace tw::classroom {

class CollaborationCodingGameManager : public session::CodingGameManagerBase, public ICollaborationGame {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using GameType = ICollaborationScene::GameType;
    // Player id to flat program, in the order the players act inside a turn.
    using ActionLists = std::vector<std::pair<int, std::vector<CommandActions>>>;

    static constexpr float StartCollaborationSimulationWaitingTime = 3.2f;
    static constexpr float kFinishWaitSeconds = 0.5f;  // divided by the speed

    // --- The operations of the base -----------------------------------------------------------
    // {player id, whether it is the local player's (head arrow), trigger on}.
    AdditionalConfigArray GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) override;
    bool CheckIsAbleToDragCommands() override;
    void EndPointReached(int playerId) override;
    void ResetCommandManagersToReadyToRunCommands() override;
    void RunCommandManagerCommands(const StepsByPlayer& steps) override;
    void CommandManagerFinishedRunAllCommands(int playerId) override;
    // The room's start-game details, the game type, then the question's map from the server.
    void Init() override;
    // Refused: a room run starts only from the room's programs (StartCollaborationSimulation).
    void StartRunningCommands(Operations commandInfoArray) override;
    void StopRunningCommands(bool resetPosition, bool isSaveTrial) override;

    // --- Map and set-up ------------------------------------------------------------------------
    void LoadMapDataInfo();
    // The stage, the characters of the saved room's player list, the local editor; then the ready
    // marks and the game-ready event.
    void AfterGetMapDataInfoAction(const world::LCMapDataInfo& map);
    // The same on a map and player list the caller brings (tests, tools).
    void SetUpGame(const world::LCMapDataInfo& map, const std::vector<UsersInRoomJson>& players);

    // --- The room's events (ICollaborationGame) -----------------------------------------------
    void SetPlayerReadyStatus(const PlayerIdList& readyList) override;
    void SetPlayerConnectionStatus(const PlayerIdList& onlineList) override;
    // Runs the room's programs ({"playerCommands":[{"zebID":..,"answers":[..]}, ..]}).
    void StartCollaborationSimulation(const nlohmann::json& simulation) override;
    void UpdateESportsRanking(const InGameRankingJson& ranking) override;
    void ShowESportsReport(const ESportsFullReportJson& report) override;
    void CheckAndResendSimulationSuccessEvent() override;

    // --- Buttons ------------------------------------------------------------------------------
    void OnReadyBtnClick();
    void OnCancelReadyBtnClick();
    void CollaborationCancel();
    void OnTryAgainBtnClick();
    void CollaborationTryAgain();

    // --- Queries ------------------------------------------------------------------------------
    GameType GetCurrentGameType() const { return currentGameType; }
    editor::LCCommandManager* GetCurrentInUseCommandManager() const;
    // The first in-control character's player id, or -1.
    int GetInControlPlayerId() const;
    int GetCurrentStep() const { return currentStep; }
    int GetGameEndCounter() const { return gameEndCounter; }
    // The players that have reached the end point in the current run, each once.
    const std::set<int>& GetArrivedPlayerIds() const { return arrivedPlayerIds; }
    // The remaining programs of the current run.
    const ActionLists& GetActionLists() const { return actionLists; }
    float GetCheckGameFinishedWaitingTime() const { return kFinishWaitSeconds / animSpeed; }

    // Top-level action ids of each entry, in order; a refused message gives none (logged).
    static tw::Result<ActionLists> GetCommandActionsListFromJson(const nlohmann::json& simulation);

    // --- Scene content, set by the scene before Init ------------------------------------------------
    world::InterfaceRef<ICollaborationScene> scene;
    // After the stage is built for a map, before the characters: the scene frames its camera.
    std::function<void(const world::LCMapDataInfo&)> onStageBuilt;

protected:
    void Awake() override;

private:
    void SpawnRoomPlayers(const world::LCMapDataInfo& map, const std::vector<UsersInRoomJson>& players);
    void SetCommandToPanel(const std::vector<CommandActions>* localActions);
    void RunNextCommandSuccessively(std::uint64_t run);
    void OnTurnActionDone(std::uint64_t run);
    bool IsCurrentRun(std::uint64_t run) const { return run != 0 && run == currentRun; }
    void EndRun();
    engine::Routine RunAfterReadyGo(std::uint64_t run);
    engine::Routine CheckGameFinished(std::uint64_t run);

    GameType currentGameType = GameType::Collaboration;
    int collaborationRunCommandPlayerNo = 0;
    int collaborationRunCommandCounter = 0;
    int gameEndCounter = 0;  // every end-point report of the run
    engine::Ref<editor::LCCommandManager> currentInUseCommandManager;
    std::vector<int> thisTurnReachedEndPointPlayerIds;
    std::set<int> arrivedPlayerIds;  // distinct players: one reported twice counts once
    ActionLists actionLists;
    int currentStep = 0;
    int inControlPlayerId = -1;
    std::uint64_t currentRun = 0;
    std::uint64_t lastRun = 0;
    engine::RoutineHandle runRoutine;
    bool hasWon = false;
    double gameReadyTime = 0;  // game seconds at game ready, for the submitted time
};

}  // namespace tw::classroom
