#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/TriggerHandler.h"
#include "platform/engine/ui/ExecuteEvents.h"

namespace tw::engine {

namespace {

std::uint64_t KeyOf(const Collider& collider) {
    ObjectId id = collider.Id();
    return (std::uint64_t{id.generation} << 32) | id.index;
}

Collider* ColliderOf(std::uint64_t key) {
    ObjectId id{static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
    return dynamic_cast<Collider*>(LookupObject(id));
}

// Whether the kept floats at `kept` hold the value, bit for bit (a call-free compare of a known size).
template <class Value>
bool Holds(const float* kept, const Value& value) {
    return std::memcmp(kept, &value, sizeof(Value)) == 0;
}

float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

struct Obb {
    Vec3 center;
    Vec3 axes[3];
    Vec3 half;
};

Obb ObbOf(const BoxCollider& box) {
    Obb obb;
    box.WorldBox(obb.center, obb.axes, obb.half);
    return obb;
}

float Projection(const Obb& box, Vec3 axis) {
    return std::fabs(Vec3::Dot(box.axes[0], axis)) * box.half.x +
           std::fabs(Vec3::Dot(box.axes[1], axis)) * box.half.y +
           std::fabs(Vec3::Dot(box.axes[2], axis)) * box.half.z;
}

// Separating axis test over the fifteen candidate axes.
bool ObbsOverlap(const Obb& a, const Obb& b) {
    Vec3 between = b.center - a.center;
    Vec3 candidates[15];
    int count = 0;
    for (const Vec3& axis : a.axes) candidates[count++] = axis;
    for (const Vec3& axis : b.axes) candidates[count++] = axis;
    for (const Vec3& x : a.axes) {
        for (const Vec3& y : b.axes) candidates[count++] = Vec3::Cross(x, y);
    }
    for (const Vec3& axis : candidates) {
        if (Vec3::Dot(axis, axis) < 1e-10f) continue;  // parallel edges give no axis
        float distance = std::fabs(Vec3::Dot(between, axis));
        if (distance > Projection(a, axis) + Projection(b, axis) + 1e-5f * axis.Length()) return false;
    }
    return true;
}

bool SphereBoxOverlap(Vec3 center, float radius, const Obb& box) {
    Vec3 offset = center - box.center;
    Vec3 closest = box.center;
    for (int axis = 0; axis < 3; ++axis) {
        float half = Along(box.half, axis);
        float distance = std::clamp(Vec3::Dot(offset, box.axes[axis]), -half, half);
        closest = closest + box.axes[axis] * distance;
    }
    Vec3 gap = center - closest;
    return Vec3::Dot(gap, gap) <= radius * radius;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine(engine) {
    fixedHook = engine.AddFrameHook(Engine::FramePhase::FixedStep, [this] { UpdateTriggers(); });
}

PhysicsWorld::~PhysicsWorld() { engine.RemoveFrameHook(fixedHook); }

void PhysicsWorld::Add(Collider& collider) {
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) {
        colliders.push_back(&collider);
        kept.emplace_back();
        flat.push_back(collider.Is2D());
        if (collider.IsTrigger()) ++triggers[collider.Is2D()];
        walkedKinds = -1;
        ++changes;
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = std::find(colliders.begin(), colliders.end(), &collider);
    if (found == colliders.end()) return;
    const auto slot = found - colliders.begin();
    kept.erase(kept.begin() + slot);
    flat.erase(flat.begin() + slot);
    colliders.erase(found);
    if (collider.IsTrigger()) --triggers[collider.Is2D()];
    walkedKinds = -1;
    ++changes;
}

void PhysicsWorld::TriggerChanged(const Collider& collider) {
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) return;
    triggers[collider.Is2D()] += collider.IsTrigger() ? 1 : -1;
    ++changes;
}

inline bool PhysicsWorld::Unmoved(const Collider& collider, const KeptBounds& entry, bool placedAsThen) {
    const Collider::Shape kind = collider.GetShape();
    if (entry.kind != kind) return false;
    if (kind == Collider::Shape::Box) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        if (!Holds(&entry.shape[0], box.center) || !Holds(&entry.shape[3], box.size)) return false;
    } else {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        if (!Holds(&entry.shape[0], sphere.center) || !Holds(&entry.shape[3], sphere.radius)) return false;
    }
    if (placedAsThen) return true;
    const Transform& placement = collider.GetTransform();
    return entry.placed == &placement && entry.stamp == placement.PlacementStamp();
}

const Bounds& PhysicsWorld::BoundsOf(std::size_t slot, bool& unchanged) {
    const Collider& collider = *colliders[slot];
    KeptBounds& entry = kept[slot];
    // A 3D shape's bounds follow from its own size and its placement alone (most stand still: the
    // stage's tiles); a 2D box may take its rect from its widget's parents, so it is measured anew.
    const Collider::Shape kind = collider.GetShape();
    if (kind == Collider::Shape::Box2D) {
        // A flat box meets others by its bounds alone.
        const Bounds now = collider.WorldBounds();
        unchanged = std::memcmp(&now, &entry.bounds, sizeof(Bounds)) == 0;
        entry.kind = kind;
        entry.bounds = now;
        return entry.bounds;
    }
    unchanged = Unmoved(collider, entry, false);
    if (unchanged) return entry.bounds;
    entry.kind = kind;
    if (kind == Collider::Shape::Box) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        std::memcpy(&entry.shape[0], &box.center, sizeof(Vec3));
        std::memcpy(&entry.shape[3], &box.size, sizeof(Vec3));
    } else {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        std::memcpy(&entry.shape[0], &sphere.center, sizeof(Vec3));
        std::memcpy(&entry.shape[3], &sphere.radius, sizeof(float));
    }
    entry.placed = &collider.GetTransform();
    entry.stamp = entry.placed->PlacementStamp();
    entry.bounds = collider.WorldBounds();
    return entry.bounds;
}

void PhysicsWorld::AddRaycaster(PhysicsRaycaster& raycaster) {
    if (std::find(raycasters.begin(), raycasters.end(), &raycaster) == raycasters.end())
        raycasters.push_back(&raycaster);
}

void PhysicsWorld::RemoveRaycaster(PhysicsRaycaster& raycaster) { std::erase(raycasters, &raycaster); }

bool PhysicsWorld::InMask(const Collider& collider, int layerMask) {
    return (layerMask & (1 << collider.Owner().Layer())) != 0;
}

bool PhysicsWorld::Overlapping(const Collider& a, const Collider& b) {
    if (a.Is2D() != b.Is2D()) return false;
    return ShapesMeet(a, b, a.WorldBounds(), b.WorldBounds());
}

bool PhysicsWorld::ShapesMeet(const Collider& a, const Collider& b, const Bounds& boundsA,
                              const Bounds& boundsB) {
    if (a.Is2D()) {
        return boundsA.min.x <= boundsB.max.x && boundsB.min.x <= boundsA.max.x &&
               boundsA.min.y <= boundsB.max.y && boundsB.min.y <= boundsA.max.y;
    }
    if (!boundsA.Overlaps(boundsB)) return false;
    // The shape names the class exactly (each is final), so no cast need ask.
    const auto sphere = [](const Collider& collider) {
        return collider.GetShape() == Collider::Shape::Sphere ? static_cast<const SphereCollider*>(&collider)
                                                              : nullptr;
    };
    const SphereCollider* sphereA = sphere(a);
    const SphereCollider* sphereB = sphere(b);
    if (sphereA && sphereB) {
        Vec3 gap = sphereA->WorldCenter() - sphereB->WorldCenter();
        float reach = sphereA->WorldRadius() + sphereB->WorldRadius();
        return Vec3::Dot(gap, gap) <= reach * reach;
    }
    if (sphereA)
        return SphereBoxOverlap(sphereA->WorldCenter(), sphereA->WorldRadius(),
                                ObbOf(static_cast<const BoxCollider&>(b)));
    if (sphereB)
        return SphereBoxOverlap(sphereB->WorldCenter(), sphereB->WorldRadius(),
                                ObbOf(static_cast<const BoxCollider&>(a)));
    return ObbsOverlap(ObbOf(static_cast<const BoxCollider&>(a)), ObbOf(static_cast<const BoxCollider&>(b)));
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    bool found = false;
    for (Collider* collider : colliders) {
        RaycastHit candidate;
        if (!collider->IsActiveAndEnabled() || !InMask(*collider, layerMask)) continue;
        if (!collider->Raycast(ray, maxDistance, candidate)) continue;
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> hits;
    for (Collider* collider : colliders) {
        RaycastHit hit;
        if (collider->IsActiveAndEnabled() && InMask(*collider, layerMask) &&
            collider->Raycast(ray, maxDistance, hit))
            hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask) const {
    std::vector<Collider*> found;
    for (Collider* collider : colliders) {
        if (collider->Is2D() || !collider->IsActiveAndEnabled() || !InMask(*collider, layerMask)) continue;
        bool touches = false;
        if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            Vec3 gap = sphere->WorldCenter() - center;
            float reach = sphere->WorldRadius() + radius;
            touches = Vec3::Dot(gap, gap) <= reach * reach;
        } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            touches = SphereBoxOverlap(center, radius, ObbOf(*box));
        }
        if (touches) found.push_back(collider);
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                                int layerMask) const {
    Obb query{
        center, {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}}, halfExtents};
    std::vector<Collider*> found;
    for (Collider* collider : colliders) {
        if (collider->Is2D() || !collider->IsActiveAndEnabled() || !InMask(*collider, layerMask)) continue;
        bool touches = false;
        if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            touches = SphereBoxOverlap(sphere->WorldCenter(), sphere->WorldRadius(), query);
        } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            touches = ObbsOverlap(query, ObbOf(*box));
        }
        if (touches) found.push_back(collider);
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint2D(Vec2 point, int layerMask) const {
    return OverlapRect2D({point.x, point.y, 0, 0}, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapRect2D(const Rect& rect, int layerMask) const {
    std::vector<Collider*> found;
    for (Collider* collider : colliders) {
        if (!collider->Is2D() || !collider->IsActiveAndEnabled() || !InMask(*collider, layerMask)) continue;
        Bounds bounds = collider->WorldBounds();
        if (Rect::FromMinMax({bounds.min.x, bounds.min.y}, {bounds.max.x, bounds.max.y}).Overlaps(rect))
            found.push_back(collider);
    }
    return found;
}

bool PhysicsWorld::SameAsLastWalk() {
    // With no change counted since, the kept slots, and the flags of the colliders in them, are as
    // they were then; only which of them are active and enabled may differ.
    if (lastWalk.changes != changes) return false;
    // With no mark issued since either, no placement changed: only the shapes' own values may have.
    const std::uint64_t mark = Transform::LastMark();
    const bool placedAsThen = lastWalk.mark == mark;
    // Read through locals: the calls below could, for all the compiler knows, change the vectors.
    const WalkedCollider* was = lastWalk.walked.data();
    const WalkedCollider* const wasEnd = was + lastWalk.walked.size();
    Collider* const* const held = colliders.data();
    const KeptBounds* const keptBounds = kept.data();
    const char* const flatAt = flat.data();
    for (const std::size_t *slotAt = walkedSlots.data(), *end = slotAt + walkedSlots.size(); slotAt != end;
         ++slotAt) {
        const std::size_t slot = *slotAt;
        const Collider* collider = held[slot];
        if (!collider->IsActiveAndEnabled()) continue;
        if (was == wasEnd || was->collider != collider || was->trigger != collider->IsTrigger()) return false;
        // Those the walk measured are the ones in a pair it tested; the others are in none again.
        if (!(was++)->measured) continue;
        if (!flatAt[slot]) {
            if (!Unmoved(*collider, keptBounds[slot], placedAsThen)) return false;
            continue;
        }
        bool unchanged = false;
        BoundsOf(slot, unchanged);
        if (!unchanged) return false;
    }
    if (was != wasEnd) return false;
    lastWalk.mark = mark;
    return true;
}

void PhysicsWorld::WalkPairs(StepScratch& step) {
    std::vector<LiveCollider>& live = step.live;
    live.clear();
    for (std::size_t slot : walkedSlots) {
        Collider* collider = colliders[slot];
        if (collider->IsActiveAndEnabled())
            live.push_back({collider, slot, nullptr, flat[slot] != 0, collider->IsTrigger()});
    }
    // Bounds only for colliders that meet a trigger: most colliders (the editor's blocks) never do.
    // Nothing runs during the walk that could move a collider or change the kept list.
    const auto boundsOf = [&](LiveCollider& entry) -> const Bounds& {
        bool unchanged = false;
        if (!entry.bounds) entry.bounds = &BoundsOf(entry.slot, unchanged);
        return *entry.bounds;
    };
    std::vector<PairKey>& met = lastWalk.met;
    met.clear();
    const auto consider = [&](std::size_t i, std::size_t j) {
        if (live[i].flat != live[j].flat) return;
        Collider& a = *live[i].collider;
        Collider& b = *live[j].collider;
        // The kept bounds are what WorldBounds gives, bit for bit.
        const Bounds& boundsA = boundsOf(live[i]);
        if (ShapesMeet(a, b, boundsA, boundsOf(live[j]))) met.push_back({KeyOf(a), KeyOf(b)});
    };
    // Only pairs with a trigger in them, in the order of the walk over every pair (i before j):
    // a trigger meets every later collider, any other collider only the later triggers.
    std::vector<std::size_t>& triggers = step.triggers;
    triggers.clear();
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i].trigger) triggers.push_back(i);
    }
    std::size_t laterTriggers = 0;  // the first of `triggers` after i
    for (std::size_t i = 0; i < live.size(); ++i) {
        while (laterTriggers < triggers.size() && triggers[laterTriggers] <= i) ++laterTriggers;
        if (live[i].trigger) {
            for (std::size_t j = i + 1; j < live.size(); ++j) consider(i, j);
        } else {
            for (std::size_t k = laterTriggers; k < triggers.size(); ++k) consider(i, triggers[k]);
        }
    }
    lastWalk.changes = changes;
    lastWalk.mark = Transform::LastMark();
    lastWalk.walked.clear();
    for (const LiveCollider& entry : live)
        lastWalk.walked.push_back({entry.collider, entry.trigger, entry.bounds != nullptr});
}

