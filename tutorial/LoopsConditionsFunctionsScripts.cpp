/*
 * Runs the guided lessons on loops, conditions and functions for Learning Center stages. The hooks
 * of each script read and advance the tutorial state kept on LCInGameTutorial, so the scripts hold
 * no progress of their own. In the longer lessons a hook moves the state on and calls Step, whose
 * switch shows the text, hand or tip for that state and may move it on again. The Check methods
 * compare the same number to block drags, the count list or the run button. Nothing here takes
 * effect until RegisterLoopsConditionsFunctionsScripts hands the scripts to StageScripts.
 */
#include "tutorial/LoopsConditionsFunctionsScripts.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/ScriptSteps.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"

namespace tw::tutorial {

namespace {

using Actions = commands::CommandDetails::CommandActions;
using GameMode = core::GameConfigEnum::GameMode;
using Program = core::LCEnum::ProgramType;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    LCInGameTutorial::SetShown(object, shown);
}
bool In(int st, std::initializer_list<int> steps) {
    for (const int step : steps) {
        if (st == step) return true;
    }
    return false;
}
// The new block of the drag, kept so that a later step can hide it while the hand shows the move.
void Remember(LCInGameTutorial& t, engine::GameObject& block) {
    t.TempLoopForTutorial = engine::Ref<engine::GameObject>(&block);
}
void ShowRemembered(LCInGameTutorial& t, bool shown) { Show(t.TempLoopForTutorial, shown); }

// A loop's count: open the count list, choose 4, run. The Explorer program has its own texts and
// tips; the others share the full version's texts, and only the full version logs tips.
class LoopCountScript final : public StageScript {
public:
    // The one count accepted in state 4. A choice of 3 or 5 is refused and leaves the state where
    // it is.
    static constexpr int kCount = 4;

    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        t.SetTutorialArrowIsActive(true, 0);
        // The opening text is picked by stage number, whereas the later ones go through Say, which
        // picks by program.
        if (StageId() == 299) {
            t.ShowText("TUTORIAL_E_02_01_1");
            t.LogTip(35);
        } else {
            t.ShowText("TUTORIAL_1_07_02_1");
            t.LogTip(113);
        }
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // States 3 and 5 are left out because the hooks that set them call Step at once, which
        // moves on to 4 or 6. State 7 waits for the run button rather than for a closed panel.
        if (In(t.GetTutorialState(), {1, 2, 4, 6})) Step(t);
    }
    // The press of run ends the lesson: case 6 has left the state at 7, and case 7 stops the
    // button's animation, hides the hand and completes the flow.
    void ActionBeforeRunStopCommand(LCInGameTutorial& t) override { Step(t); }
    // Opening the loop is the awaited move in state 2: the hook sets 3, and case 3 leaves 4. In
    // other states the loop opens only once the flow is completed, so it can be opened neither
    // during the first text nor again after the count is chosen.
    bool ActionBeforeOpenLoopContainer(LCInGameTutorial& t, engine::GameObject&) override {
        if (t.GetTutorialState() == 2) {
            t.SetTutorialState(3);
            Step(t);
            return true;
        }
        return t.GetIsTutorialFlowCompleted();
    }
    bool ActionBeforeSetLoopCount(LCInGameTutorial& t, int count) override {
        if (t.GetTutorialState() != 4) return true;
        if (count != kCount) return false;
        t.SetTutorialState(5);
        Step(t);
        return true;
    }
    // The list has to stay open in state 4. The loop cannot be opened a second time before the
    // flow is completed, so closing it here would leave no way to choose the 4.
    bool CheckCanCloseLoopContainer(LCInGameTutorial& t) override { return t.GetTutorialState() != 4; }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return !t.GetIsTutorialFlowCompleted();
    }

