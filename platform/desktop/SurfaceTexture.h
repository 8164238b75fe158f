// Turns an SDL surface of any pixel format into an OpenGL texture. Main thread, GL context current.
#pragma once

#include "platform/desktop/GlObjects.h"

struct SDL_Surface;

namespace tw::desktop {

// What drawing code needs of a texture that a cache keeps.
struct TextureInfo {
    GLuint name = 0;
    int width = 0;  // pixels
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn untinted-alpha, it needs no blending
};

struct SurfaceTexture {
    GlTexture texture;  // empty when the surface could not be converted
    TextureInfo info;
};

// Converts the surface to RGBA, uploads it and frees it (null gives an empty texture).
SurfaceTexture UploadAndFree(SDL_Surface* surface, Filtering filtering = Filtering::Linear);

}  // namespace tw::desktop
