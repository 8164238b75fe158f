// The single-player editor's own work: where each kind of drop target puts a block, the nesting
// limit, the layout of nested programs, removal with its counts and locked survivors, the panel
// focus with its fades, the stage set-up's limits, a block carried over a panel's area and
// released there, and a release over a panel with nothing under the block.
#include <gtest/gtest.h>

#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/testing/HostedRequests.h"
#include "editor/testing/EditorFixture.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/ScrollRect.h"

namespace tw::commands {
namespace {

using editor::testing::EditorFixture;
using engine::Collider;
using engine::RectTransform;

class LCCommandManagerTest : public EditorFixture {
protected:
    // The block at a path of indices: {1, 0} is the first block in the body of the second block.
    editor::LCActionBlocksAnswer& At(std::initializer_list<size_t> path, Panel panel = Panel::MainPanel) {
        CommandStructureBase* node = &Root(panel);
        for (size_t index : path) node = node->GetCommandStructureChildList().at(index);
        return *editor::LCActionBlocksAnswer::FromNode(node);
    }
    Collider& ColliderOf(editor::LCActionBlocksAnswer& block) { return *block.GetBoxCollider(); }
    Collider& BottomOf(editor::LCActionBlocksAnswer& block) {
        return *block.Owner().GetComponent<editor::WithChildActionBlockBase>()->GetBottomBoxCollider();
    }
    // The drop target as the dragged block would have it: this collider alone under the strip.
    void Target(Collider& collider) {
        Editor().CommandManagerBase::ClearHitCollider();
        Editor().CommandManagerBase::AddLastHitCollider(collider, {});
    }
    // A block picked up from a panel, as the start of a drag does it.
    void PickUp(editor::LCActionBlocksAnswer& block) { Editor().RemoveCommandWithCaching(block); }
    RectTransform& RectOf(const editor::LCActionBlocksAnswer& block) {
        return *block.Owner().GetComponent<RectTransform>();
    }
    std::string NameOf(const CommandStructureBase* node) {
        if (node == nullptr) return "none";
        if (node == &Root(Panel::MainPanel)) return "main";
        return testing::TestProgram::DescribeBlock(*node->AsBlock());
    }
};

TEST_F(LCCommandManagerTest, EachKindOfDropTargetPutsTheBlockInItsPlace) {
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":8},
                                 {"type":11,"commands":[{"type":9}]}]},{"type":6}])")
                    .Ok());
    engine::GameObject& stray = engine::GameObject::Create("Stray", &scene->Canvas());
    stray.SetLayer(editor::LCActionBlocksAnswer::panelColliderLayer);
    Collider& strayCollider = stray.AddComponent<engine::BoxCollider2D>();
    const engine::Bounds last = ColliderOf(At({2})).WorldBounds();
    const engine::Vec3 belowProgram = {last.min.x, last.min.y - (last.max.y - last.min.y), last.min.z};
    struct Case {
        const char* name;
        std::function<Collider&()> collider;
        const char* parent;
        int index;
        const char* after;  // the main panel after a stop block is dropped there
    };
    const Case cases[] = {
        {"the main panel's top strip", [&]() -> Collider& { return scene->TopCollider(); }, "main", 0,
         "Stop Fwd Loop2{Collect IfCrystal{Jump}} TurnR"},
        {"another panel's top strip: the panel in focus",
         [&]() -> Collider& { return scene->TopCollider(Panel::FunctionOne); }, "main", 0,
         "Stop Fwd Loop2{Collect IfCrystal{Jump}} TurnR"},
        {"the main panel's area", [&]() -> Collider& { return scene->BaseCollider(); }, "main", 3,
         "Fwd Loop2{Collect IfCrystal{Jump}} TurnR Stop"},
        {"a plain block", [&]() -> Collider& { return ColliderOf(At({0})); }, "main", 1,
         "Fwd Stop Loop2{Collect IfCrystal{Jump}} TurnR"},
        {"a loop's header", [&]() -> Collider& { return ColliderOf(At({1})); },
         "Loop2{Collect IfCrystal{Jump}}", 0, "Fwd Loop2{Stop Collect IfCrystal{Jump}} TurnR"},
        {"a block in a loop",
         [&]() -> Collider& {
             return ColliderOf(At({1, 0}));
         },
         "Loop2{Collect IfCrystal{Jump}}", 1, "Fwd Loop2{Collect Stop IfCrystal{Jump}} TurnR"},
        {"an if's header",
         [&]() -> Collider& {
             return ColliderOf(At({1, 1}));
         },
         "IfCrystal{Jump}", 0, "Fwd Loop2{Collect IfCrystal{Stop Jump}} TurnR"},
        {"a loop's foot", [&]() -> Collider& { return BottomOf(At({1})); }, "main", 2,
         "Fwd Loop2{Collect IfCrystal{Jump}} Stop TurnR"},
        {"an if's foot inside a loop",
         [&]() -> Collider& {
             return BottomOf(At({1, 1}));
         },
         "Loop2{Collect IfCrystal{Jump}}", 2, "Fwd Loop2{Collect IfCrystal{Jump} Stop} TurnR"},
        {"a collider of no place", [&]() -> Collider& { return strayCollider; }, "none", -1,
         "Fwd Loop2{Collect IfCrystal{Jump}} TurnR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const editor::LCCommandManager::DropPlace place = Editor().GetDropPlace(&c.collider());
        EXPECT_EQ(NameOf(place.parent), c.parent);
        EXPECT_EQ(place.index, c.index);

        editor::LCActionBlocksAnswer* stop = Editor().CreateCommandActionAnswerBlock(Actions::Stop, false);
        // Released below the program: over the panel's area its height picks the place.
        stop->GetTransform().SetPosition(belowProgram);
        Target(c.collider());
        Editor().StickToContainer(*stop);
        EXPECT_EQ(Describe(), c.after);
        if (stop->GetCommandStructureParent() != nullptr) Editor().ConfirmRemoveCommand(*stop);
        Frames(1);
    }
    EXPECT_TRUE(scene->DragLayer().Children().empty());
}

