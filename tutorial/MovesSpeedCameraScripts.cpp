/*
 * Leads the player through short lessons by answering the tutorial's callbacks. Each script shows
 * its first text in Start; after that a closed text, a speed, run or stop press or a dropped block
 * picks the next action by the tutorial's step number. The same number decides which drags and
 * buttons are blocked, so changing the step also unlocks things. The scripts keep no progress of
 * their own, because one script object serves every stage in its registration list. Stages with
 * one or two texts go through HintScript, which is driven by a table of Hint entries.
 */
#include "tutorial/MovesSpeedCameraScripts.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/ScriptSteps.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"

namespace tw::tutorial {

namespace {

using Actions = commands::CommandDetails::CommandActions;
using GameMode = core::GameConfigEnum::GameMode;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    LCInGameTutorial::SetShown(object, shown);
}

// Camera: the three arrows, then the swipe, each after a close.
class CameraScript final : public StageScript {
public:
    // Start leaves the step number alone; the first case of OnPanelClosed expects it to be 1 when
    // this text closes.
    void Start(LCInGameTutorial& t) override {
        t.ShowText("TUTORIAL_1_03_01_1");
        t.LogTipByProgram(102, 248);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // Each case sets the step for the next close, so the texts run 1 to 2, 2 to 3 and 3 to 4.
        // A close at step 4 falls to the default and ends the chain.
        switch (t.GetTutorialState()) {
            case 1:
                Show(t.threeArrows, true);
                t.SetTutorialState(2);
                t.RemoveTutorialBackgroundDim();
                t.ShowText("TUTORIAL_1_03_01_2");
                t.LogTipByProgram(103, 249);
                break;
            case 2:
                Show(t.threeArrows, false);
                Show(t.swipeAnimation, true);
                t.SetTutorialState(3);
                t.ShowText("TUTORIAL_1_03_01_3");
                t.LogTipByProgram(104, 250);
                break;
            case 3:
                Show(t.swipeAnimation, false);
                t.SetTutorialState(4);
                t.ShowText("TUTORIAL_1_03_01_4");
                // The flow counts as completed while the last text is still open, not when it is
                // closed.
                t.SetTutorialFlowCompleted();
                t.LogTipByProgram(105, 251);
                break;
            default:
                break;
        }
    }
    // True means blocked. The palette is held at steps 1 to 3 and becomes free with step 4, which
    // is set as the last text opens.
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions) override {
        return t.GetTutorialState() <= 3;
    }
};

// Collect with locked blocks: the editor checks where the Collect block lands and calls back here
// (Tut_1_05_01) with the step moved on or not.
class LockedCollectScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.ShowText("TUTORIAL_1_05_01_1");
        t.LogTipByProgram(107, 254);
    }
    void OnPanelClosed(LCInGameTutorial& t) override { Tut_1_05_01(t); }
    void Tut_1_05_01(LCInGameTutorial& t) override {
        // Step 1 is left unchanged here, so the hand can be played again after each drop that did
        // not move the step on.
        if (t.GetTutorialState() == 1) {
            t.PlayHand(t.levelOneHandAnimator, "Tutorial_DragLock_1_05_01");
        } else if (t.GetTutorialState() == 2) {
            t.LogTipByProgram(109, 256);
            HideMainHand(t);
            t.SetRunButtonEnabled(true);
            t.ShowText("TUTORIAL_1_05_01_2");
            t.SetTutorialFlowCompleted();
            // Moving on to 3 makes the close of the success text do nothing; at step 2 it would
            // open the same text again.
            t.SetTutorialState(3);
            t.LogTipByProgram(111, 258);
        }
    }
    // Of the placed blocks only Collect can be dragged, and this holds at every step because the
    // step is not looked at.
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial&,
                                                 const LCActionBlocksAnswer& block) override {
        return block.GetCommandAction() != Actions::Collect;
    }
    // The hand goes away on a press on any placed block; Tut_1_05_01 plays it again if the step is
    // still 1.
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(LCInGameTutorial& t,
                                                                  CommandActions) override {
        HideMainHand(t);
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override { return t.GetTutorialState() < 2; }
};

