// The first-steps scripts headless on the fixed clock, in the real game scene with the real editor:
// the two-commands lesson step by step (texts, hands, tips, palette and run-button answers), with
// the second block refused before the first one and the reset refused throughout; run, stop 1.25 s
// later and throw away; and the reset allowed only at its step.
#include <gtest/gtest.h>

#include "core/GameDataCtx.h"
#include "screens/tutorial/testing/StageScriptFixture.h"

namespace tw::screens {
namespace {

using Panel = commands::CommandManagerDetails::PanelType;

// Adds nothing to the shared fixture but a suite name of its own. GoogleTest makes a new fixture
// object for each test, and each test opens its own question.
class FirstStepsScriptsTest : public testing::StageScriptFixture {};

// Drives the lesson through the tutorial's checks and hooks, without touches. DropNew asks whether
// a new block may land on a given collider, and AfterDrag reports the program as a JSON list with
// one entry per block, where type 1 goes with Actions::Up.
TEST_F(FirstStepsScriptsTest, TwoUpBlocksOneAfterTheOtherThenTheRunButton) {
    OpenQuestion();  // question 50 of the full version's first mission
    // The rest of the test needs the tutorial to be on, so a failure here ends it at once.
    ASSERT_TRUE(core::GameDataCtx::Current().isShowTutorial);
    EXPECT_FALSE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_TRUE(Logged(TipOf(67, 213)));
    // The text takes a while to be shown in full, so it is compared after the wait. The wait's own
    // result is not checked; a text unfinished after 400 frames surfaces in the comparison.
    FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
    EXPECT_EQ(SpeechPanel().ShownText(), Word("TUTORIAL_LEVELONE_STAGEONE"));

    // Only an Up block can be taken, and the run button waits for two blocks.
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Up));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Down));
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());

    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(HandIn("Tutorial_CommandReaderMain_Hand1"));
    // The call answers and acts at once: true lets the Up block move, and the hand is gone
    // afterwards.
    EXPECT_TRUE(Tutorial().ActionBeforeActionBlockMovement(Actions::Up));
    EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand)) << "pressing the palette hides the hand";

    // The first block goes anywhere into the empty panel.
    ClearRows();
    // Rows are cleared before a step so that a tip found after it comes from that step and not
    // from an earlier one.
    EXPECT_TRUE(DropNew(Actions::Up, Editor().GetPanelBaseCollider(Panel::MainPanel)));
    EXPECT_TRUE(Logged(TipOf(69, 215)));
    AfterDrag(R"([{"type":1}])");
    EXPECT_TRUE(HandIn("Tutorial_CommandReaderMain_Hand2"));
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)))
        << "placed blocks stay where they are";

    // The second block is refused before the first one and taken after it.
    ClearRows();
    EXPECT_FALSE(DropNew(Actions::Up, Editor().GetPanelBaseCollider(Panel::MainPanel)));
    // This has to stand before the accepted drop, which logs the same tip.
    EXPECT_FALSE(Logged(TipOf(72, 218)));
    // The collider under the block decides: the panel's base was refused a moment ago, while the
    // placed block's own collider means "directly after this one".
    EXPECT_TRUE(DropNew(Actions::Up, Placed(0).GetBoxCollider()));
    EXPECT_TRUE(Logged(TipOf(72, 218)));

    AfterDrag(R"([{"type":1},{"type":1}])");
    // Two blocks turn the answers round: Up was free and is now blocked, the run button was
    // blocked and is now free.
    EXPECT_EQ(Tutorial().levelOneStageOneTutorialState, 2);
    EXPECT_TRUE(Shown(Tutorial().goodHandObject));
    EXPECT_FLOAT_EQ(SpeechPanel().overlayImage.Get()->colour.a, TutorialManager::kNoDimAlpha)
        << "the dim is off for the run button";
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Up)) << "no third block";
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
    FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
    EXPECT_EQ(SpeechPanel().ShownText(), Word("TUTORIAL_LEVELONE_STAGEONE_TWO"));

    // Closing the second text arms the run button.
    ClearRows();
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(Logged(TipOf(74, 220)));
    EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand));
    EXPECT_FALSE(StopEnabled());
    // The animator marks the run button as the next step, from the closing of the text until the
    // run hook below switches it off.
    EXPECT_TRUE(Tutorial().runButtonAnimator.Get()->Enabled());

    ClearRows();
    // Just the hook that precedes a run is called, so the tip and the stopped animation come from
    // the hook and not from a program running.
    Tutorial().ActionBeforeRunStopCommand();
    EXPECT_TRUE(Logged(TipOf(75, 221)));
    EXPECT_FALSE(Tutorial().runButtonAnimator.Get()->Enabled());
    EXPECT_FALSE(Tutorial().CheckCanResetCommand()) << "the first lesson never allows a reset";
}

