/*
 * Resizes the owner's rect to its minimum or preferred layout size, one axis at a time. While
 * enabled it is registered with the UI system as a layout controller.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

void ContentSizeFitter::OnEnable() { UiSystem::Get().AddLayoutController(*this); }

void ContentSizeFitter::OnDisable() {
    if (auto* ui = Engine::Current().FindExtension<UiSystem>()) ui->RemoveLayoutController(*this);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }

// Axis 0 is horizontal, 1 vertical. An unconstrained axis, or an owner without a rect transform,
// is left untouched.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect) return;
    RectTransform::Axis which = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // Unconstrained has already returned, so the other branch can only mean PreferredSize.
    float size = mode == FitMode::MinSize ? LayoutRebuilder::MinSize(*rect, which)
                                          : LayoutRebuilder::PreferredSize(*rect, which);
    rect->SetSizeWithCurrentAnchors(which, size);
}

}  // namespace tw::engine
