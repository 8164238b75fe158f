// Position, rotation and scale of a game object relative to its parent. Part of its game object.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/engine/Math.h"

namespace tw::engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    // A write of the value already held (bit for bit) changes nothing and leaves the mark as it is.
    void SetLocalPosition(Vec3 value) { Write(localPosition, value); }
    void SetLocalRotation(Quat value) { Write(localRotation, value); }
    void SetLocalScale(Vec3 value) { Write(localScale, value); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    // All three at once. The world placement is kept and worked out again only once the placement
    // stamp has moved, and then only from the first level up the chain whose own stamp moved.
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

    // A number that grows past every earlier one whenever this level's placement, a parent's, or
    // the chain of parents itself changes: while it stays the same, so does the world placement, so a
    // caller can keep what it measured without comparing values. It is the largest mark up the chain.
    std::uint64_t PlacementStamp() const;
    // The newest mark issued anywhere: while it stays the same, no placement changed at all.
    static std::uint64_t LastMark() { return lastMark.load(std::memory_order_relaxed); }
    // Records a change of this level (its own values or its parent); the setters and reparenting call it.
    void MarkChanged() { changedAt = NextMark(); }

private:
    // Compared as bits, not with ==: -0 written over +0 is a change, a NaN over the same NaN is none.
    template <class Value>
    void Write(Value& field, const Value& value) {
        if (std::memcmp(&field, &value, sizeof(Value)) == 0) return;
        field = value;
        MarkChanged();
    }

    // The kept world placement, worked out again if its stamp moved or the object is being destroyed
    // (which cuts it from its parent with no mark).
    const WorldPlacement& KeptWorld() const;

    // Marks come from one counter shared by every engine's thread, so a mark never repeats and a
    // transform made at a freed one's address starts past every stamp taken before.
    static inline std::atomic<std::uint64_t> lastMark{0};
    static std::uint64_t NextMark() { return lastMark.fetch_add(1, std::memory_order_relaxed) + 1; }

    GameObject& owner;  // the object this transform belongs to (same lifetime)
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    std::uint64_t changedAt = NextMark();  // mark of this level's last change
    // The stamp as last found, and the newest mark issued then: while no mark at all has been issued
    // since, no level of any chain changed, so the chain need not be walked again. Only this
    // object's thread writes its chain, so it sees its own marks; another thread's only make it walk.
    mutable std::uint64_t stamp = 0;
    mutable std::uint64_t stampFoundAt = 0;  // no mark is 0, so the first call finds it
    // The world placement as last worked out, and the stamp it was worked out at: the same chain
    // values give it again bit for bit, so a parent that stood still is not worked out again.
    mutable WorldPlacement world;
    mutable std::uint64_t worldStamp = 0;  // as `stampFoundAt`: 0 is no stamp
};

}  // namespace tw::engine
