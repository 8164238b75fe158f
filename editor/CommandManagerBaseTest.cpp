// What every command editor shares: limits and counts, the ordered drop-target list with its
// placeholder entries, the tutorial's placement question, and the single-slot move cache.
#include <gtest/gtest.h>

#include "editor/testing/EditorFixture.h"

namespace tw::commands {
namespace {

using editor::testing::EditorFixture;

class CommandManagerBaseTest : public EditorFixture {
protected:
    CommandManagerBaseTest() {
        EXPECT_TRUE(
            SetUpPresets(
                R"([{"type":7},{"type":10,"count":2,"commands":[{"type":8,"isLocked":true},{"type":9}]},{"type":6}])")
                .Ok());
    }

    engine::Collider& ColliderOf(editor::LCActionBlocksAnswer& block) { return *block.GetBoxCollider(); }
    std::vector<std::string> HitNames() {
        std::vector<std::string> names;
        for (const auto& hit : Editor().GetHitColliderOrderedList()) {
            names.push_back(hit->Owner().Name() +
                            (Editor().IsVirtuallyAddedHitCollider(*hit.Get()) ? "*" : ""));
        }
        return names;
    }
};

TEST_F(CommandManagerBaseTest, LimitsAreExceededOnlyByCountsAboveALimitOtherThanMinusOne) {
    editor::CommandManagerBase& editor = Editor();
    EXPECT_EQ(editor.GetCommandLimit(Panel::FunctionTwo), -1);
    editor.ResetCurrentCommandCount();
    EXPECT_EQ(editor.GetCurrentCommandCount(Panel::FunctionTwo), 0);
    struct Case {
        int limit;
        int count;
        bool exceeded;
    };
    for (const Case c :
         {Case{5, 6, true}, Case{5, 5, false}, Case{-1, 99, false}, Case{0, 1, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.count));
        editor.ResetCurrentCommandCount();
        editor.SetCommandLimit(Panel::FunctionOne, c.limit);
        editor.SetCurrentCommandCount(Panel::FunctionOne, c.count);
        EXPECT_EQ(editor.CheckIfCurrentlyExceedCommandLimit(), c.exceeded);
        EXPECT_EQ(editor.CheckIfExceedCommandLimit(Panel::FunctionOne, c.count), c.exceeded);
    }
    // Limits outlive emptying the panels.
    editor.RemoveAllCommandsFromAllPanel(false);
    EXPECT_EQ(editor.GetCommandLimit(Panel::FunctionOne), 0);
    EXPECT_EQ(editor.GetCurrentMainPanelCommandCount(), 0);
}

TEST_F(CommandManagerBaseTest, PlaceholderEntriesStandInOnlyUntilARealOverlapArrives) {
    // The base's list alone, without the full editor's refinement of the target.
    editor::CommandManagerBase& editor = Editor();
    engine::Collider& forward = ColliderOf(Placed(0));
    engine::Collider& loop = ColliderOf(Placed(1));
    engine::Collider& turn = ColliderOf(Placed(2));
    engine::Collider& panel = scene->BaseCollider();

    editor.CommandManagerBase::AddLastHitCollider(panel, {});
    editor.CommandManagerBase::AddLastHitCollider(forward, {});
    // The tutorial asks whether the target carries a block of a kind.
    EXPECT_TRUE(Placed(2).CheckIsStickIntoTargetContainer(Actions::Forward));
    EXPECT_FALSE(Placed(2).CheckIsStickIntoTargetContainer(Actions::Loop));
    editor.VirtuallyAddLastHitCollider(loop);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"CommandsParent", "Forward", "Loop*"}));
    EXPECT_EQ(editor.GetLastHitCollider(), &loop);
    // A placeholder for a collider already listed only moves it to the end.
    editor.VirtuallyAddLastHitCollider(panel);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Forward", "CommandsParent"}));
    // A real overlap takes every placeholder out first; a placeholder becomes real only so.
    editor.VirtuallyAddLastHitCollider(turn);
    editor.CommandManagerBase::AddLastHitCollider(turn, {});
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Forward", "CommandsParent", "RotateRight"}));
    editor.VirtuallyAddLastHitCollider(loop);
    editor.CommandManagerBase::RemoveHitCollider(forward);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"CommandsParent", "RotateRight"}));
    // A destroyed collider stops being a target.
    Placed(2).Owner().Destroy();
    Frames(1);
    EXPECT_EQ(editor.GetLastHitCollider(), &panel);
    editor.CommandManagerBase::ClearHitCollider();
    EXPECT_EQ(editor.GetLastHitCollider(), nullptr);
}

