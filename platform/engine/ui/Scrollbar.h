// A bar whose handle shows and sets a 0..1 position; its size is the visible fraction. Dragging the
// handle changes the value; scroll views keep it in step with their content. The handle's anchors
// along the bar's axis follow value and size. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace tw::engine {

class Scrollbar final : public Selectable,
                        public InitializePotentialDragHandler,
                        public BeginDragHandler,
                        public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    float Size() const { return size; }
    void SetValue(float newValue);  // clamped to 0..1; raises onValueChanged on a change
    void SetValueWithoutNotify(float newValue);
    void SetSize(float newSize);  // clamped to 0..1

    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    Ref<RectTransform> handleRect;  // its parent is the area the handle slides in
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    Event<float> onValueChanged;

private:
    void UpdateVisuals();
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    float Stepped(float raw) const;

    float value = 0;
    float size = 0.2f;
    Vec2 dragOffset;  // pointer to handle centre when the drag began on the handle
};

}  // namespace tw::engine
