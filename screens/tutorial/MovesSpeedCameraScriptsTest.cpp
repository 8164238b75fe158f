// The camera, locked-block, speed and first-program scripts and the hint stages, headless on the
// fixed clock in the real game scene with the real editor, each played as a table of moments:
// after every close, press or drop the step, the text, the tips and the vetoes. Covers the
// refusals (a Collect put anywhere but the second place on stage 6 goes back, a TurnRight not
// directly after the Forward on stage 289, the reset only at its step) and the speed presses that
// skip a text on stage 290.
#include <gtest/gtest.h>

#include <vector>

#include "screens/tutorial/testing/StageScriptFixture.h"

namespace tw::screens {
namespace {

using Program = core::LCEnum::ProgramType;
using A = commands::CommandDetails::CommandActions;
using Blocks = std::vector<A>;

class MovesSpeedCameraScriptsTest : public testing::StageScriptFixture {};

TEST_F(MovesSpeedCameraScriptsTest, TheCameraLessonShowsTheArrowsThenTheSwipeAndKeepsThePaletteShut) {
    Open(Program::FullVersion, 1, 113, 1);
    const std::vector<A> palette = {A::Forward};
    Walk({{.st = 1, .text = "TUTORIAL_1_03_01_1", .tips = {102}, .takeable = Blocks{}}}, palette);
    EXPECT_FALSE(Shown(Tutorial().threeArrows));

    Walk({{.what = Do::Close, .st = 2, .text = "TUTORIAL_1_03_01_2", .tips = {103}, .takeable = Blocks{}}},
         palette);
    EXPECT_TRUE(Shown(Tutorial().threeArrows));
    EXPECT_FALSE(Dimmed());

    Walk({{.what = Do::Close, .st = 3, .text = "TUTORIAL_1_03_01_3", .tips = {104}, .takeable = Blocks{}}},
         palette);
    EXPECT_FALSE(Shown(Tutorial().threeArrows));
    EXPECT_TRUE(Shown(Tutorial().swipeAnimation));

    Walk({{.what = Do::Close,
           .st = 4,
           .text = "TUTORIAL_1_03_01_4",
           .tips = {105},
           .takeable = Blocks{A::Forward}}},
         palette);
    EXPECT_FALSE(Shown(Tutorial().swipeAnimation));
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

// The preset is Forward, Forward, Collect, Forward, all locked but the Collect, which belongs in the
// second place; the editor checks the place and calls the script back.
TEST_F(MovesSpeedCameraScriptsTest, TheCollectBlockGoesBackUnlessItLandsInTheSecondPlace) {
    Open(Program::FullVersion, 1, 115, 6);
    Walk({{.st = 1, .text = "TUTORIAL_1_05_01_1", .tips = {107}, .runBlocked = true, .placedBlocked = true}},
         {});
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(2))) << "the Collect moves";
    ReadAndClose();
    EXPECT_TRUE(HandIn("Tutorial_DragLock_1_05_01"));

    // Picked up and let go over the first Forward's neighbour: the third place. It goes back.
    const auto pickUpCollectAndDropAfter = [this](size_t placedIndex) {
        editor::LCActionBlocksAnswer& collect = Placed(2);
        Tutorial().CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(A::Collect);
        EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand)) << "the press hides the hand";
        Editor().RemoveCommandWithCaching(collect);
        Editor().ClearHitCollider();
        Editor().editor::CommandManagerBase::AddLastHitCollider(*Placed(placedIndex).GetBoxCollider(), {});
        Editor().StickToContainer(collect);
        Editor().CommandDragEnd();
        Tutorial().UpdateTutorialState();
        Frames(1);
    };
    ClearRows();
    pickUpCollectAndDropAfter(1);
    EXPECT_EQ(Placed(2).GetCommandAction(), A::Collect) << "back in its place";
    EXPECT_EQ(Tutorial().GetTutorialState(), 1);
    EXPECT_TRUE(Logged(110));
    EXPECT_TRUE(HandIn("Tutorial_DragLock_1_05_01")) << "the hand shows the move again";

    ClearRows();
    pickUpCollectAndDropAfter(0);
    EXPECT_EQ(Placed(1).GetCommandAction(), A::Collect);
    EXPECT_EQ(Tutorial().GetTutorialState(), 3);
    EXPECT_TRUE(Logged(109));
    EXPECT_TRUE(Logged(111));
    EXPECT_EQ(Typed(), Word("TUTORIAL_1_05_01_2"));
    EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand));
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0))) << "locked for the whole game";
}

// Stage 8 has its own texts and single tips; 88 is the full version's stage of the same script.
struct SpeedCase {
    int level, chapter, question;
    const char* keys[3];
    int tips[4];  // start, second text, speed press, last text
};

