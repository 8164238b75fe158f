// Where the 3D stage is seen from: view and projection matrices (OpenGL conventions) and the
// background colour. The engine's axes are kept (+x right, +y up, +z forward); the view matrix
// turns them into OpenGL's eye space, which looks down -z. Plain value, any thread.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/render/Colour.h"

namespace tw::desktop {

struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};  // the eye in world space, for fog distances
    engine::Colour background{0.18f, 0.24f, 0.33f, 1};

    // The view matrix of a camera placed at `position`, turned by `rotation`.
    static glm::mat4 ViewOf(engine::Vec3 position, engine::Quat rotation);
    // Vertical field of view in degrees; aspect is width / height.
    static CameraView Perspective(engine::Vec3 position, engine::Quat rotation, float fovDegrees,
                                  float aspect, float nearPlane, float farPlane);
    // `size` is half the visible height in world units.
    static CameraView Orthographic(engine::Vec3 position, engine::Quat rotation, float size, float aspect,
                                   float nearPlane, float farPlane);
    // The off-axis frustum of glFrustum: the near-plane window [left, right] x [bottom, top].
    static glm::mat4 PerspectiveOffCentre(float left, float right, float bottom, float top, float nearPlane,
                                          float farPlane);
};

}  // namespace tw::desktop
