/*
 * Pins down the command tables and the pure rules built on them. The tests call static functions
 * only, so they need no fixture, share no changing state and can run in any order. Expected values
 * are written out by hand instead of being derived from the tables, so an accidental edit to a
 * key, code or position shows up as a failure. Several cases also probe values outside the listed
 * ones, because the fallbacks are part of the contract.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/CommandMapping.h"
#include "commands/CommandsAvailable.h"

namespace tw::commands {
namespace {

using Actions = CommandDetails::CommandActions;
using Type = CommandDetails::CommandType;
using BlockParent = CommandManagerDetails::BlockParent;
using Panel = CommandManagerDetails::PanelType;

// Walks a hand-written row for each block kind, then checks that TotalCommands, which is a limit
// key and not a block, stays out of both maps.
TEST(CommandMappingTest, EveryBlockHasFamilyAndLabelKeyButTotalCommandsHasNeither) {
    struct Case {
        Actions action;
        Type family;
        std::string_view key;
        bool playerAction;
    };
    const Case cases[] = {
        {Actions::Up, Type::Directional, "NORTH", true},
        {Actions::Down, Type::Directional, "SOUTH", true},
        {Actions::Left, Type::Directional, "WEST", true},
        {Actions::Right, Type::Directional, "EAST", true},
        {Actions::RotateLeft, Type::Directional, "TURN_LEFT", true},
        {Actions::RotateRight, Type::Directional, "TURN_RIGHT", true},
        {Actions::Forward, Type::Directional, "FORWARD", true},
        {Actions::Collect, Type::Actions, "COLLECT", true},
        {Actions::Jump, Type::Actions, "JUMP", true},
        {Actions::Loop, Type::Loop, "LOOP", false},
        {Actions::If, Type::If, "IF", false},
        {Actions::Stop, Type::Actions, "STOP", true},
        {Actions::FunctionOne, Type::Function, "FUNCTION", false},
        {Actions::FunctionTwo, Type::Function, "FUNCTION", false},
    };
    for (const Case& c : cases) {
        // Adds the action's number to a failure message, since the loop would otherwise hide which
        // row failed.
        SCOPED_TRACE(static_cast<int>(c.action));
        // at() throws on a missing key, so a kind dropped from the table fails the test instead of
        // being compared with a default value.
        EXPECT_EQ(CommandMapping::CommandTypeActionsDict().at(c.action), c.family);
        EXPECT_EQ(CommandMapping::CommandActionLangKeyDict().at(c.action), c.key);
        EXPECT_EQ(CommandMapping::CheckIsPlayerActionType(c.action), c.playerAction);
    }
    // Catches the opposite slip: a family entry added to the table without a row here.
    EXPECT_EQ(CommandMapping::CommandTypeActionsDict().size(), std::size(cases));
    EXPECT_FALSE(CommandMapping::CommandTypeActionsDict().contains(Actions::TotalCommands));
    EXPECT_FALSE(CommandMapping::CommandActionLangKeyDict().contains(Actions::TotalCommands));
    EXPECT_FALSE(CommandMapping::CheckIsPlayerActionType(Actions::TotalCommands));
    // 40 lies outside the enumeration and takes the default branch, which counts it as a player
    // action.
    EXPECT_TRUE(CommandMapping::CheckIsPlayerActionType(static_cast<Actions>(40)));
}

TEST(CommandMappingTest, FunctionLabelsShareTheKeyAndDifferBySuffix) {
    EXPECT_EQ(CommandMapping::GetBlockLabelSuffix(Actions::FunctionOne), " 1");
    EXPECT_EQ(CommandMapping::GetBlockLabelSuffix(Actions::FunctionTwo), " 2");
    EXPECT_EQ(CommandMapping::GetBlockLabelSuffix(Actions::Forward), "");
}

// Sorts a stage's offer by palette index. FunctionOne, Forward, Collect and Loop have the indexes
// 12, 6, 9 and 0, so the result starts with Loop and ends with FunctionOne.
TEST(CommandMappingTest, PaletteShowsLoopFirstWhateverTheStageOrder) {
    std::vector<CommandManagerDetails::CommandsAvailable> offered = {
        {Actions::FunctionOne, -1}, {Actions::Forward, 3}, {Actions::Collect, 1}, {Actions::Loop, 2}};
    std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
        return CommandMapping::GetDisplayOrderIndex(a.commandAction) <
               CommandMapping::GetDisplayOrderIndex(b.commandAction);
    });
    EXPECT_EQ(offered[0].commandAction, Actions::Loop);
    EXPECT_EQ(offered[1].commandAction, Actions::Forward);
    EXPECT_EQ(offered[2].commandAction, Actions::Collect);
    EXPECT_EQ(offered[3].commandAction, Actions::FunctionOne);
    EXPECT_EQ(CommandMapping::GetDisplayOrderIndex(Actions::TotalCommands), -1);
    // A new kind of block has to be given a place in the palette order, and this count changes
    // with it.
    EXPECT_EQ(CommandMapping::CommandActionListInGameSceneDisplayOrder().size(), 14u);
}

// Runs over the whole palette order, so a kind that wrongly gains or loses the child flag is
// caught whichever it is.
TEST(CommandMappingTest, OnlyLoopAndIfHoldChildren) {
    for (const Actions action : CommandMapping::CommandActionListInGameSceneDisplayOrder()) {
        EXPECT_EQ(CommandMapping::CheckIsWithChildAction(action),
                  action == Actions::Loop || action == Actions::If);
    }
}

// Checks both ways to a layout level: stepping down from a parent, which stays at TwoLoopOrIf once
// there, and converting a tree level.
TEST(CommandMappingTest, LayoutLevelsStopAtTwoLoopsOrIfs) {
    EXPECT_EQ(CommandManagerDetails::GetNextLevelBlockParent(BlockParent::RootParent),
              BlockParent::OneLoopOrIf);
    EXPECT_EQ(CommandManagerDetails::GetNextLevelBlockParent(BlockParent::OneLoopOrIf),
              BlockParent::TwoLoopOrIf);
    EXPECT_EQ(CommandManagerDetails::GetNextLevelBlockParent(BlockParent::TwoLoopOrIf),
              BlockParent::TwoLoopOrIf);
    // Indexed by tree level 0 to 4. Level 1 is a panel's own block, while 0 and 4 lie outside the
    // nested levels and fall back to RootParent.
    const BlockParent byLevel[] = {BlockParent::RootParent, BlockParent::RootParent, BlockParent::OneLoopOrIf,
                                   BlockParent::TwoLoopOrIf, BlockParent::RootParent};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(CommandManagerDetails::GetBlockParentFromLevel(level), byLevel[level]) << level;
    }
}

// The degrees can be compared exactly because they are small whole numbers, which a float holds
// without rounding.
TEST(CommandMappingTest, IconsOfMovesTurnAndTurnLeftMirrors) {
    EXPECT_EQ(CommandMapping::GetIconOrientation(Actions::Up).rotationDegrees, 0.0f);
    EXPECT_EQ(CommandMapping::GetIconOrientation(Actions::Down).rotationDegrees, 180.0f);
    EXPECT_EQ(CommandMapping::GetIconOrientation(Actions::Left).rotationDegrees, 90.0f);
    EXPECT_EQ(CommandMapping::GetIconOrientation(Actions::Right).rotationDegrees, 270.0f);
    EXPECT_TRUE(CommandMapping::GetIconOrientation(Actions::RotateLeft).mirrored);
    EXPECT_FALSE(CommandMapping::GetIconOrientation(Actions::RotateRight).mirrored);
}

TEST(CommandMappingTest, PanelsHaveNamesAndUsageCodes) {
    EXPECT_EQ(CommandManagerDetails::PanelTypeName(Panel::FunctionTwo), "FunctionTwo");
    EXPECT_EQ(CommandMapping::GetUsagePanelCode(Panel::MainPanel), 1);
    EXPECT_EQ(CommandMapping::GetUsagePanelCode(Panel::FunctionOne), 2);
    EXPECT_EQ(CommandMapping::GetUsagePanelCode(Panel::FunctionTwo), 3);
    // 7 names no panel, so it shows that an unknown value is recorded with the main panel's code.
    EXPECT_EQ(CommandMapping::GetUsagePanelCode(static_cast<Panel>(7)), 1);
    EXPECT_EQ(CommandMapping::IfConditionLangKeyDict().at(CommandDetails::IfTypeEnum::CantGoForward),
              "CANT_GO_FORWARD");
}

}  // namespace
}  // namespace tw::commands
