// The loop, condition and function scripts headless on the fixed clock in the real game scene with
// the real editor, each played as a table of moments: after every close, press, drop or list the
// step, the text, the tips and the vetoes. Covers the refusals: count 4 only at its step on stage
// 10 (its list kept open), a block dropped outside the loop or the If block refused, the count list
// shut before its step on stage 105, and the function panel opened by the palette press on 206 but
// not by a click at the later step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LCCommandManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/tutorial/testing/StageScriptFixture.h"

namespace tw::screens {
namespace {

using Program = core::LCEnum::ProgramType;
using A = commands::CommandDetails::CommandActions;
using Blocks = std::vector<A>;

// Adds nothing to the fixture and gives these tests their own suite name. Googletest builds a new
// fixture object for each test, so Restart is called just where one test opens a second stage.
class LoopsConditionsFunctionsScriptsTest : public testing::StageScriptFixture {};

// The full version's stage 10 and the Explorer's 299 share the script; the texts and tips go by
// the selected program.
struct LoopCountCase {
    Program program;
    int level, chapter, question;
    // The texts in the order of steps 1, 2, 4 and 6. Step 7 comes from a close and brings no text
    // of its own here.
    const char* keys[4];
    int tips[6];  // start, first close, the list opened (two), the count chosen (two)
};

// Both cases go through steps 1, 2, 4, 6 and 7. A moment that finishes one step and starts the
// next raises the number by two and logs two tips: on question 10, opening the list goes from 2 to
// 4 with tips 115 and 116.
TEST_F(LoopsConditionsFunctionsScriptsTest, TheLoopCountTakesOnlyFourAtItsStepAndKeepsTheListOpenTillThen) {
    const LoopCountCase cases[] = {
        {Program::FullVersion,
         2,
         123,
         10,
         {"TUTORIAL_1_07_02_1", "TUTORIAL_LEVELONE_STAGEEIGHTEEN_ONE", "TUTORIAL_LEVELONE_STAGEEIGHTEEN_TWO",
          "TUTORIAL_LEVELONE_STAGEEIGHTEEN_THREE"},
         {113, 114, 115, 116, 117, 118}},
        {Program::Explorer,
         4,
         312,
         299,
         {"TUTORIAL_E_02_01_1", "TUTORIAL_E_02_01_2", "TUTORIAL_E_02_01_3", "TUTORIAL_E_02_01_4"},
         {35, 36, 37, 38, 39, 40}},
    };
    for (const LoopCountCase& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question));
        // Both cases run in one test body, so the second needs a restart to begin at step 1 again
        // instead of where the first lesson ended.
        Restart();
        Open(c.program, c.level, c.chapter, c.question);
        EXPECT_TRUE(ArrowShown());
        // The count list is refused at step 1, before the first text has been dealt with. The last
        // close leaves the number at 2, so the checks below are what show its effect.
        Walk(
            {
                {.st = 1, .text = c.keys[0], .tips = {c.tips[0]}, .placedBlocked = true},
                {.what = Do::OpenLoop, .st = 1, .answer = false},
                // The run press runs the step of the moment, here the close's.
                {.what = Do::RunStop, .st = 2, .text = c.keys[1], .tips = {c.tips[1]}},
                {.what = Do::Close, .st = 2},
            },
            {});
        // With the run button off and the hand on the loop, the lesson now waits for the count
        // list to be opened.
        EXPECT_FALSE(RunEnabled());
        EXPECT_FALSE(ArrowShown());
        EXPECT_TRUE(Shown(Tutorial().levelTwoStageTenLoopHand));
        // A wrong count changes nothing: 3 is refused and the step stays at 4. Until 4 is chosen
        // the list cannot be closed either, and once it has closed it cannot be reopened before
        // the run press.
        Walk(
            {
                {.what = Do::OpenLoop,
                 .st = 4,
                 .text = c.keys[2],
                 .tips = {c.tips[2], c.tips[3]},
                 .answer = true},
                {.what = Do::Close, .st = 4},
                {.what = Do::ChooseCount, .count = 3, .st = 4, .answer = false},
                {.what = Do::CloseLoop, .st = 4, .answer = false},
                {.what = Do::ChooseCount,
                 .count = 4,
                 .st = 6,
                 .text = c.keys[3],
                 .tips = {c.tips[4], c.tips[5]},
                 .answer = true},
                {.what = Do::CloseLoop, .answer = true},
                {.what = Do::OpenLoop, .answer = false, .placedBlocked = true},
                {.what = Do::Close, .st = 7},
            },
            {});
        // The last close takes both loop hands away and points at the run button instead, which is
        // enabled again for the final press.
        EXPECT_FALSE(Shown(Tutorial().levelTwoStageTenLoopHand));
        EXPECT_FALSE(Shown(Tutorial().levelTwoStageNineHandObject2));
        EXPECT_TRUE(RunEnabled());
        EXPECT_TRUE(Shown(Tutorial().levelOneStartHand));
        // The run press ends the lesson without raising the step, so 7 stands both before and
        // after it. The unlocked blocks and the list that opens again mark the difference.
        Walk({{.what = Do::RunStop, .st = 7, .placedBlocked = false}, {.what = Do::OpenLoop, .answer = true}},
             {});
        EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
        EXPECT_FALSE(Shown(Tutorial().levelOneStartHand));
        // Asks the veto directly with 2, a count that is neither the lesson's 4 nor the 3 refused
        // earlier.
        EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(2)) << "every count once the lesson is over";
    }
}

