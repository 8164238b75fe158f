// Draws textured, tinted rectangles in window pixels (origin top left, y down) for the UI: pictures,
// nine-slice pieces and texts. A frame's quads are recorded first, in runs of one texture, clip
// rectangle and blending, and drawn by Submit with one upload; a frame recorded the same as the one
// last submitted can be left undrawn. With the fast paths on, opaque quads are drawn unblended,
// pictures at or above their size skip their mipmaps, and a quad joins an earlier run of its kind
// when nothing recorded since that run overlaps it (the order of overlapping quads, and so every
// pixel, stays as recorded), so a panel's pictures and texts are a few draw calls. Owned by the UI
// renderer; main thread only, while the GL context lives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop/GlObjects.h"
#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/render/Colour.h"

namespace tw::desktop {

struct TileMask;

struct PixelPoint {
    float x = 0, y = 0;
};

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class QuadBatch {
public:
    QuadBatch();

    bool Ready() const { return static_cast<bool>(program); }
    // Off, every quad is blended and sampled as its texture says (the plain way, for comparison).
    void SetFastPaths(bool on) { fastPaths = on; }
    // Starts recording a frame over a drawable of this many pixels; `scale` converts window units to
    // pixels.
    void Begin(int drawableWidth, int drawableHeight, float scale);
    // A null texture draws the tint alone. `uv` is the part of the texture, v = 0 at its top.
    void Add(const TextureInfo* texture, const PixelRect& rect, const PixelRect& uv, engine::Colour tint);
    // Any four-cornered shape (a turned widget): corners top left, top right, bottom right, bottom left.
    void AddQuad(const TextureInfo* texture, const std::array<PixelPoint, 4>& corners, const PixelRect& uv,
                 engine::Colour tint);
    // One triangle, each corner with its own texture coordinate.
    void AddTriangle(const TextureInfo* texture, const std::array<PixelPoint, 3>& corners,
                     const std::array<PixelPoint, 3>& uvs, engine::Colour tint);
    // A picture stretched over `rect` with its borders (left, top, right, bottom, in texture pixels,
    // drawn `borderScale` drawable pixels each) kept and only the middle stretched, as panels are drawn.
    struct Borders {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // `place` turns each piece's rect into drawable corners (a turned widget); none draws it as it is.
    using Placement = std::function<std::array<PixelPoint, 4>(const PixelRect&)>;
    void AddNineSlice(const TextureInfo& texture, const PixelRect& rect, Borders borders, float borderScale,
                      engine::Colour tint, const Placement& place = nullptr);
    // Quads added from now on are cut to `clip` (window units); none lifts the cut.
    void SetClip(std::optional<PixelRect> clip);
    // What the recorded textures hold beyond their names: a record with another version is drawn
    // even when its quads are the same.
    void SetContentVersion(std::uint64_t version) { contentVersion = version; }
    // True when this frame's record equals the last submitted one (the same pixels would be drawn).
    bool SameAsSubmitted() const;
    // The drawable pixels (origin top left, whole pixels) where this frame's record may draw other
    // pixels than the last submitted one: an empty rect when none; none when it may differ anywhere
    // (another drawable size or content version). Shapes recorded the same, in the same order, at
    // the start and the end of both records draw the same pixels, so only the shapes between count.
    std::optional<PixelRect> ChangedSinceSubmitted() const;
    bool Empty() const;
    // Draws the recorded frame into the bound framebuffer; with `only`, just its pixels in that rect
    // (drawable pixels, origin top left), where they come out as the whole frame gives them.
    void Submit(std::optional<PixelRect> only = std::nullopt);
    // The drawable pixels (origin top left) the recorded quads lie in; empty when there are none.
    PixelRect Bounds() const;
    // Sizes `tiles` to the drawable and marks the tiles the recorded shapes may touch.
    void MarkTouchedTiles(TileMask& tiles) const;
    // Lays `area` of a picture of the drawable's size whose colours are premultiplied by their
    // alpha (the recorded frame drawn into a cleared target) over the same area of the drawable.
    void DrawLayer(GLuint texture, const PixelRect& area);
    int DrawCalls() const { return drawCalls; }
    // Quads added from now on are texts (counted apart, to see how text breaks the batching).
    void SetRecordingText(bool on) { recordingText = on; }
    // What drawing the recorded frame straight costs: its draw calls, how often the bound texture
    // changes between them, and how many of the calls draw texts.
    struct Counts {
        int drawCalls = 0, textureBinds = 0, textDrawCalls = 0;
    };
    Counts RecordedCounts() const;

private:
    struct Run {
        GLuint texture = 0;
        bool blended = true;
        bool bilinear = false;  // sampled from the picture itself, skipping its mipmaps
        bool text = false;
        std::optional<PixelRect> clip;
        std::vector<float> vertices;    // x, y, u, v, r, g, b, a per vertex, six vertices a quad
        std::vector<PixelRect> boxes;   // each quad's or triangle's bounds, drawable pixels
        std::vector<std::size_t> ends;  // where each shape's vertices end in `vertices`
        PixelRect bounds;               // of all the boxes
        bool SameKind(const Run& other) const {
            return texture == other.texture && blended == other.blended && bilinear == other.bilinear &&
                   text == other.text && clip == other.clip;
        }
        bool Overlaps(const PixelRect& box) const;
        friend bool operator==(const Run& a, const Run& b) {
            return a.SameKind(b) && a.vertices == b.vertices;
        }
    };
    // Starts or picks the run the next shape of `corners` is added to.
    void Use(const TextureInfo* texture, bool opaque, bool bilinear, const PixelPoint* corners, int count);
    void PushVertex(PixelPoint position, PixelPoint uv, engine::Colour tint);

    GlProgram program;
    GLint screenSizeUniform = -1;
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlTexture white;  // 1x1, for untextured quads
    GlSampler bilinearSampler;
    std::vector<Run> runs;
    Run* current = nullptr;       // the run shapes are being added to
    std::vector<float> uploaded;  // every run's vertices in a row, as Submit sends them
    std::vector<Run> submittedRuns;
    std::optional<PixelRect> clip;
    int drawableWidth = 0, drawableHeight = 0;
    int submittedWidth = 0, submittedHeight = 0;
    std::uint64_t contentVersion = 0, submittedVersion = 0;
    float scale = 1;
    int drawCalls = 0;
    bool fastPaths = true;
    bool recordingText = false;
};

}  // namespace tw::desktop
