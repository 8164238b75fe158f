#include "ui/GeneralLoadingCanvas.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"

void GeneralLoadingCanvas::SetCanvasEnabled(bool enabled) {
    if (auto* canvas = Owner().GetComponent<tw::engine::Canvas>()) canvas->SetEnabled(enabled);
}

void GeneralLoadingCanvas::SetCatchesTouches(bool catchesTouches) {
    std::vector<tw::engine::Graphic*> graphics;
    Owner().GetComponentsInChildren(graphics, true);
    for (tw::engine::Graphic* graphic : graphics) graphic->raycastTarget = catchesTouches;
}

bool GeneralLoadingCanvas::IsCanvasEnabled() const {
    const auto* canvas = Owner().GetComponent<tw::engine::Canvas>();
    return canvas && canvas->Enabled();
}
