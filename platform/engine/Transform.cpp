#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace tw::engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 rotated = Rotation().Inverse() * (world - Position());
    Vec3 scale = LossyScale();
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

Vec3 Transform::Position() const {
    const GameObject* parent = owner.Parent();
    return parent ? parent->GetTransform().TransformPoint(localPosition) : localPosition;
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
    localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    const GameObject* parent = owner.Parent();
    localRotation = parent ? parent->GetTransform().Rotation().Inverse() * world : world;
}

}  // namespace tw::engine