// The speed button: the arrow, a second text, then the hand at the speed button until it is pressed.
// Stage 8 has its own keys and single tips; 88 and 366 are the full version and learning kit pair.
class SpeedScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.SetTutorialArrowIsActive(true, 0);
        t.RemoveTutorialBackgroundDim();
        t.ShowText(Key(1));
        StageTip(t, 166, 98, 244);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // The normal path is: close at 1 shows the second text, close at 2 shows the hand and
        // waits at 3, and a speed press then finishes through Step3.
        switch (t.GetTutorialState()) {
            case 1:
                t.SetTutorialArrowIsActive(false, 0);
                t.SetTutorialState(2);
                t.AddTutorialBackgroundDim();
                t.ShowText(Key(2));
                StageTip(t, 167, 99, 245);
                break;
            case 2:
                Show(t.fastForwardx1HandObject, true);
                t.SetTutorialState(3);
                break;
            // A further close at step 3 also finishes the lesson, but without the tip that a speed
            // press logs first.
            case 3:
                Step3(t);
                break;
            default:
                break;
        }
    }
    void ActionAfterChangeSpeed(LCInGameTutorial& t) override {
        // A press before the hand is shown does not move the lesson, and a press after step 4 does
        // not repeat its end.
        if (t.GetTutorialState() != 3) return;
        StageTip(t, 168, 100, 246);
        Step3(t);
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions) override {
        return t.GetTutorialState() <= 3;
    }

private:
    static bool IsLevelTwo() { return StageId() == 8; }
    // The step counts from 1 and must be 1, 2 or 3, since the table is read without a range check.
    // Key(2) reads index 1: "TUTORIAL_2_01_04_2" on stage 8 and "TUTORIAL_1_01_04_2" on stages 88
    // and 366.
    static const char* Key(int step) {
        static const char* const levelTwo[] = {"TUTORIAL_2_01_04_1", "TUTORIAL_2_01_04_2",
                                               "TUTORIAL_2_01_04_3"};
        static const char* const levelOne[] = {"TUTORIAL_1_01_04_1", "TUTORIAL_1_01_04_2",
                                               "TUTORIAL_1_01_04_3"};
        return (IsLevelTwo() ? levelTwo : levelOne)[step - 1];
    }
    // Picks the tip by stage: with 166, 98 and 244, stage 8 logs the single tip 166, while the
    // other two stages use the pair 98 and 244.
    static void StageTip(LCInGameTutorial& t, int levelTwo, int fullVersion, int learningKit) {
        (IsLevelTwo() ? Tip::Any(levelTwo) : Tip::Pair(fullVersion, learningKit)).LogTo(t);
    }
    // Shared end for the speed press and for a close at step 3. It leaves step 4 behind, which
    // frees the palette and has no case in OnPanelClosed.
    static void Step3(LCInGameTutorial& t) {
        Show(t.fastForwardx1HandObject, false);
        t.ShowText(Key(3));
        t.SetTutorialFlowCompleted();
        t.SetTutorialState(4);
        StageTip(t, 169, 101, 247);
    }
};

// Speed and camera of the Explorer and Hour of Code programs: every speed press moves one step on,
// whatever the step, so an early press skips a text.
class ExplorerSpeedCameraScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.SetTutorialArrowIsActive(true, 0);
        t.RemoveTutorialBackgroundDim();
        t.ShowText("TUTORIAL_E_01_02_1");
        t.LogTipByExplorerProgram(28, 60);
    }
    // A close runs the current step without adding to it first, unlike a speed press.
    void OnPanelClosed(LCInGameTutorial& t) override { Step(t); }
    void ActionAfterChangeSpeed(LCInGameTutorial& t) override {
        // The step is raised before Step runs, so the press acts as the next step. Pressed at 1,
        // it runs case 2, which shows text 3 and leaves step 3; text 2 is skipped. Presses after
        // the end go on counting from 5 to 6 and further, and meet the default.
        t.AddTutorialState();
        Step(t);
    }
    // Step 4 exists only inside a speed press, because Step turns it into 5 at once. The palette
    // and the run button, locked below 4, therefore become free together.
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions) override {
        return t.GetTutorialState() <= 4;
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override { return t.GetTutorialState() < 4; }

private:
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                t.SetTutorialArrowIsActive(false, 0);
                t.SetTutorialState(2);
                Show(t.swipeAnimation, true);
                t.ShowText("TUTORIAL_E_01_02_2");
                t.LogTipByExplorerProgram(29, 61);
                break;
            case 2:
                Show(t.swipeAnimation, false);
                t.SetTutorialState(3);
                t.ShowText("TUTORIAL_E_01_02_3");
                t.LogTipByExplorerProgram(30, 62);
                break;
            // The step stays at 3 here: closes only show the hand again, and a speed press is
            // needed to reach case 4.
            case 3:
                Show(t.fastForwardx1HandObject, true);
                break;
            case 4:
                Show(t.fastForwardx1HandObject, false);
                t.SetTutorialState(5);
                t.ShowText("TUTORIAL_E_01_02_4");
                t.SetTutorialFlowCompleted();
                t.LogTipByExplorerProgram(32, 64);
                break;
            default:
                break;
        }
    }
};

