/*
 * Runs short programs written as text through the interpreter and compares the steps handed out,
 * joined into one string, with the expected sequence. RunSteps makes the requests and checks the
 * numbering, while StepName turns each step into a word that shows its panel. A table covers
 * loops, ifs, calls and recursion; the remaining tests look at condition queries, resets, absent
 * panels, an absent evaluator and block counts.
 */
#include <gtest/gtest.h>

#include "commands/WholeOperation.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/Console.h"

namespace tw::commands {
namespace {

using testing::Panel;
using testing::ScriptedConditions;
using testing::TestProgram;
using tw::engine::Console;
using tw::engine::ConsoleCapture;
using WholeOperation = CommandOperationModel::WholeOperation;

// A step as "Name" for the main panel and "fn1:Name" / "fn2:Name" inside a function; loops show
// their count and ifs their condition ("Loop2", "IfBlocked").
std::string StepName(const CommandOperationModel::OperationStepDetails& step) {
    // Indexed by the panel's enum value, so the entries must keep the order main panel, function
    // one, function two.
    static const char* const prefixes[] = {"", "fn1:", "fn2:"};
    std::string name = TestProgram::DescribeBlock(*step.actionBlocksAnswer);
    // Cuts off a body in braces, so that Loop2{Fwd} becomes Loop2. A name without a brace stays
    // whole, because `find` then gives npos.
    name = name.substr(0, name.find('{'));
    return prefixes[static_cast<int>(step.panel)] + name;
}

// Up to `maxSteps` steps, then " END" when the run ended before that.
std::string RunSteps(WholeOperation& operation, int maxSteps) {
    std::string steps;
    for (int i = 0; i < maxSteps; ++i) {
        const auto step = operation.GetNextOperationStepDetails();
        if (!step) {
            return steps + (steps.empty() ? "END" : " END");
        }
        // Numbering is expected to start at 0 in each call of this helper, so a test that
        // continues a run halfway must reset the step counter first.
        EXPECT_EQ(step->stepOrder, i);
        steps += (steps.empty() ? "" : " ") + StepName(*step);
    }
    // Reached when the step limit is used up. END is then missing even if the next request would
    // have ended the run, which lets endless loops be tested with a finite string.
    return steps;
}

struct StepCase {
    const char* main;
    const char* fn1;
    const char* fn2;
    std::vector<bool> conditions;
    int maxSteps;
    const char* expected;
    const char* loggedError;  // null when the run logs no error
};

// A loop shows up once more than its count, because the final test that ends it also needs a step:
// Loop0 appears once and Loop2 three times. In Loop2{Loop3{Fwd}} each outer pass gives 1 + 4 + 3 =
// 8 steps, and the closing Loop2 makes 17. A recursive call still appears as a step, but the run
// then goes on behind it in the same panel.
TEST(WholeOperationTest, HandsOutOneStepPerRequest) {
    // clang-format off
    const StepCase cases[] = {
        {"Fwd Loop2{Collect} Fn1", "TurnL", "", {}, 20, "Fwd Loop2 Collect Loop2 Collect Loop2 Fn1 fn1:TurnL END",
         nullptr},
        {"", "", "", {}, 20, "END", nullptr},
        {"Loop*{}", "", "", {}, 5, "Loop* Loop* Loop* Loop* Loop*", nullptr},
        {"Loop*{Fwd Jump} Stop", "", "", {}, 7, "Loop* Fwd Jump Loop* Fwd Jump Loop*", nullptr},
        {"Up Fn1 Down", "", "", {}, 20, "Up Fn1 Down END", nullptr},
        {"Loop2{Up Fn1}", "Jump Stop", "", {}, 20,
         "Loop2 Up Fn1 fn1:Jump fn1:Stop Loop2 Up Fn1 fn1:Jump fn1:Stop Loop2 END", nullptr},
        {"Up IfCrystal{Fwd}", "", "", {false}, 20, "Up IfCrystal END", nullptr},
        {"IfLeft{Fwd Jump} Stop", "", "", {true}, 20, "IfLeft Fwd Jump Stop END", nullptr},
        {"IfLeft{} Stop", "", "", {true}, 20, "IfLeft Stop END", nullptr},
        {"Loop2{Loop3{Fwd}}", "", "", {}, 40,
         "Loop2 Loop3 Fwd Loop3 Fwd Loop3 Fwd Loop3 Loop2 Loop3 Fwd Loop3 Fwd Loop3 Fwd Loop3 Loop2 END", nullptr},
        {"Loop0{Fwd} Up", "", "", {}, 20, "Loop0 Up END", nullptr},
        {"Loop5{Loop1{IfRight{Up}}}", "", "", {false}, 40,
         "Loop5 Loop1 IfRight Loop1 Loop5 Loop1 IfRight Loop1 Loop5 Loop1 IfRight Loop1 Loop5 Loop1 IfRight Loop1 "
         "Loop5 Loop1 IfRight Loop1 Loop5 END",
         nullptr},
        {"Fn1 Loop2{Fn2}", "Loop2{Up} Fn2", "IfBlocked{TurnR} Fwd", {true, false, true}, 40,
         "Fn1 fn1:Loop2 fn1:Up fn1:Loop2 fn1:Up fn1:Loop2 fn1:Fn2 fn2:IfBlocked fn2:TurnR fn2:Fwd "
         "Loop2 Fn2 fn2:IfBlocked fn2:Fwd Loop2 Fn2 fn2:IfBlocked fn2:TurnR fn2:Fwd Loop2 END",
         nullptr},
        {"Fn1 Stop", "Up Fn1 Down", "", {}, 20, "Fn1 fn1:Up fn1:Fn1 fn1:Down Stop END",
         "(FunctionOne) is called while it is already running"},
        {"Fn1", "Up Fn2", "Down Fn1 Jump", {}, 20, "Fn1 fn1:Up fn1:Fn2 fn2:Down fn2:Fn1 fn2:Jump END",
         "(FunctionOne) is called while it is already running"},
        {"Fn2", "", "Loop*{Fn2}", {}, 6, "Fn2 fn2:Loop* fn2:Fn2 fn2:Loop* fn2:Fn2 fn2:Loop*",
         "(FunctionTwo) is called while it is already running"},
    };
    // clang-format on
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.main) + " / " + c.fn1 + " / " + c.fn2);
        TestProgram program(c.main, c.fn1, c.fn2);
        ScriptedConditions conditions(c.conditions);
        ConsoleCapture console;
        // The interpreter refers to the program's panel map and to the conditions, so both are
        // declared before it and outlive it. Building everything anew for each case keeps logged
        // errors and loop counters apart.
        WholeOperation operation(&conditions, program.Panels());

