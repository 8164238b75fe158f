// The scripted tutorial of the single-player game scene. It answers the command editor's hooks
// (CommandEditorTutorial) and the game scene's, and hands each one to the script registered for
// the chosen stage in the configured edition (StageScripts); a stage without a script, and every
// edition but the learning edition and DUNRA, gets the neutral answers. It keeps the hint objects
// the scene's builder made (hands, arrows, the swipe and three-arrow hints, the run, stop and
// reset buttons), the step counters the scripts drive, and the shared mechanics: the dim (the
// speech panel's overlay), the single arrow placed from the program's table, the speed reset, the
// tips and the command labels on the hint artwork. Nothing is persisted: every scene and every
// replay starts over. A scene component, reached by other code and tests through Instance(); main
// thread only.
#pragma once

#include <functional>
#include <string_view>

#include "editor/CommandEditorTutorial.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
}  // namespace tw::engine
namespace tw::editor {
class CommandManagerBase;
}  // namespace tw::editor
namespace tw::session {
class CodingGameManagerBase;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::tutorial {

class StageScript;
class TutorialManager;

class LCInGameTutorial : public editor::CommandEditorTutorial {
public:
    static constexpr engine::SceneInstance<LCInGameTutorial> instance{};
    static LCInGameTutorial* Instance() { return instance.Get(); }

    // The stage whose question has a tutorial flag but must never run one.
    static constexpr int kStageWithoutTutorial = 216;
    static constexpr const char* kNoArrowWarning =
        "No pre-assigned pos for tut. arrow in this level. Set to be inactive.";

    LCInGameTutorial();

    // --- Lifecycle ---------------------------------------------------------------------------------
    // The map is built: takes the game's first editor, shows or hides the reset button by edition
    // and stage, resets the hint objects when the stage runs a tutorial or else marks the flow
    // completed, and relabels the hint artwork.
    void InitTutorial();
    // Every counter back to 1, the dim on, the hint objects hidden, the reset button as the
    // stage wants it.
    void ResetTutorialObjects();
    // Game ready with the tutorial on: the speed reset, then the script's first step.
    void StartTutorial();
    // After every drag, a close and before a reset: the script's count-driven step.
    void UpdateTutorialState() override;
    // The speech panel was closed in the game scene.
    void OnTutorialPanelClosed();
    // Questions whose tutorial starts at once skip the opening camera flight, in every edition.
    static bool GetIsDisableOpeningAnimByTutorial(int stageId);

    // --- Shared mechanics --------------------------------------------------------------------------
    void AddTutorialBackgroundDim();
    void RemoveTutorialBackgroundDim();
    // Shows or hides the single arrow at entry `indexOfArrowPos` of the stage's list in the
    // selected program's table (the partner edition: its own table); hidden with a warning when the table has
    // none.
    void SetTutorialArrowIsActive(bool isActive, int indexOfArrowPos);
    // Speed level 1 on the stages that teach with the normal speed.
    void ResetTutorialFastForwardSpeed();
    // The thirteen command labels in the current language.
    void OnLangChanged();

    // --- What the scripts use ----------------------------------------------------------------------
    // The text of `key` in the current language typed into the speech panel, which opens: at the
    // top for a text that sends the child to the Run or Stop button below, else at the bottom.
    void ShowText(std::string_view key);
    // Logs a tip with the game's details: one id whatever the program, or a pair by program
    // (full version / learning kit, Explorer / Hour of Code); 0 logs nothing.
    void LogTip(int tip);
    void LogTipByProgram(int fullVersion, int learningKit);
    void LogTipByExplorerProgram(int explorer, int hourOfCode);
    // Shows the animator's object and plays `state` on it.
    void PlayHand(const engine::Ref<engine::Animator>& hand, std::string_view state);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    void SetRunButtonEnabled(bool enabled);
    void SetStopButtonEnabled(bool enabled);
    // Runs `step` after `seconds` on this component's clock (the steps that wait before their
    // hint); dropped with the scene.
    void RunAfterDelay(double seconds, std::function<void(LCInGameTutorial&)> step);
    // The script of the chosen stage; none for neutral answers.
    static StageScript* CurrentScript();

