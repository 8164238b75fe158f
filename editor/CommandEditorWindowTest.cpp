// A child's whole editing session in a real window, by the finger alone: blocks taken from the
// palette into the main panel and a function panel, a loop and an if nested, a block moved and
// one thrown away, with the counts and their colours following; then the program runs against a
// real stage with its astronaut, and each step's block is highlighted in turn. A small test game
// stands in for the single-player game manager: it binds the run button and acts each step out
// through the grid rules and the character. The screenshot of the nested program goes to the
// build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "commands/CommandMapping.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "editor/testing/EditorHand.h"
#include "editor/testing/EditorTestScene.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"
#include "world/camera/CameraMove.h"
#include "world/testing/StageSceneFixture.h"

namespace tw::commands {
namespace {

using engine::Colour;
using Actions = CommandDetails::CommandActions;
using Panel = CommandManagerDetails::PanelType;
using testing::TestProgram;

// Four cells north from the start, a good crystal on the third, the end point after the last.
constexpr const char* kStraightStage = R"({
  "stageMap": [{"posX":0,"posY":0,"posZ":0,"typeId":1},{"posX":0,"posY":1,"posZ":0,"typeId":1},
               {"posX":0,"posY":2,"posZ":0,"typeId":1},{"posX":0,"posY":3,"posZ":0,"typeId":1}],
  "players": [{"startPosX":0,"startPosY":0,"startPosZ":0,"startRotation":1,"endPosX":0,"endPosY":4,"endPosZ":0}],
  "additonal": [{"typeId":1,"pos1X":0,"pos1Y":2,"pos1Z":0,"pos2X":0,"pos2Y":0,"pos2Z":0}],
  "totalNoOfCrystal": 1
})";

// The single-player game's run, as far as the editor's run display needs it: the run button
// starts the interpreter; a character's step goes through the grid rules and the astronaut, a
// loop, if or call is shown for a few frames. Each step notes the block highlighted then.
class RunningGame {
public:
    struct Seen {
        std::string block;  // the step's block, in TestProgram's names
        bool lit = false;   // it shows the running highlight, and no other block of its panel does
    };

    RunningGame(editor::LCCommandManager& editor, editor::LCCommandUIManager& view,
                world::LCStageMapManager& stage, world::LCPlayerController& character)
        : editor(editor), view(view), stage(stage), character(character) {}

    void Start() {
        run = editor.GetCurrentWholeOperation();
        run->ResetAndReadyOperation();
        editor.ResetAndReadyToRunCommands();
        Next();
    }
    // One frame's share of a shown loop, if or call step.
    void Tick() {
        if (pause > 0 && --pause == 0) Next();
    }
    bool Finished() const { return finished; }
    const std::vector<Seen>& Steps() const { return seen; }

private:
    void Next() {
        std::optional<CommandOperationModel::OperationStepDetails> step = run->GetNextOperationStepDetails();
        if (!step) {
            editor.FinishedRunAllCommands();
            finished = true;
            return;
        }
        editor.RunCommand(*step);
        auto* block = dynamic_cast<editor::LCActionBlocksAnswer*>(step->actionBlocksAnswer);
        seen.push_back({TestProgram::DescribeBlock(*block).substr(0, 7), IsOnlyLit(*block, step->panel)});
        if (!CommandMapping::CheckIsPlayerActionType(block->GetCommandAction())) {
            pause = 8;
            return;
        }
        stage.CheckCommand(block->GetCommandAction(), character.GetCurrentPos(),
                           [this](const world::GameMapGeneralInfo::PlayerActionDetails& outcome) {
                               character.PlayCommand(outcome, [this] { Next(); });
                           });
    }
    bool IsOnlyLit(const editor::LCActionBlocksAnswer& block, Panel panel) const {
        std::vector<editor::LCActionBlocksAnswer*> blocks;
        view.GetPanelObject(panel)->GetComponentsInChildren(blocks, true);
        for (const editor::LCActionBlocksAnswer* other : blocks) {
            if (other->GetArrowHighlight()->ActiveSelf() != (other == &block)) return false;
        }
        return view.GetHighlightedBlock(panel) == &block;
    }

    editor::LCCommandManager& editor;      // the test's
    editor::LCCommandUIManager& view;      // the test's
    world::LCStageMapManager& stage;       // the test's
    world::LCPlayerController& character;  // the test's
    std::unique_ptr<CommandOperationModel::WholeOperation> run;
    int pause = 0;
    bool finished = false;
    std::vector<Seen> seen;
};

