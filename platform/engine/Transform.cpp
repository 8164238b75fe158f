#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tw::engine {

Transform::WorldPlacement Transform::World() const {
    WorldPlacement world;
    GetWorld(world.position, world.rotation, world.scale);
    return world;
}

Vec3 Transform::WorldPlacement::ToLocal(Vec3 world) const {
    Vec3 rotated = rotation.Inverse() * (world - position);
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return World().ToWorld(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return World().ToLocal(world); }

// Each level applies its parent's placement to its own local values, as TransformPoint does.
void Transform::GetWorld(Vec3& position, Quat& rotation, Vec3& scale) const {
    const GameObject* parent = owner.Parent();
    if (!parent) {
        position = localPosition;
        rotation = localRotation;
        scale = localScale;
        return;
    }
    Vec3 parentPosition, parentScale;
    Quat parentRotation;
    parent->GetTransform().GetWorld(parentPosition, parentRotation, parentScale);
    position = parentPosition + parentRotation * Vec3::Scale(parentScale, localPosition);
    rotation = parentRotation * localRotation;
    scale = Vec3::Scale(parentScale, localScale);
}

Vec3 Transform::Position() const {
    Vec3 position, scale;
    Quat rotation;
    GetWorld(position, rotation, scale);
    return position;
}

Quat Transform::Rotation() const {
    const GameObject* parent = owner.Parent();
    return parent ? parent->GetTransform().Rotation() * localRotation : localRotation;
}

Vec3 Transform::LossyScale() const {
    const GameObject* parent = owner.Parent();
    return parent ? Vec3::Scale(parent->GetTransform().LossyScale(), localScale) : localScale;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner.Parent();
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const GameObject* parent = owner.Parent();
    SetLocalRotation(parent ? parent->GetTransform().Rotation().Inverse() * world : world);
}

std::uint64_t Transform::PlacementStamp() const {
    std::uint64_t stamp = 0;
    for (const Transform* level = this; level;) {
        stamp = std::max(stamp, level->changedAt);
        const GameObject* parent = level->owner.Parent();
        level = parent ? &parent->GetTransform() : nullptr;
    }
    return stamp;
}

}  // namespace tw::engine
