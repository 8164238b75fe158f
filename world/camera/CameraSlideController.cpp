#include "world/camera/CameraSlideController.h"

#include "world/GameSessionLinks.h"

namespace tw::world {

void CameraSlideController::OnDrag(engine::PointerEventData& data) {
    if (IGameSceneCamera* scene = IGameSceneCamera::Instance())
        scene->RotateCamera(data.delta.x * kDegreesPerUnit);
}

}  // namespace tw::world
