/*
 * Works out world placements from local values up the parent chain and keeps each result until its
 * stamp moves. World reads go through KeptWorld, which compares the stamp from PlacementStamp and,
 * if it differs, builds on the parent's kept placement. World writes are turned into the parent's
 * space and end in the local setters, whose marks move the stamps of this level and those below
 * it.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tw::engine {

Transform::WorldPlacement Transform::World() const { return KeptWorld(); }

Vec3 Transform::WorldPlacement::ToLocal(Vec3 world) const {
    Vec3 rotated = rotation.Inverse() * (world - position);
    // An axis of scale 0 has no inverse and gives 0 instead of a division by zero: rotated {6, 5,
    // 3} under scale {2, 0, 1} gives {3, 0, 3}.
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return KeptWorld().ToWorld(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return KeptWorld().ToLocal(world); }

// Each level applies its parent's placement to its own local values, as TransformPoint does.
const Transform::WorldPlacement& Transform::KeptWorld() const {
    const std::uint64_t now = PlacementStamp();
    if (worldStamp == now && !owner.IsDestroying()) return world;
    if (const GameObject* parent = owner.Parent()) {
        const WorldPlacement& up = parent->GetTransform().KeptWorld();
        // An unrotated parent at x = 10 with scale 2 puts a local x of 3 at 10 + 2 * 3 = 16.
        world.position = up.position + up.rotation * Vec3::Scale(up.scale, localPosition);
        world.rotation = up.rotation * localRotation;
        // Multiplied axis by axis without regard to rotation: under a parent scaled {2, 1, 1}, a
        // child of scale 1 turned a quarter about z still reads {2, 1, 1}.
        world.scale = Vec3::Scale(up.scale, localScale);
    } else {
        world = {localPosition, localRotation, localScale};
    }
    worldStamp = now;
    return world;
}

void Transform::GetWorld(Vec3& position, Quat& rotation, Vec3& scale) const {
    const WorldPlacement& placed = KeptWorld();
    position = placed.position;
    rotation = placed.rotation;
    scale = placed.scale;
}

Vec3 Transform::Position() const { return KeptWorld().position; }

Quat Transform::Rotation() const { return KeptWorld().rotation; }

Vec3 Transform::LossyScale() const { return KeptWorld().scale; }

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner.Parent();
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const GameObject* parent = owner.Parent();
    // Solves parent * local = world for local; the inverse must stand on the left, as quaternion
    // products depend on order.
    SetLocalRotation(parent ? parent->GetTransform().Rotation().Inverse() * world : world);
}

// A destroyed object leaves its parent with no mark, so its chain is then always walked afresh.
std::uint64_t Transform::PlacementStamp() const {
    // Read before the walk: a mark issued by another thread meanwhile makes the next call walk
    // again instead of being missed.
    const std::uint64_t now = LastMark();
    if (stampFoundAt == now && !owner.IsDestroying()) return stamp;
    std::uint64_t found = 0;
    for (const Transform* level = this; level;) {
        // With marks 7 here, 12 on the parent and 4 on the root, the stamp is 12.
        found = std::max(found, level->changedAt);
        const GameObject* parent = level->owner.Parent();
        level = parent ? &parent->GetTransform() : nullptr;
    }
    stamp = found;
    stampFoundAt = now;
    return found;
}

}  // namespace tw::engine
