/*
 * Turns queued raw input into handler calls and keeps the per-frame state that polling reads.
 * DeliverPending, run by an input-phase hook, rolls that state over when the frame is new, replays
 * the queue in order and then checks for long presses. A pointer's PointerState carries the ray
 * hit, the pressed and dragged objects and the click flag from its down through moves to its up.
 * The touch list is kept apart from the pointers, so presses, moves and lifts each have to pass
 * through UpdateTouch as well.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsRaycaster.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

namespace {

bool IsTouch(int pointerId) { return pointerId != EventSystem::kMouse; }

// The nearest object that is `a` or one of its ancestors and also `b` or one of b's ancestors.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Tries b's whole chain for each step up from a, so the first match is the deepest shared
    // object. Null when either is null or they are in separate trees.
    for (GameObject* x = a; x; x = x->Parent()) {
        for (GameObject* y = b; y; y = y->Parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

bool EventRaycast::IsValid() const { return static_cast<bool>(object); }

GameObject* EventSystem::CurrentSelected() const { return selected.Get(); }

EventSystem::EventSystem(Engine& engine) : engine(engine) {
    // The hook captures this, so the destructor has to remove it.
    inputHook = engine.AddFrameHook(Engine::FramePhase::Input, [this] { DeliverPending(); });
}

EventSystem::~EventSystem() { engine.RemoveFrameHook(inputHook); }

void EventSystem::PointerDown(int pointerId, Vec2 position, PointerEventData::Button button) {
    pending.push_back({Raw::Kind::Down, pointerId, position, {}, button, {}, {}});
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    pending.push_back({Raw::Kind::Move, pointerId, position, {}, {}, {}, {}});
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    pending.push_back({Raw::Kind::Up, pointerId, position, {}, {}, {}, {}});
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    pending.push_back({Raw::Kind::Scroll, kMouse, position, delta, {}, {}, {}});
}

void EventSystem::TypeText(std::string text) {
    pending.push_back({Raw::Kind::Text, kMouse, {}, {}, {}, std::move(text), {}});
}

void EventSystem::PressKey(KeyboardHandler::Key key) {
    pending.push_back({Raw::Kind::Key, kMouse, {}, {}, {}, {}, key});
}

void EventSystem::DeliverPending() {
    BeginFrameIfNeeded();
    std::vector<Raw> batch;
    // Swapped out first: a handler that feeds more input appends to the emptied queue, for the
    // next delivery, and cannot disturb the loop over this batch.
    batch.swap(pending);
    for (const Raw& raw : batch) Deliver(raw);
    CheckLongPresses();
}

void EventSystem::BeginFrameIfNeeded() {
    std::int64_t now = engine.GetTime().FrameCount();
    // DeliverPending may run several times in a frame. Without this return a second call would
    // turn a touch that just began Stationary and lose its movement.
    if (now == frame) return;
    frame = now;
    // Lifted touches are reported for one frame; the others start the frame standing still.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
    for (Touch& touch : touches) {
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = {};
    }
    // A lifted touch keeps its state through the frame of its release, so that Primary can still
    // report it. The mouse stays for hovering.
    std::erase_if(pointers, [](const auto& entry) { return IsTouch(entry.first) && !entry.second.pressed; });
}

void EventSystem::Deliver(const Raw& raw) {
    switch (raw.kind) {
        case Raw::Kind::Down:
            ProcessDown(raw.pointerId, raw.position, raw.button);
            break;
        case Raw::Kind::Move:
            ProcessMove(raw.pointerId, raw.position);
            break;
        case Raw::Kind::Up:
            ProcessUp(raw.pointerId, raw.position);
            break;
        case Raw::Kind::Scroll:
            ProcessScroll(raw.position, raw.delta);
            break;
        case Raw::Kind::Text:
            ExecuteEvents::Execute<KeyboardHandler>(selected.Get(),
                                                    [&](KeyboardHandler& h) { h.OnTextInput(raw.text); });
            break;
        case Raw::Kind::Key:
            if (raw.key == KeyboardHandler::Key::Escape) backFrame = frame;
            ExecuteEvents::Execute<KeyboardHandler>(selected.Get(),
                                                    [&](KeyboardHandler& h) { h.OnKey(raw.key); });
            break;
    }
}

bool EventSystem::BackPressedThisFrame() const {
    return backFrame >= 0 && backFrame == engine.GetTime().FrameCount();
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<EventRaycast>& out) {
    out.clear();
    std::vector<UiSystem::RaycastResult> hits;
    UiSystem::Get(engine).RaycastAll(screen, hits);
    for (const UiSystem::RaycastResult& hit : hits) {
        out.push_back({Ref<GameObject>(hit.object), screen, hit.worldPosition, hit.distance,
                       Ref<Camera>(hit.canvas ? hit.canvas->EventCamera() : nullptr)});
    }
    PhysicsRaycaster::AppendHits(engine, screen, out);
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data.position, raycastScratch);
    data.pointerCurrentRaycast = raycastScratch.empty() ? EventRaycast{} : raycastScratch.front();
}

// Only Began creates an entry. Several moves in one frame add up: (5, 0) and then (3, 0) give a
// deltaPosition of (8, 0).
void EventSystem::UpdateTouch(int pointerId, const PointerState& state, Vec2 delta, Touch::Phase phase) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.pointerId == pointerId; });
    if (it == touches.end()) {
        if (phase != Touch::Phase::Began) return;
        touches.push_back({pointerId, state.data.position, {}, phase});
        return;
    }
    it->position = state.data.position;
    it->deltaPosition = it->deltaPosition + delta;
    // A touch that began this frame stays Began; an ending one is Ended whatever else happened.
    if (phase == Touch::Phase::Ended || it->phase != Touch::Phase::Began) it->phase = phase;
}

// Tells only the objects whose hover changes, from the deepest up. Going from a label to an icon
// under the same button makes the button the common root: the label hears exit, the icon enter,
// the button neither. The hovered list holds what has heard enter and not yet exit.
void EventSystem::HandleEnterAndExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    // With either end missing there is no common ancestor to stop at, so all that is left in the
    // hovered list hears exit. That includes the ancestors of a hovered object that has since been
    // destroyed.
    if (!newEnter || !oldEnter) {
        std::vector<Ref<GameObject>> left;
        left.swap(data.hovered);
        for (const Ref<GameObject>& object : left) {
            ExecuteEvents::Execute<PointerExitHandler>(object.Get(),
                                                       [&](PointerExitHandler& h) { h.OnPointerExit(data); });
        }
        data.pointerEnter.Reset();
        if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (GameObject* node = oldEnter; node && node != common; node = node->Parent()) {
        ExecuteEvents::Execute<PointerExitHandler>(node,
                                                   [&](PointerExitHandler& h) { h.OnPointerExit(data); });
        std::erase(data.hovered, Ref<GameObject>(node));
    }
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* node = newEnter; node && node != common; node = node->Parent()) {
        ExecuteEvents::Execute<PointerEnterHandler>(node,
                                                    [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.push_back(Ref<GameObject>(node));
    }
}

// Runs before the down handlers, so one that selects its own object is not undone by the same
// press.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ExecuteEvents::HandlerObject<SelectHandler>(pressed);
    if (selectable != selected.Get()) SetSelected(nullptr);
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == selected.Get()) return;
    GameObject* old = selected.Get();
    // Changed before both callbacks, so handlers that ask CurrentSelected see the new object, and
    // selecting it again from within them returns at once.
    selected = Ref<GameObject>(object);
    ExecuteEvents::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessDown(int pointerId, Vec2 position, PointerEventData::Button button) {
    // A second down without an up ends the earlier press first, so its object still hears up and a
    // running drag still hears its end.
    if (auto it = pointers.find(pointerId); it != pointers.end() && it->second.pressed)
        ProcessUp(pointerId, position);
    PointerState& state = pointers[pointerId];
    PointerEventData& data = state.data;
    data.pointerId = pointerId;
    data.button = button;
    data.delta = {};
    data.position = position;
    UpdateRaycast(data);
    GameObject* current = data.pointerCurrentRaycast.object.Get();
    HandleEnterAndExit(data, current);
    data.eligibleForClick = true;
    data.dragging = false;
    // Set anew for each press, ahead of OnInitializePotentialDrag, where a handler can turn it off
    // to drag from the first movement.
    data.useDragThreshold = true;
    data.pressPosition = position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // The landing finger is one of the device's touches already when its own handlers ask, as it
    // is on a phone, where touches are read at the start of the frame: a second finger's down
    // handler sees two.
    UpdateTouch(pointerId, state, {}, Touch::Phase::Began);
    DeselectIfSelectionChanged(current);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        current, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that takes clicks but not downs must still be recorded as pressed, because
    // ProcessUp compares the click target with it.
    if (!pressed) pressed = ExecuteEvents::HandlerObject<PointerClickHandler>(current);
    double now = engine.GetTime().UnscaledTime();
    // Measured from press to press. With 0.3 seconds, mouse presses on one object at 1.0 and 1.2
    // count 1 and 2; another at 1.6 starts again at 1.
    if (pressed && data.lastPress.Get() == pressed && now - data.clickTime < multiClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.lastPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(current);
    GameObject* dragged = ExecuteEvents::HandlerObject<DragHandler>(current);
    data.pointerDrag = Ref<GameObject>(dragged);
    ExecuteEvents::Execute<InitializePotentialDragHandler>(
        dragged, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });

    state.pressed = true;
    state.longPressSent = false;
    state.pressTime = now;
    state.downFrame = frame;
    state.pressOrder = ++pressCounter;
}

void EventSystem::ProcessMove(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        if (IsTouch(pointerId)) return;  // a touch exists only while pressed
        // Starting the mouse at this position makes its first delta zero instead of a jump from
        // the origin.
        it = pointers.emplace(pointerId, PointerState{}).first;
        it->second.data.pointerId = pointerId;
        it->second.data.position = position;
    }
    PointerState& state = it->second;
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    UpdateRaycast(data);
    HandleEnterAndExit(data, data.pointerCurrentRaycast.object.Get());
    if (!state.pressed) return;
    ProcessDrag(data);
    UpdateTouch(pointerId, state, data.delta, Touch::Phase::Moved);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* dragged = data.pointerDrag.Get();
    if (!dragged) return;
    if (!data.dragging) {
        Vec2 moved = data.position - data.pressPosition;
        // Measured from the press point, so slow movement adds up. With a threshold of 10, being 5
        // away does nothing and exactly 10 starts the drag.
        if (data.useDragThreshold && moved.Length() < dragThreshold) return;
        ExecuteEvents::Execute<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Dragging something other than what was pressed releases the press without a click.
    if (GameObject* pressed = data.pointerPress.Get(); pressed != dragged) {
        ExecuteEvents::Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessUp(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end() || !it->second.pressed) return;
    // An up at a new place is played as a move first, which brings the hit, the hover and any drag
    // to the release point. At an unchanged place the last hit is used again.
    if (position != it->second.data.position) ProcessMove(pointerId, position);
    PointerState& state = it->second;
    PointerEventData& data = state.data;
    data.delta = {};
    GameObject* current = data.pointerCurrentRaycast.object.Get();

    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickTarget = ExecuteEvents::HandlerObject<PointerClickHandler>(current);
    // Press and release must lead to the same object, and nothing in between, such as a handled
    // long press or the drag of another object, may have cancelled the click.
    if (pressed && pressed == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<PointerClickHandler>(pressed,
                                                    [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    GameObject* dragged = data.pointerDrag.Get();
    // Drop comes before the end of the drag, while pointerDrag and dragging are still set, so the
    // receiver can tell what is being dropped.
    if (dragged && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<DropHandler>(current, [&](DropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (dragged && data.dragging) {
        ExecuteEvents::Execute<EndDragHandler>(dragged, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    state.pressed = false;
    state.upFrame = frame;
    UpdateTouch(pointerId, state, {}, Touch::Phase::Ended);
    // A lifted finger leaves what it was over; the mouse stays where it is.
    HandleEnterAndExit(data, IsTouch(pointerId) ? nullptr : data.pointerCurrentRaycast.object.Get());
}

void EventSystem::ProcessScroll(Vec2 position, Vec2 delta) {
    PointerState& state = pointers[kMouse];
    PointerEventData& data = state.data;
    data.pointerId = kMouse;
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = delta;
    UpdateRaycast(data);
    HandleEnterAndExit(data, data.pointerCurrentRaycast.object.Get());
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(data.pointerCurrentRaycast.object.Get(),
                                                   [&](ScrollHandler& h) { h.OnScroll(data); });
    // Cleared so that later mouse events do not carry an old scroll.
    data.scrollDelta = {};
}

void EventSystem::CheckLongPresses() {
    double now = engine.GetTime().UnscaledTime();
    for (auto& [id, state] : pointers) {
        PointerEventData& data = state.data;
        if (!state.pressed || state.longPressSent || data.dragging || !data.eligibleForClick) continue;
        // The epsilon lets frame times that add up to slightly under longPressTime count as
        // reaching it.
        if (now - state.pressTime + Time::kEpsilon < longPressTime) continue;
        if ((data.position - data.pressPosition).Length() >= dragThreshold) continue;
        // Marked whether or not a handler is found, so the search is not repeated every frame.
        state.longPressSent = true;
        GameObject* target = ExecuteEvents::ExecuteHierarchy<LongPressHandler>(
            data.rawPointerPress.Get(), [&](LongPressHandler& h) { h.OnLongPress(data); });
        // Without a taker the release can still click, however long the press was held.
        if (target) data.eligibleForClick = false;
    }
}

EventSystem::Touch EventSystem::GetTouch(int index) const {
    // The default Touch reads as pointer 0 in phase Began, so callers cannot tell it from a real
    // one and need to check TouchCount first.
    if (index < 0 || index >= TouchCount()) return {};
    return touches[static_cast<std::size_t>(index)];
}

const EventSystem::PointerState* EventSystem::Primary() const {
    const PointerState* primary = nullptr;
    for (const auto& [id, state] : pointers) {
        // A pointer released this frame still counts, or PrimaryUp could never be true. If fingers
        // 0 and 1 went down in that order and 0 lifts in frame 7, 0 stays primary through frame 7
        // and 1 takes over in frame 8, without PrimaryDown, since its downFrame is older.
        bool live = state.pressed || state.upFrame == frame;
        if (live && (!primary || state.pressOrder < primary->pressOrder)) primary = &state;
    }
    return primary;
}

bool EventSystem::PrimaryHeld() const {
    const PointerState* primary = Primary();
    return primary && primary->pressed;
}

bool EventSystem::PrimaryDown() const {
    const PointerState* primary = Primary();
    return primary && primary->downFrame == frame;
}

bool EventSystem::PrimaryUp() const {
    const PointerState* primary = Primary();
    return primary && primary->upFrame == frame;
}

Vec2 EventSystem::PrimaryPosition() const {
    if (const PointerState* primary = Primary()) return primary->data.position;
    // With nothing pressed this is the hovering mouse, or zero if the mouse was never seen.
    auto mouse = pointers.find(kMouse);
    return mouse != pointers.end() ? mouse->second.data.position : Vec2{};
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

}  // namespace tw::engine
