// Draws textured, tinted rectangles in window pixels (origin top left, y down) for the UI: pictures,
// nine-slice pieces and texts. Quads are batched per texture and clip rectangle and drawn on Flush.
// Owned by the UI renderer; main thread only, while the GL context lives.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop/GlObjects.h"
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
    // Starts a frame over a drawable of this many pixels; `scale` converts window units to pixels.
    void Begin(int drawableWidth, int drawableHeight, float scale);
    // texture 0 draws the tint alone. `uv` is the part of the texture, v = 0 at its top.
    void Add(GLuint texture, const PixelRect& rect, const PixelRect& uv, engine::Colour tint);
    // Any four-cornered shape (a turned widget): corners top left, top right, bottom right, bottom left.
    void AddQuad(GLuint texture, const std::array<PixelPoint, 4>& corners, const PixelRect& uv,
                 engine::Colour tint);
    // One triangle, each corner with its own texture coordinate.
    void AddTriangle(GLuint texture, const std::array<PixelPoint, 3>& corners,
                     const std::array<PixelPoint, 3>& uvs, engine::Colour tint);
    // A picture stretched over `rect` with its borders (left, top, right, bottom, in texture pixels,
    // drawn `borderScale` drawable pixels each) kept and only the middle stretched, as panels are drawn.
    struct Borders {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // `place` turns each piece's rect into drawable corners (a turned widget); none draws it as it is.
    using Placement = std::function<std::array<PixelPoint, 4>(const PixelRect&)>;
    void AddNineSlice(GLuint texture, int textureWidth, int textureHeight, const PixelRect& rect,
                      Borders borders, float borderScale, engine::Colour tint,
                      const Placement& place = nullptr);
    // Quads added from now on are cut to `clip` (window units); none lifts the cut.
    void SetClip(std::optional<PixelRect> clip);
    void Flush();
    int DrawCalls() const { return drawCalls; }

private:
    void Use(GLuint texture);
    void PushVertex(PixelPoint position, PixelPoint uv, engine::Colour tint);

    GlProgram program;
    GLint screenSizeUniform = -1;
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlTexture white;             // 1x1, for untextured quads
    std::vector<float> pending;  // x, y, u, v, r, g, b, a per vertex, six vertices a quad
    GLuint pendingTexture = 0;
    std::optional<PixelRect> clip;
    int drawableWidth = 0, drawableHeight = 0;
    float scale = 1;
    int drawCalls = 0;
};

}  // namespace tw::desktop
