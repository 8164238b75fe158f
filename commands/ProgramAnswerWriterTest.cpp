/*
 * Compares the written answer with exact JSON text assembled by two small helpers, so field order,
 * numbering and nesting are all checked at once. The cases cover plain nesting and calls,
 * functions that call themselves or each other, a walk started inside a function, and a panel with
 * no root.
 */
#include <gtest/gtest.h>

#include "commands/ProgramAnswerWriter.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/Console.h"

namespace tw::commands {
namespace {

using testing::Panel;
using testing::TestProgram;
using tw::engine::Console;
using tw::engine::ConsoleCapture;

// One block as the answer text spells it.
std::string B(int order, int actionId, int count = 0, int condition = 0, const std::string& child = "") {
    // `child` is the finished text of the nested blocks; the caller joins them with commas.
    return R"({"id":0,"order":)" + std::to_string(order) + R"(,"actionId":)" + std::to_string(actionId) +
           R"(,"count":)" + std::to_string(count) + R"(,"condition":)" + std::to_string(condition) +
           R"(,"child":[)" + child + "]}";
}

std::string Answer(const std::string& blocks) { return R"({"answer":[)" + blocks + "]}"; }

// Numbering restarts at 1 in every body, including a function's copy: in the third case Collect is
// 1 and the if is 2 inside the loop, while the two calls are 2 and 3 in the panel. The endless
// loop is written with count 999.
TEST(ProgramAnswerWriterTest, PanelsAreWrittenAsNestedBlocksWithCallsCarryingTheirFunction) {
    struct Case {
        const char* main;
        const char* fn1;
        const char* fn2;
        Panel panel;
        std::string expected;
    };
    // Expected under both calls of Fn1, which shows that the second call gets a full copy as well.
    const std::string jump = B(1, 9);
    const Case cases[] = {
        {"", "", "", Panel::MainPanel, Answer("")},
        {"Fwd", "", "", Panel::MainPanel, Answer(B(1, 7))},
        {"Loop3{Collect IfBlocked{TurnR}} Fn1 Fn1", "Jump", "", Panel::MainPanel,
         Answer(B(1, 10, 3, 0, B(1, 8) + "," + B(2, 11, 0, 4, B(1, 6))) + "," + B(2, 14, 0, 0, jump) + "," +
                B(3, 14, 0, 0, jump))},
        {"Loop*{IfCrystal{} Fn2}", "", "Up Loop5{Down}", Panel::MainPanel,
         Answer(B(1, 10, 999, 0,
                  B(1, 11, 0, 1) + "," + B(2, 15, 0, 0, B(1, 1) + "," + B(2, 10, 5, 0, B(1, 2)))))},
        {"Fn1", "Stop Fn2", "Left", Panel::FunctionOne, Answer(B(1, 12) + "," + B(2, 15, 0, 0, B(1, 3)))},
        {"Fn1", "", "", Panel::MainPanel, Answer(B(1, 14))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        TestProgram program(c.main, c.fn1, c.fn2);
        EXPECT_EQ(ProgramAnswerWriter::GetAnswerJSONString(c.panel, program.Panels()), c.expected);
    }
}

// A call that closes a circle keeps its record but gets no blocks. From the main panel, "Up Fn1"
// is expanded once and the inner call stays empty; asked for directly, the same function stops at
// its first inner call. In the last case the circle closes at Fn2, because the walk started there.
TEST(ProgramAnswerWriterTest, FunctionsCallingThemselvesOrEachOtherAreWrittenOnceWithAnError) {
    struct Case {
        const char* fn1;
        const char* fn2;
        Panel panel;
        std::string expected;
    };
    const Case cases[] = {
        {"Up Fn1", "", Panel::MainPanel, Answer(B(1, 14, 0, 0, B(1, 1) + "," + B(2, 14)))},
        {"Up Fn1", "", Panel::FunctionOne, Answer(B(1, 1) + "," + B(2, 14))},
        {"Up Fn2", "Down Fn1", Panel::MainPanel,
         Answer(B(1, 14, 0, 0, B(1, 1) + "," + B(2, 15, 0, 0, B(1, 2) + "," + B(2, 14))))},
        {"Up Fn2", "Down Loop2{Fn1}", Panel::FunctionTwo,
         Answer(B(1, 2) + "," + B(2, 10, 2, 0, B(1, 14, 0, 0, B(1, 1) + "," + B(2, 15))))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fn1 + std::string(" / ") + c.fn2);
        TestProgram program("Fn1", c.fn1, c.fn2);
        ConsoleCapture console;
        EXPECT_EQ(ProgramAnswerWriter::GetAnswerJSONString(c.panel, program.Panels()), c.expected);
        // Each program has a single call that closes the circle, so a second error would mean the
        // walk went round again.
        EXPECT_EQ(console.Count(Console::Severity::Error), 1);
        EXPECT_TRUE(console.Contains(Console::Severity::Error, "calls itself"));
    }
}

TEST(ProgramAnswerWriterTest, ABodyInsideAFunctionKnowsWhichPanelItIsIn) {
    TestProgram program("", "Loop2{Fn1 Fwd}");
    ConsoleCapture console;
    // The main panel is empty, so block 0 is the loop in the function's panel, and the walk starts
    // below that panel's root.
    const auto body = ProgramAnswerWriter::CreateAnswer(program.Block(0), program.Panels());
    // Stops the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(body.size(), 2u);
    EXPECT_TRUE(body[0].child.empty());
    EXPECT_EQ(body[1].order, 2);
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "(FunctionOne) calls itself"));
}

// The call itself is still written when its panel has no root, and asking for that panel directly
// gives an empty answer.
TEST(ProgramAnswerWriterTest, AMissingPanelIsWrittenEmpty) {
    TestProgram program("Fn2", "", "Up");
    program.DropPanel(Panel::FunctionTwo);
    EXPECT_EQ(ProgramAnswerWriter::GetAnswerJSONString(Panel::MainPanel, program.Panels()), Answer(B(1, 15)));
    EXPECT_EQ(ProgramAnswerWriter::GetAnswerJSONString(Panel::FunctionTwo, program.Panels()), Answer(""));
}

}  // namespace
}  // namespace tw::commands