private:
    static bool IsExplorer() { return IsProgram(Program::Explorer); }
    // The step's text and tip: the Explorer's, or the others' (tip for the full version only).
    static void Say(LCInGameTutorial& t, int explorerTip, const char* explorerKey, int fullVersionTip,
                    const char* otherKey) {
        if (IsExplorer()) {
            t.LogTip(explorerTip);
            t.ShowText(explorerKey);
        } else {
            t.LogTipByProgram(fullVersionTip, 0);
            t.ShowText(otherKey);
        }
    }
    static void TipAfter(LCInGameTutorial& t, int explorerTip, int fullVersionTip) {
        t.LogTipByExplorerProgram(explorerTip, 0);
        t.LogTipByProgram(fullVersionTip, 0);
    }
    // Cases 2 and 4 keep the state as it is, because the next move is the player's: opening the
    // loop, then choosing the count. Closing a panel in those states just brings up the hand.
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                Say(t, 36, "TUTORIAL_E_02_01_2", 114, "TUTORIAL_LEVELONE_STAGEEIGHTEEN_ONE");
                t.SetTutorialState(2);
                break;
            case 2:
                // Run stays disabled from here until case 6, so the program cannot be started
                // before the count is set.
                t.SetRunButtonEnabled(false);
                t.SetTutorialArrowIsActive(false, 0);
                Show(t.levelTwoStageTenLoopHand, true);
                break;
            case 3:
                Say(t, 37, "TUTORIAL_E_02_01_3", 115, "TUTORIAL_LEVELONE_STAGEEIGHTEEN_TWO");
                Show(t.levelTwoStageTenLoopHand, false);
                t.SetTutorialState(4);
                TipAfter(t, 38, 116);
                break;
            case 4:
                Show(t.levelTwoStageNineHandObject2, true);
                break;
            case 5:
                Say(t, 39, "TUTORIAL_E_02_01_4", 117, "TUTORIAL_LEVELONE_STAGEEIGHTEEN_THREE");
                Show(t.levelTwoStageNineHandObject2, false);
                t.SetTutorialState(6);
                TipAfter(t, 40, 118);
                break;
            case 6:
                t.SetRunButtonEnabled(true);
                SetAnimatorEnabled(t.runButtonAnimator, true);
                Show(t.levelOneStartHand, true);
                t.SetTutorialState(7);
                break;
            case 7:
                SetAnimatorEnabled(t.runButtonAnimator, false);
                Show(t.levelOneStartHand, false);
                t.SetTutorialFlowCompleted();
                break;
            default:
                break;
        }
    }
};

// A Loop into the empty panel, then a Forward into that loop.
class LoopForwardScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.ShowText("TUTORIAL_LEVELONE_STAGETWENTYONE_ONE");
        t.LogTip(119);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // Closing the first text plays the hand but leaves the state at 1; from there on the drops
        // drive the lesson.
        if (t.GetTutorialState() == 1) Step(t);
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions action) override {
        // One kind of block can leave the palette per step: Loop in state 1, Forward in state 2.
        // From 3 on the palette is free.
        const int st = t.GetTutorialState();
        if (st == 1) return action != Actions::Loop;
        if (st == 2) return action != Actions::Forward;
        return false;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& t, CommandActions) override {
        HideSecondHand(t);
        // Case 2 of Step hid the loop while the hand was playing. It is the target of the Forward,
        // so it has to be visible again as soon as the drag begins.
        if (t.GetTutorialState() == 2) ShowRemembered(t, true);
        return true;
    }
    void ActionBeforeReleaseActionBlock(LCInGameTutorial& t, engine::GameObject& newBlock) override {
        // Only a block released while the main panel is still empty is remembered. That is the
        // loop which the next step hides and shows again.
        if (t.GetTutorialState() == 1 && MainPanelCount(t) == 0) Remember(t, newBlock);
    }
    bool ActionBeforeAddToContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block) override {
        const int st = t.GetTutorialState();
        const Actions action = block.GetCommandAction();
        if (st == 1 && action == Actions::Loop) t.LogTip(121);
        if (st != 2) return true;
        if (action == Actions::Forward) t.LogTip(124);
        // A block dropped outside the loop in state 2 is refused: the loop is hidden again, Step
        // replays the hand and the state remains 2, so the move can be tried again.
        if (DropsInto(block, Actions::Loop)) return true;
        ShowRemembered(t, false);
        Step(t);
        return RefuseDrop(t);
    }
    void ActionAfterStickToContainer(LCInGameTutorial& t, engine::GameObject&) override {
        // Both good drops advance here. The loop takes 1 to 2, which plays the hand for the
        // Forward; the Forward takes 2 to 3, and case 3 leaves 4. Later drops stop at this check.
        if (t.GetTutorialState() > 2) return;
        t.AddTutorialState();
        Step(t);
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block,
                                        bool) override {
        const int st = t.GetTutorialState();
        const Actions action = block.GetCommandAction();
        if (st == 1 && action == Actions::Loop) t.LogTip(122);
        if (st == 2 && action == Actions::Forward) t.LogTip(125);
        // A removed block earns no progress: Step runs for the unchanged state and plays the same
        // hand once more.
        if (st <= 2) Step(t);
    }
    // Until the Forward is in, the loop stays where it is: taken out, the lesson could not go on.
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return t.GetTutorialState() <= 2;
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override { return t.GetTutorialState() < 3; }

