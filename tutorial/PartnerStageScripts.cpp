/*
 * Runs the step lessons of one edition, with a script class for each lesson and a separate counter
 * in the tutorial object for its progress. Start shows a text; its close or a change of the main
 * panel's block count then plays a hand, and reaching the wanted count shows the next text and
 * moves the counter. The drag, drop and button checks read the same counter, so it must move
 * before anything asks them again. True from a CheckIsBlocked method blocks, while false from an
 * ActionBefore method refuses. RegisterPartnerStageScripts ties scripts to stages.
 */
#include "tutorial/PartnerStageScripts.h"

#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "commands/CommandStructureBase.h"
#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/WithChildActionBlockBase.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"

namespace tw::tutorial {

namespace {

using Actions = commands::CommandDetails::CommandActions;
using engine::GameObject;
using engine::Ref;
using Tutorial = LCInGameTutorial;

// The game scene's canvas child slot the camera slider returns to after its swipe hint: the first,
// under every widget, so it catches only drags that start on the stage.
constexpr int kCameraSliderIndex = 0;

int StageId() { return account::AccountStore::ChosenStageId(); }
int LevelKey() { return account::AccountStore::ChosenLevelKey(); }
// Without an editor the count is 0, the same answer as for an empty program.
int Count(const Tutorial& tutorial) {
    const editor::CommandManagerBase* editor = tutorial.commandManager.Get();
    return editor != nullptr ? editor->GetCurrentMainPanelCommandCount() : 0;
}
void Show(const Ref<GameObject>& object, bool shown) { Tutorial::SetShown(object, shown); }
void MainHand(Tutorial& tutorial, const char* state) {
    tutorial.PlayHand(tutorial.levelOneHandAnimator, state);
}
void HideMainHand(Tutorial& tutorial) { Show(tutorial.levelOneTutorialHand, false); }
// This hand has its own object and animator. Playing it does not hide the main hand, so a script
// that changes from one to the other hides the first itself.
void SecondHand(Tutorial& tutorial, const char* state) {
    tutorial.PlayHand(tutorial.levelTwentyOneAnimator, state);
}
void HideSecondHand(Tutorial& tutorial) { Show(tutorial.levelTwentyOneObject, false); }
// The loop lessons move their counter before calling this, so a run check made from here on
// already sees the new step.
void RefreshRunButton(Tutorial& tutorial) {
    if (editor::CommandManagerBase* editor = tutorial.commandManager.Get()) editor->SetStartButton(false);
}
// Changes nothing when the reset object is gone or has no Button on it.
void SetResetButtonEnabled(Tutorial& tutorial, bool enabled) {
    if (GameObject* reset = tutorial.resetButton.Get()) {
        if (auto* button = reset->GetComponent<engine::Button>()) button->SetInteractable(enabled);
    }
}
void EnableRunHint(Tutorial& tutorial) {
    if (engine::Animator* animator = tutorial.runButtonAnimator.Get()) animator->SetEnabled(true);
}
// The swipe hint lifts the camera slider above the dim; afterwards it goes back to its place.
void LiftCameraSlider(Tutorial& tutorial) {
    if (GameObject* slider = tutorial.cameraSlider.Get()) slider->SetParent(tutorial.tutorialOverlay.Get());
}
void LowerCameraSlider(Tutorial& tutorial) {
    GameObject* slider = tutorial.cameraSlider.Get();
    // The slot counts among the canvas's children, so it is set only once the slider has really
    // moved back under the canvas.
    if (slider == nullptr || !slider->SetParent(tutorial.inGameCanvas.Get())) return;
    slider->SetSiblingIndex(kCameraSliderIndex);
}
void StartWithArrow(Tutorial& tutorial, const char* key) {
    tutorial.ShowText(key);
    tutorial.RemoveTutorialBackgroundDim();
    tutorial.SetTutorialArrowIsActive(true, 0);
}
// The block's place among its siblings in the program; -1 for no placed block.
int TreeIndex(const GameObject& blockObject) {
    const auto* block = blockObject.GetComponent<editor::LCActionBlocksAnswer>();
    const commands::CommandStructureBase* parent =
        block != nullptr ? block->GetCommandStructureParent() : nullptr;
    // Places count from 0: the first block of a program gives 0 and the second gives 1.
    return parent != nullptr ? parent->GetChildIndex(block) : -1;
}
// A drop of a step that must land in the loop: refused with the drop lines hidden otherwise.
bool DropIntoLoop(Tutorial& tutorial) {
    editor::CommandManagerBase* editor = tutorial.commandManager.Get();
    // Without an editor there is nothing to test and the drop is let through. With one, a drop
    // that hit no collider counts as outside the loop and is refused.
    if (editor == nullptr || IsDropInsideLoop(editor->GetLastHitCollider())) return true;
    editor->HideAllLineIndicator();
    return false;
}

// Only a first text; the stage's own lesson needs no further step.
class TextOnlyScript final : public StageScript {
public:
    // The pointer is kept, not the characters, so the key must outlive the script; the
    // registrations pass string literals.
    explicit TextOnlyScript(const char* key) : key(key) {}
    void Start(Tutorial& tutorial) override { tutorial.ShowText(key); }

private:
    const char* key;
};

// A first text with the single arrow and no dim; on 106 a palette press hides the second hand.
class ArrowTextScript final : public StageScript {
public:
    explicit ArrowTextScript(const char* key) : key(key) {}
    void Start(Tutorial& tutorial) override { StartWithArrow(tutorial, key); }
    // True lets the drag go on; hiding the hand is a side effect only.
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        if (StageId() == 106) HideSecondHand(tutorial);
        return true;
    }

private:
    const char* key;
};

// Stage 50 (c1): two Up blocks, then the run button.
class TwoUpsScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        tutorial.ShowText("TUTORIAL_LEVELONE_STAGEONE");
        tutorial.LogTip(67);
    }
    // Trace: count 0 plays hand 1, count 1 plays hand 2, and count 2 with c1 at 1 shows the second
    // text and sets c1 to 2. The next call with two blocks takes the last branch, which clears the
    // arrow and hand and starts the run button's animation.
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c1 = tutorial.levelOneStageOneTutorialState;
        if (count == 0) {
            engine::Console::Log("first animation");
            MainHand(tutorial, "Tutorial_CommandReaderMain_Hand1");
        } else if (count == 1) {
            engine::Console::Log("second animation");
            MainHand(tutorial, "Tutorial_CommandReaderMain_Hand2");
            tutorial.LogTip(69);
        } else if (c1 == 1) {
            Show(tutorial.goodHandObject, true);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGEONE_TWO");
            tutorial.RemoveTutorialBackgroundDim();
            tutorial.SetTutorialArrowIsActive(true, 0);
            c1 = 2;
        } else {
            tutorial.LogTip(74);
            tutorial.SetTutorialArrowIsActive(false, 0);
            HideMainHand(tutorial);
            EnableRunHint(tutorial);
            tutorial.SetStopButtonEnabled(false);
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        // Two limits in one: the action must be Up, and once two blocks are placed even Up is
        // blocked.
        return action != Actions::Up || Count(tutorial) == 2;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block) override {
        // The count is read before this block is added, so 0 means that the first Up is being
        // dropped.
        if (block.GetCommandAction() == Actions::Up && tutorial.levelOneStageOneTutorialState == 1 &&
            Count(tutorial) == 0) {
            tutorial.LogTip(69);
        }
        return true;
    }
    void ActionAfterRemoveFromContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        // Goes on only for a new Up block that was let go outside the program during step 1; a
        // placed block being dragged does not count.
        if (isDragFromPanel || block.GetCommandAction() != Actions::Up ||
            tutorial.levelOneStageOneTutorialState != 1) {
            return;
        }
        // The number of blocks already placed tells which Up was lost: 70 for the first, 73 for
        // the second.
        tutorial.LogTip(Count(tutorial) == 0 ? 70 : 73);
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial&, const LCActionBlocksAnswer&) override {
        // Placed blocks stay put for the whole stage, so the block count cannot fall by dragging
        // one out.
        return true;
    }
};