TEST_F(LCCommandManagerTest, OverThePanelsAreaTheBlocksHeightPicksThePlaceAndItsLine) {
    ASSERT_TRUE(
        SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":8}]},{"type":10,"count":1},
                                 {"type":6}])")
            .Ok());
    const auto middle = [](const Collider& collider) {
        const engine::Bounds bounds = collider.WorldBounds();
        return (bounds.min.y + bounds.max.y) / 2;
    };
    struct Case {
        const char* name;
        float referenceY;  // the dragged block's height, in world units
        Collider* expected;
    };
    const float nudge = 0.05f;  // world units: about 5 canvas units
    const Case cases[] = {
        {"above the first block's middle: first", middle(ColliderOf(At({0}))) + nudge, &scene->TopCollider()},
        {"below it: after it", middle(ColliderOf(At({0}))) - nudge, &ColliderOf(At({0}))},
        {"inside a loop, below its block's middle: after that block", middle(ColliderOf(At({1, 0}))) - nudge,
         &ColliderOf(At({1, 0}))},
        {"at a loop's foot: after the loop", middle(BottomOf(At({1}))) - nudge, &BottomOf(At({1}))},
        {"inside an empty loop: first in it", middle(ColliderOf(At({2}))) - nudge, &ColliderOf(At({2}))},
        {"below the last block's middle: after it", middle(ColliderOf(At({3}))) - nudge,
         &ColliderOf(At({3}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().ClearHitCollider();
        Editor().AddLastHitCollider(scene->BaseCollider(), {0, c.referenceY, 0});
        EXPECT_EQ(Editor().GetLastHitCollider(), c.expected);
        EXPECT_TRUE(Editor().IsVirtuallyAddedHitCollider(*c.expected));
        EXPECT_EQ(Editor().GetCurrentLineIndicatorBelongCollider(), c.expected);
    }
    // The line shown is the top strip's bar line, then the block's own marker.
    Editor().ClearHitCollider();
    EXPECT_EQ(Editor().GetCurrentLineIndicatorBelongCollider(), nullptr);
    Editor().AddLastHitCollider(scene->BaseCollider(), {0, cases[0].referenceY, 0});
    EXPECT_TRUE(scene->Widgets().parts.panels.at(Panel::MainPanel).firstBarLine.Get()->ActiveSelf());
    // Leaving the area between blocks keeps the place the line shows.
    Editor().AddLastHitCollider(ColliderOf(At({0})), {});
    EXPECT_FALSE(scene->Widgets().parts.panels.at(Panel::MainPanel).firstBarLine.Get()->ActiveSelf());
    EXPECT_TRUE(At({0}).GetLineIndicator()->ActiveSelf());
    Editor().RemoveHitCollider(ColliderOf(At({0})));
    EXPECT_EQ(Editor().GetLastHitCollider(), &ColliderOf(At({0})));
    EXPECT_TRUE(At({0}).GetLineIndicator()->ActiveSelf());
    Editor().ClearHitCollider();
    EXPECT_FALSE(At({0}).GetLineIndicator()->ActiveSelf());
}

TEST_F(LCCommandManagerTest, ABlockCarriedOverThePanelsAreaLandsWhereItIsReleasedNotWhereItCameIn) {
    // A block from the palette comes in beside the second block, is carried on over the panel's
    // area (touching no block) and let go.
    const char* const program = R"([{"type":7},{"type":6},{"type":7},{"type":6}])";
    const struct {
        const char* name;
        int row;        // the row whose middle the release height is measured from
        float pitches;  // how far below that middle, in rows
        const char* after;
        int lineUnder;  // the row whose insertion line shows before the release, -1 the top strip's
    } cases[] = {{"below the program", 3, 1.0f, "Fwd TurnR Fwd TurnR Collect", 3},
                 {"between the third and the fourth", 2, 0.5f, "Fwd TurnR Fwd Collect TurnR", 2},
                 {"beside the second, where it came in", 1, 0.1f, "Fwd TurnR Collect Fwd TurnR", 1},
                 {"above the first", 0, -0.4f, "Collect Fwd TurnR Fwd TurnR", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().RemoveAllCommandsFromAllPanel(false);
        ASSERT_TRUE(SetUpPresets(program).Ok());
        const engine::Canvas& canvas = *engine::UiSystem::CanvasOf(scene->BaseCollider().Owner());
        const auto screen = [&](engine::Vec3 world) {
            return engine::UiSystem::Get().WorldToScreenPoint(canvas, world);
        };
        const auto middle = [](const Collider& collider) {
            const engine::Bounds bounds = collider.WorldBounds();
            return (bounds.min + bounds.max) * 0.5f;
        };
        const float pitch = middle(ColliderOf(At({0}))).y - middle(ColliderOf(At({1}))).y;
        pointer.PressAt(scene->ScreenPointOf(Palette(Actions::Collect).Owner()));
        pointer.MoveTo(scene->OutsidePoint(), 3);
        editor::LCActionBlocksAnswer* dragged = Palette(Actions::Collect).GetCreatedObject();
        ASSERT_NE(dragged, nullptr);
        // The finger keeps its place on the block: from it to the strip's right end and middle.
        const engine::Bounds strip = dragged->GetBoxCollider()->WorldBounds();
        const engine::Vec2 fromFinger =
            screen({strip.max.x, (strip.min.y + strip.max.y) / 2, strip.min.z}) - pointer.Position();
        // The finger for the strip's middle at the world height `y` and its right end in the
        // panel's margin left of the blocks: over the panel's area, under no block.
        const float panelLeft = screen(scene->BaseCollider().WorldBounds().min).x;
        const float blocksLeft = screen(ColliderOf(At({0})).WorldBounds().min).x;
        const auto fingerAt = [&](float y) {
            const engine::Vec2 end = screen({0, y, strip.min.z});
            return engine::Vec2{(panelLeft + blocksLeft) / 2, end.y} - fromFinger;
        };
        const float cameIn = middle(ColliderOf(At({1}))).y - pitch * 0.1f;
        pointer.MoveTo(scene->Beside(fingerAt(cameIn)), 3);
        pointer.MoveTo(fingerAt(cameIn), 3);
        ASSERT_TRUE(dragged->GetIsInsideCommandPanel());
        ASSERT_EQ(Editor().GetLastHitCollider(), &ColliderOf(At({1}))) << "shown where it came in";
        pointer.MoveTo(fingerAt(middle(ColliderOf(At({static_cast<size_t>(c.row)}))).y - pitch * c.pitches),
                       6);
        // The line shows where the block will land before it is let go.
        EXPECT_EQ(
            Editor().GetCurrentLineIndicatorBelongCollider(),
            c.lineUnder < 0 ? &scene->TopCollider() : &ColliderOf(At({static_cast<size_t>(c.lineUnder)})));
        pointer.Release();
        Frames(1);
        EXPECT_EQ(Describe(), c.after);
    }
}

TEST_F(LCCommandManagerTest, ThePanelsTopStripTakesDropsOnlyWhileThePanelShowsItsBeginning) {
    std::string twenty = "[";
    for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + R"({"type":7})";
    ASSERT_TRUE(SetUpPresets(twenty + "]").Ok());
    engine::ScrollRect& scroll = *scene->Widgets().parts.panels.at(Panel::MainPanel).scrollRect.Get();

    scroll.SetVerticalNormalizedPosition(0.5f);
    Editor().AddLastHitCollider(scene->TopCollider(), {});
    EXPECT_EQ(Editor().GetLastHitCollider(), nullptr);
    EXPECT_FALSE(scene->Widgets().parts.panels.at(Panel::MainPanel).firstBarLine.Get()->ActiveSelf());

    scroll.SetVerticalNormalizedPosition(1);
    Editor().AddLastHitCollider(scene->TopCollider(), {});
    EXPECT_EQ(Editor().GetLastHitCollider(), &scene->TopCollider());
    EXPECT_TRUE(scene->Widgets().parts.panels.at(Panel::MainPanel).firstBarLine.Get()->ActiveSelf());
}

TEST_F(LCCommandManagerTest, ALoopHoldingALoopIsRefusedInsideALoopWithTheRecordOfTooManyLayers) {
    ASSERT_TRUE(
        SetUpPresets(R"([{"type":10,"count":2},{"type":10,"count":3,"commands":[{"type":10,"count":4}]}])")
            .Ok());
    editor::LCActionBlocksAnswer& outer = At({1});
    TakeRecords();

    // 1 (the loop's level) + 2 (a loop holding a loop) + 1 > 3: back to its place. The record's
    // programs leave the block in hand out.
    PickUp(outer);
    Target(ColliderOf(At({0})));
    Editor().StickToContainer(outer);
    EXPECT_EQ(Describe(), "Loop2{} Loop3{Loop4{}}");
    EXPECT_EQ(Editor().GetCachedCommandToMove(), nullptr);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "Exceed Max Command Structure Level"));
    EXPECT_EQ(TakeRecords(),
              (std::vector<std::string>{"action=Put cmd=LP rej=4 ac_loc=N rej_loc=M rej_order=1 | "
                                        "M=LP_L2,LP_end|F1=|F2="}));

    // At the top of the panel it goes.
    PickUp(outer);
    Target(scene->TopCollider());
    Editor().StickToContainer(outer);
    EXPECT_EQ(Describe(), "Loop3{Loop4{}} Loop2{}");

    // A new loop inside the inner loop would stand at level 3 and hold blocks at a fourth: it is
    // removed. A plain block may stand there.
    editor::LCActionBlocksAnswer* loop = Editor().CreateCommandActionAnswerBlock(Actions::Loop, false);
    Target(ColliderOf(At({0, 0})));
    Editor().StickToContainer(*loop);
    EXPECT_EQ(Describe(), "Loop3{Loop4{}} Loop2{}");
    editor::LCActionBlocksAnswer* jump = Editor().CreateCommandActionAnswerBlock(Actions::Jump, false);
    Target(ColliderOf(At({0, 0})));
    Editor().StickToContainer(*jump);
    EXPECT_EQ(Describe(), "Loop3{Loop4{Jump}} Loop2{}");
    Frames(1);
    EXPECT_TRUE(scene->DragLayer().Children().empty());
}

TEST_F(LCCommandManagerTest, NestedProgramsAreLaidOutTopDownWithTheirBodiesInside) {
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":8},
                                 {"type":11,"commands":[{"type":9}]}]},{"type":10,"count":1},{"type":6}])")
                    .Ok());
    struct Case {
        std::initializer_list<size_t> path;
        float x, y, width, height;
    };
    const Case cases[] = {
        {{0}, -208, -12, 463, 100},       // Fwd
        {{1}, -208, -124, 463, 590},      // Loop2: 8 + (100 + 8) + (291 + 8) + 175
        {{1, 0}, -210, -8, 425, 100},     // Collect in the loop
        {{1, 1}, -210, -116, 425, 291},   // the if: 8 + (100 + 8) + 175
        {{1, 1, 0}, -200, -8, 398, 100},  // Jump in the if
        {{2}, -208, -726, 463, 183},      // an empty loop
        {{3}, -208, -921, 463, 100},      // TurnR
    };
    for (const Case& c : cases) {
        editor::LCActionBlocksAnswer& block = At(c.path);
        SCOPED_TRACE(testing::TestProgram::DescribeBlock(block));
        EXPECT_FLOAT_EQ(block.GetTransform().LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(block.GetTransform().LocalPosition().y, c.y);
        EXPECT_FLOAT_EQ(RectOf(block).Width(), c.width);
        EXPECT_FLOAT_EQ(RectOf(block).Height(), c.height);
    }
    // 12 + the blocks with their spacing + 40 below them, and 40 more.
    EXPECT_FLOAT_EQ(scene->PanelObject().GetComponent<RectTransform>()->Height(), 1033 + 40 + 40);
    // In place, a block catches drops across its whole rect, a loop on its header short of its count.
    const engine::BoxCollider2D& forward = *At({0}).GetBoxCollider();
    EXPECT_EQ(forward.offset, (engine::Vec2{231.5f, -50}));
    EXPECT_EQ(forward.size, (engine::Vec2{463, 100}));
    const engine::BoxCollider2D& loop = *At({1}).GetBoxCollider();
    EXPECT_EQ(loop.offset, (engine::Vec2{181.5f, -60}));
    EXPECT_EQ(loop.size, (engine::Vec2{363, 100}));
    EXPECT_TRUE(BottomOf(At({1})).Enabled());

    // Picked up, the loop narrows to 433, its body by the same 30 a level, held by its bottom-right
    // corner; its header strip is 10 high, its foot takes no drops, and the panel closes the gap.
    PickUp(At({1}));
    scene->View().SetStartDraggingBlockSizeAndAnchor(At({1}), {}, false);
    EXPECT_FLOAT_EQ(RectOf(At({1})).Width(), 433);
    EXPECT_EQ(RectOf(At({1})).Pivot(), (engine::Vec2{1, 0}));
    EXPECT_FLOAT_EQ(RectOf(At({1, 0})).Width(), 395);
    EXPECT_FLOAT_EQ(At({1, 0}).GetTransform().LocalPosition().x, -195);
    EXPECT_FLOAT_EQ(RectOf(At({1, 1, 0})).Width(), 368);
    EXPECT_FLOAT_EQ(At({1, 1, 0}).GetTransform().LocalPosition().x, -185);
    EXPECT_EQ(At({1}).GetBoxCollider()->size, (engine::Vec2{333, 10}));
    EXPECT_EQ(At({1}).GetBoxCollider()->offset, (engine::Vec2{-166.5f, 590 - 60}));
    EXPECT_FALSE(BottomOf(At({1})).Enabled());
    EXPECT_FLOAT_EQ(At({2}).GetTransform().LocalPosition().y, -124);
}