private:
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2a");
                break;
            case 2:
                ShowRemembered(t, false);
                PlaySecondHand(t, "Tutorial_LevelTwoStageTen2");
                break;
            case 3:
                HideSecondHand(t);
                t.ShowText("TUTORIAL_LEVELONE_STAGETWENTYONE_TWO");
                t.SetTutorialFlowCompleted();
                t.SetTutorialState(4);
                t.LogTip(126);
                break;
            default:
                break;
        }
    }
};

// A Loop, a TurnRight into it, then the loop's count set to 3. The loop-stage counter follows the
// block count after each drag until the panel holds both blocks.
class LoopTurnCountScript final : public StageScript {
public:
    static constexpr int kCount = 3;

    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        t.SetTutorialArrowIsActive(true, 0);
        t.ShowText("TUTORIAL_2_05_02_1");
        t.LogTipByProgram(175, 260);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // State 3 is missing because a drop drives it, and 4, 6 and 8 because the hooks that set
        // them call Step at once, which moves on to 5, 7 and 9.
        if (In(t.GetTutorialState(), {1, 2, 5, 7})) Step(t);
    }
    void OnCountChanged(LCInGameTutorial& t, int count) override {
        int& c21 = t.levelOneStageTwentyOneTutorialState;
        // This second counter runs beside the tutorial state and reacts only while it is 1. As the
        // count goes 0, 1, 2, the hand shows the loop's move, then the turn's move, then
        // disappears and the counter becomes 2. After that, count changes are ignored here.
        if (c21 != 1) return;
        if (count == 0) {
            PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2a");
        } else if (count == 1) {
            ShowRemembered(t, false);
            PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2b_1");
        } else {
            HideSecondHand(t);
            c21 = 2;
        }
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions action) override {
        const int st = t.GetTutorialState();
        if (st <= 2) return action != Actions::Loop;
        if (st == 3) return action != Actions::RotateRight;
        // From 4 to 8 nothing can be taken from the palette, since the lesson has turned to the
        // loop's count. State 9 frees it.
        return st <= 8;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& t, CommandActions) override {
        HideSecondHand(t);
        if (t.GetTutorialState() == 3) ShowRemembered(t, true);
        return true;
    }
    void ActionBeforeReleaseActionBlock(LCInGameTutorial& t, engine::GameObject& newBlock) override {
        if (t.GetTutorialState() == 2 && MainPanelCount(t) == 0) Remember(t, newBlock);
    }
    bool ActionBeforeAddToContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block) override {
        if (t.GetTutorialState() != 3 || DropsInto(block, Actions::Loop)) return true;
        // Case 3 of this Step plays the hand without touching the loop, unlike case 2 in
        // LoopForwardScript, so the loop has to be hidden here first.
        ShowRemembered(t, false);
        Step(t);
        return RefuseDrop(t);
    }
    void ActionAfterStickToContainer(LCInGameTutorial& t, engine::GameObject&) override {
        // The loop's drop takes 2 to 3 and the turn's drop 3 to 4, which case 4 turns into 5 along
        // with the next text. The state is read once, so a single drop cannot pass through both
        // branches.
        const int st = t.GetTutorialState();
        if (st == 2) {
            t.LogTipByProgram(178, 263);
            t.SetTutorialState(3);
            Step(t);
        } else if (st == 3) {
            t.SetTutorialState(4);
            Step(t);
        }
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& t, const LCActionBlocksAnswer&, bool) override {
        const int st = t.GetTutorialState();
        if (st == 2) {
            t.LogTipByProgram(179, 264);
            Step(t);
        } else if (st == 3) {
            t.LogTipByProgram(182, 267);
            Step(t);
        }
    }
    bool ActionBeforeOpenLoopContainer(LCInGameTutorial& t, engine::GameObject&) override {
        const int st = t.GetTutorialState();
        if (st == 5) {
            t.SetTutorialState(6);
            Step(t);
        }
        // Uses the state from before the step: an opening in 5 has already led to 7 by now and is
        // allowed. Below 5 the loop stays shut, so its count cannot be reached before the turn is
        // inside.
        return st >= 5;
    }
    bool ActionBeforeSetLoopCount(LCInGameTutorial& t, int count) override {
        if (t.GetTutorialState() != 7) return true;
        if (count != kCount) return false;
        t.SetTutorialState(8);
        Step(t);
        return true;
    }
    // While state 7 waits for the count, the list cannot be closed. As kCount is the only value
    // accepted there, choosing 3 is the one way on.
    bool CheckCanCloseLoopContainer(LCInGameTutorial& t) override { return t.GetTutorialState() != 7; }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override {
        // Both counters must be through: state 9 means that the count was set, and a second
        // counter of 2 means that at least two blocks were counted. If either lags behind, run
        // stays blocked.
        return t.GetTutorialState() < 9 || t.levelOneStageTwentyOneTutorialState < 2;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return t.levelOneStageTwentyOneTutorialState == 1 || t.GetTutorialState() <= 8;
    }

