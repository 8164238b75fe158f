// One pointer's state as event handlers see it: where it is and was pressed, what it entered,
// pressed and drags, and what the last ray hit. Kept by the event system for each pointer (the
// mouse, or one touch) and handed to handlers by reference during a call only. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

class Camera;
class GameObject;

// What a pointer's ray hit: a widget, or a collider seen through a physics raycaster's camera.
struct EventRaycast {
    Ref<GameObject> object;
    Vec2 screenPosition;
    Vec3 worldPosition;
    float distance = 0;    // along the ray from the camera, or from the overlay's front
    Ref<Camera> camera;    // the camera the ray went through; none for overlay canvases
    bool IsValid() const;  // the object is still alive
};

struct PointerEventData {
    enum class Button { Left, Right, Middle };

    int pointerId = 0;  // -1 the mouse, 0.. touches
    Button button = Button::Left;
    Vec2 position;                  // screen point, origin lower left
    Vec2 delta;                     // movement since the last event of this pointer
    Vec2 pressPosition;             // where the current press began
    Vec2 scrollDelta;               // wheel notches of the current scroll event; +y away from the user
    double clickTime = 0;           // unscaled time of the last press
    int clickCount = 0;             // presses in a row on the same object within the double-click time
    bool eligibleForClick = false;  // the press may still end in a click
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may clear it to drag from the first pixel

    Ref<GameObject> pointerEnter;     // deepest object the pointer is over
    Ref<GameObject> pointerPress;     // object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // object the press landed on
    Ref<GameObject> pointerDrag;      // object that takes drag events for this press
    Ref<GameObject> lastPress;        // previous press, for click counting
    EventRaycast pointerCurrentRaycast;
    EventRaycast pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // objects entered, innermost first
};

}  // namespace tw::engine
