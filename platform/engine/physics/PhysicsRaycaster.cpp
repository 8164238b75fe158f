/*
 * Turns a screen point into one ray per registered raycaster, through the camera on the same
 * object, and appends what each ray hits as pointer event entries. Enabling and disabling keep the
 * world's list of raycasters current.
 */
#include "platform/engine/physics/PhysicsRaycaster.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace tw::engine {

void PhysicsRaycaster::AppendHits(Engine& engine, Vec2 screen, std::vector<EventRaycast>& out) {
    PhysicsWorld* world = engine.FindExtension<PhysicsWorld>();
    if (!world) return;
    std::vector<PhysicsRaycaster*> raycasters = world->Raycasters();
    for (PhysicsRaycaster* raycaster : raycasters) {
        Camera* camera = raycaster->Owner().GetComponent<Camera>();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        Ray ray = camera->ScreenPointToRay(screen);
        // Each camera's hits come sorted by distance, but the runs are appended one after another
        // without merging, so a later camera's hit may be nearer than an earlier one's.
        for (const RaycastHit& hit : world->RaycastAll(ray, raycaster->maxDistance, raycaster->eventMask)) {
            out.push_back({Ref<GameObject>(&hit.collider->Owner()), screen, hit.point, hit.distance,
                           Ref<Camera>(camera)});
        }
    }
}

void PhysicsRaycaster::OnEnable() { PhysicsWorld::Get().AddRaycaster(*this); }

void PhysicsRaycaster::OnDisable() {
    if (auto* world = Engine::Current().FindExtension<PhysicsWorld>()) world->RemoveRaycaster(*this);
}

}  // namespace tw::engine
