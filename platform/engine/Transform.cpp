#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>
#include <limits>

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

namespace {
constexpr std::size_t kPlacementValues = std::tuple_size_v<Transform::LevelPlacement>;
constexpr float kPlacementEnd = std::numeric_limits<float>::infinity();
}  // namespace

Transform::LevelPlacement Transform::OwnPlacement() const {
    const Vec3& p = localPosition;
    const Quat& r = localRotation;
    const Vec3& s = localScale;
    return {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
}

template <class Visit>
void Transform::VisitPlacement(Visit visit) const {
    for (const Transform* level = this; level;) {
        const LevelPlacement values = level->OwnPlacement();
        if (!visit(values.data())) return;
        const GameObject* parent = level->owner.Parent();
        level = parent ? &parent->GetTransform() : nullptr;
    }
}

void Transform::AppendPlacementInputs(std::vector<float>& out) const {
    VisitPlacement([&](const float* values) {
        out.insert(out.end(), values, values + kPlacementValues);
        return true;
    });
    out.push_back(kPlacementEnd);
}

namespace {
// Whether the ten values are this level's own placement, bit for bit, in the order OwnPlacement
// lists them; compared where they are kept.
bool SameOwnPlacement(const float* values, const Transform& level) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Quat) == 4 * sizeof(float));
    return std::memcmp(values, &level.LocalPosition(), sizeof(Vec3)) == 0 &&
           std::memcmp(values + 3, &level.LocalRotation(), sizeof(Quat)) == 0 &&
           std::memcmp(values + 7, &level.LocalScale(), sizeof(Vec3)) == 0;
}
}  // namespace

bool Transform::MatchPlacementInputs(const std::vector<float>& inputs, std::size_t& at) const {
    if (at > inputs.size()) return false;
    const float* next = inputs.data() + at;
    const float* const end = inputs.data() + inputs.size();
    for (const Transform* level = this; level;) {
        if (static_cast<std::size_t>(end - next) < kPlacementValues || !SameOwnPlacement(next, *level))
            return false;
        next += kPlacementValues;
        const GameObject* parent = level->owner.Parent();
        level = parent ? &parent->GetTransform() : nullptr;
    }
    if (next == end || std::memcmp(next, &kPlacementEnd, sizeof(float)) != 0) return false;
    at = static_cast<std::size_t>(next - inputs.data()) + 1;
    return true;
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