// The steps are 1 for the loop, 2 for the Forward and 4 at the end. An accepted drop moves on,
// while a throw or a refused drop keeps the step and brings the hand back.
TEST_F(LoopsConditionsFunctionsScriptsTest, AForwardGoesOnlyIntoTheLoopWhileTheHandShowsTheMove) {
    Open(Program::FullVersion, 2, 123, 11);
    // The whole palette goes to each Walk here, and takeable names the part of it that may be
    // picked up at that moment: the Loop at step 1, the Forward at step 2, all four at the end.
    const Blocks palette = {A::Forward, A::RotateLeft, A::RotateRight, A::Loop};
    Walk({{.st = 1,
           .text = "TUTORIAL_LEVELONE_STAGETWENTYONE_ONE",
           .tips = {119},
           .takeable = Blocks{A::Loop},
           .runBlocked = true},
          {.what = Do::Close, .st = 1}},
         palette);
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2a"));
    // Throwing the block away logs tip 122 and stays at step 1, so the same move can be tried
    // again. The accepted drop below logs 121 instead.
    Walk({{.what = Do::Press, .action = A::Loop, .answer = true},
          {.what = Do::Throw, .action = A::Loop, .st = 1, .tips = {122}}},
         palette);
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2a")) << "the hand shows the move again";

    Walk({{.what = Do::Place,
           .action = A::Loop,
           .st = 2,
           .tips = {121},
           .answer = true,
           .takeable = Blocks{A::Forward},
           .runBlocked = true,
           .placedBlocked = true}},
         palette);
    // This reference is used again after the refused drop below, so it relies on the loop block
    // staying the same object while the Forward comes and goes.
    editor::LCActionBlocksAnswer& loop = Placed(0);
    ASSERT_EQ(Tutorial().TempLoopForTutorial.Get(), &loop.Owner()) << "the new loop is remembered";
    EXPECT_FALSE(loop.Owner().ActiveSelf()) << "hidden while the hand shows the next move";
    EXPECT_TRUE(SecondHandIn("Tutorial_LevelTwoStageTen2"));

    // Beside the loop: refused, the loop hidden again and the move shown again.
    Walk({{.what = Do::Press, .action = A::Forward, .answer = true}}, palette);
    // Pressing the palette's Forward brings the hidden loop back, since the player needs it in
    // view as the target of the drop.
    EXPECT_TRUE(loop.Owner().ActiveSelf());
    Walk({{.what = Do::Place, .action = A::Forward, .st = 2, .tips = {124}, .answer = false}}, palette);
    EXPECT_FALSE(loop.Owner().ActiveSelf());
    // The refused Forward leaves nothing behind: the loop is still the single command in the
    // panel.
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 1);
    EXPECT_TRUE(SecondHandIn("Tutorial_LevelTwoStageTen2"));

    // Dropped onto the loop, the Forward finishes step 2 and the lesson goes straight to 4. Tip
    // 124 is logged by the refused drop as well, so 126 is the one that marks success.
    Walk({{.what = Do::Press, .action = A::Forward, .answer = true},
          {.what = Do::Place,
           .action = A::Forward,
           .onto = A::Loop,
           .st = 4,
           .text = "TUTORIAL_LEVELONE_STAGETWENTYONE_TWO",
           .tips = {124, 126},
           .answer = true,
           .takeable = palette,
           .runBlocked = false}},
         palette);
    // The count includes blocks inside the loop, so the Loop and the Forward within it make 2.
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 2);
    EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

