#include "platform/desktop/SurfaceTexture.h"

#include <SDL2/SDL.h>

#include "platform/engine/Console.h"

namespace tw::desktop {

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
    result.info = {result.texture.Get(), rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return result;
}

}  // namespace tw::desktop
