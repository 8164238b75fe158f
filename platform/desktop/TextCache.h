// Rasterised lines of text: each (line, font, size) is shaped and drawn once by SDL2_ttf into a
// white-on-transparent texture that the UI tints, and kept while it is drawn; a line not drawn for
// a few seconds' worth of frames is freed. Lines come from TextLayout. Owned by the desktop host;
// main thread only, while the GL context lives.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/SurfaceTexture.h"

namespace tw::desktop {

class TextCache {
public:
    // `fonts` outlives the cache (both belong to the desktop host).
    explicit TextCache(FontLibrary& fonts) : fonts(fonts) {}

    // One line (no "\n"); null for an empty line or when no font can draw it. `visualOrder` as
    // for TextScript::Detect.
    const TextureInfo* Get(const std::string& line, const std::string& font, int pixelSize,
                           bool visualOrder = false);
    // Called once a frame after drawing: frees lines that have not been drawn lately.
    void EndFrame();

    std::size_t Size() const { return entries.size(); }
    int RasterisedCount() const { return rasterised; }  // lines drawn by SDL_ttf since creation

private:
    struct Entry {
        SurfaceTexture line;  // empty when the line could not be drawn
        long lastUsed = 0;
    };
    SurfaceTexture Rasterise(const std::string& line, const std::string& font, int pixelSize,
                             bool visualOrder);

    FontLibrary& fonts;  // the host's, outlives this
    std::unordered_map<std::string, Entry> entries;
    long frame = 0;
    int rasterised = 0;
};

}  // namespace tw::desktop
