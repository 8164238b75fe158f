// Reads back what the window's back buffer holds and writes it as a PNG. Main thread, GL context
// current; call after drawing a frame and before swapping it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tw::desktop {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, four bytes a pixel

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel At(int x, int y) const;  // (0, 0) is the top-left pixel; outside reads as all zero
};

// The drawable's pixels as they stand.
PixelImage ReadFramebuffer(int width, int height);
// False (with a logged error) when the file can't be written.
bool WritePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace tw::desktop
