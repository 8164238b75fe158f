// Test support for window tests of the game scene: a palette block dragged into the main panel
// under the blocks already there. Header-only; main thread only.
#pragma once

#include <gtest/gtest.h>

#include "editor/LCActionBlocks.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "session/SingleModeGameScene.h"

namespace tw::screens::testing {

// Takes the palette block and drops it in the main panel (`mainPanelArea`, its scrolled viewport)
// under the blocks already there: the finger holds the block by its middle and lets go where the
// block goes. `windowHeight` in screen points.
inline void DragFromPalette(tw::testing::PointerDriver& finger, commands::LCCommandManager& editor,
                            const engine::GameObject& mainPanelArea,
                            commands::CommandDetails::CommandActions action, int windowHeight) {
    commands::LCActionBlocks* block = editor.FindActionBlock(action);
    ASSERT_NE(block, nullptr);
    const float scale = static_cast<float>(windowHeight) / session::SingleModeGameScene::kCanvasHeight;
    const int placed = editor.GetCurrentMainPanelCommandCount();
    const engine::Vec2 strip = finger.PointIn(mainPanelArea, {0.5f, 0});
    const engine::Vec2 target{strip.x, strip.y - (60 + 110 * static_cast<float>(placed)) * scale};
    finger.PressAt(finger.PointIn(block->Owner()));
    finger.MoveTo({target.x - 200 * scale, target.y}, 4);
    finger.MoveTo(target, 4);
    finger.Release();
    engine::Engine::Current().RunFrames(2);
}

}  // namespace tw::screens::testing
