// An RGBA colour with components in 0..1, as scene renderers and lights carry it. Plain value, any thread.
#pragma once

namespace tw::engine {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Colour, Colour) = default;
    // 0xRRGGBB with full alpha, as colours are written in scene code.
    static constexpr Colour FromHex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

}  // namespace tw::engine