// The first program of the Explorer and Hour of Code programs: Forward, then TurnRight directly
// after it, run, stop, throw the TurnRight away and reset. The run and stop presses move one step
// on before the program starts or stops.
class ExplorerFirstProgramScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.ShowText("TUTORIAL_E_01_01_1");
        t.LogTipByExplorerProgram(10, 42);
    }
    // Steps 4, 6 and 10 wait for the player after a text: for run, stop and reset. At 1 and 8 the
    // close only starts the hand through Step.
    void OnPanelClosed(LCInGameTutorial& t) override {
        switch (t.GetTutorialState()) {
            case 4:
                Show(t.goodHandObject, false);
                t.SetTutorialArrowIsActive(false, 0);
                // CheckIsBlockedRunButton still answers blocked at step 4, so the button is
                // switched on directly for the press that the lesson waits for.
                t.SetRunButtonEnabled(true);
                SetAnimatorEnabled(t.runButtonAnimator, true);
                break;
            case 6:
                t.SetStopButtonEnabled(true);
                SetAnimatorEnabled(t.runButtonAnimator, true);
                Show(t.levelOneStartHand, true);
                break;
            case 10:
                Show(t.resetButton, true);
                Show(t.resetButtonHand, true);
                break;
            case 1:
            case 8:
                Step(t);
                break;
            default:
                break;
        }
    }
    void ActionBeforeRunStopCommand(LCInGameTutorial& t) override {
        // The run press turns 4 into 5 and the stop press turns 6 into 7; Step then handles the
        // odd number and leaves the next even one.
        t.AddTutorialState();
        Step(t);
    }
    // Only the block that the lesson asks for can leave the palette: Forward at 1 and RotateRight
    // at 2. Steps 3 to 10 block every action, and from 11 on all are free.
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions action) override {
        const int st = t.GetTutorialState();
        if (st == 1) return action != Actions::Forward;
        if (st == 2) return action != Actions::RotateRight;
        return st <= 10;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& t, CommandActions) override {
        HideMainHand(t);
        return true;
    }
    // The panel count is read before the new block is in it, so the first block expects 0 and the
    // second expects 1.
    bool ActionBeforeAddToContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block) override {
        const int st = t.GetTutorialState();
        const Actions action = block.GetCommandAction();
        if (st == 1 && action == Actions::Forward && MainPanelCount(t) == 0) {
            t.SetTutorialState(2);
            t.LogTipByExplorerProgram(12, 44);
            Step(t);
        } else if (st == 2 && action == Actions::RotateRight && MainPanelCount(t) == 1) {
            // A TurnRight in the wrong place keeps step 2: the hand is played again and the drop
            // is refused, so the player can retry.
            if (!LandsSecond(t)) {
                Step(t);
                return RefuseDrop(t);
            }
            t.SetTutorialState(3);
            t.LogTipByExplorerProgram(15, 47);
            // The TurnRight has to be thrown away at this step, so putting it back into the
            // program is refused and the hand returns.
            Step(t);
        } else if (st == 8 && action == Actions::RotateRight) {
            t.LogTipByExplorerProgram(24, 56);
            Step(t);
            return RefuseDrop(t);
        }
        return true;
    }
    // isDragFromPanel tells a placed block from a new one. A new block let go outside the program
    // only brings the hand back; the placed TurnRight dragged out at step 8 moves the lesson on to
    // 9.
    void ActionAfterRemoveFromContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        const int st = t.GetTutorialState();
        const Actions action = block.GetCommandAction();
        if (st == 1 && action == Actions::Forward && !isDragFromPanel) {
            t.LogTipByExplorerProgram(13, 45);
            Step(t);
        } else if (st == 2 && action == Actions::RotateRight && !isDragFromPanel) {
            t.LogTipByExplorerProgram(16, 48);
            Step(t);
        } else if (st == 8 && action == Actions::RotateRight && isDragFromPanel) {
            t.SetTutorialState(9);
            Step(t);
        }
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t,
                                                 const LCActionBlocksAnswer& block) override {
        const int st = t.GetTutorialState();
        // Step 8 frees just the TurnRight; before and after it placed blocks stay locked until
        // step 12.
        if (st == 8) return block.GetCommandAction() != Actions::RotateRight;
        return st <= 11;
    }
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(LCInGameTutorial& t,
                                                                  CommandActions action) override {
        if (t.GetTutorialState() == 8 && action == Actions::RotateRight) HideMainHand(t);
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override { return t.GetTutorialState() <= 10; }
    bool CheckCanResetCommand(LCInGameTutorial& t) override { return t.GetTutorialState() == 10; }
    void ActionBeforeResetCommand(LCInGameTutorial& t) override {
        if (t.GetTutorialState() != 10) return;
        t.LogTipByExplorerProgram(26, 58);
        // Step changes 11 to 12 within this same call, so the locks that test for 10 or 11 open
        // before the reset goes on.
        t.SetTutorialState(11);
        Step(t);
    }

private:
    // Cases 1, 2 and 8 play a hand and keep the step, so they can be repeated after a failed drag.
    // The odd cases from 3 to 11 are passed through in one call and leave the next even step,
    // where the lesson waits.
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                t.PlayHand(t.levelOneHandAnimator, "Tutorial_MainHand_L1S1");
                break;
            case 2:
                t.PlayHand(t.levelOneHandAnimator, "Tutorial_LC_E_01_01_2");
                break;
            case 3:
                HideMainHand(t);
                Show(t.goodHandObject, true);
                t.SetTutorialState(4);
                t.SetTutorialArrowIsActive(true, 0);
                t.RemoveTutorialBackgroundDim();
                t.ShowText("TUTORIAL_E_01_01_2");
                t.LogTipByExplorerProgram(17, 49);
                break;
            case 5:
                t.SetRunButtonEnabled(false);
                // The run button stays hidden from here until case 11 shows it again.
                Show(t.runButton, false);
                SetAnimatorEnabled(t.runButtonAnimator, false);
                Show(t.levelOneStartHand, false);
                t.SetTutorialState(6);
                t.ShowText("TUTORIAL_E_01_01_3");
                t.LogTipByExplorerProgram(19, 51);
                break;
            case 7:
                SetAnimatorEnabled(t.runButtonAnimator, false);
                Show(t.levelOneStartHand, false);
                t.SetTutorialState(8);
                t.ShowText("TUTORIAL_E_01_01_4");
                t.LogTipByExplorerProgram(21, 53);
                break;
            case 8:
                t.PlayHand(t.levelOneHandAnimator, "Tutorial_LC_E_01_01_7");
                break;
            case 9:
                t.LogTipByExplorerProgram(23, 55);
                HideMainHand(t);
                t.SetTutorialState(10);
                t.ShowText("TUTORIAL_E_01_01_5");
                t.LogTipByExplorerProgram(25, 57);
                break;
            case 11:
                Show(t.resetButtonHand, false);
                t.SetTutorialState(12);
                t.ShowText("TUTORIAL_E_01_01_6");
                SetAnimatorEnabled(t.runButtonAnimator, false);
                // The object that holds the animator is made active too, since showing runButton
                // alone need not cover it; an empty reference is skipped.
                if (engine::Animator* animator = t.runButtonAnimator.Get()) animator->Owner().SetActive(true);
                Show(t.runButton, true);
                t.SetRunButtonEnabled(true);
                t.SetStopButtonEnabled(true);
                t.SetTutorialFlowCompleted();
                t.LogTipByExplorerProgram(27, 59);
                break;
            default:
                break;
        }
    }
};

