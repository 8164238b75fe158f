// The game manager of the classroom's shared-device game: two or four children play one stage
// together on one device, each with an editor of their own and a character of their own. It loads
// the question's map (the textbook mission's cached file, or the question the question selection
// fetched), spawns one new character per start position and binds one editor per player, waits
// until everyone has joined and counts in, waits until everyone is ready and counts in again, then
// runs all programs in lock-step: one step of every player a turn, the next turn once every
// character has acted its step out. A player whose program has ended, or who has reached the end
// point, gets empty steps so that every pending list moves on together. The team wins when every
// player has arrived; otherwise it may try again. Try again and pause save one attempt per editor
// and put everyone back to planning. Every completion belongs to the run that scheduled it and
// does nothing once that run has been stopped. A scene component; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "commands/WholeOperation.h"
#include "editor/ClassroomEditorGame.h"
#include "platform/engine/Event.h"
#include "session/CodingGameManagerBase.h"

namespace tw::editor {
class ClassroomCommandManager;
}
namespace tw::session {
class CodingGameSceneManagerBase;
}
namespace tw::world {
class CRCollabPlayerController;
class LCStarConditionManager;
}  // namespace tw::world

namespace tw::classroom {

class ClassroomCodingGameManager : public session::CodingGameManagerBase, public editor::ClassroomEditorGame {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PlayerActionSituation = world::GameMapGeneralInfo::PlayerActionSituation;

    // Seconds of the count-in before planning opens, and before a run's first turn.
    static constexpr double kShowCommandPanelsWaitingTime = 3.0;
    static constexpr double StartCollaborationSimulationWaitingTime = 3.2;
    // A loop's or an if's step holds this long (divided by the speed), as in the single-player game.
    static constexpr float kLoopIfHoldSeconds = 0.2f;
    static constexpr float kFinishWaitSeconds = 0.5f;  // divided by the speed

    // One turn as the game dealt it out, for observers (tests, tools): the turn number and, by
    // player, the kind of the block handed out (none for an empty step).
    struct TurnReport {
        int stepOrder = 0;
        std::vector<std::optional<CommandActions>> steps;
    };

    // --- The operations of the base -----------------------------------------------------------
    // {player id, false, true}: the collider on, so the character meets the end point.
    AdditionalConfigArray GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) override;
    // No drags while a run is marked running; otherwise the scene's answer.
    bool CheckIsAbleToDragCommands() override;
    // Records the player as arrived in this turn; ignored once the game is won.
    void EndPointReached(int playerId) override;
    void ResetCommandManagersToReadyToRunCommands() override;
    // Editor k (in-use order) shows step k.
    void RunCommandManagerCommands(const StepsByPlayer& steps) override;
    void CommandManagerFinishedRunAllCommands(int playerId) override;
    // A new game: not finished, not running, not single-player, the queued results sent again in
    // the background, then the map (LoadMapDataInfo).
    void Init() override;
    // The run of every in-use editor's interpreter, in player order.
    void StartRunningCommands(Operations commandInfoArray) override;
    void StopRunningCommands(bool resetPosition, bool isSaveTrial) override;
    // With every player joined and no try-again button up: the run stopped (reset, attempts saved)
    // and everyone back to planning.
    void Pause() override;
    // Destroys the previous game's characters and makes new ones, hidden until their players join.
    void SpawnPlayers(const std::vector<SpawnPlayerDetails>& spawnPlayerDetailsList) override;

    // --- The editors' requests (ClassroomEditorGame) ----------------------------------------------
    void TryShowCommandPanels() override;
    void TryStartRunningCommandSimulation() override;
    void ShowJoiningPlayer(int playerId) override;

