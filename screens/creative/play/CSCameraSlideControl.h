// The created-map play's drag strip: a horizontal drag across it turns the camera about the stage
// model, 0.25 degrees per screen unit, through the scene manager. A scene component on a widget
// that catches the drag; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::screens {

class CSGameSceneManager;

class CSCameraSlideControl : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler {
public:
    static constexpr float kDegreesPerUnit = 0.25f;

    void OnBeginDrag(engine::PointerEventData& /*data*/) override {}
    void OnDrag(engine::PointerEventData& data) override;

    engine::Ref<CSGameSceneManager> gameSceneManager;  // set in the scene; none: a drag turns nothing
};

}  // namespace tw::screens
