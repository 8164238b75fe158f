/*
 * Converts a surface to RGBA, uploads it and returns the texture together with the name, size and
 * opacity that drawing code needs. UploadAndFree takes ownership of the surface and frees it even
 * when the conversion fails.
 */
#include "platform/desktop/SurfaceTexture.h"

#include <SDL2/SDL.h>

#include <cstddef>

#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

// Looks at the fourth byte of each pixel, its alpha, and stops at the first below 255; a picture
// without pixels counts as not opaque.
bool AllOpaque(const SDL_Surface& rgba) {
    const auto* pixels = static_cast<const unsigned char*>(rgba.pixels);
    const std::size_t count = static_cast<std::size_t>(rgba.w) * static_cast<std::size_t>(rgba.h);
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels[i * 4 + 3] != 255) return false;
    }
    return count > 0;
}

}  // namespace

SurfaceTexture UploadAndFree(SDL_Surface* surface, Filtering filtering) {
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        engine::Console::Warning(std::string("Picture can't be converted: ") + SDL_GetError());
        return {};
    }
    // Four bytes a pixel keeps SDL's rows unpadded, so the pixels upload as they are.
    SurfaceTexture result;
    SDL_LockSurface(rgba);
    result.texture = UploadRgbaTexture(rgba->pixels, rgba->w, rgba->h, filtering);
    SDL_UnlockSurface(rgba);
    result.info = {result.texture.Get(), rgba->w, rgba->h, AllOpaque(*rgba)};
    SDL_FreeSurface(rgba);
    return result;
}

}  // namespace tw::desktop