private:
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                t.SetTutorialState(2);
                t.SetTutorialArrowIsActive(false, 0);
                t.AddTutorialBackgroundDim();
                t.ShowText("TUTORIAL_2_05_02_2");
                t.LogTipByProgram(176, 261);
                break;
            case 2:
                // Disabled when the second text is closed and enabled again in case 8, once the
                // count has been set.
                t.SetRunButtonEnabled(false);
                PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2a");
                break;
            case 3:
                PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2b_1");
                break;
            case 4:
                t.LogTipByProgram(181, 266);
                t.SetTutorialState(5);
                HideSecondHand(t);
                t.ShowText("TUTORIAL_2_05_02_3");
                t.LogTipByProgram(183, 268);
                break;
            case 5:
                Show(t.levelTwoStageTenLoopHand, true);
                break;
            case 6:
                t.LogTipByProgram(184, 269);
                t.SetTutorialState(7);
                Show(t.levelTwoStageTenLoopHand, false);
                t.ShowText("TUTORIAL_LEVELTWO_STAGENINE_TWO");
                t.LogTipByProgram(185, 270);
                break;
            case 7:
                Show(t.levelTwoStageTenLoopHand2, true);
                break;
            case 8:
                t.LogTipByProgram(186, 271);
                // Nothing waits for this last text to be closed. State 9 frees the palette at
                // once, while placed blocks and run also need the second counter to have left 1.
                t.SetTutorialState(9);
                Show(t.levelTwoStageTenLoopHand2, false);
                t.SetRunButtonEnabled(true);
                t.ShowText("TUTORIAL_2_05_02_5");
                t.SetTutorialFlowCompleted();
                t.LogTipByProgram(187, 272);
                break;
            default:
                break;
        }
    }
};