class CommandEditorWindowTest : public world::testing::StageSceneFixtureOf<tw::testing::WindowFixture> {
protected:
    void SetUp() override {
        OpenWindow();
        if (!host) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        const tw::Result<world::LCMapDataInfo> map = world::LCMapDataInfo::FromJsonText(kStraightStage);
        ASSERT_TRUE(map.Ok()) << map.Message();
        SetChosenLevel(1);
        LoadMap(map.Value());
        character = &SpawnCharacter(map.Value().GetPlayerStartPosList().at(0));
        editorScene = std::make_unique<editor::testing::EditorTestScene>();
        // The stage's camera pans under any finger; the test game holds it while blocks are dragged.
        scene.cameraRig.Get()->GetComponent<world::CameraMove>()->SetEnabled(false);
        hand = std::make_unique<editor::testing::EditorHand>(*editorScene, Finger());
        Editor().InitCommandManager(0, character);
        ASSERT_TRUE(Editor()
                        .ApplyStageSetUp({6,
                                          {{Actions::Forward, 4},
                                           {Actions::Collect, 1},
                                           {Actions::RotateLeft, 2},
                                           {Actions::Loop, 1},
                                           {Actions::If, 1},
                                           {Actions::FunctionOne, -1}},
                                          nullptr})
                        .Ok());
        Frames(2);
    }

    editor::LCCommandManager& Editor() { return editorScene->Editor(); }
    void FramesFor(double seconds) {
        Frames(static_cast<int>(seconds / GetEngine().GetTime().DeltaTime() + 0.5));
    }
    std::string Describe(Panel panel = Panel::MainPanel) {
        return TestProgram::Describe(*Editor().GetCommandPanelStructureFromPanelType(panel));
    }
    editor::LCActionBlocksAnswer& Placed(std::initializer_list<size_t> path, Panel panel = Panel::MainPanel) {
        CommandStructureBase* node = Editor().GetCommandPanelStructureFromPanelType(panel);
        for (size_t index : path) node = node->GetCommandStructureChildList().at(index);
        return *editor::LCActionBlocksAnswer::FromNode(node);
    }
    ui::TextLabel& Count(Panel panel) {
        return *editorScene->Widgets()
                    .panels.at(panel)
                    .view.Get()
                    ->FindChild("Header/LimitText")
                    ->GetComponent<ui::TextLabel>();
    }
    void ExpectCount(Panel panel, const char* text, Colour colour) {
        EXPECT_EQ(Count(panel).Value(), text);
        const Colour seen = Count(panel).GetText().colour;
        EXPECT_NEAR(seen.r, colour.r, 1e-4);
        EXPECT_NEAR(seen.g, colour.g, 1e-4);
        EXPECT_NEAR(seen.b, colour.b, 1e-4);
    }
    // The pixel `offset` canvas units inside the object from its top-left corner.
    desktop::PixelImage::Pixel PixelAt(const desktop::PixelImage& image, const engine::GameObject& object,
                                       engine::Vec2 offset) const {
        return WindowFixture::PixelAt(image, editorScene->ScreenPointInside(object, offset));
    }
    static constexpr float kEmptyBody = editor::CommandBlockTemplates::emptyWithChildHeight;

    world::LCPlayerController* character = nullptr;
    std::unique_ptr<editor::testing::EditorTestScene> editorScene;
    std::unique_ptr<editor::testing::EditorHand> hand;
};