// Stages 86 and 156 (c2): throw the placed block away. The learning edition holds the placed
// block until its run and stop steps, which this edition does not have: here it can be thrown
// away at once, or the stage could never be finished.
class ThrowAwayScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        tutorial.ShowText("TUTORIAL_LEVELONE_STAGETWO");
        if (IsFirst()) tutorial.LogTip(79);
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c2 = tutorial.levelOneStageTwoTutorialState;
        // After the block has been thrown away c2 is 4, and later count changes neither bring the
        // hand back nor repeat the text.
        if (c2 > 3) return;
        // One block in the panel means it still has to go, so the hand shows how; 0 means it has
        // been thrown away.
        if (count == 1) {
            MainHand(tutorial, IsFirst() ? "Tutorial_ThrowAway" : "Tutorial_ThrowAway2");
            if (IsFirst()) tutorial.LogTip(86);
        } else if (count == 0) {
            Show(tutorial.goodHandObject, true);
            // The counter jumps straight to 4, which also opens the palette in
            // CheckIsBlockedActionBlockDragging.
            c2 = 4;
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGETWO_FOUR");
            if (IsFirst()) {
                tutorial.LogTip(85);
                tutorial.LogTip(87);
            }
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions) override {
        // No new block can come in while the old one is still to be thrown away, so a count of 0
        // can be reached only by removing it.
        return tutorial.levelOneStageTwoTutorialState <= 3;
    }
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(Tutorial& tutorial,
                                                                  CommandActions) override {
        HideMainHand(tutorial);
    }

private:
    // Stage 156 runs the same steps but with its own hand animation and without logged tips.
    static bool IsFirst() { return StageId() == 86; }
};

// Stage 87 (c3): two Up blocks, then the flow is completed.
class TwoUpsAgainScript final : public StageScript {
public:
    // The reset button is both hidden and made not pressable; the two settings are independent of
    // each other.
    void Start(Tutorial& tutorial) override {
        Show(tutorial.resetButton, false);
        tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHREE");
        SetResetButtonEnabled(tutorial, false);
        tutorial.LogTip(88);
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c3 = tutorial.levelOneStageThreeTutorialState;
        engine::Console::Log("levelOneStageThreeTutorialState :: " + std::to_string(c3));
        // Below step 2 the count picks the action: 0 and 1 play the hand for the next Up, and two
        // blocks show the second text and set c3 to 2.
        if (c3 < 2) {
            if (count == 1) {
                MainHand(tutorial, "Tutorial_CommandReaderMain_Hand2");
            } else if (count == 0) {
                Show(tutorial.resetButtonHand, false);
                MainHand(tutorial, "Tutorial_CommandReaderMain_Hand1");
            } else {
                tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHREE_TWO");
                c3 = 2;
                tutorial.LogTip(95);
            }
        } else if (c3 == 2) {
            tutorial.LogTip(96);
            Show(tutorial.resetButtonHand, false);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHREE_THREE");
            tutorial.SetTutorialFlowCompleted();
            c3 = 3;
            tutorial.LogTip(97);
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        const int c3 = tutorial.levelOneStageThreeTutorialState;
        if (c3 >= 3) return false;
        // Up is the only choice below step 3. At step 2 it is blocked as well while two blocks are
        // placed, but with one block left an Up may still be added.
        return action != Actions::Up || (c3 == 2 && Count(tutorial) >= 2);
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block) override {
        // Read before the drop is counted, so this is the first Up going into an empty program.
        if (block.GetCommandAction() == Actions::Up && tutorial.levelOneStageThreeTutorialState <= 1 &&
            Count(tutorial) == 0) {
            tutorial.LogTip(90);
        }
        return true;
    }
    void ActionAfterRemoveFromContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        if (isDragFromPanel || block.GetCommandAction() != Actions::Up ||
            tutorial.levelOneStageThreeTutorialState != 1) {
            return;
        }
        // As the lost block was not added, a count of 0 means the first Up (91), and otherwise it
        // was a later one (94).
        tutorial.LogTip(Count(tutorial) == 0 ? 91 : 94);
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // Placed blocks become movable together with the full palette, at step 3.
        return tutorial.levelOneStageThreeTutorialState < 3;
    }
};