// The same two-block lesson with other answers: Forward (type 7) is the free block, a placed block
// may be moved, and the good hand stays hidden at the end.
TEST_F(FirstStepsScriptsTest, TheRepeatStageTeachesTwoForwardBlocksWithItsOwnTextsAndTips) {
    ASSERT_TRUE(SingleModeGameSceneScreen::OpenQuestion(2, 121, 155).Ok());
    // The scene is not ready when OpenQuestion returns. The manager is tested first, so Game() is
    // asked only once there is one, and the assertion keeps the later lines from using a scene
    // that did not come up.
    ASSERT_TRUE(FramesUntil(
        [this] { return Manager() != nullptr && Game().GetCurrentInUseCommandManager() != nullptr; }, 120));
    Frames(3);
    EXPECT_TRUE(Logged(138));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEONE"));
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Forward));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Up));
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(HandIn("Tutorial_MainHand_L1S1"));

    AfterDrag(R"([{"type":7}])");
    EXPECT_TRUE(HandIn("Tutorial_MainHand2_L1S1"));
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0))) << "placed blocks move here";
    // The order rule holds here as well: the panel's base is refused, the first block's collider
    // is taken.
    EXPECT_FALSE(DropNew(Actions::Forward, Editor().GetPanelBaseCollider(Panel::MainPanel)));
    ClearRows();
    EXPECT_TRUE(DropNew(Actions::Forward, Placed(0).GetBoxCollider()));
    EXPECT_TRUE(Logged(143));

    ClearRows();
    AfterDrag(R"([{"type":7},{"type":7}])");
    EXPECT_TRUE(Logged(145));
    EXPECT_FALSE(Shown(Tutorial().goodHandObject));
    EXPECT_EQ(Typed(), Word("TUTORIAL_2_01_01_2"));
}

