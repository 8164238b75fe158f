/*
 * Plays pointer input into an engine's event system and steps the engine after each event or group
 * of events, so that widgets react frame by frame. Paths are first resolved to screen points; the
 * press, move and release calls then work on points alone. A driver remembers its last position,
 * which is where a release happens and where the next move starts. Pinch works without a driver
 * and sends its two touches directly.
 */
#include "platform/engine/testing/PointerDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::testing {

using engine::EventSystem;
using engine::Vec2;
using engine::Vec3;

// A widget is aimed at through its canvas, anything else through the main camera. Both a missing
// object and a missing camera record a test failure and give no point.
std::optional<Vec2> PointerDriver::ScreenPointOf(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    if (!object) {
        ADD_FAILURE() << "PointerDriver: no active object at '" << path << "'";
        return std::nullopt;
    }
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
        // rect is rotated.
        Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Canvas* canvas = engine::UiSystem::CanvasOf(*object);
        if (canvas) return engine::UiSystem::Get(engine).WorldToScreenPoint(*canvas, centre);
        // Without a canvas the rect's world coordinates are taken as screen pixels.
        return Vec2{centre.x, centre.y};
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        ADD_FAILURE() << "PointerDriver: '" << path << "' is not a widget and there is no camera to see it";
        return std::nullopt;
    }
    Vec3 screen = camera->WorldToScreenPoint(object->GetTransform().Position());
    return Vec2{screen.x, screen.y};
}

Vec2 PointerDriver::PointIn(const engine::GameObject& widget, Vec2 fraction) {
    auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corner 1 is the top left, 2 the top right and 0 the bottom left. On an upright 200 by 100
    // rect, a fraction of {0.25, 0.5} lands 50 to the right and 50 down from the top left.
    // Following the edges keeps this right for rotated or scaled widgets.
    const Vec3 point =
        corners[1] + (corners[2] - corners[1]) * fraction.x + (corners[0] - corners[1]) * fraction.y;
    return engine::UiSystem::Get().WorldToScreenPoint(*engine::UiSystem::CanvasOf(widget), point);
}

// The position is stored before the frame runs, so a Release or MoveTo that follows carries on
// from here.
void PointerDriver::PressAt(Vec2 screen) {
    position = screen;
    pressed = true;
    EventSystem::Get(engine).PointerDown(pointerId, screen);
    engine.Step();
}

bool PointerDriver::Press(std::string_view path) {
    std::optional<Vec2> point = ScreenPointOf(path);
    // An unresolved path sends no event and runs no frame.
    if (!point) return false;
    PressAt(*point);
    return true;
}

void PointerDriver::MoveTo(Vec2 screen, int steps) {
    Vec2 start = position;
    // Zero or negative counts become one step, which also avoids dividing by zero below.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, not from the previous point, so rounding does
        // not build up. From 0 to 100 in four steps gives 25, 50, 75 and 100.
        position = start + (screen - start) * (static_cast<float>(i) / static_cast<float>(steps));
        EventSystem::Get(engine).PointerMove(pointerId, position);
        engine.Step();
    }
}

bool PointerDriver::MoveTo(std::string_view path, int steps) {
    std::optional<Vec2> point = ScreenPointOf(path);
    if (!point) return false;
    MoveTo(*point, steps);
    return true;
}

void PointerDriver::PressBack() {
    EventSystem::Get(engine).PressKey(engine::KeyboardHandler::Key::Escape);
    engine.Step();
}

void PointerDriver::Release() {
    pressed = false;
    EventSystem::Get(engine).PointerUp(pointerId, position);
    engine.Step();
}

bool PointerDriver::Click(std::string_view path) {
    // Without a press there must be no release, or the event system would get an up without its
    // down.
    if (!Press(path)) return false;
    Release();
    return true;
}

void PointerDriver::ClickAt(Vec2 screen) {
    PressAt(screen);
    Release();
}

void PointerDriver::Drag(Vec2 from, Vec2 to, int steps) {
    PressAt(from);
    MoveTo(to, steps);
    Release();
}

void PointerDriver::Scroll(Vec2 at, Vec2 delta) {
    position = at;
    EventSystem::Get(engine).Scroll(at, delta);
    engine.Step();
}

void PointerDriver::Hold(double seconds) {
    // The epsilon keeps a rounding remainder from costing an extra frame: at 1/30 s a frame, 0.1 s
    // takes three.
    double until = engine.GetTime().UnscaledTime() + seconds;
    while (engine.GetTime().UnscaledTime() + engine::Time::kEpsilon < until) engine.Step();
}

void PointerDriver::MoveTogether(std::initializer_list<std::pair<PointerDriver*, Vec2>> moves, int steps) {
    if (moves.size() == 0) return;
    steps = std::max(1, steps);
    std::vector<Vec2> starts;
    // All starts are read before anything moves, because the loop below overwrites each driver's
    // position.
    for (const auto& [driver, target] : moves) starts.push_back(driver->position);
    engine::Engine& engine = moves.begin()->first->engine;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        std::size_t index = 0;
        for (const auto& [driver, target] : moves) {
            const Vec2 start = starts[index++];
            driver->position = start + (target - start) * t;
            EventSystem::Get(driver->engine).PointerMove(driver->pointerId, driver->position);
        }
        // One step after all the moves puts them in the same frame; stepping per driver would show
        // the widgets one finger moving at a time.
        engine.Step();
    }
}

void PointerDriver::Pinch(engine::Engine& engine, Vec2 centre, float startDistance, float endDistance,
                          int steps) {
    EventSystem& events = EventSystem::Get(engine);
    events.PointerDown(0, centre - Vec2{startDistance * 0.5f, 0});
    events.PointerDown(1, centre + Vec2{startDistance * 0.5f, 0});
    engine.Step();
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Each finger stands half the distance from the centre. From 100 to 200 in four steps the
        // distances are 125, 150, 175 and 200.
        float distance = startDistance +
                         (endDistance - startDistance) * (static_cast<float>(i) / static_cast<float>(steps));
        events.PointerMove(0, centre - Vec2{distance * 0.5f, 0});
        events.PointerMove(1, centre + Vec2{distance * 0.5f, 0});
        engine.Step();
    }
    events.PointerUp(0, centre - Vec2{endDistance * 0.5f, 0});
    events.PointerUp(1, centre + Vec2{endDistance * 0.5f, 0});
    engine.Step();
}

}  // namespace tw::testing
