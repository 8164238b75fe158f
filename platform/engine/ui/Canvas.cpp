/*
 * Registers canvases with the UI system while they are enabled and fits screen-space ones to the
 * screen or to their camera's view. UpdatePlacement gathers everything the placement depends on
 * and returns early when it matches the last pass. Otherwise Place writes the rect and transform,
 * reusing the last camera placement if the camera side is unchanged. A new input to the placement
 * must therefore join the compared values, or changes to it go unnoticed.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

Canvas& Canvas::Create(std::string name, int sortingOrder) {
    RectTransform& rect = RectTransform::Create(std::move(name));
    Canvas& canvas = rect.Owner().AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Placed at once, so the rect has its size before the first UI pass.
    canvas.UpdatePlacement();
    return canvas;
}

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = worldCamera.Get();
    // An inactive or disabled camera counts as none, so a camera canvas falls back to overlay
    // placement.
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

RectTransform* Canvas::Rect() const { return Owner().GetComponent<RectTransform>(); }

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Looked up rather than demanded, as the UI system may no longer be there when a canvas is
    // disabled.
    if (auto* ui = Engine::Current().FindExtension<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::UpdatePlacement() {
    // With no parent, the local values written later are also the world values.
    if (renderMode == RenderMode::WorldSpace || Owner().Parent()) return;
    RectTransform* rect = Rect();
    Transform& transform = GetTransform();
    // The scale is divided by later, so zero or less counts as 1.
    float scale = scaleFactor > 0 ? scaleFactor : 1;
    Camera* camera = EventCamera();
    Vec2 pixels = camera ? camera->PixelRect().Size() : Screen::Get().Size();
    PlacedFrom now{rect,
                   nullptr,
                   Engine::Current().HierarchyVersion(),
                   0,
                   transform.PlacementStamp(),
                   {pixels.x, pixels.y, scale},
                   true};
    if (camera) {
        now.eye = &camera->GetTransform();
        now.eyeStamp = now.eye->PlacementStamp();
        now.inputs = {pixels.x,
                      pixels.y,
                      scale,
                      planeDistance,
                      camera->orthographic ? 1.0f : 0.0f,
                      camera->orthographicSize,
                      camera->fieldOfView,
                      camera->nearClipPlane};
        // A custom projection is not among the inputs, so a change in it could not be noticed;
        // neither record is then reused.
        now.keep = !camera->HasCustomProjection();
    }
    const PlacedFrom& last = placedFrom;
    if (now.keep && last.keep && now.rect == last.rect && now.eye == last.eye &&
        now.hierarchy == last.hierarchy && now.eyeStamp == last.eyeStamp && now.ownStamp == last.ownStamp &&
        std::memcmp(now.inputs.data(), last.inputs.data(), sizeof(now.inputs)) == 0) {
        // The own stamp is part of the test, so a canvas moved by other code is put back on the
        // next pass.
        return;
    }
    Place(rect, pixels, scale, camera, now);
    // Taken after the writes, which move it when they change anything.
    now.ownStamp = transform.PlacementStamp();
    placedFrom = now;
}

void Canvas::Place(RectTransform* rect, Vec2 pixels, float scale, Camera* camera, const PlacedFrom& from) {
    Transform& transform = GetTransform();
    if (rect) {
        // The position written below is the middle of the screen or view, so the pivot must be the
        // rect's centre.
        if (rect->Pivot() != Vec2{0.5f, 0.5f}) rect->SetPivot({0.5f, 0.5f});
        // At 1920 by 1080 pixels and a scale of 2 the rect is 960 by 540 units, which the overlay
        // scale of 2 brings back to full size.
        rect->SetSizeDelta({pixels.x / scale, pixels.y / scale});
    }
    if (!camera) {
        transform.SetLocalPosition({pixels.x * 0.5f, pixels.y * 0.5f, 0});
        transform.SetLocalRotation(Quat::Identity());
        transform.SetLocalScale({scale, scale, scale});
        return;
    }
    // In front of the camera, sized so one canvas unit covers scaleFactor pixels on that plane.
    const Transform& eye = *from.eye;
    CameraPlacement& kept = lastPlacement;
    // Reached when only the canvas side changed, such as the hierarchy or its own transform; the
    // camera arithmetic is then skipped.
    if (from.keep && kept.eye == &eye && kept.eyeStamp == from.eyeStamp &&
        std::memcmp(kept.inputs.data(), from.inputs.data(), sizeof(from.inputs)) == 0) {
        transform.SetLocalRotation(kept.rotation);
        transform.SetLocalPosition(kept.position);
        transform.SetLocalScale(kept.scale);
        return;
    }
    transform.SetLocalRotation(eye.Rotation());
    transform.SetLocalPosition(eye.Position() + eye.Forward() * planeDistance);
    // In a perspective matrix element (1, 1) is the cotangent of half the vertical angle. At 90
    // degrees it is 1, so a plane 100 away shows a height of 200; with 1000 pixels and a scale of
    // 2, one unit becomes 0.4.
    float visibleHeight = camera->orthographic ? 2 * camera->orthographicSize
                                               : 2 * planeDistance / camera->ProjectionMatrix()(1, 1);
    float unit = pixels.y > 0 ? visibleHeight / pixels.y * scale : 1;
    transform.SetLocalScale({unit, unit, unit});
    // Read as the pass began: a camera under this canvas moved with the writes above, and a next pass
    // then works it out again.
    kept = {from.keep ? &eye : nullptr, from.eyeStamp,          from.inputs,
            transform.LocalPosition(),  transform.LocalScale(), transform.LocalRotation()};
}

}  // namespace tw::engine
