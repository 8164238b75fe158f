/*
 * Drains SDL's event queue once per Poll and passes each event on to the engine's event system,
 * with positions converted to screen points first. Handle sorts events by type; the mouse position
 * it keeps is where later wheel notches act. A wheel notch either scrolls the widget under the
 * mouse or drives a made-up two-finger pinch, whose state lasts across polls until the wheel has
 * rested. Real fingers keep their pointer ids in a map from touch down to touch up.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/EventSystem.h"

namespace tw::desktop {

namespace {

using engine::EventSystem;
using engine::PointerEventData;
using Key = engine::KeyboardHandler::Key;

// Buttons other than right and middle, such as the side buttons, count as left.
PointerEventData::Button ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return PointerEventData::Button::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerEventData::Button::Middle;
        default:
            return PointerEventData::Button::Left;
    }
}

// On false `key` is left unwritten, so callers must test the result before reading it.
bool KeyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlInput::Poll() {
    EventSystem& events = EventSystem::Get(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, events);
    // Runs after the drain, so a notch that came in this poll has already renewed the pinch's rest
    // time, and before the delivery, so the lifts go out with it.
    LiftPinchWhenWheelRests(events);
    // The event system may have delivered its queue before this hook ran; what came now goes now.
    events.DeliverPending();
}

void SdlInput::Handle(const SDL_Event& event, EventSystem& events) {
    switch (event.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // What the window showed may be gone: drawn again even when nothing changed.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed = true;
            if (!focusListener) break;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusListener(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusListener(false);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; passing those on would report one finger
            // twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
            mouse = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            events.PointerMove(EventSystem::kMouse, mouse);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            mouse = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                events.PointerDown(EventSystem::kMouse, mouse, ButtonOf(event.button.button));
            } else {
                events.PointerUp(EventSystem::kMouse, mouse);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            auto notches = static_cast<float>(event.wheel.y);
            // With a flipped wheel direction SDL reports the opposite sign; negating it gives both
            // settings the same meaning.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            HandleWheel(notches, mouse, events);
            break;
        }
        case SDL_FINGERDOWN:
            events.PointerDown(TouchIdOf(event.tfinger.fingerId),
                               FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            events.PointerMove(TouchIdOf(event.tfinger.fingerId),
                               FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            events.PointerUp(TouchIdOf(event.tfinger.fingerId), FromTouch(event.tfinger.x, event.tfinger.y));
            // Erased only after the lift has looked up its id; from here on the next finger may
            // take that id.
            fingers.erase(event.tfinger.fingerId);
            break;
        case SDL_TEXTINPUT:
            events.TypeText(event.text.text);
            break;
        case SDL_KEYDOWN: {
            Key key;
            if (KeyOf(event.key.keysym.sym, key)) events.PressKey(key);
            break;
        }
        default:
            break;
    }
}

// A pinch under way keeps the wheel even if the pointer moves over a widget, and stays centred
// where it began.
void SdlInput::HandleWheel(float notches, engine::Vec2 at, EventSystem& events) {
    if (notches == 0) return;
    if (!pinching && events.IsPointerOverGameObject(EventSystem::kMouse)) {
        events.Scroll(at, {0, notches});
        return;
    }
    if (!pinching) {
        pinching = true;
        pinchCentre = at;
        pinchSpread = kPinchStartSpread;
        events.PointerDown(0, {at.x - pinchSpread / 2, at.y});
        events.PointerDown(1, {at.x + pinchSpread / 2, at.y});
    }
    // Wheel away from the user opens the fingers (zooms in), as on a phone.
    pinchSpread = std::max(2.0f, pinchSpread + notches * kPinchPixelsPerNotch * 2);
    // One notch from the start takes the spread from 200 to 240, so each finger moves 20. The
    // floor of 2 keeps the fingers from meeting or crossing: five notches back would give 0, and 2
    // is used.
    events.PointerMove(0, {pinchCentre.x - pinchSpread / 2, pinchCentre.y});
    events.PointerMove(1, {pinchCentre.x + pinchSpread / 2, pinchCentre.y});
    lastWheelTime = engine.GetTime().UnscaledTime();
}

void SdlInput::LiftPinchWhenWheelRests(EventSystem& events) {
    // After a last notch at 10.0 s the touches are still held at 10.2 and lifted by the first poll
    // from 10.25 on.
    if (!pinching || engine.GetTime().UnscaledTime() - lastWheelTime < kPinchRestSeconds) return;
    pinching = false;
    events.PointerUp(0, {pinchCentre.x - pinchSpread / 2, pinchCentre.y});
    events.PointerUp(1, {pinchCentre.x + pinchSpread / 2, pinchCentre.y});
}

engine::Vec2 SdlInput::FromWindow(float x, float y) const {
    // The window's units can differ from drawable pixels. An 800 x 600 window with a 1600 x 1200
    // drawable scales by 2, so (100, 50) becomes (200, 1200 - 100 = 1100). A zero size falls back
    // to 1 to avoid dividing by zero.
    float scaleX = window.Width() > 0
                       ? static_cast<float>(window.DrawableWidth()) / static_cast<float>(window.Width())
                       : 1;
    float scaleY = window.Height() > 0
                       ? static_cast<float>(window.DrawableHeight()) / static_cast<float>(window.Height())
                       : 1;
    return {x * scaleX, static_cast<float>(window.DrawableHeight()) - y * scaleY};
}

engine::Vec2 SdlInput::FromTouch(float x, float y) const {
    auto width = static_cast<float>(window.DrawableWidth()),
         height = static_cast<float>(window.DrawableHeight());
    // On a 1600 x 1200 drawable, (0.25, 0.25) becomes (400, 900).
    return {x * width, height - y * height};
}

int SdlInput::TouchIdOf(long long fingerId) {
    // A finger keeps its first id while it is down, even when a lower one falls free.
    if (auto it = fingers.find(fingerId); it != fingers.end()) return it->second;
    // The lowest id not held by another finger, as phones number touches.
    int id = 0;
    // With ids 0 and 2 held, 0 is refused and 1 is given.
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers.emplace(fingerId, id);
    return id;
}

}  // namespace tw::desktop