TEST_F(MovesSpeedCameraScriptsTest, TheSpeedLessonWaitsForTheSpeedButtonAtItsStep) {
    const SpeedCase cases[] = {
        {2, 121, 8, {"TUTORIAL_2_01_04_1", "TUTORIAL_2_01_04_2", "TUTORIAL_2_01_04_3"}, {166, 167, 168, 169}},
        {1, 111, 88, {"TUTORIAL_1_01_04_1", "TUTORIAL_1_01_04_2", "TUTORIAL_1_01_04_3"}, {98, 99, 100, 101}},
    };
    const std::vector<A> palette = {A::Forward};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question));
        Restart();
        Open(Program::FullVersion, c.level, c.chapter, c.question);
        Walk(
            {
                {.st = 1, .text = c.keys[0], .tips = {c.tips[0]}, .takeable = Blocks{}},
                {.what = Do::Speed, .st = 1},  // before its step the press does nothing
                {.what = Do::Close, .st = 2, .text = c.keys[1], .tips = {c.tips[1]}},
                {.what = Do::Close, .st = 3, .takeable = Blocks{}},
            },
            palette);
        EXPECT_FALSE(ArrowShown());
        EXPECT_TRUE(Dimmed());
        EXPECT_TRUE(Shown(Tutorial().fastForwardx1HandObject));
        Walk({{.what = Do::Speed, .st = 4, .text = c.keys[2], .tips = {c.tips[2], c.tips[3]}}}, palette);
        EXPECT_FALSE(Shown(Tutorial().fastForwardx1HandObject));
        EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
        EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(A::Forward));
    }
}

TEST_F(MovesSpeedCameraScriptsTest, EverySpeedPressOfTheExplorerLessonMovesOnAndAnEarlyOneSkipsAText) {
    Open(Program::Explorer, 4, 311, 290);
    EXPECT_TRUE(ArrowShown());
    Walk(
        {
            {.st = 1, .text = "TUTORIAL_E_01_02_1", .tips = {28}, .runBlocked = true},
            // Pressed at once: the second text is never shown.
            {.what = Do::Speed, .st = 3, .text = "TUTORIAL_E_01_02_3", .tips = {30}, .runBlocked = true},
            {.what = Do::Close, .st = 3},
        },
        {});
    EXPECT_TRUE(Shown(Tutorial().fastForwardx1HandObject));
    Walk({{.what = Do::Speed, .st = 5, .text = "TUTORIAL_E_01_02_4", .tips = {32}, .runBlocked = false}}, {});
    EXPECT_FALSE(Shown(Tutorial().fastForwardx1HandObject));
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

TEST_F(MovesSpeedCameraScriptsTest, TheFirstProgramOfTheExplorerLessonInTwelveSteps) {
    Open(Program::Explorer, 4, 311, 289);
    const std::vector<A> palette = {A::Forward, A::RotateRight};
    const char* const one = R"([{"type":7}])";
    const char* const two = R"([{"type":7},{"type":6}])";
    Walk(
        {
            {.st = 1,
             .text = "TUTORIAL_E_01_01_1",
             .tips = {10},
             .takeable = Blocks{A::Forward},
             .runBlocked = true},
            {.what = Do::Close, .st = 1},
            {.what = Do::Throw, .action = A::Forward, .st = 1, .tips = {13}},
            {.what = Do::Drop,
             .action = A::Forward,
             .st = 2,
             .tips = {12},
             .answer = true,
             .takeable = Blocks{A::RotateRight}},
            {.what = Do::Drag, .program = one, .st = 2},
            {.what = Do::Throw, .action = A::RotateRight, .st = 2, .tips = {16}},
            // Anywhere but directly after the Forward: refused, and the hand shows the move again.
            {.what = Do::Drop, .action = A::RotateRight, .st = 2, .answer = false},
        },
        palette);
    EXPECT_TRUE(HandIn("Tutorial_LC_E_01_01_2"));
    Walk(
        {
            {.what = Do::Drop,
             .action = A::RotateRight,
             .onto = A::Forward,
             .st = 4,
             .text = "TUTORIAL_E_01_01_2",
             .tips = {15, 17},
             .answer = true,
             .takeable = Blocks{}},
            {.what = Do::Drag, .program = two, .st = 4, .placedBlocked = true},
        },
        palette);
    EXPECT_TRUE(Shown(Tutorial().goodHandObject));
    EXPECT_TRUE(ArrowShown());
    ReadAndClose();
    EXPECT_FALSE(Shown(Tutorial().goodHandObject));
    EXPECT_TRUE(RunEnabled());
    EXPECT_TRUE(Tutorial().runButtonAnimator.Get()->Enabled());

    // The run press moves on before the program starts; the stop press likewise.
    Walk({{.what = Do::RunStop, .st = 6, .text = "TUTORIAL_E_01_01_3", .tips = {19}}}, palette);
    EXPECT_FALSE(RunEnabled());
    EXPECT_FALSE(Shown(Tutorial().runButton));
    ReadAndClose();
    EXPECT_TRUE(StopEnabled());
    EXPECT_TRUE(Shown(Tutorial().levelOneStartHand));
    Walk({{.what = Do::RunStop, .st = 8, .text = "TUTORIAL_E_01_01_4", .tips = {21}}}, palette);
    EXPECT_FALSE(Shown(Tutorial().levelOneStartHand));
    ReadAndClose();
    EXPECT_TRUE(HandIn("Tutorial_LC_E_01_01_7"));

    // Only the TurnRight can be picked up, and only to be thrown away.
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(1)));
    EXPECT_FALSE(Tutorial().CheckCanResetCommand());
    Walk({{.what = Do::Drop,
           .action = A::RotateRight,
           .onto = A::Forward,
           .st = 8,
           .tips = {24},
           .answer = false}},
         palette);
    ClearRows();
    Tutorial().ActionAfterRemoveFromContainer(Placed(1), true);
    SetProgram(one);
    EXPECT_EQ(Tutorial().GetTutorialState(), 10);
    EXPECT_TRUE(Logged(23));
    EXPECT_TRUE(Logged(25));
    EXPECT_EQ(Typed(), Word("TUTORIAL_E_01_01_5"));
    ReadAndClose();
    EXPECT_TRUE(Shown(Tutorial().resetButtonHand));

    Walk({{.what = Do::Reset,
           .st = 12,
           .text = "TUTORIAL_E_01_01_6",
           .tips = {26, 27},
           .answer = true,
           .takeable = Blocks{A::Forward, A::RotateRight},
           .placedBlocked = false}},
         palette);
    EXPECT_FALSE(Shown(Tutorial().resetButtonHand));
    EXPECT_TRUE(RunEnabled());
    EXPECT_TRUE(StopEnabled());
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
}

