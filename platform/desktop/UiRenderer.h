// Draws the engine's widget tree over the stage: the UI system's draw list, back to front, with
// pictures as tinted quads (whole, nine-sliced or partly filled), texts laid out line by line, and
// scroll views' clipping. Turned widgets are drawn turned. A frame is recorded (Prepare) before it
// is drawn (Submit), so one that would draw the same as the last can be left undrawn. With the fast
// paths on, what lies under a last opaque picture over the whole drawable is left out, and the UI is
// kept as one picture, drawn again only where it changed, laid over the stage in one pass. Owned by
// the desktop host; main thread only, while the GL context lives.
#pragma once

#include <vector>

#include "platform/desktop/PictureStretch.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {
class Image;
class Text;
}  // namespace tw::engine

namespace tw::desktop {

class TextCache;
class TextLayout;
class TextureCache;

class UiRenderer {
public:
    // All three outlive the renderer (they belong to the desktop host).
    UiRenderer(TextureCache& textures, TextLayout& layouts, TextCache& texts)
        : textures(textures), layouts(layouts), texts(texts) {}

    // Records `items` (screen points, origin lower left) over a drawable of this many pixels.
    void Prepare(const std::vector<engine::UiSystem::DrawItem>& items, int drawableWidth, int drawableHeight);
    // The recorded frame hides everything under it (the stage too): an opaque picture covers the drawable.
    bool CoversDrawable() const { return coversDrawable; }
    bool SameAsSubmitted() const { return batch.SameAsSubmitted(); }
    // Draws the record into the drawable's framebuffer.
    void Submit();
    // With the fast paths, brings the kept picture of the UI up to the record, drawing again only the
    // pixels that changed, and gives its texture (premultiplied, the drawable's size) to be laid over
    // the stage by the caller; 0 when there is no UI or no picture can be made (then Submit draws it).
    GLuint UpdateLayer();
    // The tiles of the drawable the kept picture holds pixels in (it is clear in the others).
    const TileMask& LayerTiles() const { return layerTiles; }
    // Prepare and Submit.
    void Draw(const std::vector<engine::UiSystem::DrawItem>& items, int drawableWidth, int drawableHeight);
    int LastDrawCalls() const { return batch.DrawCalls(); }
    QuadBatch::Counts RecordedCounts() const { return batch.RecordedCounts(); }
    void SetFastPaths(bool on);

    // A widget's rectangle on the drawable: its top-left corner and the steps one pixel to the
    // right and one pixel down its own axes take, in drawable pixels (origin top left).
    struct Frame {
        PixelPoint topLeft;
        PixelPoint right, down;       // per pixel of the widget's width and height on screen
        float width = 0, height = 0;  // on screen, pixels
        PixelPoint At(float x, float y) const {
            return {topLeft.x + right.x * x + down.x * y, topLeft.y + right.y * x + down.y * y};
        }
        std::array<PixelPoint, 4> Corners(const PixelRect& part) const {
            return {At(part.x, part.y), At(part.Right(), part.y), At(part.Right(), part.Bottom()),
                    At(part.x, part.Bottom())};
        }
    };
    static Frame FrameOf(const engine::UiSystem::DrawItem& item, int drawableHeight);

private:
    void DrawImage(const engine::Image& image, const Frame& frame, engine::Colour colour);
    void DrawFilled(const engine::Image& image, const TextureInfo* texture, const Frame& frame,
                    engine::Colour colour);
    void DrawRadial(const engine::Image& image, const TextureInfo* texture, const Frame& frame,
                    engine::Colour colour);
    // Whether the item is an opaque picture over the whole drawable.
    bool CoversWholeDrawable(const engine::UiSystem::DrawItem& item, int drawableWidth, int drawableHeight);
    void DrawText(const engine::Text& text, const Frame& frame, engine::Colour colour);

    TextureCache& textures;  // the host's
    TextLayout& layouts;     // the host's
    TextCache& texts;        // the host's
    QuadBatch batch;
    bool fastPaths = true;
    bool coversDrawable = false;
    GlTarget layer;           // the unchanging UI, premultiplied
    bool layerHolds = false;  // the layer holds the last submitted record
    PixelRect layerBounds;
    TileMask layerTiles;
    int width = 0, height = 0;  // the drawable's, as last prepared
};

}  // namespace tw::desktop