// Three moves in a fixed order: the loop, the TurnRight into it, then the count. The steps run 1,
// 2, 3, 5, 7 and 9, and neither the block nor the count is accepted ahead of its turn.
TEST_F(LoopsConditionsFunctionsScriptsTest, ATurnIntoTheLoopThenItsCountOfThree) {
    Open(Program::FullVersion, 2, 124, 105);
    const Blocks palette = {A::Forward, A::RotateRight, A::Loop};
    // The first close brings the second text and step 2. The second close keeps that step and
    // clears the way for the drag, which the checks below show.
    Walk(
        {
            {.st = 1, .text = "TUTORIAL_2_05_02_1", .tips = {175}, .takeable = Blocks{A::Loop}},
            {.what = Do::Close, .st = 2, .text = "TUTORIAL_2_05_02_2", .tips = {176}},
            {.what = Do::Close, .st = 2},
        },
        palette);
    EXPECT_TRUE(Dimmed());
    EXPECT_FALSE(RunEnabled());
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2a"));
    // A throw keeps step 2 and logs 179, while the accepted drop moves to 3 and logs 178. From
    // then on the TurnRight is the one block that can be taken.
    Walk(
        {
            {.what = Do::Throw, .action = A::Loop, .st = 2, .tips = {179}},
            {.what = Do::Place,
             .action = A::Loop,
             .st = 3,
             .tips = {178},
             .answer = true,
             .takeable = Blocks{A::RotateRight},
             .runBlocked = true,
             .placedBlocked = true},
            // Before its step the count list stays shut.
            {.what = Do::OpenLoop, .st = 3, .answer = false},
        },
        palette);
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2b_1"));
    EXPECT_FALSE(Placed(0).Owner().ActiveSelf()) << "the loop hidden by the block-count step";
    // The TurnRight dropped beside the loop is refused and a thrown one logs 182, both staying at
    // step 3. Dropped onto the loop, it moves to 5 with tips 181 and 183, and the palette shuts
    // until the count is set.
    Walk(
        {
            {.what = Do::Press, .action = A::RotateRight, .answer = true},
            {.what = Do::Place, .action = A::RotateRight, .st = 3, .answer = false},
            {.what = Do::Throw, .action = A::RotateRight, .st = 3, .tips = {182}},
            {.what = Do::Press, .action = A::RotateRight, .answer = true},
            {.what = Do::Place,
             .action = A::RotateRight,
             .onto = A::Loop,
             .st = 5,
             .text = "TUTORIAL_2_05_02_3",
             .tips = {181, 183},
             .answer = true,
             .takeable = Blocks{}},
        },
        palette);
    // This counter is separate from the tutorial step: it stands at 2 here while the step is
    // already 5.
    EXPECT_EQ(Tutorial().levelOneStageTwentyOneTutorialState, 2) << "both blocks are in";
    EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
    // The accepted count depends on the stage: 4, which question 10 demands, is refused here and 3
    // is taken. The list cannot be closed before that. Choosing 3 moves from 7 to 9 and ends the
    // lesson at once, with no further close or run press.
    Walk(
        {
            {.what = Do::Close, .st = 5},
            {.what = Do::OpenLoop,
             .st = 7,
             .text = "TUTORIAL_LEVELTWO_STAGENINE_TWO",
             .tips = {184, 185},
             .answer = true},
            {.what = Do::Close, .st = 7},
            {.what = Do::ChooseCount, .count = 4, .st = 7, .answer = false},
            {.what = Do::CloseLoop, .answer = false},
            {.what = Do::ChooseCount,
             .count = 3,
             .st = 9,
             .text = "TUTORIAL_2_05_02_5",
             .tips = {186, 187},
             .answer = true,
             .takeable = palette,
             .runBlocked = false,
             .placedBlocked = false},
        },
        palette);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageTenLoopHand2));
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

