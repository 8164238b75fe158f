/*
 * Keeps hover, press and selection flags from pointer and selection events, reduces them with
 * interactability to one state, and writes that state's colour to the target graphic's tint. The
 * handlers change their flag first and then call RefreshTint, which works the state out afresh.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"

namespace tw::engine {

namespace {
Colour Scaled(Colour colour, float multiplier) {
    // Alpha is scaled too, and nothing is clamped: 0.6 times 2 gives 1.2.
    return {colour.r * multiplier, colour.g * multiplier, colour.b * multiplier, colour.a * multiplier};
}
}  // namespace

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(Owner().GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    // Back to the default tint whatever the transition, as the flags behind the old one are
    // cleared.
    if (Graphic* graphic = targetGraphic.Get()) graphic->tint = {};
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Walks from this object up to the root. Disabled groups are skipped. A group's own flag is
    // tested before ignoreParentGroups, so a blocking group blocks even when it ignores its
    // parents, while an interactable one that ignores them ends the walk.
    for (const GameObject* node = &Owner(); node; node = node->Parent()) {
        for (Component* component : node->Components()) {
            auto* group = GameObject::As<CanvasGroup>(component);
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshTint();
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a selected control under the pointer reads Selected, not
    // Highlighted.
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (hasSelection) return State::Selected;
    if (pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic || transition != Transition::ColourTint) return;
    Colour colour;
    switch (CurrentState()) {
        case State::Normal:
            colour = colours.normalColour;
            break;
        case State::Highlighted:
            colour = colours.highlightedColour;
            break;
        case State::Pressed:
            colour = colours.pressedColour;
            break;
        case State::Selected:
            colour = colours.selectedColour;
            break;
        case State::Disabled:
            colour = colours.disabledColour;
            break;
    }
    graphic->tint = Scaled(colour, colours.colourMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left) return;
    if (IsInteractable()) EventSystem::Get().SetSelected(&Owner());
    // Recorded even when not interactable; the tint still shows Disabled, which CurrentState tests
    // first.
    pointerDown = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left) return;
    pointerDown = false;
    RefreshTint();
}

void Selectable::OnSelect() {
    hasSelection = true;
    RefreshTint();
}

void Selectable::OnDeselect() {
    hasSelection = false;
    RefreshTint();
}

}  // namespace tw::engine
