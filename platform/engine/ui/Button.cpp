/*
 * Turns a left click, or a direct Press, into onClick while the button is active, enabled and
 * interactable.
 */
#include "platform/engine/ui/Button.h"

namespace tw::engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace tw::engine
