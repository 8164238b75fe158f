/*
 * Turns value, size and direction into the handle's anchors, and drags back into a value. Each
 * change of value or size ends in UpdateVisuals; a drag goes through SetValue, so it is clamped,
 * stepped and reported like a change from code.
 */
#include "platform/engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

float Scrollbar::Stepped(float raw) const {
    float clamped = std::clamp(raw, 0.0f, 1.0f);
    // Five steps give stops 0.25 apart: 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1)
        clamped = std::round(clamped * static_cast<float>(numberOfSteps - 1)) /
                  static_cast<float>(numberOfSteps - 1);
    return clamped;
}

void Scrollbar::SetValue(float newValue) {
    float stepped = Stepped(newValue);
    // Compared after stepping, so a drag within one step raises no event.
    if (stepped == value) return;
    value = stepped;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Scrollbar::SetValueWithoutNotify(float newValue) {
    value = Stepped(newValue);
    UpdateVisuals();
}

void Scrollbar::SetSize(float newSize) {
    size = std::clamp(newSize, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
    // Value 0.25 at size 0.2 puts the handle at 0.2..0.4, or 0.6..0.8 when reversed.
    float movement = value * (1 - size);
    float low = Reversed() ? 1 - movement - size : movement;
    (Axis() == 0 ? min.x : min.y) = low;
    (Axis() == 0 ? max.x : max.y) = low + size;
    handle->SetAnchors(min, max);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    // Stays zero when the press misses the handle, so the first drag centres the handle on the
    // pointer.
    dragOffset = {};
    RectTransform* handle = handleRect.Get();
    if (!handle || !IsInteractable()) return;
    Vec2 local;
    if (UiSystem::Get().ScreenPointToLocalPoint(*handle, data.position, local) &&
        handle->GetRect().Contains(local)) {
        dragOffset = local - handle->GetRect().Centre();
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    RectTransform* handle = handleRect.Get();
    RectTransform* container = handle ? handle->ParentRect() : nullptr;
    if (!container || !IsInteractable()) return;
    Vec2 local;
    if (!UiSystem::Get().ScreenPointToLocalPoint(*container, data.position, local)) return;
    Rect area = container->GetRect();
    Vec2 handleSize = handle->Size();
    Vec2 corner = local - dragOffset - area.Min() - handleSize * 0.5f;
    float remaining = (Axis() == 0 ? area.width : area.height) * (1 - size);
    // A full-size handle has no room to slide; this also avoids dividing by zero.
    if (remaining <= 0) return;
    float along = (Axis() == 0 ? corner.x : corner.y) / remaining;
    SetValue(Reversed() ? 1 - along : along);
}

}  // namespace tw::engine
