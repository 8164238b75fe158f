/*
 * Turns a drag's horizontal movement into camera rotation: 40 units ask the scene manager for 10
 * degrees.
 */
#include "screens/creative/play/CSCameraSlideControl.h"

#include "screens/creative/play/CSGameScene.h"

namespace tw::screens {

void CSCameraSlideControl::OnDrag(engine::PointerEventData& data) {
    if (CSGameSceneManager* scene = gameSceneManager.Get())
        scene->RotateCamera(data.delta.x * kDegreesPerUnit);
}

}  // namespace tw::screens
