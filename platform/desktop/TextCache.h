// Rasterised runs of text: each (run, font, size, direction, emphasis) is shaped and drawn once by
// SDL2_ttf into a white-on-transparent texture that the UI tints, and kept while it is drawn; a run
// not drawn for a few seconds' worth of frames is freed. Runs come from TextLayout. Owned by the
// desktop host; main thread only, while the GL context lives.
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

    // One run (no "\n") in logical order, shaped right to left when `direction` says so; null for
    // an empty run or when no font can draw it.
    const TextureInfo* Get(const std::string& run, const std::string& font, int pixelSize,
                           TextScript::Direction direction = TextScript::Direction::LeftToRight,
                           FontEmphasis emphasis = {});
    // Called once a frame after drawing: frees lines that have not been drawn lately.
    void EndFrame();

    std::size_t Size() const { return entries.size(); }
    int RasterisedCount() const { return rasterised; }  // runs drawn by SDL_ttf since creation

private:
    struct Entry {
        SurfaceTexture run;  // empty when the run could not be drawn
        long lastUsed = 0;
    };
    SurfaceTexture Rasterise(const std::string& run, const std::string& font, int pixelSize,
                             TextScript::Direction direction, FontEmphasis emphasis);

    FontLibrary& fonts;  // the host's, outlives this
    std::unordered_map<std::string, Entry> entries;
    long frame = 0;
    int rasterised = 0;
};

}  // namespace tw::desktop