// Opening an If block's condition list (stage 81): the flow is completed from the start, the steps
// only guard the palette, the placed blocks and the run button.
class ConditionListScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        Show(t.levelTwoStageNineHandObject, true);
        t.ShowText("TUTORIAL_1_08_03_1");
        t.SetTutorialFlowCompleted();
        t.LogTip(135);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        // Closing a panel matters only until the list has been opened. If the list is opened
        // first, the state is already 3 and run is not disabled afterwards.
        if (t.GetTutorialState() != 1) return;
        t.SetRunButtonEnabled(false);
        Show(t.levelTwoStageNineHandObject, true);
    }
    bool ActionBeforeOpenIfContainer(LCInGameTutorial& t) override {
        if (t.GetTutorialState() == 1) {
            t.SetRunButtonEnabled(true);
            Show(t.levelTwoStageNineHandObject, false);
            // Jumps from 1 straight to 3. The palette is guarded up to 2 and placed blocks below
            // 3, so both are released by this one assignment.
            t.SetTutorialState(3);
        }
        return true;
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions) override {
        return t.GetTutorialState() <= 2;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return t.GetTutorialState() < 3;
    }
};

// Opening an If block's condition list again (stages 184 and 497), after one close.
class ConditionListAgainScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        Show(t.levelTwoStageNineHandObject, true);
        t.ShowText("TUTORIAL_3_04_03_1");
        t.SetTutorialFlowCompleted();
        t.LogTipByProgram(199, 284);
    }
    // The first close only takes 1 to 2. In state 2 either another close or the opening of the
    // condition list leads to Step2, whichever comes first, and the other then finds state 3 and
    // does nothing. The tip is logged for the opening alone.
    void OnPanelClosed(LCInGameTutorial& t) override {
        if (t.GetTutorialState() == 1) {
            t.SetTutorialState(2);
        } else if (t.GetTutorialState() == 2) {
            Step2(t);
        }
    }
    bool ActionBeforeOpenIfContainer(LCInGameTutorial& t) override {
        if (t.GetTutorialState() == 2) {
            Step2(t);
            t.LogTipByProgram(200, 285);
        }
        return true;
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions) override {
        return t.GetTutorialState() <= 2;
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override { return t.GetTutorialState() < 3; }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return t.GetTutorialState() < 3;
    }

private:
    // State 3 lifts all three guards of this script together: palette, placed blocks and run. It
    // is set before the command manager is looked up, so the lesson moves on even when there is
    // none.
    static void Step2(LCInGameTutorial& t) {
        Show(t.levelTwoStageNineHandObject, false);
        t.SetTutorialState(3);
        if (editor::CommandManagerBase* editor = t.commandManager.Get()) editor->SetStartButton(false);
    }
};

// A TurnLeft into an If block: stages 182 and 495, and stage 360 with its own texts, tips and a last
// close that completes the flow.
class ConditionTurnScript final : public StageScript {
public:
    static constexpr const char* kHand = "Tutorial_LevelTwoStageTwentyEight";