void PhysicsWorld::UpdateTriggers() {
    // A pair meets only within a kind and only with a trigger in it, so a kind without triggers is
    // left out whole; the walk below keeps the order of the rest, and so the order contacts begin in.
    const int kinds = (triggers[0] > 0 ? 1 : 0) | (triggers[1] > 0 ? 2 : 0);
    if (kinds != walkedKinds) {
        walkedSlots.clear();
        for (std::size_t slot = 0; slot < colliders.size(); ++slot) {
            if (kinds & (1 << flat[slot])) walkedSlots.push_back(slot);
        }
        walkedKinds = kinds;
    }
    std::vector<PairKey>& met = lastWalk.met;  // in the order of the walk
    const bool same = SameAsLastWalk();
    // Nothing touches now and nothing did: no event to raise.
    if (same && met.empty() && contacts.empty()) return;
    // The kept room serves the outermost step; a handler that steps again gets room of its own.
    std::unique_ptr<StepScratch> nested;
    StepScratch& step = stepping ? *(nested = std::make_unique<StepScratch>()) : scratch;
    struct Stepping {
        bool& flag;
        const bool was;
        ~Stepping() { flag = was; }
    } stepGuard{stepping, stepping};
    stepping = true;
    if (!same) WalkPairs(step);
    if (met.empty() && contacts.empty()) return;
    std::vector<PairKey>& touching = step.touching;  // both ways round, sorted once the walk is done
    std::vector<PairKey>& began = step.began;
    touching.clear();
    began.clear();
    for (const PairKey& key : met) {
        touching.push_back(key);
        touching.push_back({key.second, key.first});
        bool known = std::any_of(contacts.begin(), contacts.end(), [&](const PairKey& c) {
            return c == key || c == PairKey{key.second, key.first};
        });
        if (!known) began.push_back(key);
    }
    std::sort(touching.begin(), touching.end());
    // Exits first (in the order the contacts began), then enters, then stays.
    std::vector<PairKey>& previous = step.previous;
    previous.clear();
    previous.swap(contacts);
    auto deliver = [](const PairKey& pair, auto call) {
        Collider* a = ColliderOf(pair.first);
        Collider* b = ColliderOf(pair.second);
        if (!a || !b) return;
        ExecuteEvents::Execute<TriggerHandler>(&a->Owner(), [&](TriggerHandler& h) { call(h, *b); });
        if (ColliderOf(pair.first) && ColliderOf(pair.second)) {
            ExecuteEvents::Execute<TriggerHandler>(&b->Owner(), [&](TriggerHandler& h) { call(h, *a); });
        }
    };
    std::vector<PairKey>& staying = step.staying;
    staying.clear();
    for (const PairKey& pair : previous) {
        if (std::binary_search(touching.begin(), touching.end(), pair)) {
            staying.push_back(pair);
            continue;
        }
        deliver(pair, [](TriggerHandler& h, Collider& other) { h.OnTriggerExit(other); });
    }
    contacts.assign(staying.begin(), staying.end());
    for (const PairKey& pair : began) {
        contacts.push_back(pair);
        deliver(pair, [](TriggerHandler& h, Collider& other) { h.OnTriggerEnter(other); });
    }
    for (const PairKey& pair : staying) {
        deliver(pair, [](TriggerHandler& h, Collider& other) { h.OnTriggerStay(other); });
    }
}

}  // namespace tw::engine
