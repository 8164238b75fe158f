// Palette blocks and placed blocks under a finger: counts and their ceilings, refused presses and
// their reasons, function taps, and every way a drag can end, with the tree, the counts and the
// usage records that result.
#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/testing/HostedRequests.h"
#include "core/startup/ApplicationFocus.h"
#include "editor/testing/EditorFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::commands {
namespace {

using Reason = analytics::MicroBehaviourEnum::RejectedReason;
using editor::testing::EditorFixture;

// The preset's main panel reads "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1", where ! marks a locked
// block and braces hold a body. Placed(n) counts the top level alone: 0 is the Fwd, 1 the loop, 2
// the Fn1.
class LCActionBlocksTest : public EditorFixture {
protected:
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and gtest does
    // not allow that in a constructor. A stage that fails to load is reported, and the test body
    // still runs.
    LCActionBlocksTest() { EXPECT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok()); }
};

// Presses the palette block at a known fraction, glides into the panel, then asks GrabPoint where
// in the dragged block the same finger position lies. The two fractions must agree, and the drop
// must follow the finger whatever part of the block it holds.
TEST_F(LCActionBlocksTest, TheFingerKeepsThePointItTookTheBlockByAndADropWithTheFingerInThePanelLands) {
    struct Case {
        const char* name;
        engine::Vec2 grabbed;  // where in the palette block the finger presses, (0, 0) its top left
    };
    for (const Case& c : {Case{"by its middle", {0.5f, 0.5f}}, Case{"by its left end", {0.1f, 0.8f}},
                          Case{"by its lower right corner", {0.95f, 0.1f}}}) {
        SCOPED_TRACE(c.name);
        // Clearing and reloading keeps the cases apart. Collect can be taken twice in this preset,
        // so three cases on one load would run out, and the expected program would gain a Collect
        // each time.
        Editor().RemoveAllCommandsFromAllPanel(false);
        ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
        editor::LCActionBlocks& palette = Palette(Actions::Collect);
        pointer.PressAt(tw::testing::PointerDriver::PointIn(palette.Owner(), c.grabbed));
        // Into the panel, the finger just inside the panels' bottom left corner.
        const engine::Vec2 inside =
            scene->CanvasPoint({scene->panelsCentreX - 180, scene->canvasHeight - 60});
        GlideTo(inside);
        // Read while the finger is still down: the palette holds the block it made for the length
        // of the drag, and a finished drag leaves null here.
        editor::LCActionBlocksAnswer* dragged = palette.GetCreatedObject();
        ASSERT_NE(dragged, nullptr);
        // GrabPoint keeps its result inside the rect, so a finger that had slipped off the block
        // would read as an edge, 0 or 1. The nearest case to an edge is x = 0.95, still 0.05 away,
        // which the tolerance of 0.02 tells apart.
        const engine::Vec2 held = editor::LCActionBlocksAnswer::GrabPoint(
            dragged->Owner().GetComponent<engine::RectTransform>(), inside);
        EXPECT_NEAR(held.x, c.grabbed.x, 0.02f);
        // The press counts y from the top and GrabPoint from the bottom, so a press at 0.8 must
        // come back as 0.2.
        EXPECT_NEAR(held.y, 1 - c.grabbed.y, 0.02f) << "measured from the block's lower edge";
        pointer.Release();
        EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1 Collect") << "placed at the end";
    }
}

TEST_F(LCActionBlocksTest, ABlockDroppedOnABlockOrBetweenTwoGoesAfterTheUpperOneAndIsCounted) {
    // Dropped on the last block, it goes after it: the end of the program.
    TakeFromPalette(Actions::Collect, scene->PanelPoint(770));
    EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1 Collect");
    // Collect starts at 2, and the one placed block brings it to 1.
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 1);
    // Drops the records of the first drag, so that the comparison at the end sees the second drag
    // alone.
    TakeRecords();

    // Between the first block and the loop only the panel's own collider is under the strip: the
    // finger's height picks the place after the first block.
    TakeFromPalette(Actions::Forward, scene->PanelPoint(118));

    EXPECT_EQ(Describe(), "Fwd! Fwd Loop3{Collect IfLeft{TurnR!}} Fn1 Collect");
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 2);
    EXPECT_EQ(Palette(Actions::Forward).GetUIManager()->GetLimitText(), "2");
    // Nested blocks count and end markers do not: F, F, LP, C, IF, TR, F1 and C make 8.
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 8);
    EXPECT_FALSE(Editor().GetIsAnyCommandDragging());
    // Get lists the program as it was before the drop, Put as it is after. The palette is no place
    // in a program, so Get has ac_loc=N and no order; the new block lands behind the first one,
    // which is ac_order=1 counted from 0.
    EXPECT_EQ(TakeRecords(), (std::vector<std::string>{
                                 "action=Get cmd=F rej=0 ac_loc=N | "
                                 "M=F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1,C|F1=J,LP_Linf,F,LP_end|F2=TL",
                                 "action=Put cmd=F rej=0 ac_loc=M ac_order=1 | "
                                 "M=F,F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1,C|F1=J,LP_Linf,F,LP_end|F2=TL"}));
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

