// A value between a minimum and a maximum set by pressing or dragging along the slider: the fill
// rect's anchors and the handle's follow the value. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace tw::engine {

class Slider final : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    // Clamped to min..max (and rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }
    // Call after changing the range.
    void SetRange(float min, float max);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;

    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value; its parent is the area pressed along
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

private:
    float Clamp(float raw) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
};

}  // namespace tw::engine