        EXPECT_EQ(RunSteps(operation, c.maxSteps), c.expected);
        if (c.loggedError == nullptr) {
            EXPECT_EQ(console.Count(Console::Severity::Error), 0);
        } else {
            // Only the presence of the message is checked, since a recursive call inside an
            // endless loop logs it again on each pass.
            EXPECT_TRUE(console.Contains(Console::Severity::Error, c.loggedError));
        }
    }
}

TEST(WholeOperationTest, IfConditionsAreAskedOfTheCharacterOncePerIfStep) {
    TestProgram program("Loop3{IfBlocked{TurnR} IfCrystal{Collect}}");
    // Two answers per pass: true, false turns right only; false, true collects only; false, false
    // does neither.
    ScriptedConditions conditions({true, false, false, true, false, false});
    WholeOperation operation(&conditions, program.Panels());
    EXPECT_EQ(RunSteps(operation, 40),
              "Loop3 IfBlocked TurnR IfCrystal Loop3 IfBlocked IfCrystal Collect Loop3 IfBlocked IfCrystal "
              "Loop3 END");
    using If = CommandDetails::IfTypeEnum;
    // Six ifs were handed out, so exactly six questions are expected, in program order. A second
    // query for one step would shift the later answers.
    EXPECT_EQ(conditions.asked, (std::vector<If>{If::CantGoForward, If::GoodCrystal, If::CantGoForward,
                                                 If::GoodCrystal, If::CantGoForward, If::GoodCrystal}));
}

