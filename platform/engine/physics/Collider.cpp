/*
 * Turns each shape's local fields and its object's transform into world-space geometry, worked out
 * anew on each call. Enabling a collider enters it in the physics world and disabling takes it
 * out; in between, the world asks for bounds to rule out pairs that are apart, and casts rays
 * against the shapes one by one. Box bounds and box rays both start from WorldBox, the sphere's
 * from WorldCenter and WorldRadius.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Component3(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
    if (auto* world = Engine::Current().FindExtension<PhysicsWorld>()) world->Remove(*this);
}

void Collider::SetTrigger(bool on) {
    // The world adds or takes one from its trigger count on each call, so a repeated value must
    // not reach it. The flag changes first because the world reads the new value.
    if (trigger == on) return;
    trigger = on;
    if (auto* world = Engine::Current().FindExtension<PhysicsWorld>()) world->TriggerChanged(*this);
}

bool Collider::Raycast(const Ray&, float, RaycastHit&) const { return false; }

void BoxCollider::WorldBox(Vec3& worldCenter, Vec3 axes[3], Vec3& halfExtents) const {
    const Transform& transform = GetTransform();
    Quat rotation = transform.Rotation();
    Vec3 scale = Abs(transform.LossyScale());
    worldCenter = transform.TransformPoint(center);
    axes[0] = rotation * Vec3{1, 0, 0};
    axes[1] = rotation * Vec3{0, 1, 0};
    axes[2] = rotation * Vec3{0, 0, 1};
    // Absolute values keep a mirroring scale from making a half extent negative, which would turn
    // the face tests in Raycast inside out.
    halfExtents = Vec3::Scale(Abs(size), scale) * 0.5f;
}

Bounds BoxCollider::WorldBounds() const {
    Vec3 c, axes[3], h;
    WorldBox(c, axes, h);
    // Sums what each box axis contributes to each world axis: half extents of 1 turned 45 degrees
    // about z reach about 1.41 in x and y, and 1 in z.
    Vec3 reach = Abs(axes[0]) * h.x + Abs(axes[1]) * h.y + Abs(axes[2]) * h.z;
    return {c - reach, c + reach};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 c, axes[3], h;
    WorldBox(c, axes, h);
    Vec3 offset = ray.origin - c;
    // The stretch of the ray still inside every pair of faces tested so far; each axis can only
    // shorten it, and the ray misses once enter passes exit.
    float enter = 0, exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = Vec3::Dot(offset, axes[axis]);
        float direction = Vec3::Dot(ray.direction, axes[axis]);
        float half = Component3(h, axis);
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // is left unlimited by them; dividing would blow up here.
        if (std::fabs(direction) < 1e-8f) {
            if (origin < -half || origin > half) return false;
            continue;
        }
        // From origin -5 with direction 1 and half 1, t1 is 4 and t2 is 6, so the ray enters
        // through the negative face.
        float t1 = (-half - origin) / direction;
        float t2 = (half - origin) / direction;
        float sign = -1;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = enterAxis >= 0 ? axes[enterAxis] * enterSign : -ray.direction;  // inside: facing the ray
    return true;
}

Vec3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    Vec3 scale = Abs(GetTransform().LossyScale());
    return radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::WorldBounds() const {
    Vec3 c = WorldCenter();
    float r = WorldRadius();
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 c = WorldCenter();
    float r = WorldRadius();
    Vec3 offset = ray.origin - c;
    // The roots below hold only for a ray direction of unit length. From 5 away, aimed at the
    // centre of a sphere of radius 1, b is -5 and cTerm 24, so the discriminant is 1 and t is 4.
    float b = Vec3::Dot(offset, ray.direction);
    float cTerm = Vec3::Dot(offset, offset) - r * r;
    float discriminant = b * b - cTerm;
    if (discriminant < 0) return false;
    float root = std::sqrt(discriminant);
    float t = -b - root;
    if (t < 0) t = -b + root;  // starts inside
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    // cTerm is zero or less when the ray starts in or on the sphere; the hit is then the origin
    // itself, as with a box.
    hit.distance = cTerm <= 0 ? 0 : t;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = cTerm <= 0 ? -ray.direction : (hit.point - c).Normalized();
    return true;
}

Rect BoxCollider2D::LocalRect() const {
    // When fitted, size is ignored and offset shifts the widget's rect; without a rect transform,
    // offset is the centre of a box of the given size.
    if (fitRectTransform) {
        if (auto* rect = Owner().GetComponent<RectTransform>()) {
            Rect local = rect->GetRect();
            return {local.x + offset.x, local.y + offset.y, local.width, local.height};
        }
    }
    return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
}

Bounds BoxCollider2D::WorldBounds() const {
    Rect local = LocalRect();
    Vec3 position, scale;
    Quat rotation;
    GetTransform().GetWorld(position, rotation, scale);
    const auto toWorld = [&](float x, float y) {
        return position + rotation * Vec3::Scale(scale, {x, y, 0});
    };
    Vec3 corners[4] = {toWorld(local.x, local.y), toWorld(local.x, local.y + local.height),
                       toWorld(local.x + local.width, local.y + local.height),
                       toWorld(local.x + local.width, local.y)};
    Bounds bounds{corners[0], corners[0]};
    for (const Vec3& corner : corners) {
        // Rotation or a negative scale can make any corner the lowest, so all four are compared.
        // Depth is dropped by writing z as 0.
        bounds.min = {std::min(bounds.min.x, corner.x), std::min(bounds.min.y, corner.y), 0};
        bounds.max = {std::max(bounds.max.x, corner.x), std::max(bounds.max.y, corner.y), 0};
    }
    return bounds;
}

}  // namespace tw::engine