// Follows the state through the lesson: 1 after Run, 2 when the stop button is back, 3 after Stop
// and 4 once the panel is empty.
TEST_F(FirstStepsScriptsTest, RunThenStopWhenItComesBackThenThrowTheBlockAway) {
    OpenQuestion(kStage, 86);
    EXPECT_TRUE(Logged(TipOf(79, 225)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETWO"));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Up)) << "the palette stays shut";
    // Placed(0) below needs a block to exist, hence an assertion and not an expectation.
    ASSERT_GE(Editor().GetCurrentMainPanelCommandCount(), 1) << "the stage places the block to throw away";
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
    EXPECT_FALSE(Tutorial().CheckCanResetCommand());
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(Tutorial().runButtonAnimator.Get()->Enabled());

    // Run: the stop button waits 1.25 s, then comes back with the second text.
    ClearRows();
    Tutorial().ActionBeforeRunStopCommand();
    EXPECT_TRUE(Logged(TipOf(80, 226)));
    EXPECT_FALSE(StopEnabled());
    // The two waits bracket the 1.25 s delay: after 1.0 s the button must still be off, after 1.3
    // s in all it must be on.
    FramesFor(1.0);
    EXPECT_FALSE(StopEnabled());
    EXPECT_EQ(Tutorial().levelOneStageTwoTutorialState, 1);
    FramesFor(0.3);
    EXPECT_TRUE(StopEnabled());
    EXPECT_EQ(Tutorial().levelOneStageTwoTutorialState, 2);
    EXPECT_TRUE(Logged(TipOf(81, 227)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETWO_TWO"));

    // Stop: the third text, and the run button waits while the block is thrown away.
    ClearRows();
    // The same hook serves Run and Stop; called in state 2, it counts as the stop.
    Tutorial().ActionBeforeRunStopCommand();
    EXPECT_EQ(Tutorial().levelOneStageTwoTutorialState, 3);
    EXPECT_TRUE(Logged(TipOf(82, 228)));
    EXPECT_TRUE(Logged(TipOf(83, 229)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETWO_THREE"));
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(HandIn("Tutorial_ThrowAway"));
    // This answer was a refusal at the start of the lesson; the placed block is released only now
    // that it has to be thrown away.
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));

    // A block still in the panel only replays the hand; the empty panel completes the lesson.
    AfterDrag(R"([{"type":1}])");
    EXPECT_TRUE(HandIn("Tutorial_ThrowAway"));
    EXPECT_FALSE(Tutorial().GetIsTutorialFlowCompleted());
    ClearRows();
    // An empty list is how the lesson learns that the block is gone; the list with one entry above
    // left it unfinished.
    AfterDrag("[]");
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_EQ(Tutorial().levelOneStageTwoTutorialState, 4);
    EXPECT_TRUE(Shown(Tutorial().goodHandObject));
    EXPECT_TRUE(Logged(TipOf(85, 231)));
    EXPECT_TRUE(Logged(TipOf(87, 233)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETWO_FOUR"));
    // Completion lifts the refusal seen at the start of the lesson.
    EXPECT_TRUE(Tutorial().CheckCanResetCommand());
}

// The reset is asked for at three points: refused with no block, refused after the second drop is
// accepted, and allowed once two blocks are reported.
TEST_F(FirstStepsScriptsTest, TheResetIsAllowedOnlyAtItsStepAndCompletesTheLesson) {
    OpenQuestion(kStage, 87);
    EXPECT_TRUE(Logged(TipOf(88, 234)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETHREE"));
    EXPECT_FALSE(Tutorial().CheckCanResetCommand());
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(HandIn("Tutorial_MainHand2_L1S3"));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Down));

    AfterDrag(R"([{"type":1}])");
    EXPECT_TRUE(HandIn("Tutorial_CommandReaderMain_Hand2"));
    EXPECT_FALSE(DropNew(Actions::Up, Editor().GetPanelBaseCollider(Panel::MainPanel)));
    ClearRows();
    EXPECT_TRUE(DropNew(Actions::Up, Placed(0).GetBoxCollider()));
    EXPECT_TRUE(Logged(TipOf(93, 239)));
    // An accepted drop does not open the reset yet; the step changes when AfterDrag reports the
    // two-block program.
    EXPECT_FALSE(Tutorial().CheckCanResetCommand());

    ClearRows();
    AfterDrag(R"([{"type":1},{"type":1}])");
    EXPECT_EQ(Tutorial().levelOneStageThreeTutorialState, 2);
    EXPECT_TRUE(Logged(TipOf(95, 241)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETHREE_TWO"));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Up)) << "no third block";
    EXPECT_TRUE(Tutorial().CheckCanResetCommand()) << "now the reset is the step";
    SpeechPanel().CloseTutorialPanel();
    Frames(1);
    EXPECT_TRUE(Shown(Tutorial().resetButtonHand));

    ClearRows();
    // The hook itself completes the lesson: no empty program is reported here, unlike in the
    // throw-away lesson.
    Tutorial().ActionBeforeResetCommand();
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_EQ(Tutorial().levelOneStageThreeTutorialState, 3);
    EXPECT_FALSE(Shown(Tutorial().resetButtonHand));
    EXPECT_TRUE(Logged(TipOf(96, 242)));
    EXPECT_TRUE(Logged(TipOf(97, 243)));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETHREE_THREE"));
    // With the lesson complete its limits are gone: the run button, and the Down block that was
    // refused during the lesson, are both free.
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::Down));
}

}  // namespace
}  // namespace tw::screens
