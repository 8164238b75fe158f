// A camera looking along its game object's forward axis (+z), with a perspective or orthographic
// projection in OpenGL conventions (eye space looks down -z, clip depth -1..1). The projection can
// be replaced (an off-centre frustum, say) until ResetProjectionMatrix. Converts between world,
// viewport (0..1 over its viewport rect, origin lower left) and screen points (pixels, origin lower
// left, see Screen.h), and makes rays through screen points. Owned by its game object; main thread only.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Matrix4.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {

class Camera final : public Component {
public:
    Camera() = default;

    // The scene's main camera: the first active one marked main, else the first active camera.
    static Camera* Main();

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;     // half the visible height, world units
    Rect viewportRect{0, 0, 1, 1};  // fraction of the screen this camera draws into
    float depth = 0;                // cameras draw in increasing depth
    int cullingMask = -1;           // layers drawn, bit per layer
    Colour backgroundColour{0.19f, 0.3f, 0.47f, 1};
    bool isMain = true;

    // The computed projection, or the one given to SetProjectionMatrix.
    Matrix4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4& projection) { customProjection = projection; }
    void ResetProjectionMatrix() { customProjection.reset(); }
    bool HasCustomProjection() const { return customProjection.has_value(); }
    // World to eye space: the inverse of the camera's placement, with z mirrored.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

    float Aspect() const;
    Rect PixelRect() const;

    // Rays start on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // z of the result is the distance in front of the camera along its forward axis.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the input is the distance in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

private:
    std::optional<Matrix4> customProjection;
};

}  // namespace tw::engine
