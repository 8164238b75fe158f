// Test driver for pointer input: presses, drags and releases by object path (Engine::Find, so
// "Button" or "Canvas/Panel/Button") or by screen point, feeding the engine's event system and
// running one frame per step, as a finger on a screen would. Objects are aimed at the centre of
// their rect (widgets) or their position seen by the main camera (stage objects). Lives inside one
// test; main thread only.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace tw::testing {

class PointerDriver {
public:
    // `engine` outlives the driver. Pointer -1 is the mouse, 0.. touches.
    explicit PointerDriver(engine::Engine& engine, int pointerId = 0)
        : engine(engine), pointerId(pointerId) {}

    // The screen point a press on the object would use; none (with a test failure) when no active
    // object has that path.
    std::optional<engine::Vec2> ScreenPointOf(std::string_view path) const;
    // Where a finger touches the widget's rect at a fraction of it from its top-left corner (screen
    // points count from the bottom), on the current engine.
    static engine::Vec2 PointIn(const engine::GameObject& widget, engine::Vec2 fraction = {0.5f, 0.5f});

    // Each of these runs frames: one for a press, release or scroll, one per step of a move.
    bool Press(std::string_view path);
    void PressAt(engine::Vec2 screen);
    void MoveTo(engine::Vec2 screen, int steps = 1);
    bool MoveTo(std::string_view path, int steps = 1);
    void Release();
    bool Click(std::string_view path);
    void ClickAt(engine::Vec2 screen);
    // A press and release at the widget's centre.
    void Tap(const engine::GameObject& widget) { ClickAt(PointIn(widget)); }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
    void Scroll(engine::Vec2 at, engine::Vec2 delta);
    // The phone's back button (Escape on a desktop), then one frame.
    void PressBack();
    // Holds the press still for whole frames covering `seconds` of unscaled time.
    void Hold(double seconds);

    engine::Vec2 Position() const { return position; }
    bool Pressed() const { return pressed; }

    // Moves each pressed finger to its target in the same `steps` frames, as the two fingers of a
    // pinch move together; the drivers share one engine.
    static void MoveTogether(std::initializer_list<std::pair<PointerDriver*, engine::Vec2>> moves,
                             int steps = 1);

    // Two touches (ids 0 and 1) placed symmetrically about `centre` on the x axis, moved from
    // `startDistance` apart to `endDistance` apart in `steps` frames, then lifted.
    static void Pinch(engine::Engine& engine, engine::Vec2 centre, float startDistance, float endDistance,
                      int steps);

private:
    engine::Engine& engine;  // the test's, outlives the driver
    int pointerId;
    engine::Vec2 position;
    bool pressed = false;
};

}  // namespace tw::testing