    explicit ConditionTurnScript(bool levelOne) : levelOne(levelOne) {}

    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        t.SetTutorialArrowIsActive(true, 0);
        t.ShowText("TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_ONE");
        Log(t, 127, 191, 276);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        const int st = t.GetTutorialState();
        // State 3 belongs here because closing its text plays the hand. State 4 does not, since
        // the drop hook sets it and Step turns it into 5 at once.
        if (In(st, {1, 2, 3, 5})) {
            // For stages 182 and 495 the close in state 5 is the last that counts, as case 5
            // completes the flow.
            Step(t);
        } else if (st >= 6 && levelOne) {
            // At stage 360 the last text must be closed first. That close takes 6 to 7, which also
            // lifts the drag guards that hold up to 6.
            t.SetRunButtonEnabled(true);
            t.SetTutorialFlowCompleted();
            t.AddTutorialState();
        }
    }
    void OnCountChanged(LCInGameTutorial& t, int count) override {
        if (!levelOne && count == 3) PlaySecondHand(t, kHand);
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions action) override {
        const int st = t.GetTutorialState();
        // Stage 360 is guarded from the first text: only RotateLeft in states 1 to 3, nothing in 4
        // to 6, everything from 7. The other stages leave the palette free in 1 and 2, allow only
        // RotateLeft in 3 and nothing in 4 and 5, and free it from 6.
        if (levelOne) return st < 4 ? action != Actions::RotateLeft : st <= 6;
        if (st == 3) return action != Actions::RotateLeft;
        return st == 4 || st == 5;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& t, CommandActions) override {
        // At stages 182 and 495 a count change can play the hand in any state, so there each drag
        // hides it; at stage 360 the hand appears only in state 3.
        if (!levelOne || t.GetTutorialState() == 3) HideSecondHand(t);
        return true;
    }
    bool ActionBeforeAddToContainer(LCInGameTutorial& t, const LCActionBlocksAnswer& block) override {
        // In state 3 the block has to land in an If. Anywhere else the drop is refused and case 3
        // plays the hand again, with the state unchanged.
        if (t.GetTutorialState() != 3 || DropsInto(block, Actions::If)) return true;
        Step(t);
        return RefuseDrop(t);
    }
    void ActionAfterStickToContainer(LCInGameTutorial& t, engine::GameObject&) override {
        if (t.GetTutorialState() != 3) return;
        // State 4 lasts only for the next call: case 4 logs the tip of the finished move, sets 5,
        // hides the hand and shows the following text.
        t.SetTutorialState(4);
        Step(t);
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& t, const LCActionBlocksAnswer&, bool) override {
        if (t.GetTutorialState() != 3) return;
        Log(t, 132, 196, 281);
        Step(t);
    }
    bool CheckIsBlockedRunButton(LCInGameTutorial& t) override {
        // Stage 360 has no block of its own here; it relies on the button being disabled in case 2
        // and enabled after the last close.
        return !levelOne && t.GetTutorialState() < 4;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        // Each limit matches the state in which the flow is completed: 7 at stage 360, 6 at the
        // others.
        return levelOne ? t.GetTutorialState() <= 6 : t.GetTutorialState() < 6;
    }

private:
    // Stage 360's single tip, or the pair of the others.
    void Log(LCInGameTutorial& t, int levelOneTip, int fullVersion, int learningKit) const {
        (levelOne ? Tip::Any(levelOneTip) : Tip::Pair(fullVersion, learningKit)).LogTo(t);
    }
    void Say(LCInGameTutorial& t, const char* levelOneKey, const char* otherKey) const {
        t.ShowText(levelOne ? levelOneKey : otherKey);
    }
    void Step(LCInGameTutorial& t) const {
        switch (t.GetTutorialState()) {
            case 1:
                t.SetTutorialState(2);
                Say(t, "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_TWO", "TUTORIAL_3_04_01_2");
                Log(t, 128, 192, 277);
                break;
            case 2:
                t.SetTutorialState(3);
                t.SetTutorialArrowIsActive(false, 0);
                t.AddTutorialBackgroundDim();
                // Stage 360 loses the run button together with this text, the other stages one
                // close later, when the hand appears.
                if (levelOne) t.SetRunButtonEnabled(false);
                Say(t, "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_THREE", "TUTORIAL_3_04_01_3");
                Log(t, 129, 193, 278);
                break;
            case 3:
                if (!levelOne) t.SetRunButtonEnabled(false);
                PlaySecondHand(t, kHand);
                break;
            case 4:
                Log(t, 131, 195, 280);
                t.SetTutorialState(5);
                HideSecondHand(t);
                Say(t, "TUTORIAL_1_08_01_4", "TUTORIAL_3_04_01_4");
                Log(t, 133, 197, 282);
                break;
            case 5:
                t.SetTutorialState(6);
                if (!levelOne) t.SetRunButtonEnabled(true);
                Say(t, "TUTORIAL_1_08_01_5", "TUTORIAL_3_04_01_5");
                if (!levelOne) t.SetTutorialFlowCompleted();
                Log(t, 134, 198, 283);
                break;
            default:
                break;
        }
    }

    // True for stage 360, false for 182 and 495. Besides texts and tips it decides when run is
    // disabled, which blocks may be dragged and which close completes the flow, so a change to one
    // variant needs a look at each place that tests it.
    bool levelOne;
};

