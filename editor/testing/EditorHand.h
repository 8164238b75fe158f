// Test support: a finger on the command editor, through the engine's pointer driver only. It takes
// palette blocks, picks placed blocks up and lets them go where a test says, always coming in from
// beside the panels at the height of the target so the dragged block crosses nothing else on its
// way. Lives inside one test; main thread only.
#pragma once

#include <gtest/gtest.h>

#include "editor/testing/EditorTestScene.h"
#include "platform/engine/testing/PointerDriver.h"

namespace tw::editor::testing {

// The editor's classes keep the command layer's namespace.
using namespace tw::commands;

class EditorHand {
public:
    // Both outlive the hand.
    EditorHand(const EditorTestScene& scene, tw::testing::PointerDriver& pointer)
        : scene(scene), pointer(pointer) {}

    LCActionBlocks& Palette(CommandDetails::CommandActions action) const {
        LCActionBlocks* block = scene.Editor().FindActionBlock(action);
        EXPECT_NE(block, nullptr) << "no palette block " << commands::testing::ActionName(action);
        return *block;
    }
    void GlideTo(engine::Vec2 to) const {
        pointer.MoveTo(scene.Beside(to), 3);
        pointer.MoveTo(to, 3);
    }
    // Takes the palette block and lets go at `to`.
    void TakeFromPalette(CommandDetails::CommandActions action, engine::Vec2 to) const {
        pointer.PressAt(scene.ScreenPointOf(Palette(action).Owner()));
        GlideTo(to);
        pointer.Release();
    }
    // Where a placed block is picked up, in canvas units from its top-left corner: a plain block
    // by its label, a loop or if by its foot. The finger keeps that point while it drags.
    static engine::Vec2 GripInside(const LCActionBlocksAnswer& block) {
        const float height = block.Owner().GetComponent<engine::RectTransform>()->Height();
        return {150, CommandManagerBase::CheckIsWithChildBlock(&block) ? height - 30 : 40};
    }
    engine::Vec2 GripOf(const LCActionBlocksAnswer& block) const {
        return scene.ScreenPointInside(block.Owner(), GripInside(block));
    }
    // Picks the placed block up (GripOf) and lets go at `to`.
    void DragPlaced(const LCActionBlocksAnswer& block, engine::Vec2 to) const {
        pointer.PressAt(GripOf(block));
        GlideTo(to);
        pointer.Release();
    }
    void Tap(const engine::GameObject& object) const { pointer.Tap(object); }

private:
    const EditorTestScene& scene;
    tw::testing::PointerDriver& pointer;
};

}  // namespace tw::editor::testing
