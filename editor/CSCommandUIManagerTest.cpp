// The created-map game's command view: the main panel only, nested blocks laid out like top-level
// ones, the count without its limit, and the button area held back while the solution is shown.
#include <gtest/gtest.h>

#include "editor/CSCommandUIManager.h"
#include "editor/testing/EditorFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::editor {
namespace {

using editor::testing::EditorFixture;
using engine::GameObject;
using engine::RectTransform;
using Kind = commands::CommandManagerDetails::BlockParent;
using Container = LCCommandManager::ContainerType;

// Runs the shared editor fixture on the scene made by CSCommandUIManager::BuildScene, so the tests
// go through the real widgets and command manager.
class CSCommandUIManagerTest : public EditorFixture {
protected:
    CSCommandUIManagerTest() : EditorFixture(CSCommandUIManager::BuildScene) {}

    // The cast to a reference throws if the scene was built with another view, so a wrong scene
    // fails at once.
    CSCommandUIManager& View() { return dynamic_cast<CSCommandUIManager&>(scene->View()); }
    // Finds the label through the widget tree instead of through the view, so the tests read what
    // the panel really holds.
    ui::TextLabel& MainCount() {
        return *scene->Widgets()
                    .panels.at(Panel::MainPanel)
                    .view.Get()
                    ->FindChild("Header/LimitText")
                    ->GetComponent<ui::TextLabel>();
    }
    static float Height(const GameObject& object) { return object.GetComponent<RectTransform>()->Height(); }
};

TEST_F(CSCommandUIManagerTest, NumbersAndSettingsAreTheViewsOwn) {
    CSCommandUIManager& view = View();
    struct Case {
        const char* name;
        float value, expected;
    };
    // The border and similar-range values are inherited and not part of Settings. The two loop
    // rows ask for nested kinds and still expect the root numbers 12 and 30, because LayoutLevel
    // answers RootParent for every kind.
    const Case cases[] = {
        {"border", view.GetPanelSliderBorderPercentageInPlayMode(), 0.25f},
        {"width", view.GetLayerZeroCommandWidthInsidePanel(), 360},
        {"x", view.GetCommandPosXOffsetInRoot(), -190},
        {"spacing", view.GetCommandYSpacingOffsetInRoot(), 12},
        {"bottom", view.GetCommandBottomSpacingInRoot(), 30},
        {"collider", view.GetCommandBlockColliderInPanelHeight(), 70},
        {"dragging collider", view.GetCommandBlockColliderDraggingHeight(), 5},
        {"drag buffer", view.GetCommandDraggingWidthBuffer(), 30},
        {"spacing in a loop", view.GetCommandYSpacingOffset(Kind::TwoLoopOrIf), 12},
        {"bottom in a loop", view.GetCommandBottomSpacing(Kind::OneLoopOrIf), 30},
        {"similar", view.GetScrollRectValueSimilarRange(), 0.01f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;

    // The values follow the order of the Settings fields: width, collider height, dragged collider
    // height, spacing, x offset, drag buffer. All are floats, so a reordering of the fields would
    // still compile and show up only in these checks.
    view.SetSettings({400, 80, 6, 20, 150, 40});
    EXPECT_FLOAT_EQ(view.GetLayerZeroCommandWidthInsidePanel(), 400);
    EXPECT_FLOAT_EQ(view.GetCommandPosXOffsetInRoot(), -150);
    EXPECT_FLOAT_EQ(view.GetCommandYSpacingOffset(Kind::OneLoopOrIf), 20);
    EXPECT_FLOAT_EQ(view.GetCommandDraggingWidthBuffer(), 40);
}

// Blocks inside a loop sit at the loop's own x and width; the panel is the layout's total plus the
// bottom spacing again: 12 + (h1 + 12) + ... + (hn + 12) + 30, then + 30.
TEST_F(CSCommandUIManagerTest, NestedBlocksAreLaidOutLikeTopLevelOnesAndTheBottomSpacingCountsTwice) {
    // Two top-level blocks, the second holding two more, which gives the four blocks counted
    // below.
    ASSERT_TRUE(
        SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":7},{"type":5}]}])").Ok());
    GameObject& forward = Placed(0).Owner();
    GameObject& loop = Placed(1).Owner();
    std::vector<LCActionBlocksAnswer*> all;
    scene->PanelObject().GetComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), 4u);
    for (LCActionBlocksAnswer* block : all) {
        EXPECT_FLOAT_EQ(block->GetTransform().LocalPosition().x, -190)
            << commands::testing::ActionName(block->GetCommandAction());
        EXPECT_FLOAT_EQ(block->Owner().GetComponent<RectTransform>()->Width(), 360);
    }
    // Only the two top-level blocks enter the sum; the nested ones are not added separately. The
    // fixed part is three gaps of 12 and two bottom spacings of 30, 96 pixels besides the block
    // heights.
    const float total = 12 + (Height(forward) + 12) + (Height(loop) + 12) + 30;
    EXPECT_FLOAT_EQ(Height(scene->PanelObject()), 30 + total);
}