// Function one: the palette press opens its panel, the panel is closed again, then the Function One
// block goes into the main panel. The arrow stands at its first place at the start and at its
// second at the end.
class FunctionScript final : public StageScript {
public:
    void Start(LCInGameTutorial& t) override {
        t.RemoveTutorialBackgroundDim();
        t.SetTutorialArrowIsActive(true, 0);
        t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_ONE");
        t.LogTipByProgram(202, 287);
    }
    void OnPanelClosed(LCInGameTutorial& t) override {
        const int st = t.GetTutorialState();
        // State 3 waits for the palette press, while 6 and 8 are set by hooks that call Step at
        // once. Closing in 5 or 7 plays the hand without moving the state, because the next move
        // is made on the panels.
        if (In(st, {1, 2, 4, 5, 7})) {
            Step(t);
        } else if (st == 9) {
            // State 10 releases the palette and the placed blocks, both held up to 9.
            t.SetTutorialState(10);
            t.SetTutorialArrowIsActive(false, 0);
            t.AddTutorialBackgroundDim();
            t.SetTutorialFlowCompleted();
        }
    }
    void OnCountChanged(LCInGameTutorial& t, int) override {
        engine::Console::Log("levelTwoStageFiftyTwoTutorialState :: " +
                             std::to_string(t.levelTwoStageFiftyTwoTutorialState));
    }
    bool CheckIsBlockedActionBlockDragging(LCInGameTutorial& t, CommandActions action) override {
        const int st = t.GetTutorialState();
        // The same block is wanted twice: in state 3 it opens the function's panel, in 7 it is
        // really dragged. In 4 to 6 and in 8 and 9 nothing can be taken from the palette.
        if (st <= 3 || st == 7) return action != Actions::FunctionOne;
        return st <= 9;
    }
    bool ActionBeforeActionBlockMovement(LCInGameTutorial& t, CommandActions) override {
        const int st = t.GetTutorialState();
        // The start of a drag serves as the press here. The panel is opened, case 3 leaves 4 with
        // the next text, and the false answer keeps the block from being moved, so the main panel
        // gets nothing yet.
        if (st == 3) {
            if (editor::CommandManagerBase* editor = t.commandManager.Get()) {
                editor->OpenNonMainPanel(PanelType::FunctionOne);
            }
            Step(t);
            return false;
        }
        if (st == 7) HideSecondHand(t);
        return true;
    }
    bool ActionBeforeOpenFunctionPanel(LCInGameTutorial& t, PanelType) override {
        // State 7 wants the block dragged, not its panel opened again, so the opening is refused
        // and case 7 replays the hand. In all other states the panel may open.
        if (t.GetTutorialState() != 7) return true;
        Step(t);
        t.LogTipByProgram(211, 296);
        return false;
    }
    void ActionBeforeCloseNonMainPanel(LCInGameTutorial& t, PanelType) override {
        // Only the close asked for in state 5 counts. It sets 6, and case 6 hides the second hand
        // and leaves 7; a close in any other state changes nothing.
        if (t.GetTutorialState() != 5) return;
        t.SetTutorialState(6);
        Step(t);
    }
    void ActionAfterStickToContainer(LCInGameTutorial& t, engine::GameObject&) override {
        if (t.GetTutorialState() != 7) return;
        t.SetTutorialState(8);
        Step(t);
    }
    void ActionAfterRemoveFromContainer(LCInGameTutorial& t, const LCActionBlocksAnswer&, bool) override {
        // A block that did not stay in the main panel gets the same answer as a refused opening:
        // the hand again, the same tip and no change of state.
        if (t.GetTutorialState() != 7) return;
        Step(t);
        t.LogTipByProgram(211, 296);
    }
    bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial& t, const LCActionBlocksAnswer&) override {
        return t.GetTutorialState() <= 9;
    }

