// The command blocks drawn in a real window: a stage's palette and preset blocks, a loop's count
// picker open over the panels; checked on the screenshot's pixels (kept in the build folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "editor/LCLoopActionBlock.h"
#include "editor/testing/EditorTestScene.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "ui/Theme.h"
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

TEST_F(EditorWindowTest, AForeverLoopShowsTheInfinitySignOnItsBadge) {
    if (!host) GTEST_SKIP() << "no display";
    auto& block = *loop->Owner().GetComponent<editor::LCLoopActionBlock>();
    const std::string forever = "Loop" + std::to_string(editor::LCLoopActionBlock::infiniteCount);
    Finger().ClickAt(scene->ScreenPointOf(*block.GetPicker()->FindChild(forever)));
    Frames(2);
    ASSERT_TRUE(block.GetIsCurrentlyLoopInfinitely());
    const PixelImage image = Screenshot("EditorForeverLoop", 0);

    // Inside the badge's ring, the count's ink spans a shape wider than tall: two loops side by
    // side, not a missing glyph's box.
    const engine::GameObject& number = *loop->Owner().FindChild("CountArea")->FindChild("LoopNumber");
    const engine::Vec2 centre = scene->ScreenPointOf(number);
    const float reach = 0.36f * std::abs(scene->ScreenPointOf(number, {1, 0.5f}).x - centre.x) * 2;
    const engine::Colour ink = ui::theme::LoopCountInk;
    const auto near = [](std::uint8_t channel, float wanted) {
        return std::abs(channel - wanted * 255) < 40;
    };
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = static_cast<int>(centre.y - reach); y <= static_cast<int>(centre.y + reach); ++y) {
        for (int x = static_cast<int>(centre.x - reach); x <= static_cast<int>(centre.x + reach); ++x) {
            if (std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y) > reach)
                continue;
            const PixelImage::Pixel p =
                image.At(x, image.height - 1 - y);  // screen points count from the foot
            if (!near(p.r, ink.r) || !near(p.g, ink.g) || !near(p.b, ink.b)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "the count is drawn";
    const int wide = right - left, tall = bottom - top;
    EXPECT_GT(wide, 0.8f * reach) << "as wide as most of the badge's inside";
    EXPECT_GT(wide, 1.5f * tall) << left << "," << top << " .. " << right << "," << bottom;
}

}  // namespace
}  // namespace tw::commands
