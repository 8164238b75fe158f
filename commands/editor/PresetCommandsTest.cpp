// Preset blocks of a stage: read into the three panels with their locks, counts, conditions and
// function limits; malformed items refused or repaired, each with a logged message, and nothing
// else lost.
#include <gtest/gtest.h>

#include "commands/editor/testing/EditorFixture.h"

namespace tw::commands {
namespace {

using testing::EditorFixture;

class PresetCommandsTest : public EditorFixture {};

TEST_F(PresetCommandsTest, StagePresetsFillThePanelsWithLocksCountsConditionsAndFunctionLimits) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());

    EXPECT_EQ(Describe(Panel::MainPanel), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1");
    EXPECT_EQ(Describe(Panel::FunctionOne), "Jump Loop*{Fwd}");
    EXPECT_EQ(Describe(Panel::FunctionTwo), "TurnL");
    EXPECT_EQ(Editor().GetCommandLimit(Panel::MainPanel), 12);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionOne), 4);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionTwo), 2);
    EXPECT_EQ(Editor().GetCurrentCommandCount(Panel::MainPanel), 6);
    EXPECT_EQ(Editor().GetCurrentCommandCount(Panel::FunctionOne), 3);
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::MainPanel);

    auto* loop = Placed(1).Owner().GetComponent<LCLoopActionBlock>();
    EXPECT_TRUE(loop->GetIsLoopNumberLock());
    EXPECT_EQ(loop->GetLoopNumberText(), "3");
    auto* forever = Placed(Panel::FunctionOne, 1).Owner().GetComponent<LCLoopActionBlock>();
    EXPECT_EQ(forever->GetLoopNumberText(), "\u221E");
    auto* ifBlock = LCActionBlocksAnswer::FromNode(Placed(1).GetCommandStructureChildList()[1])
                        ->Owner()
                        .GetComponent<LCIfActionBlock>();
    EXPECT_FALSE(ifBlock->GetIsIfConditionLock());
    EXPECT_TRUE(ifBlock->GetIsFirstConditionSet());
    EXPECT_EQ(ifBlock->GetIfImageSprite(), "CommandBlocks/condition_left");
    EXPECT_FALSE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::GoodCrystal));
    EXPECT_TRUE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CanGoLeft));
    EXPECT_TRUE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CanGoRight));
    EXPECT_FALSE(ifBlock->IsOptionShown(CommandDetails::IfTypeEnum::CantGoForward));
    // Presets take nothing from the palette and leave no usage record.
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 3);
    EXPECT_EQ(Palette(Actions::Loop).GetCountLimit(), 2);
    EXPECT_TRUE(TakeRecords().empty());
}

}  // namespace
}  // namespace tw::commands
