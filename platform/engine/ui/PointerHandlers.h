// Interfaces a component implements (beside Component) to hear pointer, selection and keyboard
// events. The event system finds handlers on the object the pointer's ray hit, or the nearest
// ancestor that has a handler for that event, and calls every enabled one on that object; enter
// and exit go to each object entered or left. Calls come on the main thread during the frame's
// input phase.
#pragma once

#include <string_view>

#include "platform/engine/ui/PointerEventData.h"

namespace tw::engine {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and release on the same object, with no drag taken by another object in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Called on press for the object that will take the drag, before any movement.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

// Begins once the pointer has moved the drag threshold (or at once without it).
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// An object with a drag handler is what a press drags; it gets every movement while dragging.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// On the object under the pointer where a drag is released.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// A press held still for the event system's long-press time; the press then no longer clicks.
class LongPressHandler {
public:
    virtual ~LongPressHandler() = default;
    virtual void OnLongPress(PointerEventData& data) = 0;
};

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};

class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keyboard input goes to the selected object.
class KeyboardHandler {
public:
    enum class Key { Backspace, Delete, Return, Escape, Tab };
    virtual ~KeyboardHandler() = default;
    virtual void OnTextInput(std::string_view text) = 0;  // UTF-8
    virtual void OnKey(Key key) = 0;
};

}  // namespace tw::engine
