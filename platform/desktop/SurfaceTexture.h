// Turns an SDL surface of any pixel format into an OpenGL texture. Main thread, GL context current.
#pragma once

#include "platform/desktop/GlObjects.h"

struct SDL_Surface;

namespace tw::desktop {

struct SurfaceTexture {
    GlTexture texture;  // empty when the surface could not be converted
    int width = 0;
    int height = 0;
};

// Converts a copy to RGBA and uploads it; `surface` stays the caller's.
SurfaceTexture UploadSurface(SDL_Surface* surface, Filtering filtering = Filtering::Linear);

}  // namespace tw::desktop
