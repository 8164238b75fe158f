// Pointer events as listener lists, for scene code that reacts to a widget without a component of
// its own. It handles every pointer event, so it also catches drags and scrolls that would
// otherwise reach a parent (a scroll view, say). Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {

class EventTrigger final : public Component,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public DropHandler,
                           public ScrollHandler,
                           public LongPressHandler {
public:
    void OnPointerEnter(PointerEventData& data) override { onPointerEnter.Invoke(data); }
    void OnPointerExit(PointerEventData& data) override { onPointerExit.Invoke(data); }
    void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }
    void OnDrop(PointerEventData& data) override { onDrop.Invoke(data); }
    void OnScroll(PointerEventData& data) override { onScroll.Invoke(data); }
    void OnLongPress(PointerEventData& data) override { onLongPress.Invoke(data); }

    Event<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    Event<PointerEventData&> onBeginDrag, onDrag, onEndDrag, onDrop, onScroll, onLongPress;
};

}  // namespace tw::engine
