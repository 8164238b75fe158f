/*
 * Checks how a star-condition manager turns a program's block counts and collected crystals into a
 * rating of one to three stars. Rate writes two expressions into a JSON record, hands it to the
 * manager and asks for the rating of the counts that Program builds; Holds reduces that to one
 * yes-or-no expression. The manager is made on first use and keeps its conditions until the next
 * SetStarCondition, so each rating depends on the record set before it. Several tests also read
 * the console for the messages the manager logs.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "world/LCStarConditionManager.h"

namespace tw::world {
namespace {

using Loop = commands::CommandDetails::LoopTypeEnum;
using IfType = commands::CommandDetails::IfTypeEnum;
using Counts = LCStarConditionManager::ResultStarConditionJson;

// A main-panel program's counts: blocks, loops of each count (1 to 5, forever), ifs of each kind.
struct Program {
    int blocks = 0;
    std::array<int, 6> loops{};  // counts 1, 2, 3, 4, 5, 999
    std::array<int, 4> ifs{};    // conditions 1 to 4
    int fcn1 = 0;
    int fcn2 = 0;

    // Gives each of the six loop kinds and four if kinds an entry, zero counts included, so a test
    // that needs a missing entry has to pass its own table.
    Counts ToCounts() const {
        Counts::LoopConditionDict loopTable;
        const Loop kinds[] = {Loop::LoopCountOne,  Loop::LoopCountTwo,  Loop::LoopCountThree,
                              Loop::LoopCountFour, Loop::LoopCountFive, Loop::LoopCountInfinity};
        for (size_t i = 0; i < 6; ++i) {
            // The pair is the kind's own number, then how many such loops there are.
            loopTable[kinds[i]] = {static_cast<int>(kinds[i]), loops[i]};
        }
        Counts::IfConditionDict ifTable;
        for (int i = 0; i < 4; ++i) {
            // Kinds start at 1 and the array at 0, so ifs[3] is stored under kind 4.
            ifTable[static_cast<IfType>(i + 1)] = {i + 1, ifs[static_cast<size_t>(i)]};
        }
        return Counts(blocks, loopTable, ifTable, fcn1, fcn2);
    }
};

class LCStarConditionManagerTest : public tw::testing::EngineFixture {
protected:
    LCStarConditionManager& Manager() {
        if (manager == nullptr) {
            manager = &engine::GameObject::Create("StarConditions").AddComponent<LCStarConditionManager>();
        }
        return *manager;
    }
    // Sets the conditions anew on the shared manager before rating, so calls in a loop do not
    // affect one another.
    int Rate(const std::string& star2, const std::string& star3, const Program& program, int crystals) {
        nlohmann::json record = {{"star_1", ""}, {"star_2", star2}, {"star_3", star3}};
        Manager().SetStarCondition(record.dump());
        return Manager().CheckResultStarCondition(program.ToCounts(), crystals);
    }
    // 3 when the expression holds, 1 when it does not.
    bool Holds(const std::string& expression, const Program& program, int crystals = 0) {
        // An empty star_3 counts as met, so the rating goes straight from 1 to 3 and a result of 2
        // cannot blur the answer.
        return Rate(expression, "", program, crystals) == 3;
    }

    LCStarConditionManager* manager = nullptr;
};

TEST_F(LCStarConditionManagerTest, RatesTheSecondStarBeforeTheThird) {
    // Against no_of_cmds<=5, six blocks miss the third star and four earn it; with three crystals
    // they rate 2 and 3.
    const Program sixBlocks{.blocks = 6};
    const Program fourBlocks{.blocks = 4};
    const struct {
        const char* star2;
        const char* star3;
        Program program;
        int crystals;
        int expected;
    } cases[] = {
        {"no_of_cst>=3", "no_of_cmds<=5", sixBlocks, 3, 2},
        {"no_of_cst>=3", "no_of_cmds<=5", fourBlocks, 2, 1},  // the third star is not looked at
        {"no_of_cst>=3", "no_of_cmds<=5", fourBlocks, 3, 3},
        {"no_of_cst>=3", "", fourBlocks, 1, 1},
        {"", "", fourBlocks, 0, 3},
        {"", "no_of_cmds<=3", fourBlocks, 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rate(c.star2, c.star3, c.program, c.crystals), c.expected) << c.star2 << " / " << c.star3;
    }
    // Conditions never set: finishing is worth three stars.
    auto& fresh = engine::GameObject::Create("Fresh").AddComponent<LCStarConditionManager>();
    EXPECT_EQ(fresh.CheckResultStarCondition(fourBlocks.ToCounts(), 0), 3);
    // A readable record without any star keys rates like no record at all, unlike the unreadable
    // text tested further down, which rates 1.
    fresh.SetStarCondition("{}");
    EXPECT_EQ(fresh.CheckResultStarCondition(fourBlocks.ToCounts(), 0), 3);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "resultStarCount:: 3"));
}

TEST_F(LCStarConditionManagerTest, ExpressionsOfEveryKey) {
    // The sums behind the cases: loop(n) is 2+0+1+0+0+1 = 4 with the forever loop included,
    // loop(k) is that one forever loop, and if(n) is 0+1+0+3 = 4.
    const Program program{
        .blocks = 5, .loops = {2, 0, 1, 0, 0, 1}, .ifs = {0, 1, 0, 3}, .fcn1 = 1, .fcn2 = 0};
    const struct {
        const char* expression;
        int crystals;
        bool holds;
    } cases[] = {
        {"no_of_cmds<=8&&no_of_cst>=3", 3, true},
        {"no_of_cmds<=8&&no_of_cst>=3", 2, false},
        {"no_of_cmds<5", 0, false},
        {"no_of_cmds>4", 0, true},
        {"no_of_cmds= 5", 0, true},  // blanks around the number
        {"loop(n)>=4", 0, true},
        {"loop(n)>=5", 0, false},
        {"loop(k)=0", 0, false},
        {"loop(k)=1", 0, true},
        {"loop(3)>=1", 0, true},
        {"loop(1)=2", 0, true},
        {"loop(12)=2", 0, true},     // the selector is the one character 1
        {"loop(999)>=1", 0, false},  // loops of count 9: none
        {"if(2)>=1", 0, true},
        {"if(4)=3", 0, true},
        {"if(n)=4", 0, true},
        {"if(0)=0", 0, true},
        {"fcn1>=1&&fcn2>=1", 0, false},
        {"fcn1>=1&&fcn2<1", 0, true},
        {"fcn2=+0", 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Holds(c.expression, program, c.crystals), c.holds) << c.expression;
    }
}

TEST_F(LCStarConditionManagerTest, OddSelectorsAreLoggedAndCountZero) {
    // Two ifs of each kind, so a selector that wrongly matched a kind, or all of them, would count
    // 2 or 8 and fail the if(5)=0 case.
    const Program program{.ifs = {2, 2, 2, 2}};
    // A count of zero still satisfies >=0, so an unknown selector leaves the part readable instead
    // of failing it.
    EXPECT_TRUE(Holds("if(k)>=0", program));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "k does not exist in loop"));
    EXPECT_TRUE(Holds("if(5)=0", program));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "id cannot be greater than 4"));
}

TEST_F(LCStarConditionManagerTest, PartsThatCannotBeReadAreNotMet) {
    // Several cases compare with >=0, which a count of zero would satisfy; they must fail because
    // the part is unreadable, not because of its count.
    const Program program{.blocks = 3};
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {"a>=3", "names no condition key"},      {"no_of_cmds<=5&&", "'' names no condition key"},
        {"no_of_cst>=", "has no number"},  // what a map without a crystal total makes up
        {"no_of_cmds<=x", "has no number"},      {"no_of_cmds 3", "has no comparison"},
        {"loop>=0", "selects no kind of block"}, {"loop(x)>=0", "selects no kind of block"},
        {"if()>=0", "selects no kind of block"},
    };
    for (const auto& c : cases) {
        // Without clearing, an error logged by an earlier case could satisfy this one's check.
        console.Clear();
        EXPECT_FALSE(Holds(c.expression, program)) << c.expression;
        EXPECT_TRUE(LoggedError(c.error)) << c.expression;
    }
}

TEST_F(LCStarConditionManagerTest, UnreadableConditionsEarnOnlyTheFirstStar) {
    // Three ways to be unreadable: text that is no JSON, JSON that is no object, and a star that
    // is not text.
    for (const char* text : {"not json", "[1,2]", R"({"star_2":{"x":1}})"}) {
        console.Clear();
        Manager().SetStarCondition(text);
        // The rating is 1 and not the 3 of conditions never set, so a broken record cannot hand
        // out full stars.
        EXPECT_EQ(Manager().CheckResultStarCondition(Program{}.ToCounts(), 0), 1) << text;
        EXPECT_TRUE(LoggedError("is not a star-condition record")) << text;
    }
    // The next readable conditions replace them.
    Manager().SetStarCondition(R"({"star_2":"no_of_cst>=0","star_3":"no_of_cmds=0"})");
    // Zero crystals meet >=0 and zero blocks meet =0, so both stars are earned by an empty
    // program.
    EXPECT_EQ(Manager().CheckResultStarCondition(Program{}.ToCounts(), 0), 3);
    EXPECT_EQ(Manager().GetStarCondition2String(), "no_of_cst>=0");
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "starCondition.3 :: no_of_cmds=0"));
}

TEST_F(LCStarConditionManagerTest, SeparateCountsRateTheSame) {
    Manager().SetStarCondition(R"({"star_2":"fcn2>=1","star_3":"loop(2)>=1&&if(1)>=1"})");
    const Counts counts = Program{.loops = {0, 1, 0, 0, 0, 0}, .ifs = {1, 0, 0, 0}, .fcn2 = 1}.ToCounts();
    EXPECT_EQ(Manager().CheckResultStarCondition(counts, 0), 3);
    EXPECT_EQ(
        Manager().CheckResultStarCondition(0, 0, counts.loopConditionDict, counts.ifConditionDict, 0, 1), 3);
    // With an empty if table, if(1) counts as zero: the second star still holds through fcn2, the
    // third fails, and the rating drops from 3 to 2.
    EXPECT_EQ(Manager().CheckResultStarCondition(0, 0, counts.loopConditionDict, {}, 0, 1), 2);
    // The manager made by the fixture is the one the static accessor returns.
    EXPECT_EQ(LCStarConditionManager::Instance(), &Manager());
}

}  // namespace
}  // namespace tw::world
