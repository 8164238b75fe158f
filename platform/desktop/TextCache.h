// Rasterised runs of text: each (run, font, size, direction, emphasis) is shaped and drawn once by
// SDL2_ttf into white-on-transparent pixels that the UI tints, and kept while it is drawn; a run
// not drawn for a few seconds' worth of frames is freed. Runs come from TextLayout. With the atlas
// on, runs are packed side by side into a few large textures (each ringed by a copy of its edge
// pixels, so filtering reads what it would read at a texture's clamped edge), and the texts of a
// panel share one texture; a run that finds no room gets a texture of its own until the atlas is
// repacked, before the next frame is recorded, as it also is when runs no longer drawn leave a page
// empty. Off, every run has its own texture. Owned by the
// desktop host; main thread only, while the GL context lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/SurfaceTexture.h"

namespace tw::desktop {

class TextCache {
public:
    // `fonts` outlives the cache (both belong to the desktop host).
    explicit TextCache(FontLibrary& fonts);
    ~TextCache();

    // Where a run's pixels are: `texture`'s part at `u`, `v` (top left) of `uWidth` by `vHeight`,
    // `width` by `height` pixels.
    struct Drawn {
        const TextureInfo* texture = nullptr;
        float u = 0, v = 0, uWidth = 1, vHeight = 1;
        int width = 0, height = 0;
    };

    // One run (no "\n") in logical order, shaped right to left when `direction` says so; null for
    // an empty run or when no font can draw it. Valid until the next frame's first Get.
    const Drawn* Get(const std::string& run, const std::string& font, int pixelSize,
                     TextScript::Direction direction = TextScript::Direction::LeftToRight,
                     FontEmphasis emphasis = {});
    // Called once a frame after drawing: frees lines that have not been drawn lately.
    void EndFrame();
    // Drops every run and the atlas, and packs runs from now on (on) or gives each its own texture.
    void UseAtlas(bool on);
    // Changes whenever a place in the atlas may hold other pixels than before (a repack).
    std::uint64_t Generation() const { return generation; }

    std::size_t Size() const { return entries.size(); }
    int RasterisedCount() const { return rasterised; }  // runs drawn by SDL_ttf since creation
    int AtlasPages() const { return static_cast<int>(pages.size()); }
    int RunsOnTheirOwn() const;  // runs drawn but not in the atlas

private:
    struct Page;
    struct Entry {
        std::vector<unsigned char> pixels;  // RGBA, kept to repack; empty when the run can't be drawn
        int width = 0, height = 0;
        bool opaque = false;
        SurfaceTexture own;    // when not in the atlas
        Page* page = nullptr;  // the atlas page it is on
        Drawn drawn;
        long lastUsed = 0;
    };
    void Rasterise(const std::string& run, const std::string& font, int pixelSize,
                   TextScript::Direction direction, FontEmphasis emphasis, Entry& entry);
    // Puts the entry in the atlas (a new page when there is room for one) or in a texture of its own.
    void Place(Entry& entry, bool mayAddPage);
    void Repack();

    FontLibrary& fonts;  // the host's, outlives this
    std::unordered_map<std::string, Entry> entries;
    std::vector<std::unique_ptr<Page>> pages;
    long frame = 0;
    int rasterised = 0;
    bool atlas = true;
    bool roomWanted = false;  // a run found no room in the atlas this frame
    bool repackDue = false;   // repacked before the next run is looked up
    std::uint64_t generation = 0;
};

}  // namespace tw::desktop
