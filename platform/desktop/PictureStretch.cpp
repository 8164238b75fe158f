#include "platform/desktop/PictureStretch.h"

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

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() { fragColour = texture(uPicture, vUv); }
)";

}  // namespace

PictureStretch::PictureStretch()
    : program(BuildGlProgram("picture stretch", kVertexShader, kFragmentShader)), empty(MakeGlVertexArray()) {
    if (program) picture = glGetUniformLocation(program.Get(), "uPicture");
}

void PictureStretch::Draw(GLuint texture) const {
    if (!program) return;
    glUseProgram(program.Get());
    glUniform1i(picture, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace tw::desktop