// Stage 88: the normal speed (reset by the tutorial's start) and the arrow. The learning edition
// holds its palette until a speed step this edition never reaches, so here it stays free.
class SpeedArrowScript final : public StageScript {
public:
    // There is no close handler here: closing the text moves no counter and the arrow is left as
    // it is.
    void Start(Tutorial& tutorial) override {
        tutorial.SetTutorialArrowIsActive(true, 0);
        tutorial.RemoveTutorialBackgroundDim();
        tutorial.ShowText("TUTORIAL_1_01_04_1");
    }
};

// Stage 97 (c205, c13): three texts about the camera over a kept overlay, then the drag lock:
// the new block must go first in the program.
class DragLockScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHIRTEEN"); }
    // Two counters advance side by side. The camera texts follow c205, while the second call plays
    // the drag hand as long as c13 is 1, so it runs at each of the camera closes too.
    void OnPanelClosed(Tutorial& tutorial) override {
        Level1Stage205(tutorial);
        LevelOneStageThirteenTutorial(tutorial);
    }
    void OnCountChanged(Tutorial& tutorial, int) override {
        int& c13 = tutorial.levelOneStageThirteenTutorialState;
        // ActionAfterStickToContainer sets c13 to 2 when the block lies first; the next count
        // change then shows the success text and moves to 3, so it appears once.
        if (c13 == 2) {
            HideMainHand(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHIRTEEN_TWO");
            c13 = 3;
        } else if (c13 == 1) {
            MainHand(tutorial, "Tutorial_DragLock_L1S13");
        }
    }
    // Checks where the block ended up. Index 0 is the goal and sets c13 to 2. At index 1 it is
    // left in place. From another index, say 3, it is put back to 1.
    void ActionAfterStickToContainer(Tutorial& tutorial, GameObject& droppedBlock) override {
        if (tutorial.levelOneStageThirteenTutorialState != 1) return;
        const int index = TreeIndex(droppedBlock);
        if (index == 0) {
            tutorial.levelOneStageThirteenTutorialState = 2;
            return;
        }
        auto* block = droppedBlock.GetComponent<editor::LCActionBlocksAnswer>();
        editor::CommandManagerBase* editor = tutorial.commandManager.Get();
        commands::CommandStructureBase* parent =
            block != nullptr ? block->GetCommandStructureParent() : nullptr;
        // Stops for a block without a place in the tree (-1), for a missing editor or parent, and
        // for a block that already lies at 1.
        if (index < 0 || editor == nullptr || parent == nullptr || index == 1) return;
        // Index 1 is used because CheckIsBlockedActionBlockAnswerDragging lets only the block at
        // index 1 be picked up; left elsewhere, the block could not be tried again.
        const int moved = commands::CommandStructureBase::TransferCommandStructure(block, parent, 1);
        // The command tree is changed first and the display follows with the index it returned; a
        // negative result means no move, so nothing is redrawn.
        if (moved >= 0) editor->DisplayAddCommand(*block, *parent, moved, true);
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial,
                                                 const LCActionBlocksAnswer& block) override {
        // During step 1 only the second block of the program can be dragged. At other steps no
        // placed block is held.
        return tutorial.levelOneStageThirteenTutorialState == 1 && TreeIndex(block.Owner()) != 1;
    }
    void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(Tutorial& tutorial,
                                                                  CommandActions) override {
        // The hand is hidden while a block is pressed; a later count change or close at step 1
        // plays it again.
        if (tutorial.levelOneStageThirteenTutorialState == 1) HideMainHand(tutorial);
    }
    bool CheckIsBlockedRunButton(Tutorial& tutorial) override {
        // The program cannot be started while the block is still in the wrong place.
        return tutorial.levelOneStageThirteenTutorialState == 1;
    }

private:
    // Each close moves c205 on by one, from 1 to 4: arrows with text 2, swipe with text 3, then
    // text 4. At 4 no branch matches, so further closes change nothing.
    static void Level1Stage205(Tutorial& tutorial) {
        int& c205 = tutorial.level1Stage205TutorialState;
        if (c205 == 1) {
            tutorial.RemoveTutorialBackgroundDim();
            tutorial.ShowText("TUTORIAL_LEVELONE_205_2");
            Show(tutorial.threeArrows, true);
            c205 = 2;
        } else if (c205 == 2) {
            Show(tutorial.swipeAnimation, true);
            // Must be paired with LowerCameraSlider at the next close, or the slider would stay on
            // the overlay above the other widgets.
            LiftCameraSlider(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELONE_205_3");
            Show(tutorial.threeArrows, false);
            c205 = 3;
        } else if (c205 == 3) {
            Show(tutorial.swipeAnimation, false);
            LowerCameraSlider(tutorial);
            // Puts back the dim that the first close removed, once the camera hints are over.
            tutorial.AddTutorialBackgroundDim();
            tutorial.ShowText("TUTORIAL_LEVELONE_205_4");
            c205 = 4;
        }
    }
    static void LevelOneStageThirteenTutorial(Tutorial& tutorial) {
        // The level is tested as well as the stage, so the same stage number under another level
        // key plays no hand.
        if (LevelKey() == 1 && StageId() == 97 && tutorial.levelOneStageThirteenTutorialState == 1)
            MainHand(tutorial, "Tutorial_DragLock_L1S13");
    }
};

// Stage 102 (c18): open the loop's count list and choose 4, the only count of the stage.
class LoopCountFourScript final : public StageScript {
public:
    static constexpr int kCount = 4;

    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELONE_STAGEEIGHTEEN_ONE"); }
    // Closes and loop events share LevelEighteenTutorial, which acts on c18 alone and does not
    // know who called it.
    void OnPanelClosed(Tutorial& tutorial) override { LevelEighteenTutorial(tutorial); }
    bool ActionBeforeOpenLoopContainer(Tutorial& tutorial, GameObject&) override {
        // The first opening sets c18 to 2, and the call below carries it on to 3 at once. Opening
        // the list again later changes nothing.
        if (tutorial.levelOneStageEighteenTutorialState <= 1) {
            tutorial.levelOneStageEighteenTutorialState = 2;
            // From here CheckCanCloseLoopContainer keeps the list open until the right count has
            // been chosen.
            tutorial.specificLoopLock = true;
            LevelEighteenTutorial(tutorial);
        }
        return true;
    }
    bool ActionBeforeSetLoopCount(Tutorial& tutorial, int count) override {
        // Another count is refused at every step, also after the lesson has moved on.
        if (count != kCount) return false;
        // This call moves c18 from 4 to 5, and it comes before the run button refresh so that the
        // refresh follows the finished step.
        LevelEighteenTutorial(tutorial);
        RefreshRunButton(tutorial);
        tutorial.specificLoopLock = false;
        return true;
    }
    bool CheckCanCloseLoopContainer(Tutorial& tutorial) override { return !tutorial.specificLoopLock; }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial&, const LCActionBlocksAnswer&) override {
        return true;
    }
    bool CheckIsBlockedRunButton(Tutorial& tutorial) override {
        // The run lock ends at 4, when the second hand appears, one step before the count is
        // accepted.
        return tutorial.levelOneStageEighteenTutorialState < 4;
    }

private:
    static void LevelEighteenTutorial(Tutorial& tutorial) {
        if (LevelKey() != 1 || StageId() != 102) return;
        int& c18 = tutorial.levelOneStageEighteenTutorialState;
        // The counter stays at 1 here: another close shows the hand again, and only opening the
        // list moves on.
        if (c18 == 1) {
            // The scrollbar is hidden while the hands are in use and comes back in the last
            // branch, when c18 goes from 4 to 5.
            Show(tutorial.mainPanelScrollbar, false);
            Show(tutorial.levelEighteenLoopHand, true);
        } else if (c18 == 2) {
            Show(tutorial.levelEighteenLoopHand, false);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGEEIGHTEEN_TWO");
            // Closing this text arrives at step 3, which shows the hand over the list and waits at
            // 4 for the count.
            c18 = 3;
        } else if (c18 == 3) {
            Show(tutorial.levelEighteenLoopHand2, true);
            c18 = 4;
        } else if (c18 == 4) {
            Show(tutorial.levelEighteenLoopHand2, false);
            Show(tutorial.goodHandObject, true);
            Show(tutorial.mainPanelScrollbar, true);
            c18 = 5;
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGEEIGHTEEN_THREE");
        }
    }
};

