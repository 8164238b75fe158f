// A drag strip that turns the game camera around the stage: 0.25 degrees per screen unit of
// horizontal drag, through the running game scene (which may refuse while it blocks camera drags),
// handed over by the scene that places the strip. Sits on a widget or collider that catches the
// drag. A scene component; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "world/GameSessionLinks.h"

namespace tw::world {

class CameraSlideController : public engine::Component,
                              public engine::BeginDragHandler,
                              public engine::DragHandler {
public:
    static constexpr float kDegreesPerUnit = 0.25f;

    void OnBeginDrag(engine::PointerEventData& /*data*/) override {}
    void OnDrag(engine::PointerEventData& data) override;

    InterfaceRef<IGameSceneCamera> gameScene;  // none: a drag turns nothing
};

}  // namespace tw::world
