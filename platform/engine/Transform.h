// Position, rotation and scale of a game object relative to its parent. Part of its game object.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace tw::engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value) { localPosition = value; }
    void SetLocalRotation(Quat value) { localRotation = value; }
    void SetLocalScale(Vec3 value) { localScale = value; }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    // All three at once, in one walk up the parents (the three queries above each walk it).
    void GetWorld(Vec3& position, Quat& rotation, Vec3& scale) const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The world placement found once, for placing several points (the steps of the two above).
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Vec3 ToWorld(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
        Vec3 ToLocal(Vec3 world) const;
    };
    WorldPlacement World() const;
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    // Appends the local position, rotation and scale of this transform and of each parent's up to the
    // root, then a mark no value holds: all the world placement is computed from, so a caller can
    // keep what it measured while these stay the same, bit for bit.
    void AppendPlacementInputs(std::vector<float>& out) const;
    // Whether `inputs` from `at` on begins with what AppendPlacementInputs would append now (bit for
    // bit); if so `at` moves past it. Cheaper than appending them afresh to compare.
    bool MatchPlacementInputs(const std::vector<float>& inputs, std::size_t& at) const;
    // This level's own local position, rotation and scale, as the ten values the two above use.
    using LevelPlacement = std::array<float, 10>;
    LevelPlacement OwnPlacement() const;

private:
    // Calls visit(values) with the ten placement values of this transform, then of each parent's,
    // while it returns true.
    template <class Visit>
    void VisitPlacement(Visit visit) const;

    GameObject& owner;  // the object this transform belongs to (same lifetime)
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
};

}  // namespace tw::engine