// Stage 105 (c21): a Loop and a block inside it; closing the second text empties the panels for
// the child's own program. The learning edition holds the palette, the count list and the placed
// blocks until steps this edition never reaches, so here they stay free.
class LoopBodyScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        StartWithArrow(tutorial, "TUTORIAL_LEVELONE_STAGETWENTYONE_ONE");
    }
    void OnPanelClosed(Tutorial& tutorial) override {
        if (LevelKey() != 1) return;
        // At step 1 the close only starts the hand. Once the second text has set c21 to 2, a close
        // empties the panels instead.
        if (tutorial.levelOneStageTwentyOneTutorialState == 1) {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
        } else if (editor::CommandManagerBase* editor = tutorial.commandManager.Get()) {
            editor->RemoveAllCommandsFromAllPanel(true);
        }
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c21 = tutorial.levelOneStageTwentyOneTutorialState;
        // Emptying the panels at step 2 changes the count too; this return keeps that change from
        // starting the hand for the first block again.
        if (c21 != 1) return;
        if (count == 0) {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
        } else if (count == 1) {
            Show(tutorial.TempLoopForTutorial, false);
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2b_1");
        } else {
            HideSecondHand(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGETWENTYONE_TWO");
            c21 = 2;
        }
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // With one block placed, the next drop must go into the loop. The first block and
        // everything after step 1 may land anywhere.
        if (Count(tutorial) == 1 && tutorial.levelOneStageTwentyOneTutorialState == 1)
            return DropIntoLoop(tutorial);
        return true;
    }
};

// The first new block let go into an empty main panel is remembered, so a later step can hide it
// while the hand shows where the next one goes.
void RememberFirstBlock(Tutorial& tutorial, GameObject& newBlock) {
    // The count is still 0 while the first block is being let go, so later blocks do not replace
    // the remembered one.
    if (Count(tutorial) == 0) tutorial.TempLoopForTutorial = Ref<GameObject>(&newBlock);
}

