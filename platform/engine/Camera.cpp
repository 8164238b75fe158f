/*
 * Every point conversion goes through viewport space: PixelRect links it to screen points, and the
 * view and projection matrices link it to the world. Going back from viewport to world inverts
 * those matrices, so a custom projection is followed both ways. No result is kept here, so a call
 * reflects the transform, fields and screen size of that moment.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace tw::engine {

// Null without an engine or an active camera. As isMain starts true, the first camera in the
// engine's search order wins unless it has cleared the flag.
Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
        if (camera->isMain) return camera;
        if (!first) first = camera;
    }
    return first;
}

Rect Camera::PixelRect() const {
    // On a 1280 x 720 screen a viewportRect of {0.5, 0, 0.5, 1} gives {640, 0, 640, 720}.
    Vec2 screen = Screen::Get().Size();
    return {viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
            viewportRect.height * screen.y};
}

float Camera::Aspect() const {
    Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4 Camera::ProjectionMatrix() const {
    // A custom projection wins over the orthographic flag, field of view, size and clip planes,
    // which then have no effect on the matrix.
    if (customProjection) return *customProjection;
    if (orthographic) {
        float halfWidth = orthographicSize * Aspect();
        return Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                     nearClipPlane, farClipPlane);
    }
    return Matrix4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is left out, so a scaled object does not stretch what its camera sees.
    Matrix4 placement = Matrix4::TRS(transform.Position(), transform.Rotation(), {1, 1, 1});
    return Matrix4::Scale({1, 1, -1}) * placement.Inverse();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 eye = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(eye);
    // Depth comes from eye space, as the projected z is not a distance; the minus undoes the
    // mirrored z, so a point 8 ahead has eye z -8 and returns 8.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // The eye-space point at depth z whose projection lands on the viewport point.
    Matrix4 inverseProjection = ProjectionMatrix().Inverse();
    Vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    Vec3 nearPoint = inverseProjection.MultiplyPoint({ndc.x, ndc.y, -1});
    Vec3 farPoint = inverseProjection.MultiplyPoint({ndc.x, ndc.y, 1});
    Vec3 along = farPoint - nearPoint;
    // Finds where the line from near to far plane reaches eye z = -viewport.z. With planes at 0.3
    // and 1000 and a depth of 20, t = (-20 + 0.3) / (-1000 + 0.3), about 0.0197. A line without
    // depth gives its near point.
    float t = along.z != 0 ? (-viewport.z - nearPoint.z) / along.z : 0;
    Vec3 eye = nearPoint + along * t;
    return CameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect pixels = PixelRect();
    // An axis without extent gives 0 rather than a division by zero.
    return {pixels.width != 0 ? (screen.x - pixels.x) / pixels.width : 0,
            pixels.height != 0 ? (screen.y - pixels.y) / pixels.height : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Matrix4 clipToWorld = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
    Vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    Vec3 nearPoint = clipToWorld.MultiplyPoint({ndc.x, ndc.y, -1});
    Vec3 farPoint = clipToWorld.MultiplyPoint({ndc.x, ndc.y, 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({viewport.x, viewport.y});
}

}  // namespace tw::engine
