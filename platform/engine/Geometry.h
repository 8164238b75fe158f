// Plain geometric values shared by widgets, colliders and cameras: an axis-aligned 2D rectangle and
// a ray. Plain values, any thread.
#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace tw::engine {

// x, y is the lower-left corner (y grows upwards, as on screen and in rect transforms).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Edges count as inside, so a point on the border of two touching rects hits both.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool Overlaps(const Rect& other) const {
        return x <= other.x + other.width && other.x <= x + width && y <= other.y + other.height &&
               other.y <= y + height;
    }
    Rect Intersection(const Rect& other) const {
        Vec2 low{std::max(x, other.x), std::max(y, other.y)};
        Vec2 high{std::min(x + width, other.x + other.width), std::min(y + height, other.y + other.height)};
        return FromMinMax(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tw::engine
