/*
 * Copies the back buffer's pixels into memory and saves such a copy as a PNG through SDL_image.
 * The two steps meet only in PixelImage, whose bytes must number width * height * 4 for the
 * indexing and the saving to hold.
 */
#include "platform/desktop/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/engine/Console.h"

namespace tw::desktop {

PixelImage::Pixel PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
    return {p[0], p[1], p[2], p[3]};
}

PixelImage ReadFramebuffer(int width, int height) {
    PixelImage image{
        width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL hands over the bottom row first, so rows are copied in reverse: with height 3, row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The window is opaque whatever alpha blending left in the buffer.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& file) {
    // The surface borrows the image's bytes rather than copying them, so freeing it leaves them
    // alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Console::Error("Screenshot: " + std::string(SDL_GetError()));
        return false;
    }
    bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written)
        engine::Console::Error("Screenshot: can't write '" + file.string() + "': " + IMG_GetError());
    return written;
}

}  // namespace tw::desktop
