// Shifts a perspective camera's image sideways without turning the camera: once a frame, after all
// other work, the camera's projection becomes an off-centre frustum of the same size as its own,
// its window moved by (-xOffset, -yOffset) near-plane units. A scene component; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Camera;
}

namespace tw::world {

class CameraProjectionMatrix : public engine::Component {
public:
    // The off-axis frustum of glFrustum for the near-plane window [l, r] x [b, t].
    static engine::Matrix4 PerspectiveOffCenter(float left, float right, float bottom, float top,
                                                float nearPlane, float farPlane);

    // Takes the camera's own projection again and measures its near-plane window from it. Done
    // again whenever the camera's field of view or shape changes, so a pinch zooms the image.
    void MeasureWindow();

    float GetWidth() const { return w; }
    float GetHeight() const { return h; }

    engine::Ref<engine::Camera> perspectiveCamera;
    float xOffset = -0.045f;  // near-plane units
    float yOffset = 0;

protected:
    void Start() override { MeasureWindow(); }
    void LateUpdate() override;

private:
    float w = 0, h = 0;                                 // the camera's own near-plane window
    float measuredFieldOfView = 0, measuredAspect = 0;  // what w and h were measured at
    float left = 0, right = 0, bottom = 0, top = 0;
};

}  // namespace tw::world
