// Where the 3D stage is seen from, as the renderer needs it: view and projection matrices (OpenGL
// conventions, copied from an engine camera), the eye for fog distances, the viewport and the
// background colour. Plain value, any thread.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Geometry.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {
class Camera;
}

namespace tw::desktop {

struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};
    engine::Rect viewport;  // drawable pixels, origin lower left
    engine::Colour background;
    int cullingMask = -1;  // layers drawn, bit per layer

    // Reads the camera as it stands (its projection follows the engine's screen size).
    static CameraView Of(const engine::Camera& camera);
};

}  // namespace tw::desktop