TEST_F(CommandManagerBaseTest, ThePlacementQuestionCountsTheDraggedBlocksOwnPlace) {
    struct Case {
        const char* name;
        engine::Collider* collider;
        int originalPos;
        int targetNewPos;
        bool placed;
    };
    engine::Collider& forward = ColliderOf(Placed(0));  // index 0
    engine::Collider& turn = ColliderOf(Placed(2));     // index 2
    const Case cases[] = {
        {"no collider", nullptr, -1, 1, false},
        {"after the first block, a new block", &forward, -1, 1, true},
        {"after the first block, from further down", &forward, 2, 1, true},
        {"after the third block, from above it", &turn, 0, 2, true},
        {"after the third block, from above it, counted without the shift", &turn, 0, 3, false},
        {"the top line is the first place", &scene->TopCollider(), -1, 0, true},
        {"the top line is no other place", &scene->TopCollider(), -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor().CheckIsCommandObjectPlacedAtCorrectPos(c.collider, c.originalPos, c.targetNewPos),
                  c.placed);
    }
}

TEST_F(CommandManagerBaseTest, TheMoveCacheHoldsOneBlockUntilItIsPlacedOrRemoved) {
    editor::CommandManagerBase& editor = Editor();
    EXPECT_FALSE(editor.ResetCommandFromCaching());
    EXPECT_EQ(Describe(), "Fwd Loop2{Collect! Jump} TurnR");

    editor::LCActionBlocksAnswer& turn = Placed(2);
    editor.RemoveCommandWithCaching(turn);
    EXPECT_EQ(editor.GetCachedCommandToMove(), &turn);
    EXPECT_EQ(editor.GetCachedCommandChildIndex(), 2);
    EXPECT_EQ(editor.GetCachedCommandParent(), &Root(Panel::MainPanel));
    // The picked-up block stays in the tree but is written nowhere.
    EXPECT_EQ(Describe(), "Fwd Loop2{Collect! Jump} TurnR");
    EXPECT_EQ(editor.GetAnswerJson(Panel::MainPanel).answer.size(), 2u);
    EXPECT_TRUE(editor.ResetCommandFromCaching());
    EXPECT_EQ(editor.GetCachedCommandToMove(), nullptr);
    EXPECT_EQ(editor.GetAnswerJson(Panel::MainPanel).answer.size(), 3u);

    // A move into the block's own body is refused and the block stays where it was.
    editor::LCActionBlocksAnswer& loop = Placed(1);
    editor.RemoveCommandWithCaching(loop);
    auto& jump = *editor::LCActionBlocksAnswer::FromNode(loop.GetCommandStructureChildList()[1]);
    EXPECT_FALSE(editor.ConfirmAddCommand(loop, jump, 0, true));
    EXPECT_EQ(Describe(), "Fwd Loop2{Collect! Jump} TurnR");
    EXPECT_EQ(editor.GetCachedCommandToMove(), nullptr);

    // Removing the loop removes it and its jump, and leaves the locked collect in its place.
    editor.RemoveCommandWithCaching(loop);
    editor.ConfirmRemoveCommand(loop);
    EXPECT_EQ(editor.GetCachedCommandToMove(), nullptr);
    EXPECT_EQ(Describe(), "Fwd Collect! TurnR");
    Frames(1);
    EXPECT_TRUE(scene->DragLayer().Children().empty());
    EXPECT_EQ(scene->PanelObject().Children().size(), 3u);
}

}  // namespace
}  // namespace tw::commands
