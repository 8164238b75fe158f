/*
 * Switches the overlay's canvas component rather than its object, and touch catching separately on
 * the graphics below it; without a canvas, switching does nothing and the query answers false.
 */
#include "ui/GeneralLoadingCanvas.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"

namespace tw::ui {

void GeneralLoadingCanvas::SetCanvasEnabled(bool enabled) {
    if (auto* canvas = Owner().GetComponent<engine::Canvas>()) canvas->SetEnabled(enabled);
}

void GeneralLoadingCanvas::SetCatchesTouches(bool catchesTouches) {
    std::vector<engine::Graphic*> graphics;
    Owner().GetComponentsInChildren(graphics, true);
    // Overwrites each graphic's own setting, so true does not restore earlier differences between
    // them.
    for (engine::Graphic* graphic : graphics) graphic->raycastTarget = catchesTouches;
}

bool GeneralLoadingCanvas::IsCanvasEnabled() const {
    const auto* canvas = Owner().GetComponent<engine::Canvas>();
    return canvas && canvas->Enabled();
}

}  // namespace tw::ui