TEST_F(CSCommandUIManagerTest, EveryPanelIsTheMainOneAndItsCountHasNoLimit) {
    CSCommandUIManager& view = View();
    GameObject& main = scene->PanelObject();
    // The function panels resolve to the main panel's object here, yet have no bar line of their
    // own below: one call redirects, the other refuses.
    for (Panel panel : {Panel::MainPanel, Panel::FunctionOne, Panel::FunctionTwo}) {
        EXPECT_EQ(view.GetPanelObject(panel), &main);
    }
    EXPECT_EQ(view.GetMainPanelObject(), &main);
    EXPECT_NE(view.GetFirstBarLine(Panel::MainPanel), nullptr);
    EXPECT_EQ(view.GetFirstBarLine(Panel::FunctionOne), nullptr);
    EXPECT_EQ(view.GetContainerObject(Container::TempLoopIf), nullptr);
    EXPECT_NE(view.GetContainerObject(Container::ActionBlock), nullptr);
    EXPECT_FALSE(scene->Widgets().panels.at(Panel::FunctionOne).view.Get()->ActiveSelf());

    const engine::Colour before = MainCount().GetText().colour;
    // Seven is over the limit of five, the case in which a view with limits could change the text
    // or its colour.
    view.SetMainPanelCurrentStepCount(Panel::MainPanel, 7, 5);
    EXPECT_EQ(MainCount().Value(), "7");
    EXPECT_EQ(MainCount().GetText().colour, before) << "no colour for being over the limit";
    // A function panel's count must not overwrite the 7 already shown.
    view.SetMainPanelCurrentStepCount(Panel::FunctionOne, 9, 5);
    EXPECT_EQ(MainCount().Value(), "7");
}

TEST_F(CSCommandUIManagerTest, ARunHighlightsItsStepsAndTheButtonAreaWaitsWhileTheSolutionShows) {
    bool showingSolution = false;
    // The lambda refers to the local flag, so later changes to it take effect in the view without
    // setting the function again.
    View().isShowingSolution = [&showingSolution] { return showingSolution; };
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":7}]}])").Ok());
    // Getting ready to run hides the button area and brings up the stop button, the state the rest
    // of the test starts from.
    Editor().ResetAndReadyToRunCommands();
    GameObject& buttons = *scene->Widgets().parts.buttonsContainer.Get();
    EXPECT_FALSE(buttons.ActiveSelf());
    EXPECT_TRUE(scene->Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
    // The second block is run first, then the first, so the highlight has to follow the command
    // given and not the list order. Only one of the two may be lit at a time.
    Editor().RunCommand({0, &Placed(1), Panel::MainPanel});
    EXPECT_TRUE(Placed(1).GetArrowHighlight()->ActiveSelf());
    Editor().RunCommand({0, &Placed(0), Panel::MainPanel});
    EXPECT_FALSE(Placed(1).GetArrowHighlight()->ActiveSelf());
    EXPECT_TRUE(Placed(0).GetArrowHighlight()->ActiveSelf());

    showingSolution = true;
    // Ending the run clears the highlight even while the solution shows; only the button area is
    // held back, also when it is asked for directly.
    Editor().FinishedRunAllCommands();
    View().ShowNotRunningCommandsBtn();
    EXPECT_FALSE(Placed(0).GetArrowHighlight()->ActiveSelf());
    EXPECT_FALSE(buttons.ActiveSelf()) << "held back while the solution shows";
    // Changing the flag shows nothing by itself; the area returns with the next call.
    showingSolution = false;
    View().ShowNotRunningCommandsBtn();
    EXPECT_TRUE(buttons.ActiveSelf());

    // Different values for the two flags reveal whether they are swapped on the way to the button.
    View().ShowRunButton(true, false);
    engine::Button& run = *scene->Widgets().parts.runButtonSingle.Get();
    EXPECT_TRUE(run.Owner().ActiveSelf());
    EXPECT_TRUE(run.Enabled());
    EXPECT_FALSE(run.Interactable());
    EXPECT_FALSE(scene->Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace tw::editor