TEST_F(LCCommandManagerTest, RemovingALoopGivesItsCountsBackAndLeavesItsLockedBlocksInItsPlace) {
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":6}])").Ok());
    Editor().ShowCommandsForLevel({{Actions::Loop, 2},
                                   {Actions::If, 2},
                                   {Actions::Collect, 2},
                                   {Actions::Jump, 2},
                                   {Actions::Forward, -1},
                                   {Actions::RotateRight, -1}});
    // Blocks the child made: each took one from its palette count.
    editor::LCActionBlocksAnswer& loop =
        *Editor().CreateUserCommandActionAnswerBlock(Actions::Loop, false, Root(Panel::MainPanel), 1);
    Editor().CreateUserCommandActionAnswerBlock(Actions::Collect, true, loop, -1);
    editor::LCActionBlocksAnswer& ifBlock =
        *Editor().CreateUserCommandActionAnswerBlock(Actions::If, false, loop, -1);
    Editor().CreateUserCommandActionAnswerBlock(Actions::Jump, true, ifBlock, -1);
    Editor().CreateUserCommandActionAnswerBlock(Actions::Jump, false, ifBlock, -1);
    EXPECT_EQ(Describe(), "Fwd Loop1{Collect! IfCrystal{Jump! Jump}} TurnR");
    EXPECT_EQ(Palette(Actions::Jump).GetCountLimit(), 0);

    Editor().ConfirmRemoveCommand(loop);
    Frames(1);

    // The locked blocks take the loop's place in program order, at the panel's own level.
    EXPECT_EQ(Describe(), "Fwd Collect! Jump! TurnR");
    std::vector<std::string> shown;
    for (const engine::GameObject* child : scene->PanelObject().Children()) shown.push_back(child->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Forward", "Collect", "Jump", "RotateRight"}));
    EXPECT_FLOAT_EQ(RectOf(At({2})).Width(), 463);
    EXPECT_FLOAT_EQ(At({2}).GetTransform().LocalPosition().y, -236);
    // The removed loop, if and plain jump come back to the palette; the survivors keep theirs.
    EXPECT_EQ(Palette(Actions::Loop).GetCountLimit(), 2);
    EXPECT_EQ(Palette(Actions::If).GetCountLimit(), 2);
    EXPECT_EQ(Palette(Actions::Jump).GetCountLimit(), 1);
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 1);
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 4);
    EXPECT_TRUE(scene->DragLayer().Children().empty());
}