    // --- Map and set-up -----------------------------------------------------------------------------
    // The textbook mission's cached file when the game came from a textbook, else the map of the
    // question selection; a missing or unreadable map is refused with a logged error.
    void LoadMapDataInfo();
    // Builds the stage, the players and the editors' stage set-up (two frames), starts the clock.
    void AfterGetMapDataInfoAction(const world::LCMapDataInfo& map);
    // A game on a map the caller brings: the start of Init, then the set-up.
    void InitWithMap(const world::LCMapDataInfo& map);
    // One character and one shown editor per start position; none with a logged error without any.
    void InitPlayers(const std::vector<PlayerPositionAndDirection>& playerStartPosList);
    // Every character: its entrance switched on or off, then shown (a restart shows them at once).
    void ShowPlayers(bool isEnableCharacterStartAnimator);

    // --- Buttons --------------------------------------------------------------------------------
    // The try-again button: the run stopped (reset, attempts saved), everyone back to planning.
    void OnTryAgainBtnClick();

    // --- Queries --------------------------------------------------------------------------------
    float GetCheckGameFinishedWaitingTime() const { return kFinishWaitSeconds / animSpeed; }
    bool GetIsTryAgainShowing() const { return isTryAgainShowing; }
    int GetCollaborationRunCommandPlayerNo() const { return collaborationRunCommandPlayerNo; }
    // The distinct players that reached the end point in the current run.
    int GetArrivedPlayerCount() const { return static_cast<int>(arrivedPlayerIds.size()); }
    // The in-use classroom editors in player order.
    std::vector<editor::ClassroomCommandManager*> GetClassroomEditors() const;
    world::CRCollabPlayerController* GetClassroomCharacter(int playerId) const;

    // Every turn dealt out.
    engine::Event<const TurnReport&> turnEvent;
    // After the stage is built for a map, before the characters: the scene frames its camera.
    std::function<void(const world::LCMapDataInfo&)> onStageBuilt;
    // The scene's ready-go display for this many seconds (may be empty).
    std::function<void(double seconds)> showReadyGo;

    // --- Scene content, set by the scene before the first game ---------------------------------------
    engine::Ref<session::CodingGameSceneManagerBase> gameSceneManager;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<world::LCStarConditionManager> starConditions;  // takes each map's star conditions

protected:
    void OnDestroy() override;

private:
    // How one turn's dispatch ended: waiting for characters, or every slot completed at once.
    enum class TurnOutcome { Waiting, CompletedAtOnce, Ended };

    void BeginGame();
    bool AllEditors(bool (editor::ClassroomCommandManager::*flag)() const) const;
    void BackToPlanning();
    void EndRunRoutines();
    bool IsCurrentRun(std::uint64_t run) const { return run != 0 && run == currentRun; }
    engine::Routine DelayedShowCommandPanels();
    engine::Routine RunNextCommandAfterSleep(std::uint64_t run, double sleepSecond);
    void RunNextCommandSuccessively(std::uint64_t run);
    TurnOutcome RunOneTurn(std::uint64_t run);
    void PlayStep(std::uint64_t run, int index, const OperationStepDetails& step);
    void OnStepCompleted(std::uint64_t run);
    // The players that arrived in the turn leave the run.
    void FinishTurn();
    engine::Routine HoldThenComplete(std::uint64_t run, double seconds);
    engine::Routine CheckGameFinished(std::uint64_t run);
    void SetTryAgainShown(bool shown);

    int collaborationRunCommandPlayerNo = 0;  // interpreters of the current run
    int collaborationRunCommandCounter = 0;   // completions counted in the current turn
    std::vector<int> thisTurnReachedEndPointPlayerIds;
    // The end point counts players, not reports: a character may enter it more than once.
    std::set<int> arrivedPlayerIds;
    std::vector<std::unique_ptr<WholeOperation>> runningOperations;  // by player; none once ended
    std::uint64_t currentRun = 0;                                    // 0 while none runs
    std::uint64_t lastRun = 0;
    bool isDispatchingTurn = false;  // completions during the dispatch are counted after it
    bool isTryAgainShowing = false;
    engine::RoutineHandle showPanelsRoutine;
    std::vector<engine::RoutineHandle> runRoutines;  // count-in, holds and the end check of the run
    int mainPanelCommandLimit = -1;
    std::vector<CommandsAvailable> commandsAvailableList;
    world::LCMapDataInfo::JsonNode presetCommandJSONArray;
};

}  // namespace tw::classroom
