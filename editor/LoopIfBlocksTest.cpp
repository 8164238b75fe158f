// Loop and if blocks: their counts and conditions chosen through their pickers, the locks and the
// running game that keep the pickers shut, the pickers that open upwards low on the screen, and
// the usage records of every opening, closing and choice.
#include <gtest/gtest.h>

#include "editor/testing/EditorFixture.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::commands {
namespace {

using IfType = CommandDetails::IfTypeEnum;
using editor::testing::EditorFixture;

// Works the blocks by tapping their widgets, then reads the result from the component, the answer
// JSON, the console and the usage records.
class LoopIfBlocksTest : public EditorFixture {
protected:
    // The path is relative to the given object, with slashes between levels, as in
    // CountArea/LockIcon.
    engine::GameObject& Child(const engine::GameObject& block, std::string_view path) {
        engine::GameObject* child = block.FindChild(path);
        EXPECT_NE(child, nullptr) << path;
        return *child;
    }
    // Loop and if blocks both name their pressable part CountArea, so this opens either kind of
    // picker.
    void OpenPicker(const editor::LCActionBlocksAnswer& block) { Tap(Child(block.Owner(), "CountArea")); }
};

// Follows one loop block from the palette through opening, choosing forever and closing by the
// backdrop, checking after each step what is shown, stored and recorded.
TEST_F(LoopIfBlocksTest, ALoopCountIsChosenInItsPickerWithARecordOfEachStep) {
    ASSERT_TRUE(SetUpPresets("[]").Ok());
    TakeFromPalette(Actions::Loop, scene->PanelPoint(300));
    editor::LCActionBlocksAnswer& loopBlock = Placed(0);
    auto& loop = *loopBlock.Owner().GetComponent<editor::LCLoopActionBlock>();
    EXPECT_EQ(loop.GetLoopNumberText(), "1");
    // Takes away the records of placing the block, so that the exact comparison further down sees
    // those of the picker alone.
    TakeRecords();

    OpenPicker(loopBlock);
    EXPECT_TRUE(loop.IsPickerOpen());
    // While open, the picker hangs under TempLoopIf, which is active for that time; closing puts
    // it back under the block's PickerHome and switches TempLoopIf off.
    EXPECT_EQ(loop.GetPicker()->Parent(), &scene->TempLoopIf());
    EXPECT_TRUE(scene->TempLoopIf().ActiveSelf());
    EXPECT_FALSE(Palette(Actions::Forward).CheckIsDraggable());  // no drags while a picker is open
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "containerLocalPos :: "));

    // The forever option carries infiniteCount, 999: that number is stored, while the block shows
    // the infinity sign.
    Tap(Child(*loop.GetPicker(), "Loop999"));
    EXPECT_EQ(loop.GetLoopCount(), 999);
    EXPECT_TRUE(loop.GetIsCurrentlyLoopInfinitely());
    EXPECT_EQ(loop.GetLoopNumberText(), "\u221E");
    EXPECT_FALSE(loop.IsPickerOpen());
    EXPECT_FALSE(loop.GetPicker()->ActiveSelf());
    EXPECT_EQ(loop.GetPicker()->Parent(), &Child(loopBlock.Owner(), "CountArea/PickerHome"));
    EXPECT_FALSE(scene->TempLoopIf().ActiveSelf());
    // The answer holds the plain number 999, not the sign.
    EXPECT_EQ(Editor().GetAnswerJSONString(Panel::MainPanel),
              R"({"answer":[{"id":0,"order":1,"actionId":10,"count":999,"condition":0,"child":[]}]})");
    // The opening still lists the old count, LP_L1. The closing comes next and already lists
    // LP_Linf, because SetLoopCount stores the count before it closes the picker; the choice is
    // recorded last.
    EXPECT_EQ(TakeRecords(), (std::vector<std::string>{
                                 "action=Open target=LPT loc=M order=0 | M=LP_L1,LP_end|F1=|F2=",
                                 "action=Select target=N loc=M order=0 | M=LP_Linf,LP_end|F1=|F2=",
                                 "action=Select target=Linf loc=M order=0 | M=LP_Linf,LP_end|F1=|F2="}));

    // A tap on the backdrop closes an open picker and says so.
    OpenPicker(loopBlock);
    // Nothing is picked here, so the count stays 999 and the last record is a closing, target N,
    // with no choice after it.
    Tap(scene->TempLoopIf());
    EXPECT_FALSE(loop.IsPickerOpen());
    EXPECT_EQ(loop.GetLoopCount(), 999);
    EXPECT_EQ(TakeRecords().back(), "action=Select target=N loc=M order=0 | M=LP_Linf,LP_end|F1=|F2=");
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

