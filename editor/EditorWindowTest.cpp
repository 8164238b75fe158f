// The command blocks drawn in a real window: a stage's palette and preset blocks, a loop's count
// picker open over the panels; checked on the screenshot's pixels (kept in the build folder).
#include <gtest/gtest.h>

#include <memory>

#include "editor/testing/EditorTestScene.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "world/testing/TestStage.h"

namespace tw::commands {
namespace {

using desktop::PixelImage;
using engine::Colour;
using Actions = CommandDetails::CommandActions;
using Panel = CommandManagerDetails::PanelType;

const Colour kDirectionalFace = Colour::FromHex(0x3D8BEA);
const Colour kLoopFace = Colour::FromHex(0x8E5CD9);
const Colour kActionsFace = Colour::FromHex(0xF59E1B);

class EditorWindowTest : public tw::testing::WindowFixture {
protected:
    void SetUp() override {
        OpenOnShippedFolder(TW_SHIPPED_DIR);
        if (!host) return;
        scene = std::make_unique<editor::testing::EditorTestScene>();
        editor::LCCommandManager& editor = scene->Editor();
        editor.InitCommandManager(0, nullptr);
        const world::LCMapDataInfo map = world::testing::LoadMapFixture("stages/stage_preset_blocks.json");
        editor.ShowCommandsForLevel(map.GetCommandsAvailableList());
        ASSERT_TRUE(editor.AddPresetCommands(map.GetPresetCommands().get()).Ok());
        // A loop placed by the game right after the first block, its picker opened by a tap.
        loop = editor.CreateUserCommandActionAnswerBlock(
            Actions::Loop, false, *editor.GetCommandPanelStructureFromPanelType(Panel::MainPanel), 1);
        Frames(2);
        Finger().ClickAt(scene->ScreenPointOf(*loop->Owner().FindChild("CountArea")));
        Frames(2);
    }

    // The pixel `offset` canvas units inside the object from its top-left corner.
    PixelImage::Pixel PixelAt(const PixelImage& image, const engine::GameObject& object,
                              engine::Vec2 offset) const {
        return WindowFixture::PixelAt(image, scene->ScreenPointInside(object, offset));
    }

    std::unique_ptr<editor::testing::EditorTestScene> scene;
    editor::LCActionBlocksAnswer* loop = nullptr;
};

TEST_F(EditorWindowTest, BlocksPanelsAndAnOpenPickerAreDrawnInTheirFamilyColours) {
    const PixelImage image = Screenshot("EditorWindowTest", 0);
    editor::LCCommandManager& editor = scene->Editor();
    ASSERT_TRUE(loop->Owner().GetComponent<editor::LCLoopActionBlock>()->IsPickerOpen());

    // Under the picker's dim backdrop the blocks keep their hue, darker.
    const auto& forward = *editor::LCActionBlocksAnswer::FromNode(
        editor.GetCommandPanelStructureFromPanelType(Panel::MainPanel)->GetCommandStructureChildList()[0]);
    const PixelImage::Pixel blue = PixelAt(image, forward.Owner(), {14, 50});
    EXPECT_GT(blue.b, blue.r + 60);
    const PixelImage::Pixel purple = PixelAt(image, loop->Owner(), {14, 50});
    EXPECT_GT(purple.b, purple.g + 40);
    EXPECT_GT(purple.r, purple.g + 20);
    // The picker's options are drawn above the backdrop at full colour.
    const engine::GameObject& option =
        *loop->Owner().GetComponent<editor::LCLoopActionBlock>()->GetPicker()->FindChild("Loop3");
    ExpectColour(PixelAt(image, option, {20, 56}), kLoopFace, 12);
    // The collect palette tile is orange, dimmed by the backdrop.
    const PixelImage::Pixel orange =
        PixelAt(image, editor.FindActionBlock(Actions::Collect)->Owner(), {20, 64});
    EXPECT_GT(orange.r, orange.b + 60);

    // Closed again, the palette and the blocks are at full colour.
    Finger().ClickAt(scene->CanvasPoint({900, 540}));
    Frames(2);
    const PixelImage closed = host->Capture();
    ExpectColour(PixelAt(closed, forward.Owner(), {14, 50}), kDirectionalFace, 12);
    ExpectColour(PixelAt(closed, loop->Owner(), {14, 50}), kLoopFace, 12);
    ExpectColour(PixelAt(closed, editor.FindActionBlock(Actions::Collect)->Owner(), {20, 64}), kActionsFace,
                 12);
}

}  // namespace
}  // namespace tw::commands