    // --- The scene's hooks ---------------------------------------------------------------------------
    // Not guarded by the caller: they act only with the tutorial on.
    void ActionBeforeRunStopCommand();
    void ActionAfterChangeSpeed();
    void ActionBeforeResetCommand();
    bool CheckCanResetCommand();
    bool IsOverlayShown() const;

    // --- The editor's hooks (asked only with the tutorial on) ------------------------------------------
    bool CheckIsBlockedActionBlockDragging(CommandActions action) override;
    bool CheckIsBlockedActionBlockAnswerDragging(const editor::LCActionBlocksAnswer& block) override;
    bool CheckIsBlockedRunButton() override;
    bool ActionBeforeActionBlockMovement(CommandActions action) override;
    bool ActionBeforeAddToContainer(const editor::LCActionBlocksAnswer& block) override;
    bool ActionBeforeOpenFunctionPanel(PanelType panel) override;
    bool ActionBeforeOpenLoopContainer(engine::GameObject& loopBlock) override;
    bool CheckCanCloseLoopContainer() override;
    bool ActionBeforeSetLoopCount(int count) override;
    bool ActionBeforeOpenIfContainer() override;
    void ActionBeforeReleaseActionBlock(engine::GameObject& newBlock) override;
    void ActionAfterStickToContainer(engine::GameObject& droppedBlock) override;
    void ActionAfterRemoveFromContainer(const editor::LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override;
    void ActionBeforeShowMainPanel() override;
    void ActionBeforeCloseNonMainPanel(PanelType panel) override;
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(CommandActions action) override;
    void Tut_1_05_01() override;
    Tutorial GetCurrentActionBlockMicroBehaviourTutorialFlag(CommandActions action) override;
    Tutorial GetActionBlockAnswerMicroBehaviourTutorialFlag(
        const editor::LCActionBlocksAnswer& block) override;

    // --- State ---------------------------------------------------------------------------------------
    bool GetIsTutorialFlowCompleted() const { return isTutorialFlowCompleted; }
    void SetTutorialFlowCompleted() { isTutorialFlowCompleted = true; }
    int GetLevel1Stage205State() const { return level1Stage205TutorialState; }
    int GetLevelOneStageOneState() const { return levelOneStageOneTutorialState; }
    int GetLevelOneStageTwoState() const { return levelOneStageTwoTutorialState; }
    void SetLevelOneStageTwoState(int stateNum) { levelOneStageTwoTutorialState = stateNum; }
    int GetLevelOneStageThreeState() const { return levelOneStageThreeTutorialState; }
    int GetLevelOneStageThirteenState() const { return levelOneStageThirteenTutorialState; }
    void SetLevelOneStageThirteenState(int stateNum) { levelOneStageThirteenTutorialState = stateNum; }
    int GetLevelOneStageEighteenState() const { return levelOneStageEighteenTutorialState; }
    void SetLevelOneStageEighteenState(int stateNum) { levelOneStageEighteenTutorialState = stateNum; }
    int GetLevelOneStageTwentyOneState() const { return levelOneStageTwentyOneTutorialState; }
    int GetLevelOneStageThirtyFiveState() const { return levelOneStageThirtyFiveTutorialState; }
    int GetLevelTwoStageNineState() const { return levelTwoStageNineTutorialState; }
    void SetLevelTwoStageNineState(int stateNum) { levelTwoStageNineTutorialState = stateNum; }
    int GetLevelTwoStageTenState() const { return levelTwoStageTenTutorialState; }
    int GetLevelTwoStageTwentyEightState() const { return levelTwoStageTwentyEightTutorialState; }
    int GetLevelTwoStageFiftyTwoState() const { return levelTwoStageFiftyTwoTutorialState; }
    void SetLevelTwoStageFiftyTwoState(int stateNum) { levelTwoStageFiftyTwoTutorialState = stateNum; }

    // The counters, public for the scripts, which are the tutorial's steps.
    int levelOneStageOneTutorialState = 1;
    int levelOneStageTwoTutorialState = 1;
    int levelOneStageThreeTutorialState = 1;
    int levelOneStageThirteenTutorialState = 1;
    int levelOneStageEighteenTutorialState = 1;
    int levelOneStageTwentyOneTutorialState = 1;
    int levelOneStageThirtyFiveTutorialState = 1;
    int levelTwoStageNineTutorialState = 1;
    int levelTwoStageTenTutorialState = 1;
    int levelTwoStageTwentyEightTutorialState = 1;
    int levelTwoStageFiftyTwoTutorialState = 1;
    int level1Stage205TutorialState = 1;
    int level2Stage102TutorialState = 1;
    bool specificLoopLock = true;
    bool isTutorialFlowCompleted = false;
    engine::Ref<editor::CommandManagerBase> commandManager;  // the player's editor, from InitTutorial
    engine::Ref<engine::GameObject> TempLoopForTutorial;     // a new block a later step shows or hides

    // --- The scene's hint objects, set by its builder --------------------------------------------------
    engine::Ref<session::CodingGameManagerBase> gameManager;   // whose first in-use editor is taken
    engine::Ref<TutorialManager> tutorialPanel;                // the speech panel; its overlay is the dim
    std::function<void(int speedLevel)> changeAnimSpeedLevel;  // the single-player scene's speed change
    engine::Ref<engine::GameObject> swipeAnimation;
    engine::Ref<engine::GameObject> cameraSlider;
    engine::Ref<engine::GameObject> tutorialOverlay;
    engine::Ref<engine::GameObject> inGameCanvas;
    engine::Ref<engine::GameObject> goodHandObject;
    engine::Ref<engine::GameObject> level2Stage003TurnLeft;
    engine::Ref<engine::GameObject> levelOneTutorialHand;
    engine::Ref<engine::Animator> levelOneHandAnimator;
    engine::Ref<engine::GameObject> levelOneStartHand;
    engine::Ref<engine::Animator> runButtonAnimator;
    engine::Ref<engine::GameObject> resetButtonHand;
    engine::Ref<engine::GameObject> levelEighteenLoopHand;
    engine::Ref<engine::GameObject> levelEighteenLoopHand2;
    engine::Ref<engine::GameObject> mainPanelScrollbar;
    engine::Ref<engine::GameObject> levelTwentyOneObject;
    engine::Ref<engine::Animator> levelTwentyOneAnimator;
    engine::Ref<engine::GameObject> levelTwoStageNineHandObject;
    engine::Ref<engine::GameObject> levelTwoStageNineHandObject2;
    engine::Ref<engine::GameObject> levelTwoStageTenLoopHand;
    engine::Ref<engine::GameObject> levelTwoStageTenLoopHand2;
    engine::Ref<engine::GameObject> levelTwoStageFiftyTwoHand;
    engine::Ref<engine::GameObject> levelTwoStageFiftyTwoHand2;
    engine::Ref<engine::GameObject> resetButton;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::GameObject> runButton;
    engine::Ref<engine::GameObject> allTutorialParentTransform;
    engine::Ref<engine::GameObject> tutorialAnimationParent;
    engine::Ref<engine::GameObject> tutorialAnimation2Parent;
    engine::Ref<engine::GameObject> fastForwardx1HandObject;
    engine::Ref<engine::GameObject> threeArrows;
    engine::Ref<engine::RectTransform> singleArrowObject;
    engine::Ref<ui::TextLabel> tutCmdLabel_North;
    engine::Ref<ui::TextLabel> tutCmdLabel_South;
    engine::Ref<ui::TextLabel> tutCmdLabel_Forward;
    engine::Ref<ui::TextLabel> tutCmdLabel_TurnRight;
    engine::Ref<ui::TextLabel> tutCmdLabel_TurnLeft;
    engine::Ref<ui::TextLabel> tutCmdLabel_TurnRightLock;
    engine::Ref<ui::TextLabel> tutCmdLabel_Collect;
    engine::Ref<ui::TextLabel> tutCmdLabel_Loop;
    engine::Ref<ui::TextLabel> tutCmdLabel_LoopToDrag;
    engine::Ref<ui::TextLabel> tutCmdLabel_TurnRight2;
    engine::Ref<ui::TextLabel> tutCmdLabel_TurnLeft2;
    engine::Ref<ui::TextLabel> tutCmdLabel_Forward2;
    engine::Ref<ui::TextLabel> tutCmdLabel_Function1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Delayed(double seconds, std::function<void(LCInGameTutorial&)> step);
};

}  // namespace tw::tutorial
