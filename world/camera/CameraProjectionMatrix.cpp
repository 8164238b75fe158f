/*
 * Keeps a perspective camera's image shifted by replacing its projection in every LateUpdate. The
 * window size is measured from the camera's own matrix and kept in w and h until the field of view
 * or aspect changes.
 */
#include "world/camera/CameraProjectionMatrix.h"

#include "platform/engine/Camera.h"

namespace tw::world {

engine::Matrix4 CameraProjectionMatrix::PerspectiveOffCenter(float left, float right, float bottom, float top,
                                                             float nearPlane, float farPlane) {
    return engine::Matrix4::Frustum(left, right, bottom, top, nearPlane, farPlane);
}

void CameraProjectionMatrix::MeasureWindow() {
    engine::Camera* camera = perspectiveCamera.Get();
    if (camera == nullptr) return;
    // Without the reset, the matrix read back would be the one LateUpdate set last, still sized
    // for the old field of view.
    camera->ResetProjectionMatrix();
    const engine::Matrix4 own = camera->ProjectionMatrix();
    // A frustum's first diagonal element is 2 * near / width, so this solves for the width: near
    // 0.3 and element 1.5 give 0.4.
    w = 2 * camera->nearClipPlane / own(0, 0);
    h = 2 * camera->nearClipPlane / own(1, 1);
    measuredFieldOfView = camera->fieldOfView;
    measuredAspect = camera->Aspect();
}

void CameraProjectionMatrix::LateUpdate() {
    engine::Camera* camera = perspectiveCamera.Get();
    if (camera == nullptr) return;
    if (camera->fieldOfView != measuredFieldOfView || camera->Aspect() != measuredAspect) MeasureWindow();
    // With w 0.4 and xOffset -0.045 the window runs from -0.155 to 0.245.
    left = -w / 2 - xOffset;
    right = left + w;
    bottom = -h / 2 - yOffset;
    top = bottom + h;
    camera->SetProjectionMatrix(
        PerspectiveOffCenter(left, right, bottom, top, camera->nearClipPlane, camera->farClipPlane));
}

}  // namespace tw::world
