// The game manager of the created-map game: the single-player game with these differences. The
// stage is the created-map board (CSGameMapManager) and the character the created-map astronaut.
// In the classroom edition the map is the chosen created mission's file whatever the in-game mode.
// The set-up neither prepares nor consults the tutorial, and the compass follows the map's AR flag
// alone. After every acted-out command the character's cell is compared with the map's end cell,
// and a match wins at once (finished on the next frame, with no wait). A walk into an obstacle
// marks the game: stop and quit are refused until the electrocution is over, when the run is
// stopped and reset as by the stop button. The stop button's tracker event, usage record and sound
// go out even when the stop is refused. A stopped run with a reset puts the crystals back and
// forgets the collected ones. After a win the result may put the map's suggested answer into the
// editor (PrepareToShowSuggestedSolution). A scene component; main thread only.
#pragma once

#include <vector>

#include "session/SingleModeCodingGameManager.h"
#include "world/creative/play/CSGameSessionLinks.h"

namespace tw::world {
class CSGameMapManager;
class CSPlayerController;
}  // namespace tw::world

namespace tw::session {

class CSGameResult;

class CSCodingGameManager : public SingleModeCodingGameManager, public world::ICSCodingGameManager {
public:
    static constexpr const char* kObstacleRefusal = "Reaching obstacle. Going to die so cannot stop command.";

    // No wait: the finish follows on the next frame.
    float GetCheckGameFinishedWaitingTime() const override { return 0; }
    void LoadMapDataInfo() override;
    void StartRunningCommands(Operations commandInfoArray) override;
    // Refused during an electrocution; a reset also puts the crystals back and restarts their count.
    void StopRunningCommands(bool resetPosition, bool isSaveTrial) override;
    // No drags while the result shows the suggested solution.
    bool CheckIsAbleToDragCommands() override;

    // StopAndResetGame, then the stop button's tracker event, usage record and sound.
    void OnStopCommandBtnClick() override;
    // The stop and quit buttons' stop: refused once the game is won or during an electrocution.
    void StopAndResetGame();
    void ReachObstacle() override { isReachObstacle = true; }
    // The electrocution is over: the mark cleared, then the stop button's action.
    void ResetPlayerBySteppingIntoTrap() override;
    bool CheckIsReachObstacle() const { return isReachObstacle; }

    // The game un-finished and the editor ready, then the list in the main panel.
    void PrepareToShowSuggestedSolution(const std::vector<CommandActions>& commands);
    // Each action of the list appended to an empty main panel as an unlocked block; nothing when
    // the main panel holds blocks.
    void SetCommandToCmdPanel(const std::vector<CommandActions>& commands);
    // The run and stop buttons hidden.
    void ForceHideCommandPanelStartButton();

    world::CSGameMapManager* GetStage() const;
    world::CSPlayerController* GetCharacter() const;

    // Scene content: the result bookkeeping of the scene.
    engine::Ref<CSGameResult> gameResult;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The base's neighbours, and the result bookkeeping that counts the created-map crystals.
    void LinkCharacter(world::PlayerCtrlBase& character) override;
    bool IsShowCompass(const world::LCMapDataInfo& map) const override;
    void PrepareTutorial() override {}

private:
    void CheckEndPoint(const StepReport& report);

    bool isReachObstacle = false;
    int stepListener = 0;
};

}  // namespace tw::session
