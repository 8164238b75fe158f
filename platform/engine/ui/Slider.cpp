/*
 * SetValue, SetRange and the pointer handlers all end in Set, which clamps the value, stores it,
 * moves the fill and handle anchors and then raises the event. A press or drag is turned into a
 * fraction of the area's length and passed to SetNormalizedValue, so it notifies just as SetValue
 * does.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

float Slider::Clamp(float raw) const {
    // The ends are put in order first, because std::clamp needs its low bound not above its high
    // one and SetRange accepts them either way round.
    float clamped = std::clamp(raw, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, true);
}

void Slider::Set(float newValue, bool notify) {
    float clamped = Clamp(newValue);
    bool changed = clamped != value;
    value = clamped;
    // Needed even when the value stays: going from 0..1 to 0..2 keeps 0.5 but moves its fraction
    // to 0.25. Listeners run last and see the new anchors.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return (value - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    float normalized = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        // Anchors across the slider's axis are kept. At a fraction of 0.25 the fill spans 0 to
        // 0.25, or 0.75 to 1 when reversed.
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        (axis == 0 ? min.x : min.y) = Reversed() ? 1 - normalized : 0;
        (axis == 0 ? max.x : max.y) = Reversed() ? 1 : normalized;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        float at = Reversed() ? 1 - normalized : normalized;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area =
        handleRect ? handleRect->ParentRect() : (fillRect ? fillRect->ParentRect() : nullptr);
    if (!area) area = Owner().GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !UiSystem::Get().ScreenPointToLocalPoint(*area, data.position, local)) return;
    Rect rect = area->GetRect();
    float length = Axis() == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    // With rect.x at -100 and a length of 200, a local x of -50 gives 0.25. Past either end it
    // stays at 0 or 1.
    float along = std::clamp(((Axis() == 0 ? local.x - rect.x : local.y - rect.y)) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerEventData::Button::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left && IsInteractable()) UpdateDrag(data);
}

}  // namespace tw::engine
