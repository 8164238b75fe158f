/*
 * Passes each drag's horizontal delta on as degrees: 40 units ask for 10.
 */
#include "world/camera/CameraSlideController.h"

namespace tw::world {

void CameraSlideController::OnDrag(engine::PointerEventData& data) {
    if (IGameSceneCamera* scene = gameScene.Get()) scene->RotateCamera(data.delta.x * kDegreesPerUnit);
}

}  // namespace tw::world