private:
    static void Step(LCInGameTutorial& t) {
        switch (t.GetTutorialState()) {
            case 1:
                t.SetTutorialState(2);
                t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_TWO");
                t.LogTipByProgram(203, 288);
                break;
            case 2:
                t.SetTutorialState(3);
                t.SetTutorialArrowIsActive(false, 0);
                Show(t.levelTwoStageFiftyTwoHand, true);
                break;
            case 3:
                t.LogTipByProgram(204, 289);
                t.SetTutorialState(4);
                Show(t.levelTwoStageFiftyTwoHand, false);
                t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_THREE");
                t.LogTipByProgram(205, 290);
                break;
            case 4:
                t.SetTutorialState(5);
                t.RemoveTutorialBackgroundDim();
                t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FOUR");
                t.LogTipByProgram(206, 291);
                break;
            case 5:
                // The state stays 5 here; it is the closing of the function's panel, not of the
                // text, that moves the lesson on.
                Show(t.levelTwoStageFiftyTwoHand2, true);
                break;
            case 6:
                t.LogTipByProgram(207, 292);
                Show(t.levelTwoStageFiftyTwoHand2, false);
                t.SetTutorialState(7);
                t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FIVE");
                t.LogTipByProgram(208, 293);
                break;
            case 7:
                PlaySecondHand(t, "Tutorial_CommandReaderMain_Hand2c_function");
                break;
            case 8:
                t.LogTipByProgram(210, 295);
                // Reached from the drop with 8, and left at 9 so that the close of this last text
                // can complete the flow.
                t.SetTutorialState(9);
                HideSecondHand(t);
                t.SetTutorialArrowIsActive(true, 1);
                t.RemoveTutorialBackgroundDim();
                t.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_SIX");
                t.LogTipByProgram(212, 297);
                break;
            default:
                break;
        }
    }
};

}  // namespace

// Each call to add makes one script object and passes it on with its whole stage list. Stages in
// one list therefore share their lesson, except where the script itself asks for the stage or
// program, as LoopCountScript does. No stage number stands in two lists.
void RegisterLoopsConditionsFunctionsScripts() {
    const auto add = [](std::initializer_list<int> stages, std::shared_ptr<StageScript> script) {
        StageScripts::Register(GameMode::LearningCenter, stages, std::move(script));
    };
    add({10, 299}, std::make_shared<LoopCountScript>());
    add({11}, std::make_shared<LoopForwardScript>());
    add({105, 440}, std::make_shared<LoopTurnCountScript>());
    add({81}, std::make_shared<ConditionListScript>());
    add({184, 497}, std::make_shared<ConditionListAgainScript>());
    // Two objects of the same class, because the variant is fixed when the script is constructed.
    add({182, 495}, std::make_shared<ConditionTurnScript>(false));
    add({360}, std::make_shared<ConditionTurnScript>(true));
    add({206, 520}, std::make_shared<FunctionScript>());
}

}  // namespace tw::tutorial