// Stages 119 (level 1) and 181 (level 2) (c35): a Loop, then a block into its body.
class LoopThenBodyScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE"); }
    void OnPanelClosed(Tutorial& tutorial) override {
        // Level and stage must match as a pair: 119 with level 1, or 181 with level 2. Another
        // combination shows the text but no hand.
        const bool ownLevel = (LevelKey() == 1 && StageId() == 119) || (LevelKey() == 2 && StageId() == 181);
        if (ownLevel && tutorial.levelOneStageThirtyFiveTutorialState == 1)
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
    }
    void ActionBeforeReleaseActionBlock(Tutorial& tutorial, GameObject& newBlock) override {
        RememberFirstBlock(tutorial, newBlock);
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c35 = tutorial.levelOneStageThirtyFiveTutorialState;
        // The lesson part ends at step 2, so the child's later edits do not bring the hands back.
        if (c35 != 1) return;
        if (count == 0) {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
        } else if (count == 1) {
            // The placed loop is hidden while the hand animation plays;
            // ActionBeforeActionBlockMovement shows it again as soon as the next block is picked
            // up.
            Show(tutorial.TempLoopForTutorial, false);
            SecondHand(tutorial, "Tutorial_LevelOneStageThirtyFive");
        } else if (count == 2) {
            HideSecondHand(tutorial);
            // The remembered block is let go once it has served, so later steps cannot hide or
            // show it.
            tutorial.TempLoopForTutorial = {};
            // Set before the refresh, because the run check of stage 181 wants at least 2.
            c35 = 2;
            RefreshRunButton(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHIRTYFIVE_TWO");
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        // During step 1 both the first block and the one for its body must be a Loop; other
        // actions become free from step 2.
        return tutorial.levelOneStageThirtyFiveTutorialState <= 1 && action != Actions::Loop;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions action) override {
        // The hidden first loop has to be visible again before the second block can be dropped
        // into it.
        if (tutorial.levelOneStageThirtyFiveTutorialState <= 1 && action == Actions::Loop &&
            Count(tutorial) == 1)
            Show(tutorial.TempLoopForTutorial, true);
        HideSecondHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // Only the second block is tested; with an empty panel the first Loop may go anywhere.
        if (Count(tutorial) == 1 && tutorial.levelOneStageThirtyFiveTutorialState == 1)
            return DropIntoLoop(tutorial);
        return true;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // The two stages lock different things during step 1: 119 holds the placed blocks and 181
        // holds the run button.
        return StageId() == 119 && tutorial.levelOneStageThirtyFiveTutorialState <= 1;
    }
    bool CheckIsBlockedRunButton(Tutorial& tutorial) override {
        return StageId() == 181 && tutorial.levelOneStageThirtyFiveTutorialState < 2;
    }
};

// Stages 158 and 161: the swipe hint over the camera; on 161 the close leads on (c102).
class SwipeScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        tutorial.RemoveTutorialBackgroundDim();
        Show(tutorial.swipeAnimation, true);
        LiftCameraSlider(tutorial);
        tutorial.ShowText("TUTORIAL_LEVELTWO_102_1");
    }
    void OnPanelClosed(Tutorial& tutorial) override {
        // Step 2 stops here, so closing the second text does not show it again. Stage 158 stops
        // here at every step.
        if (LevelKey() != 2 || StageId() != 161 || tutorial.level2Stage102TutorialState != 1) return;
        // Takes back in turn what Start set up: the swipe hint, the lifted slider and the removed
        // dim.
        Show(tutorial.swipeAnimation, false);
        LowerCameraSlider(tutorial);
        tutorial.AddTutorialBackgroundDim();
        tutorial.ShowText("TUTORIAL_LEVELTWO_102_2");
        tutorial.level2Stage102TutorialState = 2;
    }
};

// Stage 157 (c3): TurnLeft, then Forward, with the reset button kept away.
class TurnThenForwardScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        Show(tutorial.resetButton, false);
        tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHREE");
        SetResetButtonEnabled(tutorial, false);
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c3 = tutorial.levelOneStageThreeTutorialState;
        engine::Console::Log("levelOneStageThreeTutorialState :: " + std::to_string(c3));
        // Trace: count 0 plays the hand for TurnLeft, count 1 the hand for Forward, and count 2
        // shows the second text and sets c3 to 2.
        if (c3 < 2) {
            if (count == 1) {
                Show(tutorial.level2Stage003TurnLeft, false);
                MainHand(tutorial, "Tutorial_MainHand2_L1S1");
            } else if (count == 0) {
                Show(tutorial.resetButtonHand, false);
                MainHand(tutorial, "Tutorial_MainHand_L1S3");
            } else {
                Show(tutorial.resetButton, false);
                tutorial.ShowText("TUTORIAL_LEVELONE_STAGETHREE_TWO");
                c3 = 2;
            }
        } else if (c3 == 2) {
            Show(tutorial.resetButtonHand, false);
            Show(tutorial.resetButton, false);
            tutorial.ShowText("TUTORIAL_2_01_03_3");
            c3 = 3;
        }
    }
    // The allowed action follows the block count: RotateLeft with none placed, Forward with one.
    // At step 2 nothing can be dragged, and from 3 on everything can.
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        const int c3 = tutorial.levelOneStageThreeTutorialState;
        if (c3 >= 3) return false;
        if (c3 == 2) return true;
        const int count = Count(tutorial);
        if (count == 0) return action != Actions::RotateLeft;
        return count == 1 && action != Actions::Forward;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block) override {
        // A dropped TurnLeft logs 158 and a dropped Forward 161; the drop itself is accepted
        // either way.
        if (tutorial.levelOneStageThreeTutorialState == 1)
            tutorial.LogTip(TipOf(block.GetCommandAction(), 158, 161));
        return true;
    }
    void ActionAfterRemoveFromContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        // A new block let go outside logs the matching tip for a lost drag: 159 for TurnLeft and
        // 162 for Forward.
        if (!isDragFromPanel && tutorial.levelOneStageThreeTutorialState == 1)
            tutorial.LogTip(TipOf(block.GetCommandAction(), 159, 162));
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        return tutorial.levelOneStageThreeTutorialState < 3;
    }

private:
    // Picks one of the two given tips by action; an action that is neither gives 0.
    static int TipOf(Actions action, int turnLeft, int forward) {
        if (action == Actions::RotateLeft) return turnLeft;
        return action == Actions::Forward ? forward : 0;
    }
};

