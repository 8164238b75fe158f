/*
 * Checks how programs, trial results and collaboration rooms are written to and read from JSON.
 * Exact strings fix the member order of the written form, and a round trip shows that nested
 * blocks survive it. Malformed input must fail with a reason that also reaches the console as an
 * error, which ConsoleCapture lets the tests observe. Plain and Nested build the blocks and texts
 * that the cases share.
 */
#include <gtest/gtest.h>

#include "commands/AnswerJSON.h"
#include "commands/ResultTrialJSON.h"
#include "platform/engine/Console.h"

namespace tw::commands {
namespace {

using AnswerJSON = CommandManagerDetails::AnswerJSON;
using EntireAnswerJSON = CommandManagerDetails::EntireAnswerJSON;
using ResultTrialJSON = CommandManagerDetails::ResultTrialJSON;
using ResultTrialsJSON = CommandManagerDetails::ResultTrialsJSON;
using CollaborationAnswerJson = CommandManagerDetails::CollaborationAnswerJson;
using Actions = CommandDetails::CommandActions;
using tw::engine::Console;
using tw::engine::ConsoleCapture;

// Builds a block with no body and with id, count and condition 0, the same values that the reader
// gives to missing members.
AnswerJSON Plain(int order, Actions action) {
    return AnswerJSON(0, order, static_cast<int>(action), 0, 0, {});
}

// Zeros and the empty child array are written out, not left off, and a program without blocks
// still has its answer array.
TEST(AnswerJSONTest, APlainBlockIsWrittenWithZerosAndAnEmptyChildArray) {
    EXPECT_EQ(EntireAnswerJSON({Plain(1, Actions::Forward)}).ToJsonText(),
              R"({"answer":[{"id":0,"order":1,"actionId":7,"count":0,"condition":0,"child":[]}]})");
    EXPECT_EQ(EntireAnswerJSON().ToJsonText(), R"({"answer":[]})");
}

TEST(AnswerJSONTest, AFlatProgramFromActionsNumbersItsBlocksFromOne) {
    const EntireAnswerJSON program({Actions::Forward, Actions::Forward, Actions::Collect});
    ASSERT_EQ(program.answer.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(program.answer[i].order, i + 1);
        EXPECT_EQ(program.answer[i].id, 0);
        EXPECT_TRUE(program.answer[i].child.empty());
    }
    EXPECT_EQ(program.answer[2].GetCommandActions(), Actions::Collect);
    // The vector type is spelled out because bare braces would fit both vector constructors.
    EXPECT_TRUE(EntireAnswerJSON(std::vector<Actions>{}).answer.empty());
}

// A count outside 1 to 5 other than 999 reads as one round, and a condition outside 1 to 4 as
// CanGoLeft.
TEST(AnswerJSONTest, OutOfRangeCountsAndConditionsReadAsTheirDefaults) {
    struct Case {
        int count;
        CommandDetails::LoopTypeEnum loop;
        int condition;
        CommandDetails::IfTypeEnum ifType;
    };
    using Loop = CommandDetails::LoopTypeEnum;
    using If = CommandDetails::IfTypeEnum;
    // The rows sit on the edges: 6 and 0 lie just outside the loop range and 5 is its last value,
    // while 0 and 5 lie just outside the condition range and 1 and 4 are its ends.
    const Case cases[] = {{6, Loop::LoopCountOne, 0, If::CanGoLeft},
                          {0, Loop::LoopCountOne, 5, If::CanGoLeft},
                          {5, Loop::LoopCountFive, 1, If::GoodCrystal},
                          {999, Loop::LoopCountInfinity, 4, If::CantGoForward}};
    for (const Case& c : cases) {
        const AnswerJSON block(0, 1, 10, c.count, c.condition, {});
        EXPECT_EQ(block.GetLoopTypeEnum(), c.loop) << c.count;
        EXPECT_EQ(block.GetIfTypeEnum(), c.ifType) << c.condition;
    }
    AnswerJSON block;
    block.SetActionId(Actions::FunctionTwo);
    EXPECT_EQ(block.actionId, 15);
}

// The program nests a conditional block inside an endless loop and adds a second block with its
// own body. The comparison walks the whole tree, so a loss at any of these levels would show.
TEST(AnswerJSONTest, WrittenProgramsReadBackUnchanged) {
    const EntireAnswerJSON program({
        AnswerJSON(0, 1, 10, 999, 0,
                   {Plain(1, Actions::Up), AnswerJSON(0, 2, 11, 0, 3, {Plain(1, Actions::Jump)})}),
        AnswerJSON(0, 2, 14, 0, 0, {Plain(1, Actions::Collect)}),
    });
    const auto read = EntireAnswerJSON::FromJsonText(program.ToJsonText());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().answer, program.answer);
}

// The strings "10" and "3" read as numbers. The inner block and the second one give no order, so
// they expect 0, and a null child counts the same as a missing one.
TEST(AnswerJSONTest, NumbersReadLenientlyAndMissingMembersReadAsEmpty) {
    const auto read = EntireAnswerJSON::FromJsonText(R"({"answer":[{"actionId":"10","count":"3","order":1,
        "child":[{"actionId":7}]},{"actionId":12,"child":null}]})");
    ASSERT_TRUE(read.Ok()) << read.Message();
    const EntireAnswerJSON expected(
        {AnswerJSON(0, 1, 10, 3, 0, {Plain(0, Actions::Forward)}), Plain(0, Actions::Stop)});
    EXPECT_EQ(read.Value().answer, expected.answer);
}

