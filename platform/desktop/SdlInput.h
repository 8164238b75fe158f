// Turns SDL's events into the engine's input: the mouse as pointer -1 (buttons, hover, wheel), each
// finger of a touch screen as pointers 0, 1, ... (so two fingers pinch), typed text and editing keys
// for input fields, Escape as the phone's back button, and closing the window as a quit request.
// Over the stage, where no widget catches the pointer, the wheel stands in for a pinch: it spreads
// or closes two touches about the mouse, lifted once the wheel rests. Positions become screen
// points (drawable pixels, origin lower left). Owned by the desktop host; main thread only.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/engine/Math.h"

union SDL_Event;

namespace tw::engine {
class Engine;
class EventSystem;
}  // namespace tw::engine

namespace tw::desktop {

class Window;

class SdlInput {
public:
    // `engine` and `window` outlive the input (the host holds all three).
    SdlInput(engine::Engine& engine, const Window& window) : engine(engine), window(window) {}

    // Drains SDL's queue into the event system and delivers it; once a frame, in the input phase.
    void Poll();
    // Told when the window gains (true) or loses (false) the keyboard focus, as a phone app would
    // hear of its resume and pause.
    void SetFocusListener(std::function<void(bool hasFocus)> listener) {
        focusListener = std::move(listener);
    }

    // Whether the window was exposed, shown again or resized since the last call.
    bool TakeExposed() { return std::exchange(exposed, false); }

    // How far apart the wheel's two touches start, and how much one wheel notch moves each finger.
    static constexpr float kPinchStartSpread = 200;
    static constexpr float kPinchPixelsPerNotch = 20;
    static constexpr double kPinchRestSeconds = 0.25;

private:
    void Handle(const SDL_Event& event, engine::EventSystem& events);
    void HandleWheel(float notches, engine::Vec2 at, engine::EventSystem& events);
    void LiftPinchWhenWheelRests(engine::EventSystem& events);
    engine::Vec2 FromWindow(float x, float y) const;  // window units, origin top left
    engine::Vec2 FromTouch(float x, float y) const;   // 0..1 over the window, origin top left
    int TouchIdOf(long long fingerId);

    engine::Engine& engine;            // outlives this
    const Window& window;              // outlives this
    std::map<long long, int> fingers;  // SDL finger id -> touch pointer id
    engine::Vec2 mouse;                // last mouse position, screen points
    bool pinching = false;
    engine::Vec2 pinchCentre;
    float pinchSpread = 0;
    double lastWheelTime = 0;
    std::function<void(bool)> focusListener;
    bool exposed = false;
};

}  // namespace tw::desktop
