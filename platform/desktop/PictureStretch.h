// Stretches a texture over the bound framebuffer's viewport with one bilinear-sampled triangle. A
// software renderer does this as one cheap shaded pass, where a scaling glBlitFramebuffer from an
// offscreen picture into the window costs it several times more. A premultiplied picture of the
// viewport's own size can be laid over it in the same pass, which saves a blended pass over the whole
// window. Leaves no program, vertex array or texture bound, and the depth test and blending off.
// Main thread only, while the GL context lives.
#pragma once

#include "platform/desktop/GlObjects.h"

namespace tw::desktop {

class PictureStretch {
public:
    PictureStretch();

    bool Ready() const { return program.program && overlaid.program; }
    // The whole texture over the whole viewport, sampled where a scaled blit samples it; with
    // `overlay` (not 0), that picture's pixel by pixel over it, its colours premultiplied by alpha.
    void Draw(GLuint texture, GLuint overlay = 0) const;

private:
    struct Program {
        GlProgram program;
        GLint picture = -1, overlay = -1;
    };
    static Program Build(bool withOverlay);

    Program program, overlaid;
    GlVertexArray empty;  // the core profile draws only with a vertex array bound
};

}  // namespace tw::desktop