TEST_F(LCCommandManagerTest, TwoSwitchesWithinTheWaitFadeInThePanelInFocusAtEachWaitsEnd) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
    engine::Animator& fades = *scene->Widgets().parts.commandUIObj.Get()->GetComponent<engine::Animator>();
    const auto shown = [&](Panel panel) {
        return scene->Widgets().panels.at(panel).view.Get()->ActiveSelf();
    };
    TakeRecords();

    Editor().OpenNonMainPanel(Panel::FunctionOne);
    EXPECT_TRUE(fades.IsInState("CommandsReaderMain_FadeOut"));
    EXPECT_EQ(Palette(Actions::FunctionTwo).GetUIManager()->GetImageSprite(),
              "CommandBlocks/palette_function_two_dim");
    FramesFor(0.2);
    Editor().OnCloseFunctionOnePanelBtnClick();
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::MainPanel);
    EXPECT_TRUE(fades.IsInState("CommandsReaderFunctionOne_FadeOut"));
    FramesFor(0.35);
    // The first wait is over: the main panel, in focus now, fades in.
    EXPECT_TRUE(fades.IsInState("CommandsReaderMain_FadeIn"));
    FramesFor(0.5);
    EXPECT_TRUE(fades.IsInState("CommandsReaderMain_FadeIn"));
    EXPECT_GE(fades.EndCount("CommandsReaderMain_FadeIn"), 1);
    EXPECT_TRUE(shown(Panel::MainPanel));
    EXPECT_FALSE(shown(Panel::FunctionOne));
    EXPECT_EQ(Palette(Actions::FunctionTwo).GetUIManager()->GetImageSprite(),
              "CommandBlocks/palette_function_two");
    EXPECT_EQ(TakeRecords(), (std::vector<std::string>{"action=SwitchF1", "action=SwitchM"}));

    // The main panel is no function panel: nothing happens but a warning.
    Editor().OpenNonMainPanel(Panel::MainPanel);
    Editor().CloseNonMainPanel(Panel::MainPanel);
    EXPECT_TRUE(LoggedWarning("you are trying to switch main panel"));
    EXPECT_TRUE(LoggedWarning("you are trying to close main panel"));
    EXPECT_TRUE(TakeRecords().empty());
    ASSERT_TRUE(WaitFor(analytics::testing::AllHostedRequestsSent));
    std::vector<std::string> closes;
    for (const nlohmann::json& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
        if (line.value("name", "") == "tap_game_function_close")
            closes.push_back(line["parameters"][0].value("value", ""));
    }
    EXPECT_EQ(closes, (std::vector<std::string>{"function_one"}));
}

