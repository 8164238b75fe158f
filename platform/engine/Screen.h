// The size of the surface the game draws on, in pixels: the window's drawable when there is one,
// 1280 x 720 headless. Screen points have their origin at the lower-left corner and y growing
// upwards; a window layer turns its own (top-left, y down) coordinates into these. One per engine
// (Engine::Extension); main thread only.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace tw::engine {

class Screen final : public EngineExtension {
public:
    explicit Screen(Engine&) {}
    static Screen& Get(Engine& engine = Engine::Current()) { return engine.Extension<Screen>(); }

    // Sizes below one pixel are taken as one.
    void SetSize(int newWidth, int newHeight) {
        width = newWidth > 0 ? newWidth : 1;
        height = newHeight > 0 ? newHeight : 1;
    }
    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

private:
    int width = 1280;
    int height = 720;
};

}  // namespace tw::engine
