// Shapes that take part in overlap queries, trigger contacts and camera rays. Boxes and spheres are
// 3D (stage objects; also blocks on camera canvases); the 2D box lives in the x-y plane of its
// object (widgets) and meets only other 2D boxes. A collider counts while it is enabled on an
// active object; its game object's layer is its layer. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"

namespace tw::engine {

class Collider;

struct Bounds {
    Vec3 min, max;
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Box2D };

    Shape GetShape() const { return shape; }
    bool Is2D() const { return shape == Shape::Box2D; }
    // World-space box around the shape (2D shapes are flat in z).
    virtual Bounds WorldBounds() const = 0;
    // The nearest hit along the ray within maxDistance, if any. 2D shapes are never hit by rays.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    // Contacts with a trigger raise enter, stay and exit.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);

protected:
    explicit Collider(Shape shape) : shape(shape) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    Shape shape;
    bool trigger = false;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    BoxCollider(Vec3 center, Vec3 size) : Collider(Shape::Box), center(center), size(size) {}

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    // World centre, the three world axes (unit) and the half extents along them.
    void WorldBox(Vec3& worldCenter, Vec3 axes[3], Vec3& halfExtents) const;

    Vec3 center;         // local space
    Vec3 size{1, 1, 1};  // local space, before the object's scale
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    SphereCollider(Vec3 center, float radius) : Collider(Shape::Sphere), center(center), radius(radius) {}

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vec3 WorldCenter() const;
    // Scaled by the largest axis of the object's scale.
    float WorldRadius() const;

    Vec3 center;
    float radius = 0.5f;
};

class BoxCollider2D final : public Collider {
public:
    BoxCollider2D() : Collider(Shape::Box2D) {}
    BoxCollider2D(Vec2 offset, Vec2 size)
        : Collider(Shape::Box2D), offset(offset), size(size), fitRectTransform(false) {}

    Bounds WorldBounds() const override;
    // The collider's rect in local space (the rect transform's, when fitted).
    Rect LocalRect() const;

    Vec2 offset;
    Vec2 size{1, 1};
    bool fitRectTransform = true;  // on a widget: take the rect transform's rect, moved by offset
};

}  // namespace tw::engine
