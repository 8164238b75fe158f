// Every guided mission of the partner edition played to a win through the game itself, against the
// local game server whose maps are laid out for the lessons: a signed-in pilot opens the mission as
// the stage map does, reads each text, takes the lesson's steps (the palette, the drops, the loop
// count lists and the function panel answer as the editor asks), builds the lesson's program and
// runs it to the end point.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands/CommandPanelStructure.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "screens/tutorial/testing/PartnerGuidedFixture.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/TutorialManager.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using PanelKind = commands::CommandManagerDetails::PanelType;
using tutorial::LCInGameTutorial;
using tutorial::TutorialManager;

// Programs are JSON arrays for AddPresetCommands, one entry per block in running order. A loop
// entry also carries its repeat count and, under commands, the blocks of its body.
constexpr const char* kUpUp = R"([{"type":1},{"type":1}])";
constexpr const char* kTwoForwards = R"([{"type":7},{"type":7}])";
// A count of 2 around one Forward makes the same two moves as kTwoForwards, so either program can
// win on a map that is two steps long.
constexpr const char* kLoopForward = R"([{"type":10,"count":2,"commands":[{"type":7}]}])";

// The helpers work on the running game's own objects and leave their state to the next call. Their
// ASSERT lines leave only the helper itself, so the test asks HasFatalFailure before it goes on.
class PartnerGuidedStagesTest : public testing::PartnerGuidedFixture {
public:
    // The index counts from 0 and must name a block that is there. Drag and RunToWin empty the
    // panel and build it again, so a block has to be fetched anew after either of them.
    static editor::LCActionBlocksAnswer& Placed(size_t index) {
        return *editor::LCActionBlocksAnswer::FromNode(
            Editor()
                .GetCommandPanelStructureFromPanelType(PanelKind::MainPanel)
                ->GetCommandStructureChildList()
                .at(index));
    }

    // Reads the text on show to its end and closes it, as a tap on the dim does.
    void Read() {
        // If the typing does not end in time, the assertion returns here and the text stays open.
        ASSERT_TRUE(WaitFor([] { return SpeechPanel().GetIsShowAll(); }, kPatience));
        SpeechPanel().CloseTutorialPanel();
        Frames(1);
    }
    // A text is being typed or stands typed in the speech panel.
    static bool TextOnShow() { return !SpeechPanel().GetIsShowAll() || !SpeechPanel().ShownText().empty(); }
    // Reads every text the lesson shows now, up to `most` of them.
    void ReadAll(int most = 6) {
        // The limit ends the loop even when a lesson keeps a text on show. With no text on show it
        // returns at once, so a lesson may call it where a text is merely possible.
        for (int i = 0; i < most && TextOnShow(); ++i) Read();
    }
    // The panel's program after a drag, then the drag-end notice; `taken` is the palette block the
    // drag took, which the palette must give at this step.
    void Drag(const char* program, std::optional<Actions> taken = std::nullopt) {
        // The palette is asked before the program changes, because the drag-end notice below may
        // move the lesson to a step with other answers.
        if (taken) {
            EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(*taken)) << "the palette gives it";
        }
        // Each call gives the whole program after the drag and not the block added. Going from one
        // Up to two therefore removes the first Up and places both again.
        Editor().RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(program);
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Frames(1);
        // Preset blocks arrive without a finger's drag, so the lesson is told by hand that one has
        // ended.
        Tutorial().UpdateTutorialState();
        Frames(1);
    }
    // The lesson's program on the editor, run by the Run button to the end point.
    void RunToWin(const char* program) {
        // What the lesson left in the panel is dropped. Mission 87 ends its lesson with one Up,
        // for example, yet needs two to win.
        Editor().RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(program);
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Editor().SetStartButton(false);
        Frames(1);
        // The click handler is called directly on the next line, so whether the lesson still holds
        // the button has to be asked separately.
        EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton()) << "the run button is free at the lesson's end";
        Game().OnRunCommandBtnClick();
        ASSERT_TRUE(WaitFor([] { return Game().GetIsGameFinished(); }, kPatience))
            << "the program reaches the end";
    }
};