// Both stages end at step 3 by opening the list, but they count differently on the way: the close
// keeps step 1 on question 81 and moves to 2 on question 184.
TEST_F(LoopsConditionsFunctionsScriptsTest, OpeningTheConditionListIsTheStepOfBothConditionListStages) {
    const Blocks palette = {A::Forward, A::If};
    Open(Program::FullVersion, 3, 131, 81);
    Walk({{.st = 1, .text = "TUTORIAL_1_08_03_1", .tips = {135}, .takeable = Blocks{}, .placedBlocked = true},
          {.what = Do::Close, .st = 1}},
         palette);
    // A completed flow does not mean an unlocked editor. The run button stays off and the palette
    // shut until the condition list is opened.
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted()) << "from the start";
    EXPECT_FALSE(RunEnabled());
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageNineHandObject));
    Walk({{.what = Do::OpenIf, .st = 3, .answer = true, .takeable = palette, .placedBlocked = false}},
         palette);
    EXPECT_TRUE(RunEnabled());
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageNineHandObject));

    Restart();
    Open(Program::FullVersion, 3, 131, 184);
    // The list opens at step 1 as well, yet the lesson does not move. The veto's answer and the
    // step are separate, and the same press counts from step 2 on, where it leads to 3.
    Walk(
        {
            {.st = 1, .text = "TUTORIAL_3_04_03_1", .tips = {199}, .takeable = Blocks{}, .runBlocked = true},
            {.what = Do::OpenIf, .st = 1, .answer = true},  // before the close: not yet the step
            {.what = Do::Close, .st = 2},
            {.what = Do::OpenIf,
             .st = 3,
             .tips = {200},
             .answer = true,
             .takeable = palette,
             .runBlocked = false,
             .placedBlocked = false},
        },
        palette);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageNineHandObject));
}

// Stages 182 and 360 put a TurnLeft into the placed If block; 360 has its own texts and tips, keeps
// the palette to the TurnLeft from the start and completes the flow one close later.
struct ConditionTurnCase {
    // Also decides whether the test expects one more close at the end, as it does for 360.
    int question;
    const char* keys[4];  // the second, third, fourth and fifth text
    int tips[8];          // start, two closes, thrown away, added (two), last close
    // What can be taken at steps 1 and 2. From step 3 both stages allow the TurnLeft alone.
    Blocks takeableAtStart;
};

TEST_F(LoopsConditionsFunctionsScriptsTest, ATurnLeftGoesOnlyIntoTheConditionBlock) {
    const Blocks palette = {A::Forward, A::RotateLeft, A::RotateRight};
    // The tips follow the order in the struct, not their numbers, because the throw is listed
    // before the accepted drop. On 182 the throw logs 196, and the drop logs 195 and 197.
    const ConditionTurnCase cases[] = {
        {182,
         {"TUTORIAL_3_04_01_2", "TUTORIAL_3_04_01_3", "TUTORIAL_3_04_01_4", "TUTORIAL_3_04_01_5"},
         {191, 192, 193, 196, 195, 197, 198},
         palette},
        {360,
         {"TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_TWO", "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_THREE",
          "TUTORIAL_1_08_01_4", "TUTORIAL_1_08_01_5"},
         {127, 128, 129, 132, 131, 133, 134},
         {A::RotateLeft}},
    };
    for (const ConditionTurnCase& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question));
        Restart();
        Open(Program::FullVersion, 3, 131, c.question);
        const char* const hand = "Tutorial_LevelTwoStageTwentyEight";
        // Two closes lead through the texts to step 3, and the third keeps that step while making
        // room for the drag. On 182 the palette narrows to the TurnLeft at the second close.
        Walk(
            {
                {.st = 1,
                 .text = "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_ONE",
                 .tips = {c.tips[0]},
                 .takeable = c.takeableAtStart,
                 .placedBlocked = true},
                {.what = Do::Close, .st = 2, .text = c.keys[0], .tips = {c.tips[1]}},
                {.what = Do::Close,
                 .st = 3,
                 .text = c.keys[1],
                 .tips = {c.tips[2]},
                 .takeable = Blocks{A::RotateLeft}},
                {.what = Do::Close, .st = 3},
            },
            palette);
        EXPECT_FALSE(ArrowShown());
        EXPECT_FALSE(RunEnabled());
        EXPECT_TRUE(SecondHandIn(hand));
        // Neither the throw nor the drop outside the If block moves the lesson on from step 3.
        Walk(
            {
                {.what = Do::Press, .action = A::RotateLeft, .answer = true},
                {.what = Do::Throw, .action = A::RotateLeft, .st = 3, .tips = {c.tips[3]}},
                {.what = Do::Place, .action = A::RotateLeft, .st = 3, .answer = false},
            },
            palette);
        EXPECT_TRUE(SecondHandIn(hand)) << "the move shown again";
        // Onto the If block the same TurnLeft is accepted and the step goes from 3 to 5. The
        // palette stays shut while the closing texts are read. On 182 the next close logs 198 and
        // reaches step 6.
        Walk(
            {
                {.what = Do::Place,
                 .action = A::RotateLeft,
                 .onto = A::If,
                 .st = 5,
                 .text = c.keys[2],
                 .tips = {c.tips[4], c.tips[5]},
                 .answer = true,
                 .takeable = Blocks{},
                 .placedBlocked = true},
                {.what = Do::Close, .st = 6, .text = c.keys[3], .tips = {c.tips[6]}},
            },
            palette);
        EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
        // On 182 the flow is complete at step 6. On 360 it is still open there, and a further
        // close to step 7 completes it and frees the palette and the placed blocks.
        if (c.question == 360) {
            EXPECT_FALSE(Tutorial().GetIsTutorialFlowCompleted());
            Walk({{.what = Do::Close, .st = 7, .takeable = palette, .placedBlocked = false}}, palette);
        }
        EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
        EXPECT_TRUE(RunEnabled());
    }
}