// Stage 155 (c1): two Forward blocks, then the run button.
class TwoForwardsScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEONE"); }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c1 = tutorial.levelOneStageOneTutorialState;
        // Same ladder as on stage 50: hands for 0 and 1 blocks, then the text while c1 is 1, and
        // the run hint on the next call with c1 at 2.
        if (count == 0) {
            MainHand(tutorial, "Tutorial_MainHand_L1S1");
        } else if (count == 1) {
            MainHand(tutorial, "Tutorial_MainHand2_L1S1");
        } else if (c1 == 1) {
            tutorial.ShowText("TUTORIAL_LEVELONE_STAGEONE_TWO");
            tutorial.RemoveTutorialBackgroundDim();
            tutorial.SetTutorialArrowIsActive(true, 0);
            c1 = 2;
        } else {
            tutorial.SetTutorialArrowIsActive(false, 0);
            HideMainHand(tutorial);
            EnableRunHint(tutorial);
            Show(tutorial.resetButtonHand, true);
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        // Blocks every action but Forward, and Forward too once exactly two blocks are placed.
        return action != Actions::Forward || Count(tutorial) == 2;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        HideMainHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block) override {
        // The count does not include this block yet: 0 means the first Forward and logs 140,
        // otherwise 143.
        if (block.GetCommandAction() == Actions::Forward && tutorial.levelOneStageOneTutorialState == 1)
            tutorial.LogTip(Count(tutorial) == 0 ? 140 : 143);
        return true;
    }
    void ActionAfterRemoveFromContainer(Tutorial& tutorial, const LCActionBlocksAnswer& block,
                                        bool isDragFromPanel) override {
        // Only a new Forward that missed the program during step 1 is logged; with none placed
        // that is 141, with one placed 144.
        if (!isDragFromPanel && block.GetCommandAction() == Actions::Forward &&
            tutorial.levelOneStageOneTutorialState == 1)
            tutorial.LogTip(Count(tutorial) == 0 ? 141 : 144);
    }
};

// Stage 163 (c9): open the first loop's count list and choose 3.
class LoopCountThreeScript final : public StageScript {
public:
    static constexpr int kCount = 3;

    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELTWO_STAGENINE_ONE"); }
    void OnPanelClosed(Tutorial& tutorial) override { LevelTwoStageNineTutorial(tutorial); }
    bool ActionBeforeOpenLoopContainer(Tutorial& tutorial, GameObject& loopBlock) override {
        // After the lesson, at step 5, each loop opens freely.
        if (tutorial.levelTwoStageNineTutorialState > 4) return true;
        // Only the block at index 1, the second among its siblings, may be opened. A block without
        // a place gives -1 and is refused too.
        if (TreeIndex(loopBlock) != 1) {
            engine::Console::Log("dont open, force close for tutorial");
            return false;
        }
        // Opening sets the step to 2 whatever it was, so opening the loop again at step 3 shows
        // the second text and its hand once more.
        tutorial.levelTwoStageNineTutorialState = 2;
        LevelTwoStageNineTutorial(tutorial);
        return true;
    }
    bool ActionBeforeSetLoopCount(Tutorial& tutorial, int count) override {
        // Once 3 has been chosen, later changes may use any count.
        if (tutorial.levelTwoStageNineTutorialState > 3) return true;
        if (count != kCount) return false;
        // Set straight to 4, which the next call turns into 5: the hand goes away and the last
        // text appears.
        tutorial.levelTwoStageNineTutorialState = 4;
        LevelTwoStageNineTutorial(tutorial);
        tutorial.specificLoopLock = false;
        return true;
    }
    bool CheckCanCloseLoopContainer(Tutorial& tutorial) override {
        // From step 4 the list may close even if the lock flag is still set.
        return !tutorial.specificLoopLock || tutorial.levelTwoStageNineTutorialState >= 4;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        return tutorial.levelTwoStageNineTutorialState < 4;
    }
    bool CheckIsBlockedRunButton(Tutorial& tutorial) override {
        // Choosing the count passes from 4 to 5 in one call, so the run button becomes free right
        // after the right choice.
        return tutorial.levelTwoStageNineTutorialState <= 4;
    }

private:
    static void LevelTwoStageNineTutorial(Tutorial& tutorial) {
        if (LevelKey() != 2 || StageId() != 163) return;
        int& c9 = tutorial.levelTwoStageNineTutorialState;
        // Step 3 has no branch: closing the second text changes nothing, and the hand waits for
        // the count.
        if (c9 == 1) {
            Show(tutorial.levelTwoStageNineHandObject, true);
        } else if (c9 == 2) {
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGENINE_TWO");
            c9 = 3;
            Show(tutorial.levelTwoStageNineHandObject, false);
            Show(tutorial.levelTwoStageNineHandObject2, true);
        } else if (c9 == 4) {
            Show(tutorial.levelTwoStageNineHandObject2, false);
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGENINE_THREE");
            // Has to come before the refresh, since the run check still blocks at 4.
            c9 = 5;
            RefreshRunButton(tutorial);
        }
    }
};