TEST_F(PartnerGuidedStagesTest, EveryGuidedMissionIsPlayedToAWinWithItsLessonsSteps) {
    struct Mission {
        int levelKey, questionId;
        // The lesson gets the test as a reference to the base fixture, so the helpers it calls
        // must be public. A TEST_F body belongs to a derived class, and C++ refuses it protected
        // members reached through a base reference.
        std::function<void(PartnerGuidedStagesTest&)> lesson;
        const char* program;
    };
    const auto readAll = [](PartnerGuidedStagesTest& test) { test.ReadAll(); };
    // For mission 50 the panel goes from empty to one Up and then to two, and both Ups must come
    // free from the palette. The captured pointers outlive the call because they point at string
    // literals.
    const auto twoBlocks = [](const char* one, const char* two, Actions action) {
        return [one, two, action](PartnerGuidedStagesTest& test) {
            test.ReadAll();
            // A drag-end notice with an empty panel is what the lesson gets when a block was
            // dropped outside the program.
            test.Drag("[]");
            test.Drag(one, action);
            test.Drag(two, action);
            test.ReadAll();
            // The same program again gives the lesson one more notice after its text is closed. No
            // palette block is named, since nothing new is taken.
            test.Drag(two);
        };
    };
    // The mission's own map must put a block in the panel, as Placed(0) is asked before anything
    // is dragged.
    const auto throwAway = [](PartnerGuidedStagesTest& test) {
        test.ReadAll();
        EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0))) << "the block can go";
        test.Drag("[]");
        test.ReadAll();
    };
    // 105 gives the whole palette; 119 and 181 only Loop until the second block is in the first.
    const auto loopThenBody = [](Actions second, const char* program) {
        return [second, program](PartnerGuidedStagesTest& test) {
            test.ReadAll();
            test.Drag(R"([{"type":10,"count":2}])", Actions::Loop);
            test.Drag(program, second);
            test.ReadAll();
        };
    };
    // The inner loop has no body, which is enough for the step that asks for a second Loop. The
    // missions that use it are won with kLoopForward instead.
    constexpr const char* kLoopInLoop = R"([{"type":10,"count":2,"commands":[{"type":10,"count":2}]}])";
    // The last column is the program that wins on the mission's map, and it may differ from the
    // program the lesson ended with.
    const Mission missions[] = {
        {1, 50, twoBlocks(R"([{"type":1}])", kUpUp, Actions::Up), kUpUp},
        {1, 86, throwAway, kUpUp},
        {1, 87,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             test.Drag(R"([{"type":1}])", Actions::Up);
             test.Drag(kUpUp, Actions::Up);
             test.ReadAll();
             // One Up is taken back out of the program, so no palette block is named.
             test.Drag(R"([{"type":1}])");
             test.ReadAll();
             EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
         },
         kUpUp},
        {1, 88, readAll, kTwoForwards},
        {1, 97,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             // The opening text and the three camera texts must all have been closed by now, which
             // stays within the six that ReadAll reads.
             EXPECT_EQ(Tutorial().level1Stage205TutorialState, 4);
             test.Drag(R"([{"type":7},{"type":7},{"type":7}])", Actions::Forward);
             // Drag does not say where a block was let go. The lesson is told that one came to
             // rest in the first place, and the second notice lets it act on that.
             Tutorial().ActionAfterStickToContainer(Placed(0).Owner());
             Tutorial().UpdateTutorialState();
             test.ReadAll();
         },
         R"([{"type":7},{"type":7},{"type":7}])"},
        {1, 102,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(0).Owner()));
             test.ReadAll();
             EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(4));
             EXPECT_TRUE(Tutorial().CheckCanCloseLoopContainer());
             test.ReadAll();
         },
         R"([{"type":10,"count":4,"commands":[{"type":7}]}])"},
        {1, 105, loopThenBody(Actions::Forward, kLoopForward), kTwoForwards},
        {1, 106, readAll, kTwoForwards},
        {1, 107, readAll, kTwoForwards},
        {1, 119, loopThenBody(Actions::Loop, kLoopInLoop), kLoopForward},
        {2, 155, twoBlocks(R"([{"type":7}])", kTwoForwards, Actions::Forward), kTwoForwards},
        {2, 156, throwAway, kTwoForwards},
        {2, 157,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             test.Drag(R"([{"type":5}])", Actions::RotateLeft);
             test.Drag(R"([{"type":5},{"type":7}])", Actions::Forward);
             test.ReadAll();
             // Nothing changes in the panel; the extra notice alone moves the lesson on to its
             // last text.
             test.Drag(R"([{"type":5},{"type":7}])");
             test.ReadAll();
         },
         R"([{"type":5},{"type":7}])"},
        {2, 158, readAll, kTwoForwards},
        {2, 159, readAll, kTwoForwards},
        {2, 161, readAll, kTwoForwards},
        {2, 163,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             // Index 1 is the second loop, the one that has a count of 3 in the winning program.
             EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(1).Owner()));
             test.ReadAll();
             EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(3));
             test.ReadAll();
         },
         R"([{"type":10,"count":2,"commands":[{"type":7}]},{"type":10,"count":3,"commands":[{"type":7}]}])"},
        {2, 164,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             test.Drag(R"([{"type":10,"count":2}])", Actions::Loop);
             test.Drag(kLoopForward, Actions::Forward);
             test.ReadAll();
             // The body grows from one Forward to two, so the loop now makes 2 x 2 = 4 moves.
             test.Drag(R"([{"type":10,"count":2,"commands":[{"type":7},{"type":7}]}])", Actions::Forward);
             test.ReadAll();
         },
         R"([{"type":10,"count":2,"commands":[{"type":7},{"type":7}]}])"},
        {2, 181, loopThenBody(Actions::Loop, kLoopInLoop), kLoopForward},
        {2, 182,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             test.Drag(R"([{"type":7},{"type":7},{"type":7},{"type":5}])", Actions::RotateLeft);
             EXPECT_EQ(Tutorial().levelTwoStageTwentyEightTutorialState, 4);
             test.ReadAll();
         },
         R"([{"type":7},{"type":7},{"type":7},{"type":5},{"type":7}])"},
        {2, 184, readAll, kTwoForwards},
        {2, 191, readAll, kTwoForwards},
        {2, 206,
         [](PartnerGuidedStagesTest& test) {
             test.ReadAll();
             // The order matters: the function panel is opened, its texts are read, the main panel
             // comes back, and then the function block can be dropped into the program.
             EXPECT_TRUE(Tutorial().ActionBeforeOpenFunctionPanel(PanelKind::FunctionOne));
             test.ReadAll();
             Tutorial().ActionBeforeShowMainPanel();
             test.ReadAll();
             test.Drag(
                 R"([{"type":14,"inMain":true,"count":3,"commands":[{"type":7},{"type":7},{"type":7}]}])",
                 Actions::FunctionOne);
             test.ReadAll();
             EXPECT_EQ(Tutorial().levelTwoStageFiftyTwoTutorialState, 9);
         },
         R"([{"type":14,"inMain":true,"count":3,"commands":[{"type":7},{"type":7},{"type":7}]}])"},
    };
    for (const Mission& mission : missions) {
        SCOPED_TRACE("mission " + std::to_string(mission.questionId));
        OpenGuided(mission.levelKey, mission.questionId);
        // A mission that did not open ends the whole test here, before its lesson can touch a
        // scene that is not ready.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TextOnShow()) << "the lesson opens with its text";
        mission.lesson(*this);
        RunToWin(mission.program);
        // This also catches a fatal failure inside the lesson, since HasFatalFailure covers the
        // whole test so far.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tw::screens
