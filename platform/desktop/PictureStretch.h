// Stretches a texture over the bound framebuffer's viewport with one bilinear-sampled triangle. A
// software renderer does this as one cheap shaded pass, where a scaling glBlitFramebuffer from an
// offscreen picture into the window costs it several times more. Leaves no program, vertex array or
// texture bound, and the depth test and blending off. Main thread only, while the GL context lives.
#pragma once

#include "platform/desktop/GlObjects.h"

namespace tw::desktop {

class PictureStretch {
public:
    PictureStretch();

    bool Ready() const { return static_cast<bool>(program); }
    // The whole texture over the whole viewport, sampled where a scaled blit samples it.
    void Draw(GLuint texture) const;

private:
    GlProgram program;
    GlVertexArray empty;  // the core profile draws only with a vertex array bound
    GLint picture = -1;
};

}  // namespace tw::desktop
