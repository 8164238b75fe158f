#include "platform/desktop/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::desktop {

glm::mat4 CameraView::ViewOf(engine::Vec3 position, engine::Quat rotation) {
    glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(position.x, position.y, position.z)) *
                      glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    // Mirroring z makes the camera's forward (+z) OpenGL's -z.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

CameraView CameraView::Perspective(engine::Vec3 position, engine::Quat rotation, float fovDegrees,
                                   float aspect, float nearPlane, float farPlane) {
    CameraView camera;
    camera.view = ViewOf(position, rotation);
    camera.projection = glm::perspective(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
    camera.position = {position.x, position.y, position.z};
    return camera;
}

CameraView CameraView::Orthographic(engine::Vec3 position, engine::Quat rotation, float size, float aspect,
                                    float nearPlane, float farPlane) {
    CameraView camera;
    camera.view = ViewOf(position, rotation);
    camera.projection = glm::ortho(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    camera.position = {position.x, position.y, position.z};
    return camera;
}

glm::mat4 CameraView::PerspectiveOffCentre(float left, float right, float bottom, float top, float nearPlane,
                                           float farPlane) {
    return glm::frustum(left, right, bottom, top, nearPlane, farPlane);
}

}  // namespace tw::desktop