TEST(WholeOperationTest, AnEndedRunGivesNothingUntilItIsReset) {
    TestProgram program("Loop2{Fwd}");
    ScriptedConditions conditions;
    ConsoleCapture console;
    WholeOperation operation(&conditions, program.Panels());
    const std::string first = RunSteps(operation, 20);
    EXPECT_TRUE(console.Contains(Console::Severity::Info, "All command operation has been done."));
    EXPECT_TRUE(operation.GetHasDoneAllOperation());
    // Asked twice after the end to show that a finished run stays finished and does not open the
    // main panel again.
    EXPECT_FALSE(operation.GetNextOperationStepDetails());
    EXPECT_FALSE(operation.GetNextOperationStepDetails());

    operation.ResetAndReadyOperation();
    // Equal output needs the stacks, the loop counter and the step order all back at their start.
    EXPECT_EQ(RunSteps(operation, 20), first);
    EXPECT_EQ(first, "Loop2 Fwd Loop2 Fwd Loop2 END");
}

TEST(WholeOperationTest, AStoppedRunStartsAfreshAfterReset) {
    TestProgram program("Loop3{Fwd} Up");
    ScriptedConditions conditions;
    WholeOperation operation(&conditions, program.Panels());
    // Stops with the loop counter at 2 of 3. If the reset kept it, the next run would make a
    // single pass instead of three.
    EXPECT_EQ(RunSteps(operation, 4), "Loop3 Fwd Loop3 Fwd");
    operation.ResetAndReadyOperation();
    EXPECT_EQ(RunSteps(operation, 20), "Loop3 Fwd Loop3 Fwd Loop3 Fwd Loop3 Up END");
}

TEST(WholeOperationTest, EmptyAndMissingFunctionPanelsMakeTheirCallDoNothing) {
    TestProgram program("Up Fn1 Fn2 Down");
    // Function one keeps its root but has no blocks, while function two has no root at all. Both
    // calls are passed over, yet the first logs only information and the second an error.
    program.DropPanel(Panel::FunctionTwo);
    ScriptedConditions conditions;
    ConsoleCapture console;
    WholeOperation operation(&conditions, program.Panels());

    EXPECT_EQ(RunSteps(operation, 20), "Up Fn1 Fn2 Down END");
    EXPECT_TRUE(console.Contains(Console::Severity::Info, "No element for this panel : FunctionOne"));
    EXPECT_TRUE(console.Contains(Console::Severity::Error,
                                 "otherPanelElementDict do not contain the panel (FunctionTwo) which it have "
                                 "been called. Please check."));
}

TEST(WholeOperationTest, WithoutACharacterEveryConditionIsFalse) {
    TestProgram program("IfCrystal{Collect} Up");
    ConsoleCapture console;
    // A null evaluator is allowed: the if is still handed out as a step and its body is skipped.
    WholeOperation operation(nullptr, program.Panels());
    EXPECT_EQ(RunSteps(operation, 20), "IfCrystal Up END");
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "no character to ask"));
}

TEST(WholeOperationTest, CountsEachPanelsBlocksAtAllLevels) {
    TestProgram program("Loop2{Fwd IfLeft{Up}} Fn1", "Jump");
    program.DropPanel(Panel::FunctionTwo);
    ScriptedConditions conditions;
    const WholeOperation operation(&conditions, program.Panels());
    // Loop2, Fwd, IfLeft, Up and Fn1 make 5; the call counts as one block and the Jump in its
    // function is not added.
    EXPECT_EQ(operation.GetCommandCount(Panel::MainPanel), 5);
    EXPECT_EQ(operation.GetCommandCount(Panel::FunctionOne), 1);
    EXPECT_EQ(operation.GetCommandCount(Panel::FunctionTwo), 0);
    EXPECT_EQ(operation.GetPlayerCtrl(), &conditions);
}

TEST(WholeOperationTest, ResettingALoopCounterRepeatsItsBody) {
    TestProgram program("Loop2{Fwd}");
    ScriptedConditions conditions;
    WholeOperation operation(&conditions, program.Panels());
    EXPECT_EQ(RunSteps(operation, 4), "Loop2 Fwd Loop2 Fwd");
    // The counter stands at 2 here, so the next test would leave the loop. Back at 0, it allows
    // two more passes after the loop block is handed out again.
    operation.ResetLoopCounter(&program.Block(0));
    // Without this the next step would have order 4, while RunSteps expects 0.
    operation.ResetStepOrderCounter();
    EXPECT_EQ(RunSteps(operation, 20), "Loop2 Fwd Loop2 Fwd Loop2 END");
}

}  // namespace
}  // namespace tw::commands
