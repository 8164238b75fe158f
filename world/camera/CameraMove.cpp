/*
 * Turns the frame's touches into a move of the rig or a zoom of its camera. Update picks the
 * gesture by the number of touches and hands plain distances to Pan or Pinch, which apply the
 * limits themselves. Pinch works on cameraB, which Start looks up below cameraA, and does nothing
 * until that is found; Pan moves the component's own transform and needs no camera.
 */
#include "world/camera/CameraMove.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"

namespace tw::world {

using Touch = engine::EventSystem::Touch;

void CameraMove::Start() {
    if (engine::GameObject* holder = cameraA.Get()) {
        cameraB = engine::Ref<engine::Camera>(holder->GetComponentInChildren<engine::Camera>(true));
    }
}

void CameraMove::Update() {
    const engine::EventSystem& input = engine::EventSystem::Get();
    // Most frames have no touch to pan or pinch by: the game need not be asked then.
    if (input.TouchCount() != 1 && input.TouchCount() != 2) return;
    if (const ICodingGameManager* game = codingGameManager.Get(); game && game->IsBlockingCameraPan()) {
        return;
    }
    if (input.TouchCount() == 1) {
        const Touch touch = input.GetTouch(0);
        if (touch.phase == Touch::Phase::Moved) Pan(touch.deltaPosition.x, touch.deltaPosition.y);
    } else if (input.TouchCount() == 2) {
        const Touch first = input.GetTouch(0), second = input.GetTouch(1);
        // Taking each finger's delta back gives the distance one frame ago: fingers now at x 100
        // and 300 after moving +10 and -10 were at 90 and 310, so before is 220 and after is 200.
        const float before =
            ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Length();
        const float after = (first.position - second.position).Length();
        Pinch(before, after);
    }
}

void CameraMove::Pan(float dx, float dy) {
    engine::Transform& rig = GetTransform();
    // A pan keeps the height the rig flies at (higher over a wide map).
    const float height = rig.Position().y;
    // The step is turned by the rig's rotation, so a tilted rig changes height here; the second
    // SetPosition puts the saved height back.
    rig.SetPosition(rig.Position() + rig.Rotation() * engine::Vec3{dx * speed, 0, dy * speed});
    const engine::Vec3 at = rig.Position();
    rig.SetPosition({std::clamp(at.x, bounds.minX, bounds.maxX), height,
                     std::clamp(at.z, bounds.minDepth, bounds.maxDepth)});
}

void CameraMove::Pinch(float before, float after) {
    engine::Camera* camera = cameraB.Get();
    if (camera == nullptr) return;
    const float closing = before - after;  // positive when the fingers close
    if (camera->orthographic) {
        camera->orthographicSize =
            std::max(camera->orthographicSize + closing * orthoZoomSpeed, kMinOrthographicSize);
    } else {
        // Closing fingers widen the view: 20 units at speed 0.5 add 10 degrees. The range needs
        // its minimum no greater than its maximum, as std::clamp requires.
        camera->fieldOfView = std::clamp(camera->fieldOfView + closing * perspectivZoomSpeed,
                                         zoom.minFieldOfView, zoom.maxFieldOfView);
    }
}

}  // namespace tw::world
