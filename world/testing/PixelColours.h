// Test support for window tests of the stage: whether a drawn pixel shows a palette colour, by hue
// and saturation, which the stage's white light keeps whatever the shading. Header-only; any thread.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/desktop/Screenshot.h"
#include "platform/engine/render/Colour.h"

namespace tw::world::testing {

struct Hsv {
    float hue = 0, saturation = 0, value = 0;  // degrees, 0..1, 0..1
};

inline Hsv ToHsv(float r, float g, float b) {
    const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    Hsv hsv{0, high > 0 ? range / high : 0, high};
    if (range <= 0) return hsv;
    if (high == r)
        hsv.hue = 60 * std::fmod((g - b) / range + 6, 6.0f);
    else if (high == g)
        hsv.hue = 60 * ((b - r) / range + 2);
    else
        hsv.hue = 60 * ((r - g) / range + 4);
    return hsv;
}

// Whether a drawn pixel shows a palette colour: the same hue and saturation, lit or shaded. White
// (no hue) is matched by being bright and nearly grey.
inline bool Shows(desktop::PixelImage::Pixel pixel, engine::Colour colour) {
    const Hsv seen = ToHsv(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f);
    const Hsv wanted = ToHsv(colour.r, colour.g, colour.b);
    if (wanted.saturation < 0.1f) return seen.saturation < 0.12f && seen.value > 0.45f;
    const float hueGap = std::fabs(seen.hue - wanted.hue);
    return seen.value > 0.12f && std::min(hueGap, 360 - hueGap) <= 10 &&
           std::fabs(seen.saturation - wanted.saturation) <= 0.15f;
}

}  // namespace tw::world::testing
