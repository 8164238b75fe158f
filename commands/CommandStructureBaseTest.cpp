/*
 * Checks the block tree's operations: moving, removing, measuring depth, counting, stepping to the
 * next sibling and unlinking nodes that die. Most tests build a program from a short text, run one
 * operation and compare the tree, written back as text, with the expected text, so order and
 * nesting are checked together. Refusals are checked through the returned value and the logged
 * errors, with the ConsoleCapture made before the call it observes.
 */
#include <gtest/gtest.h>

#include "commands/CommandStructureBase.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/Console.h"

namespace tw::commands {
namespace {

using testing::TestProgram;
using tw::engine::Console;
using tw::engine::ConsoleCapture;

// Joins the blocks in list order, so the expected text also pins the order of removal. Each node
// must be a placed block, because the result of AsBlock() is dereferenced and a panel root gives
// null there.
std::string DescribeRemoved(const std::vector<CommandStructureBase*>& removed) {
    std::string text;
    for (const CommandStructureBase* node : removed) {
        // The separator is empty only while nothing has been written, so an empty list gives ""
        // and there is no leading space.
        text += (text.empty() ? "" : " ") + TestProgram::DescribeBlock(*node->AsBlock());
    }
    return text;
}

// Moving Up from 0 to index 2 in "Up Down Left" means the gap before Left; once Up is taken out
// that gap is index 1, the value returned. A fresh block leaves no gap behind, so its index comes
// back unchanged. For Down at 1, both 1 and 2 name its own place. With three children, 3 is the
// last valid index, and 4 and -2 are refused.
TEST(CommandStructureBaseTest, TransferCountsTheIndexAsIfTheBlockWereStillInPlace) {
    struct Case {
        int block;  // 0..2: Up Down Left already placed; 3: a fresh Fwd from the palette
        int index;
        int expectedIndex;
        const char* expected;
    };
    const Case cases[] = {
        {0, 2, 1, "Down Up Left"},     {0, 3, 2, "Down Left Up"},     {2, 0, 0, "Left Up Down"},
        {0, -1, 2, "Down Left Up"},    {1, 1, 1, "Up Down Left"},     {1, 2, 1, "Up Down Left"},
        {3, 1, 1, "Up Fwd Down Left"}, {3, 3, 3, "Up Down Left Fwd"}, {3, -1, 3, "Up Down Left Fwd"},
        {0, 4, -1, "Up Down Left"},    {3, 4, -1, "Up Down Left"},    {3, -2, -1, "Up Down Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + " to " + std::to_string(c.index));
        // A new program for each case, since a transfer changes the tree the next case would start
        // from.
        TestProgram program("Up Down Left");
        CommandPanelStructure& main = program.Root(testing::Panel::MainPanel);
        CommandBlockStructure& fresh = program.Make(testing::Actions::Forward);
        CommandStructureBase* moved = c.block == 3 ? &fresh : main.GetCommandStructureChildList()[c.block];
        // Made after the program is built, so the error count below covers the transfer alone.
        ConsoleCapture console;

        EXPECT_EQ(CommandStructureBase::TransferCommandStructure(moved, &main, c.index), c.expectedIndex);
        EXPECT_EQ(TestProgram::Describe(main), c.expected);
        EXPECT_EQ(console.Count(Console::Severity::Error), c.expectedIndex == -1 ? 1 : 0);
        // Skipped for refusals, because a refused fresh block was never given a parent.
        if (c.expectedIndex != -1) {
            EXPECT_EQ(moved->GetCommandStructureParent(), &main);
        }
    }
}

// Covers a move between two different lists, then the moves that would put a container inside
// itself, then the null arguments.
TEST(CommandStructureBaseTest, TransferMovesBetweenBodiesAndRefusesTheBlocksOwnSubtree) {
    TestProgram program("Up Loop2{IfCrystal{Fwd}} Down");
    CommandPanelStructure& main = program.Root(testing::Panel::MainPanel);
    CommandBlockStructure& up = program.Block(0);
    CommandBlockStructure& loop = program.Block(1);
    CommandBlockStructure& ifBlock = program.Block(2);

    // The if holds just Fwd, so index 1 equals its count and appends. Up comes from another list,
    // so nothing shifts and 1 is returned.
    EXPECT_EQ(CommandStructureBase::TransferCommandStructure(&up, &ifBlock, 1), 1);
    EXPECT_EQ(TestProgram::Describe(main), "Loop2{IfCrystal{Fwd Up}} Down");
    // The ancestors are now the if, the loop and the panel root, hence level 3.
    EXPECT_EQ(up.GetSelfInLevel(), 3);

    // The loop itself and a block below it are both forbidden targets: either link would close a
    // cycle and cut the loop off from the panel. The refusal has to come before any change, so the
    // text and the parent link are compared with the state before the call.
    for (CommandStructureBase* inside : std::vector<CommandStructureBase*>{&loop, &ifBlock}) {
        ConsoleCapture console;
        EXPECT_EQ(CommandStructureBase::TransferCommandStructure(&loop, inside, 0), -1);
        EXPECT_TRUE(console.Contains(Console::Severity::Error, "into itself or its own contents"));
        EXPECT_EQ(TestProgram::Describe(main), "Loop2{IfCrystal{Fwd Up}} Down");
        EXPECT_EQ(loop.GetCommandStructureParent(), &main);
    }

    ConsoleCapture console;
    EXPECT_EQ(CommandStructureBase::TransferCommandStructure(nullptr, &main, 0), -1);
    EXPECT_EQ(CommandStructureBase::TransferCommandStructure(&up, nullptr, 0), -1);
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "commandToMove must not be null. Return."));
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "moveToParent must not be null. Return."));
}

