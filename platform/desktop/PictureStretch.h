// Stretches a texture over the bound framebuffer's viewport with one bilinear-sampled triangle. A
// software renderer does this as one cheap shaded pass, where a scaling glBlitFramebuffer from an
// offscreen picture into the window costs it several times more. A premultiplied picture of the
// viewport's own size can be laid over it in the same pass, which saves a blended pass over the whole
// window. Leaves no program, vertex array or texture bound, and the depth test and blending off.
// Main thread only, while the GL context lives.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/GlObjects.h"

namespace tw::desktop {

// Which square tiles of a drawable a picture may hold pixels in (the others are clear): row by row
// from the top, `columns` a row.
struct TileMask {
    static constexpr int kTile = 32;  // pixels a side
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> held;
};

class PictureStretch {
public:
    PictureStretch();

    bool Ready() const { return program.program && overlaid.program; }
    // The whole texture over the whole viewport, sampled where a scaled blit samples it; with
    // `overlay` (not 0), that picture's pixel by pixel over it, its colours premultiplied by alpha,
    // read only in the tiles `overlayTiles` (when given) says it holds pixels in.
    void Draw(GLuint texture, GLuint overlay = 0, const TileMask* overlayTiles = nullptr);

private:
    struct Program {
        GlProgram program;
        GLint picture = -1, overlay = -1;
    };
    static Program Build(bool withOverlay, bool byTiles);
    // The tiles of the viewport whose mask is `held`, as rows of joined tiles in `vertices`.
    void AddTiles(const TileMask& tiles, bool held, std::vector<float>& into) const;

    Program program, overlaid, plainTiles, overlaidTiles;
    GlVertexArray empty;  // the core profile draws only with a vertex array bound
    GlVertexArray tileArray;
    GlBuffer tileBuffer;
    std::vector<float> vertices;  // x, y in clip space, tiles without and with the overlay
};

}  // namespace tw::desktop
