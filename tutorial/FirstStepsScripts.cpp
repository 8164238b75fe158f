/*
 * Guides the player through three first lessons: placing two commands, running, stopping and
 * throwing commands away, and resetting. The tutorial calls a script when a text panel closes,
 * when the number of commands changes, and around drags, drops and button presses; the script
 * answers with texts, hand animations and tips, and says which actions are blocked. Progress lives
 * in the step counters of LCInGameTutorial, not in the scripts, because one script object is
 * registered for three stages. The current stage id decides between the wording of the pair and
 * that of the repeat stage.
 */
#include "tutorial/FirstStepsScripts.h"

#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/ScriptSteps.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"

namespace tw::tutorial {

namespace {

using Actions = commands::CommandDetails::CommandActions;
using GameMode = core::GameConfigEnum::GameMode;

// Each script serves a pair of the full version and the learning kit, whose tips come by program,
// and one stage that repeats the lesson with its own commands, texts and single tips.
class FirstStepsScript : public StageScript {
protected:
    // The id given here must be one of the stages the script is registered for at the end of the
    // file; otherwise IsRepeat never holds and the repeat stage gets the pair's texts and tips.
    explicit FirstStepsScript(int repeatStage) : repeatStage(repeatStage) {}

    // Asked afresh on each call, since the same object serves all three stages.
    bool IsRepeat() const { return StageId() == repeatStage; }
    // For example, (67, 213, 138) logs tip 138 on the repeat stage and otherwise hands 67 and 213
    // to the tutorial to choose by program. In this file the learning kit's number is the full
    // version's plus 146 throughout.
    void LogByStage(LCInGameTutorial& tutorial, int fullVersion, int learningKit, int repeat) const {
        if (IsRepeat()) {
            tutorial.LogTip(repeat);
        } else {
            tutorial.LogTipByProgram(fullVersion, learningKit);
        }
    }
    // Both the pair's text and the repeat stage's text of a step.
    void ShowByStage(LCInGameTutorial& tutorial, const char* pairKey, const char* repeatKey) const {
        tutorial.ShowText(IsRepeat() ? repeatKey : pairKey);
    }

private:
    int repeatStage;
};

// Two commands (counter c1): the expected command twice, the second one directly after the first.
class TwoCommandsScript final : public FirstStepsScript {
public:
    TwoCommandsScript() : FirstStepsScript(155) {}

