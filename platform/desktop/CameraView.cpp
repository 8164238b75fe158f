#include "platform/desktop/CameraView.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace tw::desktop {

CameraView CameraView::Of(const engine::Camera& camera) {
    CameraView view;
    // Both keep matrices column by column, so the sixteen floats copy as they are.
    view.view = glm::make_mat4(camera.WorldToCameraMatrix().m);
    view.projection = glm::make_mat4(camera.ProjectionMatrix().m);
    engine::Vec3 eye = camera.GetTransform().Position();
    view.position = {eye.x, eye.y, eye.z};
    view.viewport = camera.PixelRect();
    view.background = camera.backgroundColour;
    view.cullingMask = camera.cullingMask;
    return view;
}

}  // namespace tw::desktop
