// The command panel view as a child sees it: the run button's looks by edition and limits, the
// counts in their colours, the labels, the running block's highlight and the main panel's
// auto-scroll with its quarter borders.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameDataConstant.h"
#include "editor/testing/EditorFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::commands {
namespace {

using editor::testing::EditorFixture;
using engine::Colour;
using InGameMode = core::GameDataCtx::InGameGameMode;

// Drives the command panel through the editor or straight through the view, then reads what the
// scene's widgets show. A test first loads a program of blocks; a run then goes through
// ResetAndReadyToRunCommands, RunCommand for a step at a time, and FinishedRunAllCommands. Steps
// come from the editor's own program in order, or are made by hand for a chosen block. Colours,
// labels, highlights and scroll positions are read through small helpers. The edition, game mode
// and tutorial flags are shared game state, not part of the view, so cases that share a fixture
// must set them again.
class LCCommandUIManagerTest : public EditorFixture {
protected:
    // Finds a label by its path below the panel's view, so "LimitText" becomes "Header/LimitText".
    // It returns a reference without checking the lookup, so the name must match a child in the
    // scene that carries a TextLabel.
    ui::TextLabel& HeaderLabel(Panel panel, const char* name) {
        return *scene->Widgets()
                    .panels.at(panel)
                    .view.Get()
                    ->FindChild(std::string("Header/") + name)
                    ->GetComponent<ui::TextLabel>();
    }
    engine::Button& RunButton() { return *scene->Widgets().parts.runButtonSingle.Get(); }
    engine::ScrollRect& MainScroll() {
        return *scene->Widgets().parts.panels.at(Panel::MainPanel).scrollRect.Get();
    }
    // Replaces the alpha and keeps red, green and blue; the old alpha is dropped, not multiplied
    // in.
    static Colour Faded(Colour colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }
    // Compares channel by channel with a tolerance of 0.0001, far below one 8-bit colour step
    // (1/255, about 0.0039), so neighbouring shades still fail. EXPECT lets the remaining channels
    // report after one differs.
    static void ExpectColour(Colour seen, Colour expected) {
        EXPECT_NEAR(seen.r, expected.r, 1e-4);
        EXPECT_NEAR(seen.g, expected.g, 1e-4);
        EXPECT_NEAR(seen.b, expected.b, 1e-4);
        EXPECT_NEAR(seen.a, expected.a, 1e-4);
    }
    // The blocks of a panel, at any depth, that show the running highlight.
    int LitBlocks(Panel panel) {
        std::vector<editor::LCActionBlocksAnswer*> blocks;
        scene->PanelObject(panel).GetComponentsInChildren(blocks, true);
        // count_if returns a signed iterator difference; the cast gives the int that the
        // expectations compare with.
        return static_cast<int>(
            std::count_if(blocks.begin(), blocks.end(), [](const editor::LCActionBlocksAnswer* block) {
                return block->GetArrowHighlight()->ActiveSelf();
            }));
    }
    // The main panel's program as interpreter steps, in order.
    std::vector<CommandOperationModel::OperationStepDetails> Steps() {
        // The operation is owned here and destroyed on return. The steps are copied out first, and
        // the blocks they point to belong to the panels, so they can still be run afterwards.
        std::unique_ptr<CommandOperationModel::WholeOperation> run = Editor().GetCurrentWholeOperation();
        run->ResetAndReadyOperation();
        std::vector<CommandOperationModel::OperationStepDetails> steps;
        while (auto step = run->GetNextOperationStepDetails()) steps.push_back(*step);
        return steps;
    }
    // Builds a main-panel step for one placed block, so a test can jump to any block without
    // running those before it.
    CommandOperationModel::OperationStepDetails StepOf(size_t index) {
        return {0, &Placed(index), Panel::MainPanel};
    }
};

TEST_F(LCCommandUIManagerTest, TheRunButtonFollowsTheEditionTheLimitsAndTheTutorial) {
    ASSERT_TRUE(
        SetUpPresets(R"([{"type":7},{"type":14,"inMain":true,"count":1,"commands":[{"type":7},{"type":8}]}])")
            .Ok());
    auto& tutorial = scene->AddTutorial();
    // Expected looks for one situation. An empty arrange leaves the baseline set by the loop,
    // where function one holds two blocks against a limit of 1. The enabled and interactable
    // values count only when a run button is shown.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool forceHide;
        bool runShown, collaborationShown, enabled, interactable;
    };
    const std::vector<Case> cases = {
        {"within every limit", [&] { Editor().SetCommandLimit(Panel::FunctionOne, 2); }, false, true, false,
         true, true},
        {"a function panel over its limit", {}, false, true, false, true, false},
        {"hidden on request", {}, true, false, false, false, false},
        {"an empty main panel, whatever the functions hold",
         [&] { Editor().SetCurrentCommandCount(Panel::MainPanel, 0); }, false, false, false, false, false},
        {"the tutorial holds the run back",
         [&] {
             // Raising the limit to 2 makes the two-block function fit, which leaves the tutorial
             // as the sole reason for the button being disabled.
             Editor().SetCommandLimit(Panel::FunctionOne, 2);
             core::GameDataCtx::Current().isShowTutorial = true;
             tutorial.blocksRun = true;
         },
         false, true, false, false, true},
        {"a created map over a limit",
         [&] { core::GameDataCtx::Current().CurrentInGameGameMode = InGameMode::CreativeSpace; }, false, true,
         false, true, true},
        {"collaboration over a limit", [&] { core::GameDataCtx::Current().isSinglePlayer = false; }, false,
         false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene and one game context, so everything an earlier case may have
        // changed is put back before arrange runs. Without this, the empty main panel or the
        // blocking tutorial would leak into the cases after it.
        core::GameDataCtx::Current().isSinglePlayer = true;
        core::GameDataCtx::Current().CurrentInGameGameMode = InGameMode::NotSet;
        core::GameDataCtx::Current().isShowTutorial = false;
        tutorial.blocksRun = false;
        Editor().SetStartButton(true);
        Editor().SetCommandLimit(Panel::FunctionOne, 1);
        Editor().SetCurrentCommandCount(Panel::MainPanel, 2);
        if (c.arrange) c.arrange();
        // The call under test: it works out the button again from the state arranged above, or
        // hides it when forceHide is true.
        Editor().SetStartButton(c.forceHide);
        EXPECT_EQ(RunButton().Owner().ActiveSelf(), c.runShown);
        EXPECT_EQ(scene->Widgets().parts.runButtonCollaboration.Get()->Owner().ActiveSelf(),
                  c.collaborationShown);
        EXPECT_FALSE(scene->Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
        if (c.runShown || c.collaborationShown) {
            engine::Button& shown =
                c.runShown ? RunButton() : *scene->Widgets().parts.runButtonCollaboration.Get();
            EXPECT_EQ(shown.Enabled(), c.enabled);
            EXPECT_EQ(shown.Interactable(), c.interactable);
        }
        if (c.runShown) {
            // The dimming follows interactable, not enabled: over its limit the button is enabled
            // but dimmed to about 0.53, while under the tutorial it is disabled yet keeps full
            // alpha.
            const float alpha = c.interactable ? 1.0f : editor::LCCommandUIManager::runButtonDimAlpha;
            ExpectColour(
                RunButton().Owner().FindChild("Text")->GetComponent<ui::TextLabel>()->GetText().colour,
                Faded(core::GameDataConstant::whiteColor, alpha));
        }
    }
}

TEST_F(LCCommandUIManagerTest, CountsShowAgainstTheirLimitsInTheirPanelsColours) {
    editor::LCCommandUIManager& view = scene->View();
    struct Case {
        Panel panel;
        int count, limit;
        const char* text;
        Colour colour;
    };
    // Red starts above the limit, so 8/8 keeps the panel's colour and 9/8 does not. A limit of -1
    // means no limit: the count stands alone without a slash, and 5 is not treated as being over
    // -1.
    const Case cases[] = {
        {Panel::MainPanel, 5, 8, "5/8", core::GameDataConstant::blueColor},
        {Panel::MainPanel, 9, 8, "9/8", core::GameDataConstant::redColor},
        {Panel::MainPanel, 5, -1, "5", core::GameDataConstant::blueColor},
        {Panel::FunctionOne, 9, 8, "9/8", core::GameDataConstant::redColor},
        {Panel::FunctionOne, 8, 8, "8/8", core::GameDataConstant::functionBrownColor},
        {Panel::FunctionTwo, 0, 3, "0/3", core::GameDataConstant::functionBrownColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view.SetMainPanelCurrentStepCount(c.panel, c.count, c.limit);
        EXPECT_EQ(HeaderLabel(c.panel, "LimitText").Value(), c.text);
        ExpectColour(HeaderLabel(c.panel, "LimitText").GetText().colour, c.colour);
        // The caption beside the count takes the same colour, although its text stays a label and
        // never shows the number.
        ExpectColour(HeaderLabel(c.panel, "MoveLimitText").GetText().colour, c.colour);
    }
    // The editor counts the panel in focus after each change.
    ASSERT_TRUE(SetUpStage("stages/stage_preset_blocks.json").Ok());
    EXPECT_EQ(HeaderLabel(Panel::MainPanel, "LimitText").Value(), "6/12");
    EXPECT_EQ(HeaderLabel(Panel::FunctionOne, "LimitText").Value(), "3/4");
    // The Brisklark edition shows no counts.
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Brisklark);
    // Had this call been shown, the text would read "1/2"; the old "6/12" proves that it was
    // ignored.
    view.SetMainPanelCurrentStepCount(Panel::MainPanel, 1, 2);
    EXPECT_EQ(HeaderLabel(Panel::MainPanel, "LimitText").Value(), "6/12");

    // The labels in the current language.
    EXPECT_EQ(HeaderLabel(Panel::MainPanel, "Title").Value(), "Start");
    EXPECT_EQ(HeaderLabel(Panel::FunctionTwo, "Title").Value(), "Function 2");
    EXPECT_EQ(HeaderLabel(Panel::FunctionOne, "MoveLimitText").Value(), "Moves");
    EXPECT_EQ(RunButton().Owner().FindChild("Text")->GetComponent<ui::TextLabel>()->Value(), "Run");
}

TEST_F(LCCommandUIManagerTest, ARunHighlightsEachStepsBlockInItsPanelAndEndsWithNone) {
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":10,"count":2,"commands":[{"type":8}]},
                                 {"type":14,"inMain":true,"commands":[{"type":5}]}])")
                    .Ok());
    // Moves the focus off the main panel first, so that the focus check below shows that readying
    // a run brings it back.
    Editor().OpenNonMainPanel(Panel::FunctionOne);
    Editor().ResetAndReadyToRunCommands();
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::MainPanel);
    EXPECT_TRUE(scene->Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(scene->Widgets().parts.buttonsContainer.Get()->ActiveSelf());

    std::vector<std::string> highlighted;
    for (const auto& step : Steps()) {
        Editor().RunCommand(step);
        auto* block = dynamic_cast<editor::LCActionBlocksAnswer*>(step.actionBlocksAnswer);
        EXPECT_TRUE(block->GetArrowHighlight()->ActiveSelf());
        // Checks the view's own record as well as the block's visible highlight, since the two
        // could drift apart.
        EXPECT_EQ(scene->View().GetHighlightedBlock(step.panel), block);
        // One highlight a panel: the main panel's stays on the call while its function runs.
        EXPECT_EQ(LitBlocks(Panel::MainPanel), 1);
        // The function panel stays unlit until its body runs, which here is the last step, TurnL.
        EXPECT_EQ(LitBlocks(Panel::FunctionOne), step.panel == Panel::FunctionOne ? 1 : 0);
        highlighted.push_back(testing::ActionName(block->GetCommandAction()));
    }
    // A loop of count 2 is visited three times: once before each of its two passes and once more
    // when it ends. The function call then lights in the main panel before its body lights in the
    // other.
    EXPECT_EQ(highlighted, (std::vector<std::string>{"Fwd", "Loop", "Collect", "Loop", "Collect", "Loop",
                                                     "Fn1", "TurnL"}));
    Editor().FinishedRunAllCommands();
    EXPECT_EQ(scene->View().GetHighlightedBlock(Panel::MainPanel), nullptr);
    // These two were the last blocks lit in their panels, the function call and its TurnL, so
    // finishing must clear both panels and not just the one in use.
    EXPECT_FALSE(Placed(2).GetArrowHighlight()->ActiveSelf());
    EXPECT_FALSE(Placed(Panel::FunctionOne, 0).GetArrowHighlight()->ActiveSelf());

    // A stopped run is saved as an attempt, and the palette comes back.
    Editor().StopRunningSimulation(true, true);
    EXPECT_EQ(Editor().GetEntireGameResult().trialsList.size(), 1u);
    EXPECT_TRUE(scene->Widgets().parts.buttonsContainer.Get()->ActiveSelf());
    EXPECT_FALSE(scene->Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(RunButton().Owner().ActiveSelf());
}

TEST_F(LCCommandUIManagerTest, TheMainPanelScrollsTheRunningBlockIntoItsMiddleHalf) {
    // Builds a JSON array of twenty equal blocks, with a comma before each entry but the first, to
    // make the panel much taller than its visible area.
    std::string twenty = "[";
    for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + R"({"type":7})";
    ASSERT_TRUE(SetUpPresets(twenty + "]").Ok());
    Editor().ResetAndReadyToRunCommands();
    // The panel is 2332 high in a visible area of 950: its quarter borders stand 237.5 in from the
    // top and from the bottom.
    const float upper = 237.5f;
    const float lower = 2332 - 237.5f;
    struct Case {
        size_t block;
        float position;
    };
    // Blocks are 112 apart, starting 12 down. Block 1 stands at 124, above 237.5, so the position
    // is 1. Block 10 stands at 1132: (1132 - 237.5) / 1857 is about 0.48, which gives about 0.52.
    // Block 19 stands at 2140, past 2094.5, so the position is 0. The final case goes back from
    // bottom to top, the longest scroll.
    const Case cases[] = {
        {1, 1},                                               // in the upper quarter: the top
        {10, 1 - (12 + 10 * 112 - upper) / (lower - upper)},  // in between: in proportion
        {19, 0},                                              // in the lower quarter: the bottom
        {0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        Editor().RunCommand(StepOf(c.block));
        // At 0.02 a frame the full range takes 50 frames, so 60 let any of these scrolls finish.
        // The check allows one step of error because the movement is not continuous.
        Frames(60);
        EXPECT_NEAR(MainScroll().VerticalNormalizedPosition(), c.position,
                    editor::LCCommandUIManager::autoScrollStep);
    }

    // A scroll that starts on its way down is replaced by one up, which gets there.
    Editor().RunCommand(StepOf(19));
    // Five frames are enough to leave the top but far too few to arrive. If the downward scroll
    // kept running beside the new one, the two would pull against each other and the top would not
    // be reached.
    Frames(5);
    Editor().RunCommand(StepOf(0));
    Frames(60);
    EXPECT_NEAR(MainScroll().VerticalNormalizedPosition(), 1, 1e-4);
    Editor().FinishedRunAllCommands();

    // A panel whose blocks fit its visible area never scrolls.
    Editor().RemoveAllCommandsFromAllPanel(false);
    ASSERT_TRUE(SetUpPresets(R"([{"type":7},{"type":8}])").Ok());
    // The panel is measured before a run, so the shorter program needs readying again; otherwise
    // the sizes of the twenty-block panel would still apply.
    Editor().ResetAndReadyToRunCommands();
    // Copied before the step runs and compared exactly afterwards: with two blocks in a 950-high
    // area the panel itself must not shift at all.
    const engine::Vec2 before =
        scene->Widgets().parts.panels.at(Panel::MainPanel).panel.Get()->AnchoredPosition();
    Editor().RunCommand(StepOf(1));
    Frames(10);
    EXPECT_EQ(scene->Widgets().parts.panels.at(Panel::MainPanel).panel.Get()->AnchoredPosition(), before);
}

}  // namespace
}  // namespace tw::commands
