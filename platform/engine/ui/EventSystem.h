// Pointer, selection and keyboard input for the engine. The window layer (or a test's pointer
// driver) feeds raw events; they are queued and delivered in the frame's input phase (or at once by
// DeliverPending, which the window layer may call after feeding): rays through each pointer pick
// the topmost widget (then colliders seen by physics raycasters), and down, up, click, enter,
// exit, drag, drop, scroll and long-press events go to the handlers found there (PointerHandlers.h).
// Also answers polling questions (touches, the primary pointer) for components that read input each
// frame. One per engine (Engine::Extension); main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {

class GameObject;

class EventSystem final : public EngineExtension {
public:
    struct Touch {
        enum class Phase { Began, Moved, Stationary, Ended };
        int pointerId = 0;
        Vec2 position;
        Vec2 deltaPosition;  // movement this frame
        Phase phase = Phase::Began;
    };
    static constexpr int kMouse = -1;

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    static EventSystem& Get(Engine& engine = Engine::Current()) { return engine.Extension<EventSystem>(); }

    // Raw input, in screen points (origin lower left). The mouse is pointer kMouse and may move
    // without being pressed (hover); touches are 0, 1, ...
    void PointerDown(int pointerId, Vec2 position,
                     PointerEventData::Button button = PointerEventData::Button::Left);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    void TypeText(std::string text);
    // Keys go to the selected object; Escape (the phone's back button) is also remembered for
    // BackPressedThisFrame.
    void PressKey(KeyboardHandler::Key key);
    // Delivers what was fed since; also runs the per-frame long-press check once a frame.
    void DeliverPending();

    // Pixels a press must move before it drags.
    float dragThreshold = 10;
    // Unscaled seconds a press must be held still for a long press.
    double longPressTime = 0.5;
    // Unscaled seconds between presses that count as one double click.
    double multiClickTime = 0.3;

    GameObject* CurrentSelected() const;
    // Deselects the old object and selects the new one (either may be none).
    void SetSelected(GameObject* object);

    // Pressed pointers, plus those released this frame (phase Ended); the mouse counts while pressed.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    Touch GetTouch(int index) const;
    // The first pointer pressed and still held (or released this frame): held, went down this
    // frame, went up this frame, and its position.
    bool PrimaryHeld() const;
    bool PrimaryDown() const;
    bool PrimaryUp() const;
    Vec2 PrimaryPosition() const;
    // Whether Escape or the back button arrived in this frame's input, whatever is selected;
    // popups and screens poll it to close or go back.
    bool BackPressedThisFrame() const;
    // Whether the pointer is over a widget or collider that catches rays.
    bool IsPointerOverGameObject(int pointerId = kMouse) const;
    // The pointer's state, or null for a pointer never seen (or a touch already lifted).
    const PointerEventData* Pointer(int pointerId) const;
    // Everything under a screen point that catches rays, topmost first: widgets, then colliders.
    void RaycastAll(Vec2 screen, std::vector<EventRaycast>& out);

private:
    struct Raw {
        enum class Kind { Down, Move, Up, Scroll, Text, Key } kind;
        int pointerId = 0;
        Vec2 position;
        Vec2 delta;
        PointerEventData::Button button = PointerEventData::Button::Left;
        std::string text;
        KeyboardHandler::Key key = KeyboardHandler::Key::Return;
    };
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool longPressSent = false;
        double pressTime = 0;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
        std::uint64_t pressOrder = 0;  // for the primary pointer: earliest press first
    };

    void BeginFrameIfNeeded();
    void Deliver(const Raw& raw);
    void ProcessDown(int pointerId, Vec2 position, PointerEventData::Button button);
    void ProcessMove(int pointerId, Vec2 position);
    void ProcessUp(int pointerId, Vec2 position);
    void ProcessScroll(Vec2 position, Vec2 delta);
    void ProcessDrag(PointerEventData& data);
    void CheckLongPresses();
    void UpdateRaycast(PointerEventData& data);
    void HandleEnterAndExit(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);
    void UpdateTouch(int pointerId, const PointerState& state, Vec2 delta, Touch::Phase phase);
    const PointerState* Primary() const;

    Engine& engine;  // owns this extension
    std::vector<Raw> pending;
    std::map<int, PointerState> pointers;
    std::vector<Touch> touches;
    Ref<GameObject> selected;
    std::int64_t frame = -1;      // frame whose per-frame state is current
    std::int64_t backFrame = -1;  // frame in which back was last delivered
    std::uint64_t pressCounter = 0;
    int inputHook = 0;
    std::vector<EventRaycast> raycastScratch;
};

}  // namespace tw::engine