// Stage 164 (c10): a Loop, then two Forward blocks into its body.
class LoopTwoForwardsScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override { tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETEN_ONE"); }
    void OnPanelClosed(Tutorial& tutorial) override {
        if (LevelKey() != 2) return;
        if (tutorial.levelTwoStageTenTutorialState == 1) {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
        } else if (tutorial.levelTwoStageTenTutorialState == 2) {
            HideSecondHand(tutorial);
            MainHand(tutorial, "Tutorial_LevelTwoStageTen3");
        }
    }
    void ActionBeforeReleaseActionBlock(Tutorial& tutorial, GameObject& newBlock) override {
        RememberFirstBlock(tutorial, newBlock);
    }
    // Trace: the Loop makes the count 1 and is hidden behind the hand. The first Forward makes 2
    // and sets c10 to 2 with a text. The second makes 3 and sets c10 to 3, which ends the lesson.
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c10 = tutorial.levelTwoStageTenTutorialState;
        if (c10 > 2) return;
        if (count == 0) {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2a");
        } else if (count == 1) {
            Show(tutorial.TempLoopForTutorial, false);
            SecondHand(tutorial, "Tutorial_LevelTwoStageTen2");
        } else if (count == 2 && c10 == 1) {
            c10 = 2;
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETEN_TWO");
        } else if (count == 3 && c10 == 2) {
            // Moved before the refresh because the run check blocks below 3.
            c10 = 3;
            RefreshRunButton(tutorial);
            HideMainHand(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETEN_THREE");
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        if (tutorial.levelTwoStageTenTutorialState > 2) return false;
        const int count = Count(tutorial);
        // An empty program takes only a Loop; with one or two blocks placed, only Forward can be
        // dragged.
        if (count == 0) return action != Actions::Loop;
        return count <= 2 && action != Actions::Forward;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions action) override {
        // The Loop hidden at count 1 is shown again when the first Forward is picked up, so there
        // is something to drop it into.
        if (tutorial.levelTwoStageTenTutorialState <= 2 && action == Actions::Forward && Count(tutorial) == 1)
            Show(tutorial.TempLoopForTutorial, true);
        HideSecondHand(tutorial);
        return true;
    }
    bool ActionBeforeAddToContainer(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        const int count = Count(tutorial), c10 = tutorial.levelTwoStageTenTutorialState;
        // The second and third blocks must land in the loop. The pairs (1, 1) and (2, 2) are the
        // block count and step just before each of those drops.
        if ((count == 1 && c10 == 1) || (count == 2 && c10 == 2)) return DropIntoLoop(tutorial);
        return true;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // The blocks already placed stay fixed until the third is in, so the steps cannot run
        // backwards by dragging one out.
        return tutorial.levelTwoStageTenTutorialState < 3;
    }
    bool CheckIsBlockedRunButton(Tutorial& tutorial) override {
        return tutorial.levelTwoStageTenTutorialState < 3;
    }
};

// Stage 182 (c28): three texts, then a TurnLeft as the program's fourth block.
class FourthBlockScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        StartWithArrow(tutorial, "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_ONE");
    }
    void OnPanelClosed(Tutorial& tutorial) override {
        if (LevelKey() != 2) return;
        int& c28 = tutorial.levelTwoStageTwentyEightTutorialState;
        // Closes lead from 1 to 3 through two more texts. At 3 they only replay the hand, and
        // after the fourth block, at 4, the close refreshes the run button.
        if (c28 == 1) {
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_TWO");
            c28 = 2;
        } else if (c28 == 2) {
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_THREE");
            c28 = 3;
        } else if (c28 == 3) {
            SecondHand(tutorial, "Tutorial_LevelTwoStageTwentyEight");
        } else {
            RefreshRunButton(tutorial);
        }
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        // The fourth block sets the step to 4 whatever it was before. A count of 3 means the block
        // is still to come, so the hand is played.
        if (count == 4) {
            HideSecondHand(tutorial);
            tutorial.levelTwoStageTwentyEightTutorialState = 4;
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_FOUR");
        } else if (count == 3) {
            SecondHand(tutorial, "Tutorial_LevelTwoStageTwentyEight");
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial& tutorial, CommandActions action) override {
        // Only at step 3 is the palette narrowed, and then to RotateLeft alone.
        return tutorial.levelTwoStageTwentyEightTutorialState == 3 && action != Actions::RotateLeft;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        HideSecondHand(tutorial);
        return true;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial&, const LCActionBlocksAnswer&) override {
        // Placed blocks are held for the whole stage, so the count cannot drop again by dragging.
        return true;
    }
};

// Stage 184: a condition lesson shown by its hand; the learning edition's palette and placed-block
// holds wait for steps this edition never reaches, so here both stay free.
class ConditionHandScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        tutorial.RemoveTutorialBackgroundDim();
        // The hand object is the one that the loop count lesson of stage 163 shows first, so a
        // change to it affects both stages.
        Show(tutorial.levelTwoStageNineHandObject, true);
        tutorial.ShowText("TUTORIAL_3_04_03_1");
    }
};

// Stage 206 (c52): open Function One, see its contents, come back and use it in the program.
class FunctionScript final : public StageScript {
public:
    void Start(Tutorial& tutorial) override {
        SetResetButtonEnabled(tutorial, false);
        StartWithArrow(tutorial, "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_ONE");
    }
    void OnPanelClosed(Tutorial& tutorial) override { LevelTwoStageFiftyTwo(tutorial); }
    // At step 3 opening the panel is the wanted action: it sets 4, and the call carries on to 5
    // with a text. At 8 the block is to be dragged, so opening is refused and the hand is played
    // again.
    bool ActionBeforeOpenFunctionPanel(Tutorial& tutorial, PanelType) override {
        int& c52 = tutorial.levelTwoStageFiftyTwoTutorialState;
        if (c52 == 8) {
            LevelTwoStageFiftyTwo(tutorial);
            return false;
        }
        if (c52 == 3) {
            c52 = 4;
            LevelTwoStageFiftyTwo(tutorial);
        }
        return true;
    }
    void ActionBeforeShowMainPanel(Tutorial& tutorial) override {
        // Going back to the main panel at step 7 hides the second hand and shows text five, which
        // leaves step 8.
        if (tutorial.levelTwoStageFiftyTwoTutorialState == 7) LevelTwoStageFiftyTwo(tutorial);
    }
    void OnCountChanged(Tutorial& tutorial, int count) override {
        int& c52 = tutorial.levelTwoStageFiftyTwoTutorialState;
        engine::Console::Log("levelTwoStageFiftyTwoTutorialState :: " + std::to_string(c52));
        // Block counts matter only at step 8, when the function block is expected in the main
        // panel.
        if (c52 != 8) return;
        // One block means that the function block was placed, and step 9 ends the lesson; another
        // count plays the hand again.
        if (count == 1) {
            HideSecondHand(tutorial);
            tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_SIX");
            c52 = 9;
        } else {
            SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2c_function");
        }
    }
    bool CheckIsBlockedActionBlockDragging(Tutorial&, CommandActions action) override {
        // FunctionOne is the only block that the palette gives out, at every step and also after
        // the lesson.
        return action != Actions::FunctionOne;
    }
    bool ActionBeforeActionBlockMovement(Tutorial& tutorial, CommandActions) override {
        if (tutorial.levelTwoStageFiftyTwoTutorialState == 8) HideSecondHand(tutorial);
        return true;
    }
    bool CheckIsBlockedActionBlockAnswerDragging(Tutorial& tutorial, const LCActionBlocksAnswer&) override {
        // Placed blocks are free from step 8 on, when the child works in the main panel.
        return tutorial.levelTwoStageFiftyTwoTutorialState <= 7;
    }

private:
    // Reached by closed texts, by the function panel opening, by the return to the main panel and
    // by itself through case 2. Cases 3 and 8 keep the step, because they wait for an action and
    // may be repeated.
    static void LevelTwoStageFiftyTwo(Tutorial& tutorial) {
        if (LevelKey() != 2 || (StageId() != 206 && StageId() != 520)) return;
        int& c52 = tutorial.levelTwoStageFiftyTwoTutorialState;
        engine::Console::Log("state num::" + std::to_string(c52));
        switch (c52) {
            case 1:
                tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_TWO");
                c52 = 2;
                break;
            case 2:
                // The text was only a pause: the next hint follows without another tap.
                c52 = 3;
                // This leads back into OnPanelClosed, so c52 must already be 3: the nested call
                // then runs case 3 and shows the hand, where a step still at 2 would call itself
                // again without end.
                tutorial.OnTutorialPanelClosed();
                break;
            // Waits here until ActionBeforeOpenFunctionPanel sets 4.
            case 3:
                Show(tutorial.levelTwoStageFiftyTwoHand, true);
                break;
            case 4:
                Show(tutorial.levelTwoStageFiftyTwoHand, false);
                tutorial.RemoveTutorialBackgroundDim();
                tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_THREE");
                c52 = 5;
                break;
            case 5:
                tutorial.RemoveTutorialBackgroundDim();
                tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FOUR");
                c52 = 6;
                break;
            // Closing text four shows the hand for the way back and waits at 7 for the main panel.
            case 6:
                Show(tutorial.levelTwoStageFiftyTwoHand2, true);
                c52 = 7;
                break;
            case 7:
                Show(tutorial.levelTwoStageFiftyTwoHand2, false);
                tutorial.ShowText("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FIVE");
                c52 = 8;
                break;
            case 8:
                SecondHand(tutorial, "Tutorial_CommandReaderMain_Hand2c_function");
                break;
            default:
                break;
        }
    }
};

}  // namespace

