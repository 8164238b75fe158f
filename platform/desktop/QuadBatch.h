// Draws textured, tinted rectangles in window pixels (origin top left, y down) for the UI: pictures,
// nine-slice pieces and texts. A frame's quads are recorded first, in runs of one texture, clip
// rectangle and blending, and drawn by Submit with one upload; a frame recorded the same as the one
// last submitted can be left undrawn. With the fast paths on, opaque quads are drawn unblended and
// pictures at or above their size skip their mipmaps. Owned by the UI renderer; main thread only,
// while the GL context lives.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop/GlObjects.h"
#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/render/Colour.h"

namespace tw::desktop {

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
    // True when this frame's record equals the last submitted one (the same pixels would be drawn).
    bool SameAsSubmitted() const;
    // Draws the recorded frame into the bound framebuffer.
    void Submit();
    // The drawable pixels (origin top left) the recorded quads lie in; empty when there are none.
    PixelRect Bounds() const;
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
        std::size_t firstVertex = 0, vertexCount = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };
    void Use(const TextureInfo* texture, bool opaque, bool bilinear);
    void PushVertex(PixelPoint position, PixelPoint uv, engine::Colour tint);

    GlProgram program;
    GLint screenSizeUniform = -1;
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlTexture white;  // 1x1, for untextured quads
    GlSampler bilinearSampler;
    std::vector<float> pending;  // x, y, u, v, r, g, b, a per vertex, six vertices a quad
    std::vector<Run> runs;
    std::vector<float> submittedVertices;
    std::vector<Run> submittedRuns;
    std::optional<PixelRect> clip;
    int drawableWidth = 0, drawableHeight = 0;
    int submittedWidth = 0, submittedHeight = 0;
    float scale = 1;
    int drawCalls = 0;
    bool fastPaths = true;
    bool recordingText = false;
};

}  // namespace tw::desktop