// The same palette press has two meanings. At step 3 it is answered with false and opens the
// function's panel, and at step 7 it is answered with true and yields a block to drag.
TEST_F(LoopsConditionsFunctionsScriptsTest,
       ThePalettePressOpensFunctionOneAndTheBlockThenGoesIntoTheMainPanel) {
    Open(Program::FullVersion, 3, 134, 206);
    // With a single block in the palette, takeable is either this whole list or empty.
    const Blocks palette = {A::FunctionOne};
    Walk(
        {
            {.st = 1, .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_ONE", .tips = {202}, .takeable = palette},
            {.what = Do::Close, .st = 2, .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_TWO", .tips = {203}},
            {.what = Do::Close, .st = 3},
        },
        palette);
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand));

    // The press makes no block: the function's panel opens instead.
    Walk({{.what = Do::Press,
           .action = A::FunctionOne,
           .st = 4,
           .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_THREE",
           .tips = {204, 205},
           .answer = false,
           .takeable = Blocks{}}},
         palette);
    // The focus has moved to the function's panel, so the lesson has to get it closed before the
    // block can go into the main one.
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), PanelType::FunctionOne);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageFiftyTwoHand));
    // The first close moves from step 4 to 5 with the next text. The second keeps step 5 and shows
    // the hand for closing the panel.
    Walk({{.what = Do::Close, .st = 5, .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FOUR", .tips = {206}},
          {.what = Do::Close, .st = 5}},
         palette);
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand2));
    // Closing the function's panel moves from step 5 to 7 and makes the palette's block available
    // again. The close after it shows the hand for the drag.
    Walk({{.what = Do::CloseFunction,
           .st = 7,
           .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FIVE",
           .tips = {207, 208},
           .takeable = palette},
          {.what = Do::Close, .st = 7}},
         palette);
    // The focus must be back on the main panel here, as the next drop is meant to land there.
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), PanelType::MainPanel);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageFiftyTwoHand2));
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2c_function"));

    // Now a click does not open the panel, and a thrown block shows the move again.
    Walk({{.what = Do::OpenFunction, .st = 7, .tips = {211}, .answer = false},
          {.what = Do::Press, .action = A::FunctionOne, .st = 7, .answer = true}},
         palette);
    EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
    // The throw logs 211, the same tip as the refused click above, and both leave the lesson at
    // step 7.
    Walk({{.what = Do::Throw, .action = A::FunctionOne, .st = 7, .tips = {211}}}, palette);
    EXPECT_TRUE(SecondHandIn("Tutorial_CommandReaderMain_Hand2c_function"));

    // The accepted drop moves from step 7 to 9 and logs 210 and 212. The palette and the placed
    // blocks are locked until the last text is closed.
    Walk({{.what = Do::Place,
           .action = A::FunctionOne,
           .st = 9,
           .text = "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_SIX",
           .tips = {210, 212},
           .answer = true,
           .takeable = Blocks{},
           .placedBlocked = true}},
         palette);
    // An assertion, so the test stops here if the arrow is missing and does not go on to read its
    // position.
    ASSERT_TRUE(ArrowShown());
    EXPECT_EQ(Tutorial().singleArrowObject.Get()->AnchoredPosition(), (engine::Vec2{-380, 875}))
        << "the arrow's second place";
    // The last close reaches step 10 and lifts both locks. The dimming is still there afterwards,
    // although the flow is complete.
    Walk({{.what = Do::Close, .st = 10, .takeable = palette, .placedBlocked = false}}, palette);
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(Dimmed());
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

}  // namespace
}  // namespace tw::screens
