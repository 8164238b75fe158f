#include "platform/desktop/PictureStretch.h"

#include <string>

namespace tw::desktop {

namespace {

// The triangle (-1,-1), (3,-1), (-1,3) covers the viewport with uv running 0..1 over it, so a
// pixel's centre samples the picture at the same place as in a blit.
constexpr const char* kVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The overlay is read at the pixel's own place (no filtering) and laid over as blending with
// (ONE, ONE_MINUS_SRC_ALPHA) would.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uPicture;
#ifdef OVERLAY
uniform sampler2D uOverlay;
#endif
out vec4 fragColour;
void main() {
    vec4 picture = texture(uPicture, vUv);
#ifdef OVERLAY
    vec4 over = texelFetch(uOverlay, ivec2(gl_FragCoord.xy), 0);
    picture = over + picture * (1.0 - over.a);
#endif
    fragColour = picture;
}
)";

}  // namespace

PictureStretch::Program PictureStretch::Build(bool withOverlay) {
    const std::string fragment =
        std::string("#version 330 core\n") + (withOverlay ? "#define OVERLAY\n" : "") + kFragmentShader;
    Program built;
    built.program = BuildGlProgram(withOverlay ? "picture stretch (overlaid)" : "picture stretch",
                                   kVertexShader, fragment.c_str());
    if (built.program) {
        built.picture = glGetUniformLocation(built.program.Get(), "uPicture");
        built.overlay = glGetUniformLocation(built.program.Get(), "uOverlay");
    }
    return built;
}

PictureStretch::PictureStretch() : program(Build(false)), overlaid(Build(true)), empty(MakeGlVertexArray()) {}

void PictureStretch::Draw(GLuint texture, GLuint overlay) const {
    const Program& used = overlay != 0 ? overlaid : program;
    if (!used.program) return;
    glUseProgram(used.program.Get());
    glUniform1i(used.picture, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (overlay != 0) {
        glUniform1i(used.overlay, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, overlay);
    }
    glBindVertexArray(empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    if (overlay != 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace tw::desktop
