// Where content sits inside a rectangle: text within its label, children within a layout group.
#pragma once

namespace tw::engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCentre = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCentre = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCentre = 7,
    LowerRight = 8,
};

// 0, 0.5 or 1 from the left (horizontal) or from the top (vertical).
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
inline float VerticalFractionFromTop(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

}  // namespace tw::engine