// A locked block survives wherever it stands. In the last case Up! climbs out of two removed
// containers to the panel's list, while Loop*! stays as a block but loses its unlocked Jump. In
// the third case the locked outer loop is itself the target: it stays, and Collect! moves up from
// Loop3 into it.
TEST(CommandStructureBaseTest, RemovalKeepsLockedBlocksInTheRemovedContainersPlace) {
    struct Case {
        const char* program;
        int block;  // text order
        const char* remaining;
        const char* removed;
    };
    const Case cases[] = {
        {"Up Loop2{Fwd! Collect} Down", 1, "Up Fwd! Down", "Loop2{} Collect"},
        {"Up Down", 0, "Down", "Up"},
        {"Loop2!{Fwd Loop3{Collect! Jump}}", 0, "Loop2!{Collect!}", "Fwd Loop3{} Jump"},
        {"Up! Down", 0, "Up! Down", ""},
        {"IfLeft{Loop2{Up! Down} Loop*!{Jump}} Stop", 0, "Up! Loop*!{} Stop", "IfLeft{} Loop2{} Down Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        TestProgram program(c.program);
        const auto removed = CommandStructureBase::RemoveCommandStructure(&program.Block(c.block));
        EXPECT_EQ(TestProgram::Describe(program.Root(testing::Panel::MainPanel)), c.remaining);
        // Removed containers print with empty braces because their children have already been
        // detached or moved up.
        EXPECT_EQ(DescribeRemoved(removed), c.removed);
        // Descendants are detached from each other too: Down has no parent even though its Loop2
        // was removed along with it.
        for (const CommandStructureBase* node : removed) {
            EXPECT_EQ(node->GetCommandStructureParent(), nullptr);
        }
    }
}

// A block outside any list cannot be removed, and the empty result tells the caller that nothing
// was taken out. Each refusal is matched by its own message, so one capture serves both.
TEST(CommandStructureBaseTest, RemovalWithoutParentOrNodeLogsAndRemovesNothing) {
    TestProgram program;
    ConsoleCapture console;
    EXPECT_TRUE(CommandStructureBase::RemoveCommandStructure(&program.Make(testing::Actions::Up)).empty());
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "No parent to remove from. Return."));
    EXPECT_TRUE(CommandStructureBase::RemoveCommandStructure(nullptr).empty());
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "commandToRemove must not be null. Return."));
}

// A drop is refused when the target's level + 1 + the block's contain level exceeds 3. An empty
// loop dropped at level 2 gives 2 + 1 + 1 = 4 and is refused, since its body would have no level
// left; Fwd there gives 3 and fits. The outer loop, with contain level 2, fits only directly under
// a panel root: 0 + 1 + 2 = 3.
TEST(CommandStructureBaseTest, LevelsAndContainLevelsDecideTheNestingLimit) {
    TestProgram program("Loop2{IfCrystal{Fwd}} Loop3{} Fn1");
    CommandBlockStructure& outer = program.Block(0);
    CommandBlockStructure& inner = program.Block(1);
    CommandBlockStructure& forward = program.Block(2);
    CommandBlockStructure& emptyLoop = program.Block(3);
    CommandBlockStructure& call = program.Block(4);

    EXPECT_EQ(program.Root(testing::Panel::MainPanel).GetSelfInLevel(), 0);
    EXPECT_EQ(outer.GetSelfInLevel(), 1);
    EXPECT_EQ(inner.GetSelfInLevel(), 2);
    EXPECT_EQ(forward.GetSelfInLevel(), 3);
    EXPECT_EQ(forward.GetSelfContainLevel(), 0);
    // A call has no body of its own in the tree, so it measures like a plain block.
    EXPECT_EQ(call.GetSelfContainLevel(), 0);
    EXPECT_EQ(emptyLoop.GetSelfContainLevel(), 1);
    EXPECT_EQ(inner.GetSelfContainLevel(), 1);
    EXPECT_EQ(outer.GetSelfContainLevel(), 2);

    struct Case {
        const CommandBlockStructure* dropped;
        int targetParentLevel;
        bool refused;
    };
    const Case cases[] = {
        {&emptyLoop, 2, true},  {&forward, 2, false}, {&forward, 3, true},
        {&emptyLoop, 1, false}, {&outer, 0, false},   {&outer, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dropped->CheckIfExceedMaxLevel(c.targetParentLevel), c.refused)
            << TestProgram::DescribeBlock(*c.dropped) << " at " << c.targetParentLevel;
    }
}