// First goes through the reasons for a picker to stay shut, next to free blocks that do open, then
// lets the tutorial refuse a count and a closing. Placed(0) and Placed(2) are the locked loop and
// if, Placed(1) and Placed(3) the free ones.
TEST_F(LoopIfBlocksTest, LocksARunningGameAndTheTutorialKeepPickersAndValuesAsTheyAre) {
    ASSERT_TRUE(SetUpPresets(R"([{"type":10,"count":2,"isCountLocked":true},{"type":10,"count":3},
                                 {"type":11,"isConditionLocked":true},{"type":11}])")
                    .Ok());
    auto& game = scene->AddGame();
    auto& tutorial = scene->AddTutorial();
    core::GameDataCtx::Current().isShowTutorial = true;
    auto& lockedLoop = *Placed(0).Owner().GetComponent<editor::LCLoopActionBlock>();
    auto& loop = *Placed(1).Owner().GetComponent<editor::LCLoopActionBlock>();
    auto& lockedIf = *Placed(2).Owner().GetComponent<editor::LCIfActionBlock>();
    auto& ifBlock = *Placed(3).Owner().GetComponent<editor::LCIfActionBlock>();
    EXPECT_TRUE(Child(Placed(0).Owner(), "CountArea/LockIcon").ActiveSelf());
    EXPECT_FALSE(Child(Placed(1).Owner(), "CountArea/LockIcon").ActiveSelf());

    // An empty arrange means that the preset alone decides the outcome; opens is whether a tap on
    // the count area should open the picker.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        editor::WithChildActionBlockBase* block;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"a locked count", {}, &lockedLoop, false},
        {"a locked condition", {}, &lockedIf, false},
        {"a free count", {}, &loop, true},
        {"a free condition", {}, &ifBlock, true},
        {"a count while the program runs", [&] { game.running = true; }, &loop, false},
        {"a condition while the program runs", [&] { game.running = true; }, &ifBlock, false},
        {"a count the tutorial keeps shut", [&] { tutorial.opensLoopPickers = false; }, &loop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the game and the tutorial back first, so that a running game or a tutorial refusal
        // from one case cannot decide the next.
        game.running = false;
        tutorial.Reset();
        // Calling an empty std::function would throw, hence the test.
        if (c.arrange) c.arrange();
        OpenPicker(*c.block->GetActionBlocksAnswerComponent());
        EXPECT_EQ(c.block->IsPickerOpen(), c.opens);
        EXPECT_EQ(c.block->GetPicker()->ActiveSelf(), c.opens);
        // Shuts a picker that did open, so the next case starts with none open.
        c.block->CloseContainerPanel(false);
    }
    // The locked block's line is there although its picker stayed shut, because OpenConditionPanel
    // logs before it checks.
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "clicked ::: isifconditionlock :::True"));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "clicked ::: isifconditionlock :::False"));

    // The tutorial may refuse a count (the picker stays open) and keep the picker from closing.
    tutorial.Reset();
    tutorial.refusedLoopCounts = {5};
    OpenPicker(Placed(1));
    // The count is refused before anything is written: the block keeps the 3 of its preset and the
    // picker is still open for another pick.
    Tap(Child(*loop.GetPicker(), "Loop5"));
    EXPECT_EQ(loop.GetLoopCount(), 3);
    EXPECT_TRUE(loop.IsPickerOpen());
    // Now closing is what the tutorial refuses, so a tap on the backdrop leaves the picker open.
    tutorial.canCloseLoopPicker = false;
    Tap(scene->TempLoopIf());
    EXPECT_TRUE(loop.IsPickerOpen());
    tutorial.canCloseLoopPicker = true;
    // 4 is not among the refused counts and closing is allowed again, so this pick goes through in
    // full.
    Tap(Child(*loop.GetPicker(), "Loop4"));
    EXPECT_EQ(loop.GetLoopCount(), 4);
    EXPECT_FALSE(loop.IsPickerOpen());
}