// Decides whether a drop on this collider would land in a loop's body. The loop block itself
// counts as inside, and so does a block directly under a loop; a block under something else does
// not.
bool IsDropInsideLoop(const engine::Collider* target) {
    if (target == nullptr) return false;
    const GameObject& object = target->Owner();
    if (const auto* block = object.GetComponent<editor::LCActionBlocksAnswer>()) {
        if (block->GetCommandAction() == Actions::Loop) return true;
        // Only the direct parent is looked at: a block in an If that stands in a loop has the If
        // as its owner and gives false.
        const auto* owner = editor::LCActionBlocksAnswer::FromNode(block->GetCommandStructureParent());
        return owner != nullptr && owner->GetCommandAction() == Actions::Loop;
    }
    // A loop's or an if's bottom edge: the drop would land after the block, outside its body.
    if (const GameObject* holder = object.Parent()) {
        // The edge is known by being the very collider that its holder names as its bottom one;
        // other colliders under the same holder go on to the result below.
        if (const auto* withChild = holder->GetComponent<editor::WithChildActionBlockBase>();
            withChild != nullptr && withChild->GetBottomBoxCollider() == target) {
            return false;
        }
    }
    // A collider that is neither on a block nor a bottom edge counts as inside.
    return true;
}

// Ties each script to its stages. Where a list has two stages, both share one object, and the
// script tells them apart by StageId() at the time of the call.
void RegisterPartnerStageScripts() {
    const auto edition = core::GameConfigEnum::GameMode::DUNRA;
    // Each call makes a new script around its key, so the stages with a single text do not share
    // an object.
    const auto text = [](const char* key) { return std::make_shared<TextOnlyScript>(key); };
    const auto arrow = [](const char* key) { return std::make_shared<ArrowTextScript>(key); };
    StageScripts::Register(edition, {50}, std::make_shared<TwoUpsScript>());
    StageScripts::Register(edition, {86, 156}, std::make_shared<ThrowAwayScript>());
    StageScripts::Register(edition, {87}, std::make_shared<TwoUpsAgainScript>());
    StageScripts::Register(edition, {88}, std::make_shared<SpeedArrowScript>());
    StageScripts::Register(edition, {97}, std::make_shared<DragLockScript>());
    StageScripts::Register(edition, {102}, std::make_shared<LoopCountFourScript>());
    StageScripts::Register(edition, {105}, std::make_shared<LoopBodyScript>());
    StageScripts::Register(edition, {106}, arrow("TUTORIAL_LEVELONE_STAGETWENTYTWO_ONE"));
    StageScripts::Register(edition, {107}, text("TUTORIAL_LEVELONE_STAGETWENTYSEVEN_ONE"));
    StageScripts::Register(edition, {119, 181}, std::make_shared<LoopThenBodyScript>());
    StageScripts::Register(edition, {155}, std::make_shared<TwoForwardsScript>());
    StageScripts::Register(edition, {157}, std::make_shared<TurnThenForwardScript>());
    StageScripts::Register(edition, {158, 161}, std::make_shared<SwipeScript>());
    StageScripts::Register(edition, {159}, text("TUTORIAL_2_01_06_1"));
    StageScripts::Register(edition, {163}, std::make_shared<LoopCountThreeScript>());
    StageScripts::Register(edition, {164}, std::make_shared<LoopTwoForwardsScript>());
    StageScripts::Register(edition, {182}, std::make_shared<FourthBlockScript>());
    StageScripts::Register(edition, {184}, std::make_shared<ConditionHandScript>());
    StageScripts::Register(edition, {191}, text("TUTORIAL_1_08_07_1"));
    StageScripts::Register(edition, {206}, std::make_shared<FunctionScript>());
}

}  // namespace tw::tutorial