// One row per hint stage: its text and tip at the start, and what its close does.
struct HintCase {
    Program program;
    int level, chapter, question;
    const char* text;
    int tip;
    bool completedAtStart;
    bool arrow;
    const char* closeText;  // none: the close only tidies up
    int closeTip;
};

TEST_F(MovesSpeedCameraScriptsTest, TheHintStagesShowTheirTextAndTidyUpAtTheClose) {
    const HintCase cases[] = {
        {Program::FullVersion, 2, 125, 21, "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE", 189, false, true,
         "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_TWO", 190},
        {Program::FullVersion, 1, 114, 51, "TUTORIAL_1_04_01_1", 106, true, true, nullptr, 0},
        {Program::FullVersion, 2, 123, 71, "TUTORIAL_2_03_03_1", 174, true, true, nullptr, 0},
        {Program::FullVersion, 1, 114, 98, "TUTORIAL_LEVELONE_STAGETWENTYSEVEN_ONE", 112, true, true, nullptr,
         0},
        {Program::FullVersion, 2, 126, 106, "TUTORIAL_LEVELONE_STAGETWENTYTWO_ONE", 188, true, true, nullptr,
         0},
        {Program::FullVersion, 2, 121, 158, "TUTORIAL_LEVELTWO_102_1", 170, false, false,
         "TUTORIAL_LEVELTWO_102_2", 171},
        {Program::FullVersion, 1, 114, 67, "TUTORIAL_1_08_07_1", 137, true, false, nullptr, 0},
        {Program::FullVersion, 2, 122, 69, "TUTORIAL_2_03_01_1", 173, true, false, nullptr, 0},
        {Program::FullVersion, 2, 121, 159, "TUTORIAL_2_01_06_1", 172, true, false, nullptr, 0},
        {Program::FullVersion, 3, 133, 191, "TUTORIAL_3_04_10_1", 201, true, false, nullptr, 0},
        {Program::Explorer, 4, 311, 291, "TUTORIAL_E_01_03_1", 33, true, true, nullptr, 0},
        {Program::Explorer, 4, 311, 293, "TUTORIAL_E_01_05_1", 34, true, false, nullptr, 0},
        {Program::Explorer, 4, 315, 302, "TUTORIAL_E_02_04_1", 41, true, true, nullptr, 0},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question));
        Restart();
        Open(c.program, c.level, c.chapter, c.question);
        EXPECT_TRUE(Logged(c.tip));
        EXPECT_EQ(Typed(), Word(c.text));
        EXPECT_EQ(Tutorial().GetIsTutorialFlowCompleted(), c.completedAtStart);
        EXPECT_EQ(ArrowShown(), c.arrow);
        ClearRows();
        ReadAndClose();
        EXPECT_FALSE(ArrowShown());
        EXPECT_FALSE(Shown(Tutorial().swipeAnimation));
        if (c.closeText != nullptr) {
            EXPECT_EQ(Typed(), Word(c.closeText));
            EXPECT_TRUE(Logged(c.closeTip));
        }
        EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
        EXPECT_TRUE(Tutorial().CheckCanResetCommand());
    }
}

}  // namespace
}  // namespace tw::screens