    void Start(LCInGameTutorial& tutorial) override {
        ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGEONE", "TUTORIAL_LEVELTWO_STAGEONE");
        LogByStage(tutorial, 67, 213, 138);
    }
    void OnPanelClosed(LCInGameTutorial& tutorial) override {
        // While commands are still to be placed, closing the text starts the hand that points to
        // the first one. At later steps the tutorial's own state update takes over.
        if (tutorial.levelOneStageOneTutorialState == 1) {
            tutorial.PlayHand(tutorial.levelOneHandAnimator,
                              IsRepeat() ? "Tutorial_MainHand_L1S1" : "Tutorial_CommandReaderMain_Hand1");
        } else {
            tutorial.UpdateTutorialState();
        }
    }
    void OnCountChanged(LCInGameTutorial& tutorial, int count) override {
        const bool repeat = IsRepeat();
        // A reference, so the assignment below moves the tutorial's own counter.
        int& c1 = tutorial.levelOneStageOneTutorialState;
        // Counts 0 and 1 choose the hand whatever the step is, so taking a command out brings back
        // the hint for the one that is now missing.
        if (count == 0) {
            tutorial.PlayHand(tutorial.levelOneHandAnimator,
                              repeat ? "Tutorial_MainHand_L1S1" : "Tutorial_CommandReaderMain_Hand1");
            if (!repeat) engine::Console::Log("first animation");
        } else if (count == 1) {
            if (repeat) {
                SetAnimatorEnabled(tutorial.runButtonAnimator, false);
                LCInGameTutorial::SetShown(tutorial.levelOneStartHand, false);
                tutorial.PlayHand(tutorial.levelOneHandAnimator, "Tutorial_MainHand2_L1S1");
            } else {
                tutorial.PlayHand(tutorial.levelOneHandAnimator, "Tutorial_CommandReaderMain_Hand2");
                engine::Console::Log("second animation");
            }
        } else if (c1 == 1) {
            // First arrival at two commands: the text and arrow appear and the counter goes to 2,
            // so this branch runs once. Leaving step 1 also silences the tips for adding and
            // removing, which check for it.
            if (!repeat) LCInGameTutorial::SetShown(tutorial.goodHandObject, true);
            tutorial.ShowText(repeat ? "TUTORIAL_2_01_01_2" : "TUTORIAL_LEVELONE_STAGEONE_TWO");
            tutorial.RemoveTutorialBackgroundDim();
            tutorial.SetTutorialArrowIsActive(true, 0);
            c1 = 2;
            if (repeat) tutorial.LogTip(145);
        } else {
            // A further call with two commands in place, now at step 2: the hints for placing go
            // away and the run button starts to animate. The repeat stage has no tip here because
            // it logged its own, 145, in the branch above.
            if (!repeat) tutorial.LogTipByProgram(74, 220);
            tutorial.SetTutorialArrowIsActive(false, 0);
            HideMainHand(tutorial);
            SetAnimatorEnabled(tutorial.runButtonAnimator, true);
            tutorial.SetStopButtonEnabled(false);
        }
    }
    // True blocks the drag. On stage 155 a Forward block can be dragged while the panel holds none
    // or one, and an Up block not at all; on the paired stages it is the other way round.
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& tutorial, CommandActions action) override {
        return action != Expected() || MainPanelCount(tutorial) == 2;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(LCInGameTutorial& tutorial, const LCActionBlocksAnswer& block) override {
        // Other commands and later steps pass without a tip; keeping wrong commands out is the job
        // of the drag check above.
        if (block.GetCommandAction() != Expected() || tutorial.levelOneStageOneTutorialState != 1)
            return true;
        // Read before the block is added, so 0 means this is the first command and 1 means it is
        // the second.
        const int count = MainPanelCount(tutorial);
        if (count == 0) {
            LogByStage(tutorial, 69, 215, 140);
        } else if (count == 1) {
            // Refused before the tip is logged, so a second command dropped in the wrong place
            // leaves no tip behind.
            if (!LandsSecond(tutorial)) return false;
            LogByStage(tutorial, 72, 218, 143);
        }
        return true;
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        if (isDragFromPanel || block.GetCommandAction() != Expected() ||
            tutorial.levelOneStageOneTutorialState != 1) {
            return;
        }
        // Read with the block already out: 0 left means the first command was taken away, 1 left
        // means the second was. The repeat stage logs 141 or 144 for these and nothing for higher
        // counts.
        const int count = MainPanelCount(tutorial);
        if (IsRepeat()) {
            if (count <= 1) tutorial.LogTip(count == 0 ? 141 : 144);
        } else {
            tutorial.LogTipByProgram(count == 0 ? 70 : 73, count == 0 ? 216 : 219);
        }
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& tutorial) override { return MainPanelCount(tutorial) < 2; }
    // Commands already in the panel stay fixed on the paired stages at every step; the repeat
    // stage lets them be moved.
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial&, const LCActionBlocksAnswer&) override {
        return !IsRepeat();
    }
    void ActionBeforeRunStopCommand(LCInGameTutorial& tutorial) override {
        SetAnimatorEnabled(tutorial.runButtonAnimator, false);
        LCInGameTutorial::SetShown(tutorial.levelOneStartHand, false);
        LogByStage(tutorial, 75, 221, 146);
    }

private:
    // The one place that names the command to be placed; the drag, add and remove hooks all
    // compare with it, so they change together.
    Actions Expected() const { return IsRepeat() ? Actions::Forward : Actions::Up; }
};

// Run, stop and throw away (counter c2): run, stop 1.25 s later, then empty the panel.
class RunStopThrowScript final : public FirstStepsScript {
public:
    // Seconds from the run press until the stop step opens; the stop button is disabled for that
    // time.
    static constexpr double kStopDelay = 1.25;

    RunStopThrowScript() : FirstStepsScript(156) {}