// Wraps one plain block in the given number of loops, so Nested(1) has two levels: a loop at depth
// 0 and the plain block at depth 1.
std::string Nested(int depth) {
    std::string text = R"({"actionId":7})";
    for (int i = 0; i < depth; ++i) {
        text = R"({"actionId":10,"count":2,"child":[)" + text + "]}";
    }
    return R"({"answer":[)" + text + "]}";
}

TEST(AnswerJSONTest, MalformedAnswersAreRefusedWholeWithALoggedError) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    // The fragments include the path where it matters: a bad second block is reported as
    // answer[1], and a bad nested one as answer[0].child[0]. The numeric leniency has limits,
    // since 7.5, "jump" and "many" are all refused.
    const Case cases[] = {
        {"", "not JSON"},
        {R"({"answer":[)", "not JSON"},
        {R"([])", "no 'answer' array"},
        {R"({"answers":[]})", "no 'answer' array"},
        {R"({"answer":{}})", "answer is not an array"},
        {R"({"answer":[7]})", "answer[0] is not an object"},
        {R"({"answer":[{"order":1}]})", "answer[0] has no 'actionId'"},
        {R"({"answer":[{"actionId":7},{"actionId":42}]})", "answer[1] has an unknown command type 42"},
        {R"({"answer":[{"actionId":13}]})", "unknown command type 13"},
        {R"({"answer":[{"actionId":0}]})", "unknown command type 0"},
        {R"({"answer":[{"actionId":"jump"}]})", R"(unknown command type "jump")"},
        {R"({"answer":[{"actionId":7.5}]})", "unknown command type 7.5"},
        {R"({"answer":[{"actionId":10,"count":"many"}]})", "answer[0].count is not a whole number"},
        {R"({"answer":[{"actionId":10,"child":[{"actionId":99}]}]})",
         "answer[0].child[0] has an unknown command type"},
        {R"({"answer":[{"actionId":10,"child":{"actionId":7}}]})", "answer[0].child is not an array"},
        {Nested(40), "deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps an error logged by an earlier row from satisfying this
        // one.
        ConsoleCapture console;
        const auto read = EntireAnswerJSON::FromJsonText(c.text);
        EXPECT_EQ(read.GetCode(), tw::Status::Code::Invalid);
        EXPECT_NE(read.Message().find(c.fragment), std::string::npos) << read.Message();
        EXPECT_TRUE(console.Contains(Console::Severity::Error, c.fragment));
    }
    // This is the deepest nesting that passes: the innermost block sits at depth 31, and its
    // missing child list is counted at 32, which equals the limit. One more loop would be refused.
    EXPECT_TRUE(EntireAnswerJSON::FromJsonText(Nested(31)).Ok());
}

