// A grid coordinate of a stage: column x, row y and height level z (0 is the ground level).
// The key of every per-cell table; the solver stores a facing in z instead of a height.
// A plain value; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tw::world {

class Position {
public:
    constexpr Position() = default;
    constexpr Position(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}
    constexpr Position(int32_t xValue, int32_t yValue, int32_t zValue) : x(xValue), y(yValue), z(zValue) {}

    // A new position moved by (dx, dy, dz); this one is left as it is.
    constexpr Position Add(int32_t dx, int32_t dy, int32_t dz) const { return {x + dx, y + dy, z + dz}; }
    friend constexpr Position operator+(const Position& a, const Position& b) { return a.Add(b.x, b.y, b.z); }
    friend constexpr Position operator-(const Position& a, const Position& b) {
        return a.Add(-b.x, -b.y, -b.z);
    }

    constexpr bool Equals(const Position& other) const { return *this == other; }
    friend constexpr bool operator==(const Position&, const Position&) = default;

    // Same column: x and y equal, whatever the height.
    static constexpr bool CheckIsSameXYCoor(const Position& a, const Position& b) {
        return a.x == b.x && a.y == b.y;
    }

    // The plain sum x + y + z, so {1,0,0} and {0,1,0} share a hash.
    constexpr std::size_t GetHashCode() const {
        return static_cast<std::size_t>(static_cast<int64_t>(x) + static_cast<int64_t>(y) +
                                        static_cast<int64_t>(z));
    }
    // "{x,y,z}" with no blanks, e.g. "{3,4,0}".
    std::string ToString() const;

    int32_t x = 0;  // column
    int32_t y = 0;  // row
    int32_t z = 0;  // height level; one level is half a world unit
};

}  // namespace tw::world

template <>
struct std::hash<tw::world::Position> {
    std::size_t operator()(const tw::world::Position& position) const noexcept {
        return position.GetHashCode();
    }
};