// The preset shows options 2 and 3 of four. The first shown one is the starting condition, and a
// tap on the other replaces it.
TEST_F(LoopIfBlocksTest, AnIfConditionIsChosenAmongThePresetsShownOptions) {
    ASSERT_TRUE(
        SetUpPresets(
            R"([{"type":11,"condition":[{"isShow":false},{"isShow":true},{"isShow":true},{"isShow":false}],
                                  "commands":[{"type":8}]}])")
            .Ok());
    editor::LCActionBlocksAnswer& block = Placed(0);
    auto& ifBlock = *block.Owner().GetComponent<editor::LCIfActionBlock>();
    // The first entry is hidden and the second shown, so index 1 gives condition 2, CanGoLeft.
    EXPECT_EQ(ifBlock.GetCurrentIfType(), IfType::CanGoLeft);
    // Compared with the language manager's own word, so the check does not depend on the language
    // in use.
    EXPECT_EQ(Child(*ifBlock.GetPicker(), "Condition1/Text").GetComponent<ui::TextLabel>()->Value(),
              ui::LanguageManager::Instance()->GetWord("GOOD_CRYSTAL"));
    TakeRecords();

    OpenPicker(block);
    Tap(Child(*ifBlock.GetPicker(), "Condition3"));

    EXPECT_EQ(ifBlock.GetCurrentIfType(), IfType::CanGoRight);
    // Condition 3 takes the picture at index 2.
    EXPECT_EQ(ifBlock.GetIfImageSprite(), "CommandBlocks/condition_right");
    EXPECT_FALSE(ifBlock.IsPickerOpen());
    EXPECT_EQ(ifBlock.GetPicker()->GetTransform().LocalPosition().y, 0.0f);
    // The condition is written as its enum number, 3, and the child already in the block stays as
    // it was.
    EXPECT_EQ(
        Editor().GetAnswerJSONString(Panel::MainPanel),
        R"({"answer":[{"id":0,"order":1,"actionId":11,"count":0,"condition":3,"child":[{"id":0,"order":1,"actionId":8,"count":0,"condition":0,"child":[]}]}]})");
    // As with a count, the opening lists the old condition, IF_Cl, and the closing the new one,
    // IF_Cr, since SetCondition stores it before closing.
    EXPECT_EQ(TakeRecords(),
              (std::vector<std::string>{"action=Open target=IFC loc=M order=0 | M=IF_Cl,C,IF_end|F1=|F2=",
                                        "action=Select target=N loc=M order=0 | M=IF_Cr,C,IF_end|F1=|F2=",
                                        "action=Select target=Cr loc=M order=0 | M=IF_Cr,C,IF_end|F1=|F2="}));
}

// Opens the picker of the same block twice, once with seven blocks above it and once without them,
// and compares the option grid's top inset. Loop and if blocks have different upward insets, so
// each is a case.
TEST_F(LoopIfBlocksTest, APickerLowOnTheScreenOpensUpwardsUntilItIsClosed) {
    struct Case {
        const char* presets;
        float upwardInset;
    };
    // Ends in a comma so that the block under test can be appended; it becomes the eighth block,
    // Placed(7), far enough down for its picker to count as low.
    const std::string sevenBlocks =
        R"({"type":7},{"type":7},{"type":7},{"type":7},{"type":7},{"type":7},{"type":7},)";
    const Case cases[] = {{R"({"type":10,"count":2})", editor::LCLoopActionBlock::upwardOptionGridTopInset},
                          {R"({"type":11})", editor::LCIfActionBlock::upwardOptionGridTopInset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presets);
        Editor().RemoveAllCommandsFromAllPanel(false);
        ASSERT_TRUE(SetUpPresets("[" + sevenBlocks + c.presets + "]").Ok());
        editor::LCActionBlocksAnswer& block = Placed(7);
        // Fetched as the common base class, so that the same steps serve a loop and an if.
        auto& withChild = *block.Owner().GetComponent<editor::WithChildActionBlockBase>();

        OpenPicker(block);
        EXPECT_LE(withChild.GetPicker()->GetTransform().LocalPosition().y,
                  editor::WithChildActionBlockBase::lowPickerPositionY);
        EXPECT_EQ(withChild.GetOptionGrid()->padding.top, c.upwardInset);
        EXPECT_TRUE(withChild.GetNeedToAdjustContainer());
        // Closing is what puts the normal inset back; the block has not moved yet.
        Tap(scene->TempLoopIf());
        EXPECT_EQ(withChild.GetOptionGrid()->padding.top,
                  editor::WithChildActionBlockBase::normalOptionGridTopInset);
        EXPECT_FALSE(withChild.GetNeedToAdjustContainer());

        // Higher up the same block opens downwards.
        for (int i = 0; i < 7; ++i) Editor().ConfirmRemoveCommand(Placed(0));
        // Each removal moved the rest up one index, so Placed(0) was another filler block every
        // time. The block under test is the one left, and block and withChild still refer to it.
        Frames(1);
        OpenPicker(block);
        EXPECT_GT(withChild.GetPicker()->GetTransform().LocalPosition().y,
                  editor::WithChildActionBlockBase::lowPickerPositionY);
        EXPECT_EQ(withChild.GetOptionGrid()->padding.top,
                  editor::WithChildActionBlockBase::normalOptionGridTopInset);
        Tap(scene->TempLoopIf());
    }
}

}  // namespace
}  // namespace tw::commands