// Attempts keep the order of the list, and members left unset in the first attempt, such as
// starCollected, are written as 0. The best star count is taken over all attempts, here 3 from 0
// and 3, and is 0 both for an empty list and after Clear.
TEST(AnswerJSONTest, AttemptsAreWrittenInOrderWithTheirResults) {
    ResultTrialsJSON trials;
    EXPECT_EQ(trials.GetMaxStarCollected(), 0);
    EXPECT_EQ(trials.ToJsonText(), R"({"trialsList":[]})");

    ResultTrialJSON first;
    first.answer = {Plain(1, Actions::Forward), AnswerJSON(0, 2, 14, 0, 0, {Plain(1, Actions::Collect)})};
    first.collectablesCollected = 1;
    first.timeSpend = 5300;
    first.order = 1;
    ResultTrialJSON second;
    second.starCollected = 3;
    second.collectablesCollected = 2;
    second.timeSpend = 9100;
    second.order = 2;
    trials.trialsList = {first, second};

    EXPECT_EQ(
        trials.ToJsonText(),
        R"({"trialsList":[{"answer":[{"id":0,"order":1,"actionId":7,"count":0,"condition":0,"child":[]},)"
        R"({"id":0,"order":2,"actionId":14,"count":0,"condition":0,"child":[)"
        R"({"id":0,"order":1,"actionId":8,"count":0,"condition":0,"child":[]}]}],)"
        R"("starCollected":0,"collectablesCollected":1,"timeSpend":5300,"order":1},)"
        R"({"answer":[],"starCollected":3,"collectablesCollected":2,"timeSpend":9100,"order":2}]})");
    EXPECT_EQ(trials.GetMaxStarCollected(), 3);
    trials.Clear();
    EXPECT_EQ(trials.GetMaxStarCollected(), 0);
}

// The first player's id comes as the string "1201" and reads as a number. The second has no
// answers member, which gives an empty program, not a refusal.
TEST(AnswerJSONTest, CollaborationProgramsReadPerPlayer) {
    const auto read = CollaborationAnswerJson::FromJsonText(
        R"({"playerCommands":[{"zebID":"1201","answers":[{"actionId":7,"order":1}]},{"zebID":88}]})");
    ASSERT_TRUE(read.Ok()) << read.Message();
    ASSERT_EQ(read.Value().playerCommands.size(), 2u);
    EXPECT_EQ(read.Value().playerCommands[0].zebID, 1201);
    EXPECT_EQ(read.Value().playerCommands[0].answers, std::vector<AnswerJSON>{Plain(1, Actions::Forward)});
    EXPECT_EQ(read.Value().playerCommands[1].zebID, 88);
    EXPECT_TRUE(read.Value().playerCommands[1].answers.empty());

    // Each row breaks a different level: the outer array, a player's id, and a block inside a
    // player's program.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"players":[]})", "no 'playerCommands' array"},
        {R"({"playerCommands":[{"zebID":"abc"}]})", "playerCommands[0] has no whole-number 'zebID'"},
        {R"({"playerCommands":[{"zebID":1,"answers":[{"actionId":16}]}]})",
         "playerCommands[0].answers[0] has an unknown command type 16"},
    };
    for (const auto& [text, fragment] : refused) {
        ConsoleCapture console;
        EXPECT_FALSE(CollaborationAnswerJson::FromJsonText(text).Ok()) << text;
        EXPECT_TRUE(console.Contains(Console::Severity::Error, fragment)) << text;
    }
}

}  // namespace
}  // namespace tw::commands
