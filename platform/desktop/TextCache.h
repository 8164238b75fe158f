// Rasterised texts: each (text, font, size, wrap width, alignment) is shaped and drawn once by
// SDL2_ttf into a white-on-transparent texture that the UI tints, and kept while it is drawn; a
// text not drawn for a few seconds' worth of frames is freed. Owned by the UI renderer; main thread
// only, while the GL context lives.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/GlObjects.h"

namespace tw::desktop {

struct TextStyle {
    enum class Alignment { Left, Centre, Right };  // of lines within a wrapped block

    std::string font;  // a font name, as the localization layer gives it
    int pixelSize = 24;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at "\n"
    Alignment alignment = Alignment::Left;
};

struct RenderedText {
    GLuint texture = 0;
    int width = 0;  // pixels
    int height = 0;
};

class TextCache {
public:
    // `fonts` outlives the cache (both belong to the UI renderer).
    explicit TextCache(FontLibrary& fonts) : fonts(fonts) {}

    // Null for an empty text or when no font can draw it.
    const RenderedText* Get(const std::string& text, const TextStyle& style);
    // Called once a frame after drawing: frees texts that have not been drawn lately.
    void EndFrame();

    std::size_t Size() const { return entries.size(); }
    int RasterisedCount() const { return rasterised; }  // texts drawn by SDL_ttf since creation

private:
    struct Entry {
        GlTexture texture;
        RenderedText info;
        long lastUsed = 0;
    };
    Entry Rasterise(const std::string& text, const TextStyle& style);

    FontLibrary& fonts;  // the UI renderer's, outlives this
    std::unordered_map<std::string, Entry> entries;
    long frame = 0;
    int rasterised = 0;
};

}  // namespace tw::desktop
