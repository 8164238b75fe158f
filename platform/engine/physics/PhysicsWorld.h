// The engine's colliders: overlap and ray queries by layer mask, and trigger contacts checked once
// per fixed step. Queries include triggers. A layer mask has bit (1 << layer) set for each layer
// it selects; -1 selects all. One per engine (Engine::Extension); main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/physics/Collider.h"

namespace tw::engine {

class PhysicsRaycaster;

class PhysicsWorld final : public EngineExtension {
public:
    static constexpr int kAllLayers = -1;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld& Get(Engine& engine = Engine::Current()) { return engine.Extension<PhysicsWorld>(); }

    // The nearest 3D collider along the ray within maxDistance on the mask's layers.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) const;
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask) const;
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layerMask) const;
    // 2D colliders containing the point / overlapping the rect, in the x-y plane.
    std::vector<Collider*> OverlapPoint2D(Vec2 point, int layerMask) const;
    std::vector<Collider*> OverlapRect2D(const Rect& rect, int layerMask) const;
    // Whether two colliders overlap now (false for a 2D and a 3D one).
    static bool Overlapping(const Collider& a, const Collider& b);

    // Compares this step's contacts with the last step's and raises enter, stay and exit; the
    // engine calls it after each fixed step, tests may call it directly.
    void UpdateTriggers();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // A held collider's trigger flag changed (Collider::SetTrigger tells it).
    void TriggerChanged(const Collider& collider);
    // Raycasters register while enabled, in that order.
    void AddRaycaster(PhysicsRaycaster& raycaster);
    void RemoveRaycaster(PhysicsRaycaster& raycaster);
    const std::vector<PhysicsRaycaster*>& Raycasters() const { return raycasters; }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    static bool InMask(const Collider& collider, int layerMask);
    // Whether two colliders of the same kind whose world bounds (given) meet overlap.
    static bool ShapesMeet(const Collider& a, const Collider& b, const Bounds& boundsA,
                           const Bounds& boundsB);

    // A collider's world bounds as last measured, and what they were measured from: its shape's
    // values (a box's centre and size, a sphere's centre and radius; none yet: no shape), and its
    // transform with that transform's placement stamp.
    struct KeptBounds {
        float shape[6] = {};
        Collider::Shape kind = Collider::Shape::Box2D;
        const Transform* placed = nullptr;
        std::uint64_t stamp = 0;
        Bounds bounds;
    };
    // Whether a 3D collider's kept bounds were measured from the shape values and placement it has
    // now; `placedAsThen`: no placement changed since they were (it leaves the stamp unread).
    static bool Unmoved(const Collider& collider, const KeptBounds& entry, bool placedAsThen);
    // The bounds of colliders[slot], measured again only when its shape or placement changed;
    // `unchanged` says whether all they were measured from is as at the last measure (for a flat
    // box, the bounds themselves).
    const Bounds& BoundsOf(std::size_t slot, bool& unchanged);

    Engine& engine;                    // owns this extension
    std::vector<Collider*> colliders;  // enabled ones, in the order they were enabled
    std::vector<KeptBounds> kept;      // beside `colliders`
    std::vector<char> flat;            // beside `colliders`: each one's Is2D
    // Triggers among `colliders`, 3D ones first, then 2D: a kind without any meets nothing (the
    // editor's many blocks are 2D, the stage's triggers 3D), so a step need not walk it.
    int triggers[2] = {0, 0};
    // Slots of `colliders` of the kinds a step walks, in order: found again only once a collider
    // came or went or the kinds walked changed (the editor's many 2D blocks are left out of a
    // step without a scan).
    std::vector<std::size_t> walkedSlots;
    int walkedKinds = -1;  // bit k: kind k is in `walkedSlots`; -1 until they are found
    std::vector<PhysicsRaycaster*> raycasters;
    std::vector<PairKey> contacts;  // last step's touching pairs, in the order they began
    // A collider a step walks, with its bounds once that step measured them.
    struct LiveCollider {
        Collider* collider;
        std::size_t slot;  // in `colliders`
        const Bounds* bounds;
        bool flat;     // Is2D
        bool trigger;  // IsTrigger
    };
    // What a step of UpdateTriggers fills afresh, kept so the next step reuses the room.
    struct StepScratch {
        std::vector<LiveCollider> live;
        std::vector<std::size_t> triggers;
        std::vector<PairKey> touching, began, previous, staying;
    };
    StepScratch scratch;
    bool stepping = false;      // a step is under way (its handlers run)
    std::uint64_t changes = 1;  // counts colliders coming and going and trigger flags changing

    // The last pair walk: the colliders it walked, which of them it measured, and the pairs it found
    // touching. A step with no change counted since, walking the same colliders with the same flags,
    // each measured one's bounds unchanged, tests the same pairs with the same inputs: it takes the
    // found pairs without the walk.
    struct WalkedCollider {
        Collider* collider;
        bool trigger;
        bool measured;
    };
    struct LastWalk {
        std::uint64_t changes = 0;
        std::uint64_t mark = 0;  // Transform::LastMark() when the walk or the last step like it was checked
        std::vector<WalkedCollider> walked;
        std::vector<PairKey> met;  // in the order the walk found them
    };
    LastWalk lastWalk;
    // Whether this step would walk as the last walk did; measures those it needs to know.
    bool SameAsLastWalk();
    // Tests the pairs of the colliders walked now and keeps what it found as the last walk.
    void WalkPairs(StepScratch& step);
    int fixedHook = 0;
};

}  // namespace tw::engine