TEST_F(CommandEditorWindowTest, AChildBuildsANestedProgramByFingerAndWatchesItRunOnTheStage) {
    if (!host) return;
    const editor::testing::EditorHand& finger = *hand;
    const editor::testing::EditorTestScene& scene = *editorScene;

    // Into the empty main panel, then a loop after it, an if in the loop, a collect in the if and
    // a forward after the if, inside the loop.
    finger.TakeFromPalette(Actions::Forward, scene.PanelPoint(40));
    ExpectCount(Panel::MainPanel, "1/6", core::GameDataConstant::blueColor);
    finger.TakeFromPalette(Actions::Loop, scene.PointOver(Placed({0}), kEmptyBody, true));
    finger.TakeFromPalette(Actions::If, scene.PointOver(Placed({1}), kEmptyBody, true));
    finger.TakeFromPalette(Actions::Collect, scene.PointOver(Placed({1, 0})));
    finger.TakeFromPalette(Actions::Forward,
                           scene.PointOver(*Placed({1, 0})
                                                .Owner()
                                                .GetComponent<editor::WithChildActionBlockBase>()
                                                ->GetBottomBoxCollider()));
    EXPECT_EQ(Describe(), "Fwd Loop1{IfCrystal{Collect} Fwd}");
    // The loop goes round twice.
    finger.Tap(*Placed({1}).Owner().FindChild("CountArea"));
    finger.Tap(
        *Placed({1}).Owner().GetComponent<editor::LCLoopActionBlock>()->GetPicker()->FindChild("Loop2"));
    EXPECT_EQ(Describe(), "Fwd Loop2{IfCrystal{Collect} Fwd}");
    ExpectCount(Panel::MainPanel, "5/6", core::GameDataConstant::blueColor);

    // Function one: a tap opens it, a forward goes in, its close button brings the main panel back.
    finger.Tap(finger.Palette(Actions::FunctionOne).Owner());
    FramesFor(0.9);
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::FunctionOne);
    finger.TakeFromPalette(Actions::Forward, scene.PanelPoint(40));
    EXPECT_EQ(Describe(Panel::FunctionOne), "Fwd");
    ExpectCount(Panel::FunctionOne, "1", core::GameDataConstant::functionBrownColor);
    finger.Tap(scene.Widgets().panels.at(Panel::FunctionOne).closeButton.Get()->Owner());
    FramesFor(0.9);
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), Panel::MainPanel);
    // Its call after the loop.
    finger.TakeFromPalette(
        Actions::FunctionOne,
        scene.PointOver(
            *Placed({1}).Owner().GetComponent<editor::WithChildActionBlockBase>()->GetBottomBoxCollider()));
    EXPECT_EQ(Describe(), "Fwd Loop2{IfCrystal{Collect} Fwd} Fn1");
    ExpectCount(Panel::MainPanel, "6/6", core::GameDataConstant::blueColor);
    EXPECT_TRUE(scene.Widgets().parts.runButtonSingle.Get()->Interactable());

    // A turn over the limit turns the count red and greys the run button; moved to the top, then
    // thrown away, it gives its count back.
    finger.TakeFromPalette(Actions::RotateLeft, scene.PointOver(Placed({2})));
    EXPECT_EQ(Describe(), "Fwd Loop2{IfCrystal{Collect} Fwd} Fn1 TurnL");
    ExpectCount(Panel::MainPanel, "7/6", core::GameDataConstant::redColor);
    EXPECT_FALSE(scene.Widgets().parts.runButtonSingle.Get()->Interactable());
    EXPECT_EQ(finger.Palette(Actions::RotateLeft).GetCountLimit(), 1);
    finger.DragPlaced(Placed({3}), scene.PanelPoint(6));
    EXPECT_EQ(Describe(), "TurnL Fwd Loop2{IfCrystal{Collect} Fwd} Fn1");
    finger.DragPlaced(Placed({0}), scene.OutsidePoint());
    EXPECT_EQ(Describe(), "Fwd Loop2{IfCrystal{Collect} Fwd} Fn1");
    EXPECT_EQ(finger.Palette(Actions::RotateLeft).GetCountLimit(), 2);
    ExpectCount(Panel::MainPanel, "6/6", core::GameDataConstant::blueColor);
    EXPECT_TRUE(scene.Widgets().parts.runButtonSingle.Get()->Interactable());

    const desktop::PixelImage image = Screenshot("CommandEditor");
    const desktop::PixelImage::Pixel loop = PixelAt(image, Placed({1}).Owner(), {14, 50});
    EXPECT_GT(loop.b, loop.g + 40);  // purple
    const desktop::PixelImage::Pixel ifBlock = PixelAt(image, Placed({1, 0}).Owner(), {14, 50});
    EXPECT_GT(ifBlock.g, ifBlock.r + 40);  // green

    // The run button starts the run; each step's block lights up in turn while the astronaut acts.
    RunningGame runner(Editor(), scene.View(), Stage(), *character);
    scene.Widgets().parts.runButtonSingle.Get()->onClick.AddListener([&runner] { runner.Start(); });
    Finger().ClickAt(scene.ScreenPointOf(scene.Widgets().parts.runButtonSingle.Get()->Owner()));
    EXPECT_TRUE(scene.Widgets().parts.stopButton.Get()->Owner().ActiveSelf());
    bool savedRunning = false;
    for (int frame = 0; frame < 1200 && !runner.Finished(); ++frame) {
        runner.Tick();
        Frames(1);
        // The collect lit while the astronaut takes the crystal.
        if (!savedRunning && runner.Steps().size() == 7) {
            Screenshot("CommandEditorRunning", 0);
            savedRunning = true;
        }
    }
    EXPECT_TRUE(savedRunning);
    ASSERT_TRUE(runner.Finished());
    std::vector<std::string> blocks;
    for (const RunningGame::Seen& step : runner.Steps()) {
        blocks.push_back(step.block);
        EXPECT_TRUE(step.lit) << step.block << " at step " << blocks.size() - 1;
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"Fwd", "Loop2{I", "IfCryst", "Fwd", "Loop2{I", "IfCryst",
                                                "Collect", "Fwd", "Loop2{I", "Fn1", "Fwd"}));
    EXPECT_EQ(character->GetCurrentPos().position, (world::Position{0, 4, 0}));
    EXPECT_EQ(result->totalStars, 1);
    EXPECT_EQ(game->endPointReports, (std::vector<int>{0}));
    EXPECT_EQ(scene.View().GetHighlightedBlock(Panel::MainPanel), nullptr);
}

}  // namespace
}  // namespace tw::commands