    void Start(LCInGameTutorial& tutorial) override {
        ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETWO", "TUTORIAL_2_01_02_1");
        LogByStage(tutorial, 79, 225, 147);
    }
    void OnPanelClosed(LCInGameTutorial& tutorial) override {
        // At step 3 the text that closes is the one about throwing away, and StartButtonClick
        // holds the follow-up for that step too. At other steps the run button is animated.
        if (tutorial.levelOneStageTwoTutorialState == 3) {
            StartButtonClick(tutorial);
        } else {
            SetAnimatorEnabled(tutorial.runButtonAnimator, true);
        }
    }
    // Run and stop presses both arrive here; the counter tells which one it is.
    void ActionBeforeRunStopCommand(LCInGameTutorial& tutorial) override { StartButtonClick(tutorial); }
    void OnCountChanged(LCInGameTutorial& tutorial, int count) override {
        int& c2 = tutorial.levelOneStageTwoTutorialState;
        // Once the lesson is finished blocks can be dragged in again, so the count can return to 1
        // and 0. Without this guard emptying the panel again would complete the lesson a second
        // time.
        if (c2 > 3) return;
        if (count == 1) {
            tutorial.PlayHand(tutorial.levelOneHandAnimator,
                              IsRepeat() ? "Tutorial_ThrowAway2" : "Tutorial_ThrowAway");
            LogByStage(tutorial, 86, 232, 154);
        } else if (count == 0) {
            LCInGameTutorial::SetShown(tutorial.goodHandObject, true);
            // Step 4 ends the lesson: new blocks can be dragged from here on, and the run button
            // is no longer blocked.
            c2 = 4;
            ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETWO_FOUR", "TUTORIAL_2_01_02_4");
            tutorial.SetTutorialFlowCompleted();
            LogByStage(tutorial, 85, 231, 153);
            LogByStage(tutorial, 87, 233, 155);
        }
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& tutorial, CommandActions) override {
        return tutorial.levelOneStageTwoTutorialState <= 3;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& tutorial,
                                                 const LCActionBlocksAnswer&) override {
        // Placed commands are locked during run and stop, and come free at step 3, where they have
        // to be thrown away.
        return tutorial.levelOneStageTwoTutorialState < 3;
    }
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(LCInGameTutorial& tutorial,
                                                                  CommandActions) override {
        HideMainHand(tutorial);
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& tutorial) override {
        // Blocked at this one step: at 1 and 2 the press is what the lesson waits for, and after 3
        // the player is free.
        return tutorial.levelOneStageTwoTutorialState == 3;
    }

private:
    // The run or stop press, and the close at the throw-away step.
    void StartButtonClick(LCInGameTutorial& tutorial) const {
        // The whole path is: 1, run pressed, 1.25 s pass, 2, stop pressed, 3, text closed and the
        // hand shown, panel emptied, 4. The last move is made by OnCountChanged, the others here.
        int& c2 = tutorial.levelOneStageTwoTutorialState;
        if (c2 == 1) {
            LogByStage(tutorial, 80, 226, 148);
            tutorial.SetStopButtonEnabled(false);
            SetAnimatorEnabled(tutorial.runButtonAnimator, false);
            LCInGameTutorial::SetShown(tutorial.levelOneStartHand, false);
            // Not cancelled by later presses: the stop button must come back whatever happens.
            tutorial.RunAfterDelay(kStopDelay, [this](LCInGameTutorial& later) {
                // Uses the tutorial passed to the callback and captures just the script. The
                // counter moves to 2 before the stop button is enabled, so the press that follows
                // is taken as the stop.
                later.levelOneStageTwoTutorialState = 2;
                LogByStage(later, 81, 227, 149);
                ShowByStage(later, "TUTORIAL_LEVELONE_STAGETWO_TWO", "TUTORIAL_2_01_02_2");
                later.SetStopButtonEnabled(true);
            });
        } else if (c2 == 2) {
            LogByStage(tutorial, 82, 228, 150);
            ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETWO_THREE", "TUTORIAL_2_01_02_3");
            SetAnimatorEnabled(tutorial.runButtonAnimator, false);
            LCInGameTutorial::SetShown(tutorial.levelOneStartHand, false);
            LogByStage(tutorial, 83, 229, 151);
            // The throw-away hand does not start yet: it waits for the text shown above to be
            // closed, which calls this method again with the counter at 3.
            c2 = 3;
        } else if (c2 == 3) {
            HideMainHand(tutorial);
            SetAnimatorEnabled(tutorial.runButtonAnimator, false);
            // Running is over for this lesson step, so the button itself is disabled along with
            // its animation. The clip depends on the chosen level here, 1 or any other, while
            // OnCountChanged picks between the same two clips by stage.
            tutorial.SetRunButtonEnabled(false);
            tutorial.PlayHand(tutorial.levelOneHandAnimator, account::AccountStore::ChosenLevelKey() == 1
                                                                 ? "Tutorial_ThrowAway"
                                                                 : "Tutorial_ThrowAway2");
        }
    }
};

// Reset (counter c3): two commands, then the reset button, which is allowed only at that step.
class ResetScript final : public FirstStepsScript {
public:
    ResetScript() : FirstStepsScript(157) {}