TEST_F(LCCommandManagerTest, AStageSetUpForgetsTheFunctionLimitsOfTheStageBefore) {
    Editor().SetUpStage(
        {12, AllBlocksUnlimited(),
         world::testing::LoadMapFixture("stages/stage_preset_blocks.json").GetPresetCommands()},
        true);
    Frames(2);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionOne), 4);
    EXPECT_EQ(Describe(Panel::FunctionOne), "Jump Loop*{Fwd}");

    // The next stage has no function presets: its function panels are free.
    Editor().SetUpStage({5, AllBlocksUnlimited(), nullptr}, true);
    Frames(2);
    EXPECT_EQ(Describe(Panel::MainPanel), "");
    EXPECT_EQ(Editor().GetCommandLimit(Panel::MainPanel), 5);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionOne), -1);
    EXPECT_EQ(Editor().GetCommandLimit(Panel::FunctionTwo), -1);
    EXPECT_EQ(Palette(Actions::Forward).GetCountLimit(), -1);
    Editor().OpenNonMainPanel(Panel::FunctionOne);
    for (int i = 0; i < 6; ++i) {
        Editor().CreateUserCommandActionAnswerBlock(Actions::Forward, false, Root(Panel::FunctionOne), -1);
    }
    Editor().ShowMainPanel();
    Editor().CreateUserCommandActionAnswerBlock(Actions::Forward, false, Root(Panel::MainPanel), -1);
    Editor().SetStartButton(false);
    EXPECT_TRUE(scene->Widgets().parts.runButtonSingle.Get()->Interactable());
}