// The loop and its three blocks make 4, and the function's three blocks are not added. In the
// second program the two calls and the if make 3, although Fn1 is called twice.
TEST(CommandStructureBaseTest, CountsAllLevelsWithACallAsOneBlock) {
    TestProgram program("Loop3{Fwd Fwd Fwd}", "Up Down Left");
    EXPECT_EQ(program.Root(testing::Panel::MainPanel).GetAllLevelChildCount(), 4);
    TestProgram withCall("Fn1 IfLeft{Fn1}", "Up Down Left");
    EXPECT_EQ(withCall.Root(testing::Panel::MainPanel).GetAllLevelChildCount(), 3);
}

// Contrasts the two lookups at the end of a list: one treats running past the last child as an
// error, the other as a normal outcome.
TEST(CommandStructureBaseTest, NextChildLogsForTheLastChildAndForAStranger) {
    TestProgram program("Up Down");
    CommandPanelStructure& main = program.Root(testing::Panel::MainPanel);
    CommandBlockStructure& stranger = program.Make(testing::Actions::Jump);
    ConsoleCapture console;

    EXPECT_EQ(main.GetNextCommandStructureChild(&program.Block(0)), &program.Block(1));
    EXPECT_EQ(main.GetNextCommandStructureChild(&program.Block(1)), nullptr);
    EXPECT_TRUE(
        console.Contains(Console::Severity::Error, "Currently is already the last child. Return null."));
    EXPECT_EQ(main.GetNextCommandStructureChild(&stranger), nullptr);
    EXPECT_TRUE(console.Contains(Console::Severity::Error, "Cannot find index by this CommandStructure."));
    EXPECT_EQ(main.FindNextCommandStructureChild(&program.Block(1)), nullptr);
    // One error for the last child and one for the stranger; the Find lookup on the last child
    // must not raise the count to 3.
    EXPECT_EQ(console.Count(Console::Severity::Error), 2);
    EXPECT_EQ(stranger.GetSelfCommandStructureChildIndex(), -1);
    EXPECT_EQ(program.Block(1).GetSelfCommandStructureChildIndex(), 1);
}

// Relies on C++ destroying locals in reverse order of declaration, to try both orders of death:
// the child before its parent in the first block, the parent before its child in the second.
TEST(CommandStructureBaseTest, ANodeThatDiesLeavesTheTree) {
    CommandPanelStructure root;
    {
        CommandBlockStructure loop(testing::Actions::Loop);
        CommandBlockStructure inside(testing::Actions::Up);
        CommandStructureBase::TransferCommandStructure(&loop, &root, -1);
        CommandStructureBase::TransferCommandStructure(&inside, &loop, -1);
        {
            CommandBlockStructure brief(testing::Actions::Down);
            CommandStructureBase::TransferCommandStructure(&brief, &root, -1);
            // While `brief` lives, the root lists it beside the loop; the text after its scope
            // shows that only its own entry was taken out.
            EXPECT_EQ(root.GetCommandStructureChildList().size(), 2u);
        }
        EXPECT_EQ(TestProgram::Describe(root), "Loop1{Up}");
    }  // `inside` dies first, then `loop`
    EXPECT_TRUE(root.GetCommandStructureChildList().empty());

    // Declared outside the holder's scope so that it outlives its parent; its link must then be
    // cleared rather than left pointing at a dead node.
    CommandBlockStructure orphan(testing::Actions::Up);
    {
        CommandBlockStructure holder(testing::Actions::If);
        CommandStructureBase::TransferCommandStructure(&orphan, &holder, -1);
    }
    EXPECT_EQ(orphan.GetCommandStructureParent(), nullptr);
}

// Removability follows the lock, also when the lock changes later, while having a body follows the
// block's kind.
TEST(CommandStructureBaseTest, LockAndKindDecideRemovableAndWithChild) {
    CommandBlockStructure locked(testing::Actions::Forward, true);
    EXPECT_FALSE(locked.IsStructureRemovable());
    EXPECT_FALSE(locked.IsWithChildStructure());
    locked.UpdateIsLocked(false);
    EXPECT_TRUE(locked.IsStructureRemovable());
    CommandBlockStructure ifBlock(testing::Actions::If);
    EXPECT_TRUE(ifBlock.IsWithChildStructure());
    ifBlock.SetCondition(testing::IfType::CanGoRight);
    EXPECT_EQ(ifBlock.GetCurrentIfType(), testing::IfType::CanGoRight);
    // 7 is not a known condition and falls back to GoodCrystal. Setting CanGoRight first makes the
    // fallback distinguishable from simply keeping the old value.
    ifBlock.SetCondition(static_cast<testing::IfType>(7));
    EXPECT_EQ(ifBlock.GetCurrentIfType(), testing::IfType::GoodCrystal);
    CommandPanelStructure root;
    EXPECT_FALSE(root.IsStructureRemovable());
    EXPECT_TRUE(root.IsPanelStructure());
    EXPECT_EQ(root.AsBlock(), nullptr);
}

}  // namespace
}  // namespace tw::commands
