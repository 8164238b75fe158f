// Test support for window tests of the game scene: where a finger touches a widget on the screen,
// and a palette block dragged into the main panel under the blocks already there. Header-only;
// main thread only.
#pragma once

#include <gtest/gtest.h>

#include "editor/LCActionBlocks.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"
#include "session/SingleModeGameScene.h"

namespace tw::session::testing {

// Where a finger touches the object's rect at a fraction of it from its top-left corner (screen
// points count from the bottom).
inline engine::Vec2 ScreenPointOf(const engine::GameObject& object, engine::Vec2 fraction = {0.5f, 0.5f}) {
    auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vec3 point =
        corners[1] + (corners[2] - corners[1]) * fraction.x + (corners[0] - corners[1]) * fraction.y;
    return engine::UiSystem::Get().WorldToScreenPoint(*engine::UiSystem::CanvasOf(object), point);
}

// Takes the palette block and drops it in the main panel (`mainPanelArea`, its scrolled viewport)
// under the blocks already there: the dragged block hangs up and left of the finger, its drop
// strip about 430 canvas units left. `windowHeight` in screen points.
inline void DragFromPalette(tw::testing::PointerDriver& finger, commands::LCCommandManager& editor,
                            const engine::GameObject& mainPanelArea,
                            commands::CommandDetails::CommandActions action, int windowHeight) {
    commands::LCActionBlocks* block = editor.FindActionBlock(action);
    ASSERT_NE(block, nullptr);
    const float scale = static_cast<float>(windowHeight) / SingleModeGameScene::kCanvasHeight;
    const int placed = editor.GetCurrentMainPanelCommandCount();
    const engine::Vec2 strip = ScreenPointOf(mainPanelArea, {0.5f, 0});
    const engine::Vec2 target{strip.x + 216 * scale,
                              strip.y - (60 + 110 * static_cast<float>(placed)) * scale};
    finger.PressAt(ScreenPointOf(block->Owner()));
    finger.MoveTo({target.x - 200 * scale, target.y}, 4);
    finger.MoveTo(target, 4);
    finger.Release();
    engine::Engine::Current().RunFrames(2);
}

}  // namespace tw::session::testing