// Table test: each row prepares the preset, performs one drag and names the program, the Forward
// count and the exact records that must remain. All rows share one scene, so the loop below has to
// undo what the row before it changed.
TEST_F(LCActionBlocksTest, EveryWayADragEndsLeavesItsTreeCountsAndRecords) {
    auto& tutorial = scene->AddTutorial();
    const engine::Vec2 gap = scene->PanelPoint(118);  // between the first block and the loop
    const engine::Vec2 outside = scene->OutsidePoint();
    const engine::Vec2 above = scene->AbovePanelsPoint();
    const std::string programs = " | M=F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1|F1=J,LP_Linf,F,LP_end|F2=TL";
    struct Case {
        const char* name;
        // May be left empty. Whatever it records is thrown away, so a row can place a block here
        // and have just its removal judged.
        std::function<void()> arrange;  // before the records are taken
        std::function<void()> act;
        const char* main;
        int forwardCount;
        std::vector<std::string> records;
    };
    // ac_order counts blocks depth first from 0, bodies included: Fn1 is Placed(2) but has order
    // 5, behind F, LP, C, IF and TR. A block that goes back to its place leaves a Get without a
    // Put. A thrown loop takes its Collect and its If along, while the locked TurnR moves up into
    // the loop's place. A new block the tutorial refuses has the refused place in rej_loc and
    // rej_order, while ac_loc stays N.
    const std::vector<Case> cases = {
        {"a locked block thrown outside goes back to its place",
         {},
         [&] { DragPlaced(Placed(0), above); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F rej=0 ac_loc=M ac_order=0" + programs}},
        {"a block from a panel thrown outside is removed and its count comes back",
         [&] { TakeFromPalette(Actions::Forward, gap); },
         [&] { DragPlaced(Placed(1), outside); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F rej=0 ac_loc=M ac_order=1 | "
          "M=F,F,LP_L3,C,IF_Cl,TR,IF_end,LP_end,F1|F1=J,LP_Linf,F,LP_end|F2=TL",
          "action=Put cmd=F rej=0 ac_loc=N" + programs}},
        {"a loop thrown outside leaves its locked block in its place",
         {},
         [&] { DragPlaced(Placed(1), outside); },
         "Fwd! TurnR! Fn1",
         3,
         {"action=Get cmd=LP rej=0 ac_loc=M ac_order=1" + programs,
          "action=Put cmd=LP rej=0 ac_loc=N | M=F,TR,F1|F1=J,LP_Linf,F,LP_end|F2=TL"}},
        {"a new block released outside is discarded",
         {},
         [&] { TakeFromPalette(Actions::Forward, outside); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F rej=0 ac_loc=N" + programs, "action=Put cmd=F rej=0 ac_loc=N" + programs}},
        {"a drop the tutorial refuses sends a block from a panel back",
         [&] { tutorial.acceptsDrops = false; },
         [&] { DragPlaced(Placed(2), gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F1 rej=0 ac_loc=M ac_order=5" + programs}},
        {"a drop the tutorial refuses discards a new block and is recorded",
         [&] { tutorial.acceptsDrops = false; },
         [&] { TakeFromPalette(Actions::Forward, gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F rej=0 ac_loc=N" + programs,
          "action=Put cmd=F rej=3 ac_loc=N rej_loc=M rej_order=1" + programs}},
        {"a used-up palette block cannot be taken",
         {},
         [&] { TakeFromPalette(Actions::Jump, gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {}},
        {"a kind the tutorial holds back cannot be taken",
         [&] { tutorial.blockedKinds = {Actions::Forward}; },
         [&] { TakeFromPalette(Actions::Forward, gap); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {}},
        {"a locked block thrown away in the locked-block lesson shows the lesson's hint",
         [&] {
             // The lesson needs this stage, program type and tutorial state together. The 6 comes
             // back as question_id in the expected Click record, while level_id=2 and stage_id=5
             // match the sign-in before the loop. The loop names neither the stage nor the program
             // type again, so a row added below this one should set its own.
             account::AccountStore::SetChosenStageId(6);
             account::AccountStore::SetLCSelectedProgramType(core::LCEnum::ProgramType::FullVersion);
             tutorial.SetTutorialState(1);
         },
         [&] { DragPlaced(Placed(0), above); },
         "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1",
         3,
         {"action=Get cmd=F rej=0 ac_loc=M ac_order=0" + programs,
          "action=Click action_text=tuto_10501_tip01_C_throw level_id=2 stage_id=5 question_id=6"}},
    };
    // Must come before the loop: the last row replaces the chosen stage, and a later sign-in could
    // put its own in place of it.
    SignIn(57, 2, 5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().RemoveAllCommandsFromAllPanel(false);
        ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
        // Takes back the refusals and blocked kinds of earlier rows. It has to run before arrange,
        // which sets them for the current row.
        tutorial.Reset();
        core::GameDataCtx::Current().isShowTutorial = true;
        // A row without preparation holds an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.arrange) c.arrange();
        // Empties the log after loading and arranging, so that the records compared below come
        // from act alone.
        TakeRecords();
        c.act();
        EXPECT_EQ(Describe(), c.main);
        // Forward starts at 3. The row that places one first goes 3, 2 and, once the block is
        // thrown away, 3 again; a return that went missing would show as 2.
        EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), c.forwardCount);
        EXPECT_EQ(TakeRecords(), c.records);
        // However the drag ended, the editor must hold no dragging flag and no block waiting to be
        // moved, or the next drag would start from a stale state.
        EXPECT_FALSE(Editor().GetIsAnyCommandDragging());
        EXPECT_EQ(Editor().GetCachedCommandToMove(), nullptr);
    }
    // The hint belongs to the last row. The first row makes the same drag without the lesson, and
    // its records show no Click.
    EXPECT_EQ(tutorial.lockedBlockHints, 1);
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

// Sets a first limit through the level's command list and a second one directly, then compares
// badge, ceiling and count. The part after the loop follows a single block up to its ceiling and
// back.
TEST_F(LCActionBlocksTest, PaletteCountsShowOnTheBadgeAndReturnsStopAtTheFirstLimit) {
    struct Case {
        Actions action;
        int firstLimit;
        int laterLimit;  // a second SetCountLimit, or the first again
        bool badgeShown;
        // Fixed by the first limit: 3 gives 3, while 0 and -1 give 999. Jump goes from 0 to 5 and
        // keeps 999, so a later limit does not move it.
        int ceiling;
    };
    // A limit of 0 still shows the badge, and -1 hides it. The function block is given 4 but keeps
    // neither count nor badge, and its ceiling is -1.
    const Case cases[] = {
        {Actions::Forward, 3, 3, true, 3},         {Actions::Collect, 0, 0, true, 999},
        {Actions::RotateLeft, -1, -1, false, 999}, {Actions::Jump, 0, 5, true, 999},
        {Actions::FunctionOne, 4, 4, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::ActionName(c.action));
        Editor().ShowCommandsForLevel({{c.action, c.firstLimit}});
        editor::LCActionBlocks& block = Palette(c.action);
        block.SetCountLimit(c.laterLimit);
        EXPECT_EQ(block.GetUIManager()->IsLimitShown(), c.badgeShown);
        EXPECT_EQ(block.GetCountLimitMax(), c.ceiling);
        // Function blocks never count.
        EXPECT_EQ(block.GetCountLimit(), block.IsFunctionBlock() ? -1 : c.laterLimit);
        // The text is compared just for a visible badge; a hidden one has no text that the test
        // relies on.
        if (c.badgeShown) {
            EXPECT_EQ(block.GetUIManager()->GetLimitText(), std::to_string(c.laterLimit));
        }
    }

    // A block first limited to 3 that still shows 3 gains nothing when a preset block is thrown away.
    Editor().ShowCommandsForLevel({{Actions::Forward, 3}});
    Palette(Actions::Forward).AddCountToLimit();
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 3);
    // The count alone cannot tell a refused return from one that never ran, so the message is
    // checked too.
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "Try add exceed limit"));
    // Below the ceiling a return does count: 3 goes to 2 and back to 3.
    Palette(Actions::Forward).DeductCountToLimit();
    Palette(Actions::Forward).AddCountToLimit();
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), 3);
}

// Asks the palette directly, without a drag, so no count changes between rows and Jump stays used
// up throughout.
TEST_F(LCActionBlocksTest, APaletteBlockIsRefusedWithTheReasonOfTheRefusal) {
    auto& game = scene->AddGame();
    auto& tutorial = scene->AddTutorial();
    // The preset's second top-level block is the loop, so the component is there to dereference.
    // The row with the open picker needs it as the block the picker belongs to.
    editor::LCLoopActionBlock& loop = *Placed(1).Owner().GetComponent<editor::LCLoopActionBlock>();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Actions action;
        bool draggable;
        Reason reason;
    };
    // Reason::None does not mean that the block may be taken: a running game, an open picker and a
    // focused function panel all refuse with None. A used-up count and the tutorial give a reason
    // of their own. The last two rows block the same kind and differ in isShowTutorial alone, so
    // the tutorial's veto holds only while it is shown.
    const std::vector<Case> cases = {
        {"free to take", {}, Actions::Forward, true, Reason::None},
        {"used up", {}, Actions::Jump, false, Reason::UsedUp},
        {"the running game says no", [&] { game.running = true; }, Actions::Forward, false, Reason::None},
        {"a picker is open", [&] { Editor().SetWithChildBlockContainerOpen(true, &loop); }, Actions::Forward,
         false, Reason::None},
        {"a call while a function panel has the focus",
         [&] { Editor().OpenNonMainPanel(Panel::FunctionOne); }, Actions::FunctionTwo, false, Reason::None},
        {"a kind the tutorial holds back", [&] { tutorial.blockedKinds = {Actions::Forward}; },
         Actions::Forward, false, Reason::Tutorial_Get},
        {"a kind the tutorial holds back, with the tutorial off",
         [&] {
             tutorial.blockedKinds = {Actions::Forward};
             core::GameDataCtx::Current().isShowTutorial = false;
         },
         Actions::Forward, true, Reason::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything a row's arrange can change is set back here, before the next arrange runs:
        // the game, the tutorial, its switch, the picker and the focused panel. A new row that
        // touches other state needs its own line.
        game.running = false;
        tutorial.Reset();
        core::GameDataCtx::Current().isShowTutorial = true;
        Editor().SetWithChildBlockContainerOpen(false, nullptr);
        Editor().ShowMainPanel();
        if (c.arrange) c.arrange();
        EXPECT_EQ(Palette(c.action).CheckIsDraggable(), c.draggable);
        EXPECT_EQ(Palette(c.action).GetRejectedReason(), c.reason);
    }
}

// First a tap, which must switch panels and leave no block behind, then a drag from the same
// palette group, which must place a call. Both are checked in the usage records and in the hosted
// events.
TEST_F(LCActionBlocksTest, ATapOnAFunctionBlockOpensItsPanelAndADragMakesACall) {
    Tap(Palette(Actions::FunctionOne).Owner());
    Frames(1);

    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::FunctionOne);
    EXPECT_EQ(Describe(Panel::MainPanel), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1");
    // Pressing a palette block creates a block to drag; after a tap it must be gone from the
    // layer.
    EXPECT_TRUE(scene->DragLayer().Children().empty());
    // The tap logs the switch alone, with no Get or Put for the discarded block.
    EXPECT_EQ(TakeRecords(), (std::vector<std::string>{"action=SwitchF1"}));
    EXPECT_EQ(Palette(Actions::FunctionOne).GetUIManager()->GetImageSprite(),
              "CommandBlocks/palette_function_one_dim");
    EXPECT_FALSE(Palette(Actions::FunctionOne).CheckIsDraggable());

    // Calls are refused while a function panel has the focus, so the main panel has to be back
    // before the drag below.
    Editor().ShowMainPanel();
    EXPECT_EQ(Palette(Actions::FunctionTwo).GetUIManager()->GetImageSprite(),
              "CommandBlocks/palette_function_two");
    TakeFromPalette(Actions::FunctionTwo, scene->PanelPoint(118));

    EXPECT_EQ(Describe(Panel::MainPanel), "Fwd! Fn2 Loop3{Collect IfLeft{TurnR!}} Fn1");
    const std::vector<std::string> records = TakeRecords();
    // Fatal, because the next lines index both records.
    ASSERT_EQ(records.size(), 2u);
    // Compares a prefix, so that the place and the program lists stay out of it. The length must
    // equal that of the literal, 28 here and 40 below; change them together.
    EXPECT_EQ(records[0].substr(0, 28), "action=Get cmd=F2 rej=0 ac_l");
    EXPECT_EQ(records[1].substr(0, 40), "action=Put cmd=F2 rej=0 ac_loc=M ac_orde");
    // The hosted events are read back below, so the requests have to be out first.
    ASSERT_TRUE(WaitFor(analytics::testing::AllHostedRequestsSent));
    std::vector<std::string> trackers;
    for (const nlohmann::json& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
        const std::string name = line.value("name", "");
        // Also guards the line after it: operator[] on a const json requires the key to exist, and
        // "parameters" is expected on these events alone.
        if (line.value("type", "") != "event" || !name.starts_with("tap_game"))
            continue;  // views, properties
        trackers.push_back(name + " " + line["parameters"][0].value("value", ""));
    }
    EXPECT_EQ(trackers, (std::vector<std::string>{"tap_game_function_open function_one",
                                                  "tap_game_dragged_cmd function_two"}));
}

TEST_F(LCActionBlocksTest, ADraggedLoopNeverTargetsItsOwnBodyAndALockedBlockKeepsItsColumn) {
    editor::LCActionBlocksAnswer& loop = Placed(1);
    // The panel point is worked out from the loop's height and the grip inside it, since a tall
    // block is held far from its edges.
    const float loopHeight = loop.Owner().GetComponent<engine::RectTransform>()->Height();
    pointer.PressAt(GripOf(loop));
    GlideTo(scene->PanelPoint(300, loopHeight, true, editor::testing::EditorHand::GripInside(loop)));
    // Inspected in mid-drag, while the list of colliders under the block is in use.
    for (const auto& hit : Editor().GetHitColliderOrderedList()) {
        ASSERT_TRUE(hit);
        // Walks from the collider up to the root, since a collider can sit deep in the loop: one
        // on the If in its body has the loop as an ancestor, not as its own object.
        for (const engine::GameObject* node = &hit->Owner(); node != nullptr; node = node->Parent()) {
            EXPECT_NE(node, &loop.Owner()) << hit->Owner().Name() << " is part of the dragged loop";
        }
    }
    // Over the gap the panel closed behind the loop, its foot (the finger) below the last block.
    pointer.Release();
    // The loop moves as a whole: its body is unchanged and Fn1 is now in front of it.
    EXPECT_EQ(Describe(), "Fwd! Fn1 Loop3{Collect IfLeft{TurnR!}}");
    EXPECT_FALSE(LoggedError("cannot move a block into itself"));

    editor::LCActionBlocksAnswer& locked = Placed(0);
    // Taken before the press, as the column the drag must keep.
    const float column = locked.GetTransform().Position().x;
    pointer.PressAt(GripOf(locked));
    pointer.MoveTo(scene->OutsidePoint(), 4);
    // The finger is now outside the panel, yet the block's x is still the one stored for the
    // locked drag.
    EXPECT_FLOAT_EQ(locked.GetTransform().Position().x, locked.GetLockedWorldPosXInMainPanel());
    // Held by its right edge, its left edge keeps the column.
    EXPECT_NEAR(locked.Owner().GetComponent<engine::RectTransform>()->GetWorldCorners()[0].x, column, 1e-3);
    pointer.MoveTo(scene->AbovePanelsPoint(), 4);
    pointer.Release();
    // Released above the panels, the locked block returns to its place and the program stays as
    // the loop's move left it.
    EXPECT_EQ(Describe(), "Fwd! Fn1 Loop3{Collect IfLeft{TurnR!}}");
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

// Two drags are cut off by the loss of focus, one outside the panels and one above a gap. The
// results are checked before the finger lifts, and the late release must change nothing more.
TEST_F(LCActionBlocksTest, LosingTheFocusMidDragEndsTheDragAsALiftedFingerWould) {
    // A block from a panel, held outside the panels.
    pointer.PressAt(scene->ScreenPointInside(Placed(2).Owner(), {150, 40}));
    pointer.MoveTo(scene->OutsidePoint(), 4);
    Tamblewood::Core::ApplicationFocus::Notify(false);
    EXPECT_FALSE(Editor().GetIsAnyCommandDragging());
    // The Fn1 that was held outside is thrown away, as on a real release there. It stays gone for
    // the second half.
    EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}}");
    pointer.Release();

    // A new block from the palette, held over the panel's gap: released there, it is placed.
    pointer.PressAt(scene->ScreenPointOf(Palette(Actions::Collect).Owner()));
    GlideTo(scene->PanelPoint(118));
    // Over the gap the drop target is the block above it.
    EXPECT_TRUE(
        Palette(Actions::Collect).GetCreatedObject()->CheckIsStickIntoTargetContainer(Actions::Forward));
    // The notification alone must place the block and clear the palette's created object; the
    // release after it finds no drag to end.
    Tamblewood::Core::ApplicationFocus::Notify(false);
    EXPECT_EQ(Palette(Actions::Collect).GetCreatedObject(), nullptr);
    pointer.Release();
    EXPECT_EQ(Describe(), "Fwd! Collect Loop3{Collect IfLeft{TurnR!}}");
    // One block taken, from 2 to 1: the release that follows the loss of focus does not count it
    // again.
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 1);
}

}  // namespace
}  // namespace tw::commands

namespace tw::commands {
namespace {

TEST_F(LCActionBlocksTest, APlacedBlockShowsItsKindsIconTurnedAndItsLabelInTheCurrentLanguage) {
    struct Case {
        Actions action;
        const char* icon;
        // The four directions share one picture, so the turn is what tells them apart: a quarter
        // turn to the left takes (0, 1, 0) to (-1, 0, 0).
        engine::Vec3 upBecomes;  // where the icon's up (or, mirrored, its right) points on screen
        const char* labelKey;
        const char* suffix;
    };
    const Case cases[] = {
        {Actions::Up, "CommandBlocks/icon_move", {0, 1, 0}, "NORTH", ""},
        {Actions::Down, "CommandBlocks/icon_move", {0, -1, 0}, "SOUTH", ""},
        {Actions::Left, "CommandBlocks/icon_move", {-1, 0, 0}, "WEST", ""},
        {Actions::Right, "CommandBlocks/icon_move", {1, 0, 0}, "EAST", ""},
        {Actions::RotateRight, "CommandBlocks/icon_turn_right", {0, 1, 0}, "TURN_RIGHT", ""},
        {Actions::FunctionTwo, "CommandBlocks/icon_function_two", {0, 1, 0}, "FUNCTION", " 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::ActionName(c.action));
        editor::LCActionBlocksAnswer* block = Editor().CreateCommandActionAnswerBlock(c.action, false);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetActionImage()->sprite, c.icon);
        // Rotating a unit vector checks where the icon points without fixing which angles produce
        // it.
        const engine::Vec3 up =
            block->GetActionImage()->GetTransform().LocalRotation() * engine::Vec3{0, 1, 0};
        EXPECT_NEAR(up.x, c.upBecomes.x, 1e-4);
        EXPECT_NEAR(up.y, c.upBecomes.y, 1e-4);
        EXPECT_EQ(block->GetActionText()->Value(),
                  ui::LanguageManager::Instance()->GetWord(c.labelKey) + c.suffix);
        // The lock decoration is shown and hidden through its parent, so the parent's own active
        // flag is the one to read.
        EXPECT_FALSE(block->GetTubeLock()->Owner().Parent()->ActiveSelf());
        Editor().ConfirmRemoveCommand(*block);
    }
    // A turn to the left is the turn to the right in a mirror.
    editor::LCActionBlocksAnswer* turnLeft =
        Editor().CreateCommandActionAnswerBlock(Actions::RotateLeft, true);
    // Looking at the icon's up would miss the mirror: a half turn about the upright axis leaves
    // (0, 1, 0) alone and takes (1, 0, 0) to (-1, 0, 0).
    const engine::Vec3 right =
        turnLeft->GetActionImage()->GetTransform().LocalRotation() * engine::Vec3{1, 0, 0};
    EXPECT_NEAR(right.x, -1, 1e-4);
    EXPECT_TRUE(turnLeft->GetTubeLock()->Owner().Parent()->ActiveSelf());
    EXPECT_FALSE(turnLeft->IsStructureRemovable());
    // Checked while the scene still has its icons, so it covers the kinds created so far.
    EXPECT_FALSE(LoggedError("Cannot find icon"));
    // A kind the scene has no icon for says so; loops, ifs and stops need none.
    Editor().GetBlockRegistry()->SetCommandUIMappingList({});
    // The loop is tried before Jump puts the error in the log. With the list empty both lack an
    // icon, and just the Jump may complain.
    Editor().CreateCommandActionAnswerBlock(Actions::Loop, false);
    EXPECT_FALSE(LoggedError("Cannot find icon"));
    Editor().CreateCommandActionAnswerBlock(Actions::Jump, false);
    EXPECT_TRUE(LoggedError("Cannot find icon"));
}

}  // namespace
}  // namespace tw::commands