TEST_F(LCCommandManagerTest, ABlockReleasedOverAPanelWithNothingUnderItIsRefused) {
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
    // Whatever emptied the list under the block (its targets gone), the release decides as a refusal.
    pointer.PressAt(scene->ScreenPointOf(Palette(Actions::Collect).Owner()));
    GlideTo(scene->PanelPoint(118));
    editor::LCActionBlocksAnswer* fresh = Palette(Actions::Collect).GetCreatedObject();
    ASSERT_TRUE(fresh->GetIsInsideCommandPanel());
    Editor().CommandManagerBase::ClearHitCollider();
    pointer.Release();
    Frames(1);
    EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1");
    EXPECT_TRUE(scene->DragLayer().Children().empty());
    EXPECT_EQ(Palette(Actions::Collect).GetCountLimit(), 2);

    // A block from a panel goes back to where it was.
    editor::LCActionBlocksAnswer& call = At({2});
    pointer.PressAt(GripOf(call));
    GlideTo(scene->PanelPoint(118));
    Editor().CommandManagerBase::ClearHitCollider();
    pointer.Release();
    EXPECT_EQ(Describe(), "Fwd! Loop3{Collect IfLeft{TurnR!}} Fn1");
    EXPECT_EQ(call.Owner().Parent(), &scene->PanelObject());
    EXPECT_EQ(call.Owner().GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace tw::commands