// Stages whose tutorial is one text, or two with the second after a close.
struct Hint {
    // The start.
    bool dimOff = false;
    // RegisterHints fills these fields by position, so their order is part of every table entry:
    // {true, true, false, ...} means dim off, arrow on, no swipe.
    bool arrow = false;
    bool swipe = false;
    // Start passes this to ShowText without a null test, so each entry must give a text.
    const char* text = nullptr;
    Tip tip;
    // False for the entries with a second text, where the flow is completed at the close instead.
    bool completesAtStart = true;
    // The close: only at step 1 (then step 2), or at every close; what it undoes and shows.
    enum class Close { None, Any, FirstOnly } close = Close::None;
    bool dimOnAtClose = false;
    // Null means no second text; then the close does not complete the flow either.
    const char* closeText = nullptr;
    Tip closeTip;
};

class HintScript final : public StageScript {
public:
    explicit HintScript(Hint hint) : hint(hint) {}

    void Start(LCInGameTutorial& t) override {
        if (hint.dimOff) t.RemoveTutorialBackgroundDim();
        if (hint.arrow) t.SetTutorialArrowIsActive(true, 0);
        if (hint.swipe) Show(t.swipeAnimation, true);
        t.ShowText(hint.text);
        if (hint.completesAtStart) t.SetTutorialFlowCompleted();
        hint.tip.LogTo(t);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // With Close::None the step stays as it is and nothing is undone.
        if (hint.close == Hint::Close::None) return;
        if (hint.close == Hint::Close::FirstOnly) {
            // Closing the second text arrives here with step 2 and stops. Without this test that
            // close would open the second text again each time.
            if (t.GetTutorialState() != 1) return;
            t.SetTutorialState(2);
        }
        // The close undoes just what Start showed for this entry, so arrow and swipe need no
        // separate close flags.
        if (hint.arrow) t.SetTutorialArrowIsActive(false, 0);
        if (hint.swipe) Show(t.swipeAnimation, false);
        if (hint.dimOnAtClose) t.AddTutorialBackgroundDim();
        if (hint.closeText != nullptr) {
            t.ShowText(hint.closeText);
            t.SetTutorialFlowCompleted();
        }
        hint.closeTip.LogTo(t);
    }

private:
    Hint hint;
};

