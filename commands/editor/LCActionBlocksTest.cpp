// Palette blocks and placed blocks under a finger: counts and their ceilings, refused presses and
// their reasons, function taps, and every way a drag can end, with the tree, the counts and the
// usage records that result.
#include <gtest/gtest.h>

#include "account/AccountManager.h"
#include "commands/editor/testing/EditorFixture.h"

namespace tw::commands {
namespace {

using Reason = analytics::MicroBehaviourEnum::RejectedReason;
using testing::EditorFixture;

class LCActionBlocksTest : public EditorFixture {
protected:
    // EXPECT_TRUE is used because the ASSERT macros return from the function, which a constructor
    // does not allow.
    LCActionBlocksTest() { EXPECT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok()); }
};

TEST_F(LCActionBlocksTest, ABlockTakenFromThePaletteAndDroppedInThePanelIsAppendedAndCounted) {
    // Between the first block and the loop only the panel's own collider is under the finger.
    TakeFromPalette(Actions::Forward, scene->PanelPoint(118));

    // The exclamation mark shows a locked block. The new Fwd lands behind Fn1 although it was
    // released between the first block and the loop.
    EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1 Fwd");
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 2);
    EXPECT_EQ(Palette(Actions::Forward).GetUIManager()->GetLimitText(), "2");
    // Blocks inside bodies count too: Fwd, Loop3, Collect, IfLeft, TurnR, Fn1 and the new Fwd.
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 7);
    EXPECT_FALSE(Editor().GetIsAnyCommandDragging());
    // The one record shows the program as it was when the block was taken, so the new F is not in
    // it yet; the accepted drop adds no record of its own.
    EXPECT_EQ(TakeRecords(), (std::vector<std::string>{
                                 "action=Get cmd=F rej=0 ac_loc=N | M=F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1|F1=J,LP_Linf,F,LP_end|F2=TL"}));
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

TEST_F(LCActionBlocksTest, EveryWayADragEndsLeavesItsTreeCountsAndRecords) {
    // One tutorial serves all cases, so what a case changes in it must be undone before the next
    // case starts.
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<testing::TestTutorial>();
    const engine::Vec2 gap = scene->PanelPoint(118);  // between the first block and the loop
    const engine::Vec2 outside = scene->OutsidePoint();
    const engine::Vec2 below = scene->BelowPanelsPoint();
    // The unchanged preset program as the records spell it. Cases whose program differs at the
    // time of a record write it out in full.
    const std::string programs = " | M=F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1|F1=J,LP_Linf,F,LP_end|F2=TL";
    struct Case {
        const char* name;
        std::function<void()> arrange;  // before the records are taken
        std::function<void()> act;
        const char* main;
        int forwardCount;
        std::vector<std::string> records;
    };
    // Blocks are looked up inside the lambdas, after the stage has been rebuilt, so no case holds
    // a block of an earlier one. `Placed` takes a position among the top-level blocks, while
    // `ac_order` counts through the bodies: the added Fwd is Placed(3) but has order 6, behind
    // Fwd, Loop3, Collect, IfLeft, TurnR and Fn1.
    const std::vector<Case> cases = {
        {"a locked block thrown outside goes back to its place", {}, [&] { DragPlaced(Placed(0), below); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3, {"action=Get cmd=F rej=0 ac_loc=M ac_order=0" + programs}},
        {"a block from a panel thrown outside is removed and its count comes back",
         [&] { TakeFromPalette(Actions::Forward, gap); }, [&] { DragPlaced(Placed(3), outside); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3,
         {"action=Get cmd=F rej=0 ac_loc=M ac_order=6 | M=F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1,F|F1=J,LP_Linf,F,LP_end|F2=TL",
          "action=Put cmd=F rej=0 ac_loc=N" + programs}},
        {"a loop thrown outside leaves its locked block in its place", {}, [&] { DragPlaced(Placed(1), outside); },
         "Fwd! TurnR! Fn1", 3,
         {"action=Get cmd=LP rej=0 ac_loc=M ac_order=1" + programs,
          "action=Put cmd=LP rej=0 ac_loc=N | M=F,TR,F1|F1=J,LP_Linf,F,LP_end|F2=TL"}},
        {"a new block released outside is discarded", {}, [&] { TakeFromPalette(Actions::Forward, outside); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3,
         {"action=Get cmd=F rej=0 ac_loc=N" + programs, "action=Put cmd=F rej=0 ac_loc=N" + programs}},
        {"a drop the tutorial refuses sends a block from a panel back",
         [&] { tutorial.acceptsDrops = false; }, [&] { DragPlaced(Placed(2), gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3, {"action=Get cmd=F1 rej=0 ac_loc=M ac_order=5" + programs}},
        {"a drop the tutorial refuses discards a new block and is recorded",
         [&] { tutorial.acceptsDrops = false; }, [&] { TakeFromPalette(Actions::Forward, gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3,
         {"action=Get cmd=F rej=0 ac_loc=N" + programs, "action=Put cmd=F rej=3 ac_loc=N rej_loc=M rej_order=0" + programs}},
        {"a used-up palette block cannot be taken", {}, [&] { TakeFromPalette(Actions::Jump, gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3, {}},
        {"a kind the tutorial holds back cannot be taken", [&] { tutorial.blockedKinds = {Actions::Forward}; },
         [&] { TakeFromPalette(Actions::Forward, gap); }, "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3, {}},
        {"a locked block thrown away in the locked-block lesson shows the lesson's hint",
         [&] {
             // Stage 6 together with tutorial state 1 is what the locked-block lesson requires;
             // the state alone would not bring up the hint.
             AccountManager::SetChosenStageId(6);
             AccountManager::SetLCSelectedProgramType(LCEnum::ProgramType::FullVersion);
             tutorial.SetTutorialState(1);
         },
         [&] { DragPlaced(Placed(0), below); }, "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", 3,
         {"action=Get cmd=F rej=0 ac_loc=M ac_order=0" + programs,
          "action=Click action_text=tuto_10501_tip01_C_throw level_id=2 stage_id=5 question_id=6"}},
    };
    // The 2 and the 5 come back as `level_id` and `stage_id` in the click record of the lesson
    // case.
    SignIn(57, 2, 5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocks left by the previous case go first, so that positions such as Placed(3) mean
        // the same in each case.
        Editor().RemoveAllCommandsFromAllPanel(false);
        ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
        tutorial.Reset();
        // The tutorial is handed out only while this flag is on; without it the cases that refuse
        // a drop or a kind would find no tutorial to ask.
        GameDataCtx::isShowTutorial = true;
        // Most cases have nothing to arrange, and calling an empty std::function throws.
        if (c.arrange) c.arrange();
        // Discards what arranging has recorded, such as the taking of the extra Fwd, so that only
        // the drag under test is compared.
        TakeRecords();
        c.act();
        EXPECT_EQ(Describe(), c.main);
        // The count is 3 in every case: a block that was taken gives its place back, and a refused
        // press takes none.
        EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), c.forwardCount);
        EXPECT_EQ(TakeRecords(), c.records);
        EXPECT_FALSE(Editor().GetIsAnyCommandDragging());
        // Checked after refused presses as well as finished drags, since a block left cached here
        // would leak into the next case.
        EXPECT_EQ(Editor().GetCachedCommandToMove(), nullptr);
    }
    // The lesson case stands last in the table, so no tutorial reset comes between its hint and
    // this check.
    EXPECT_EQ(tutorial.lockedBlockHints, 1);
}

}  // namespace
}  // namespace tw::commands
