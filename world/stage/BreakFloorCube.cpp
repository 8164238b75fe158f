/*
 * Moves the piece by its own gravity step each frame once it is no longer kinematic, and asks the
 * physics world for overlaps instead of waiting for a collision callback. The first contact starts
 * a delayed hide, and `touched` keeps that routine from starting twice. The piece goes on falling
 * during the delay.
 */
#include "world/stage/BreakFloorCube.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace tw::world {

void BreakFloorCube::HideCube() { Owner().SetActive(false); }

void BreakFloorCube::Update() {
    if (isKinematic) return;
    const auto delta = static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    // Speed changes before position: from rest, a 0.1 s frame gives -0.981 and moves the piece
    // 0.0981 down.
    velocity.y -= kGravity * delta;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + velocity * delta);
    if (!touched && TouchesAnotherBody()) {
        touched = true;
        StartRoutine(HideAfterDelay());
    }
}

bool BreakFloorCube::TouchesAnotherBody() const {
    const auto* own = Owner().GetComponent<engine::BoxCollider>();
    if (own == nullptr || !own->IsActiveAndEnabled()) return false;
    const engine::Bounds bounds = own->WorldBounds();
    const engine::Vec3 centre = (bounds.min + bounds.max) * 0.5f;
    const engine::Vec3 half = (bounds.max - bounds.min) * 0.5f;
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    for (const engine::Collider* other :
         physics.OverlapBox(centre, half, engine::Quat::Identity(), engine::PhysicsWorld::kAllLayers)) {
        // Pieces of one tile share a parent and start side by side, so without this they would set
        // each other off.
        const bool sibling = other->Owner().Parent() == Owner().Parent();
        if (other != own && !other->IsTrigger() && !sibling) return true;
    }
    return false;
}

engine::Routine BreakFloorCube::HideAfterDelay() {
    co_await engine::WaitSeconds{kHideDelay};
    HideCube();
}

}  // namespace tw::world