void RegisterHints() {
    using Close = Hint::Close;
    // Each entry gets its own script with a copy of the hint, shared by the stages in its list.
    const auto add = [](std::initializer_list<int> stages, Hint hint) {
        StageScripts::Register(GameMode::LearningCenter, stages, std::make_shared<HintScript>(hint));
    };
    // Read by position: dim off, arrow, first text and tip, not completed at the start; then one
    // close that restores the dim, shows the second text and logs its tip.
    add({21, 462}, {true, true, false, "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE", Tip::Pair(189, 274), false,
                    Close::FirstOnly, true, "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_TWO", Tip::Pair(190, 275)});
    add({51, 391}, {true, true, false, "TUTORIAL_1_04_01_1", Tip::Pair(106, 252), true, Close::FirstOnly});
    add({71}, {true, true, false, "TUTORIAL_2_03_03_1", Tip::Any(174), true, Close::FirstOnly, true});
    // Close::Any suits entries without a second text: repeating the close only hides the arrow
    // again.
    add({98, 421},
        {true, true, false, "TUTORIAL_LEVELONE_STAGETWENTYSEVEN_ONE", Tip::Pair(112, 259), true, Close::Any});
    add({106, 441}, {true, true, false, "TUTORIAL_LEVELONE_STAGETWENTYTWO_ONE", Tip::Pair(188, 273), true,
                     Close::FirstOnly, true});
    add({302}, {true, true, false, "TUTORIAL_E_02_04_1", Tip::Any(41), true, Close::FirstOnly, true});
    add({158}, {true, false, true, "TUTORIAL_LEVELTWO_102_1", Tip::Any(170), false, Close::FirstOnly, true,
                "TUTORIAL_LEVELTWO_102_2", Tip::Any(171)});
    add({291}, {true, true, false, "TUTORIAL_E_01_03_1", Tip::Explorer(33, 65), true, Close::Any});
    // The entries from here on have a text and a tip only; they complete at the start and ignore
    // closes.
    add({67}, {false, false, false, "TUTORIAL_1_08_07_1", Tip::Any(137)});
    add({69}, {false, false, false, "TUTORIAL_2_03_01_1", Tip::Any(173)});
    add({159, 401}, {false, false, false, "TUTORIAL_2_01_06_1", Tip::Pair(172, 253)});
    add({191, 504}, {false, false, false, "TUTORIAL_3_04_10_1", Tip::Pair(201, 286)});
    add({293}, {false, false, false, "TUTORIAL_E_01_05_1", Tip::Explorer(34, 66)});
}

}  // namespace

void RegisterMovesSpeedCameraScripts() {
    // All stages of a list receive the same script object, so a progress member added to a script
    // would be shared between them.
    const auto add = [](std::initializer_list<int> stages, std::shared_ptr<StageScript> script) {
        StageScripts::Register(GameMode::LearningCenter, stages, std::move(script));
    };
    add({1, 383}, std::make_shared<CameraScript>());
    add({6, 418}, std::make_shared<LockedCollectScript>());
    add({8, 88, 366}, std::make_shared<SpeedScript>());
    add({290}, std::make_shared<ExplorerSpeedCameraScript>());
    add({289}, std::make_shared<ExplorerFirstProgramScript>());
    RegisterHints();
}

}  // namespace tw::tutorial