    void Start(LCInGameTutorial& tutorial) override {
        ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETHREE", "TUTORIAL_2_01_03_1");
        LogByStage(tutorial, 88, 234, 156);
    }
    void OnPanelClosed(LCInGameTutorial& tutorial) override {
        const int c3 = tutorial.levelOneStageThreeTutorialState;
        // Step 1 points to the first command, step 2 to the reset button. The reset hand waits for
        // the close so that it follows the text explaining it.
        if (c3 == 1) {
            tutorial.PlayHand(tutorial.levelOneHandAnimator,
                              IsRepeat() ? "Tutorial_MainHand_L1S3" : "Tutorial_MainHand2_L1S3");
        } else if (c3 == 2) {
            LCInGameTutorial::SetShown(tutorial.resetButtonHand, true);
        }
    }
    void OnCountChanged(LCInGameTutorial& tutorial, int count) override {
        int& c3 = tutorial.levelOneStageThreeTutorialState;
        engine::Console::Log("levelOneStageThreeTutorialState :: " + std::to_string(c3));
        // Any change of the panel at the reset step ends the lesson. After a real reset the
        // counter is already 3, so the change it causes leaves through the next branch and nothing
        // is completed twice.
        if (c3 == 2) {
            Complete(tutorial);
        } else if (c3 != 1) {
            return;
        } else if (count == 0) {
            // An empty panel at step 1 means starting over, so the hand goes back to the first
            // command.
            LCInGameTutorial::SetShown(tutorial.resetButtonHand, false);
            tutorial.PlayHand(tutorial.levelOneHandAnimator,
                              IsRepeat() ? "Tutorial_MainHand_L1S3" : "Tutorial_CommandReaderMain_Hand1");
        } else if (count == 1) {
            if (IsRepeat()) {
                // The repeat stage's first command is the left turn; once one command is in, its
                // hint is hidden and the hand moves on to the second.
                LCInGameTutorial::SetShown(tutorial.level2Stage003TurnLeft, false);
                tutorial.PlayHand(tutorial.levelOneHandAnimator, "Tutorial_MainHand2_L1S1");
            } else {
                tutorial.PlayHand(tutorial.levelOneHandAnimator, "Tutorial_CommandReaderMain_Hand2");
            }
        } else {
            ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETHREE_TWO", "TUTORIAL_2_01_03_2");
            // Opens the reset: CheckCanResetCommand allows it at this value and no other.
            c3 = 2;
            LogByStage(tutorial, 95, 241, 163);
        }
    }
    void ActionBeforeResetCommand(LCInGameTutorial& tutorial) override {
        // Completes before the reset is carried out, so the counter is already 3 when the emptied
        // panel reports its new count.
        if (tutorial.levelOneStageThreeTutorialState == 2) Complete(tutorial);
    }
    bool CheckCanResetCommand(LCInGameTutorial& tutorial) override {
        return tutorial.levelOneStageThreeTutorialState == 2;
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& tutorial, CommandActions action) override {
        const int c3 = tutorial.levelOneStageThreeTutorialState;
        // The lesson is over, so dragging is free again.
        if (c3 >= 3) return false;
        const int count = MainPanelCount(tutorial);
        // The pair places Up twice; at the reset step, with two commands in the panel, a third is
        // blocked.
        if (!IsRepeat()) return action != Actions::Up || (c3 == 2 && count >= 2);
        if (c3 == 2) return true;
        // The repeat stage has a fixed order: with an empty panel just RotateLeft can be dragged,
        // with one command in it just Forward.
        if (count == 0) return action != Actions::RotateLeft;
        if (count == 1) return action != Actions::Forward;
        return false;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(LCInGameTutorial& tutorial, const LCActionBlocksAnswer& block) override {
        const Actions action = block.GetCommandAction();
        const int c3 = tutorial.levelOneStageThreeTutorialState;
        // Counted before the block is added, as in the two-command lesson.
        const int count = MainPanelCount(tutorial);
        if (!IsRepeat()) {
            if (action != Actions::Up || c3 > 1 || count >= 2) return true;
            // The first command may go in without a position check; the second has to land after
            // it, or it is refused and no tip is logged.
            if (count == 1 && !LandsSecond(tutorial)) return false;
            tutorial.LogTipByProgram(count == 0 ? 90 : 93, count == 0 ? 236 : 239);
            return true;
        }
        if (c3 != 1) return true;
        if (action == Actions::RotateLeft) {
            tutorial.LogTip(158);
        } else if (action == Actions::Forward && count == 1) {
            // Forward has to follow the left turn, so a drop that does not land second is refused
            // before its tip.
            if (!LandsSecond(tutorial)) return false;
            tutorial.LogTip(161);
        }
        return true;
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        if (isDragFromPanel || tutorial.levelOneStageThreeTutorialState != 1) return;
        const Actions action = block.GetCommandAction();
        if (!IsRepeat()) {
            if (action != Actions::Up) return;
            // The pair uses the same command twice, so what is left tells which one was taken out:
            // nothing left means the first, otherwise the second.
            const bool empty = MainPanelCount(tutorial) == 0;
            tutorial.LogTipByProgram(empty ? 91 : 94, empty ? 237 : 240);
        } else if (action == Actions::RotateLeft) {
            tutorial.LogTip(159);
        } else if (action == Actions::Forward) {
            tutorial.LogTip(162);
        }
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& tutorial,
                                                 const LCActionBlocksAnswer&) override {
        // The two commands must stay in place until the reset, so they are locked up to the end of
        // the lesson.
        return tutorial.levelOneStageThreeTutorialState < 3;
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& tutorial) override {
        // Running is no part of this lesson: even with both commands placed, at step 2, the button
        // stays blocked until the reset step is done.
        return tutorial.levelOneStageThreeTutorialState < 3;
    }

private:
    // The reset step, reached by the reset itself or by the next drag.
    void Complete(LCInGameTutorial& tutorial) const {
        // Both callers check for step 2 first, and setting 3 below keeps them from coming here
        // again. That value also lifts the blocks on dragging and running. The two tips frame the
        // step, one before the closing text and one after the counter has moved.
        LogByStage(tutorial, 96, 242, 164);
        LCInGameTutorial::SetShown(tutorial.resetButtonHand, false);
        ShowByStage(tutorial, "TUTORIAL_LEVELONE_STAGETHREE_THREE", "TUTORIAL_2_01_03_3");
        tutorial.SetTutorialFlowCompleted();
        tutorial.levelOneStageThreeTutorialState = 3;
        LogByStage(tutorial, 97, 243, 165);
    }
};

}  // namespace

// The last id of each set is the repeat stage and must match the number in that script's
// constructor: 155, 156 and 157. Each set shares one object, which is why a script must not keep
// progress of its own.
void RegisterFirstStepsScripts() {
    StageScripts::Register(GameMode::LearningCenter, {50, 363, 155}, std::make_shared<TwoCommandsScript>());
    StageScripts::Register(GameMode::LearningCenter, {86, 364, 156}, std::make_shared<RunStopThrowScript>());
    StageScripts::Register(GameMode::LearningCenter, {87, 365, 157}, std::make_shared<ResetScript>());
}

}  // namespace tw::tutorial
