#include "platform/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace tw::desktop {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vTint;
void main() {
    vUv = aUv;
    vTint = aTint;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vTint; }
)";

constexpr int kFloatsPerVertex = 8;

}  // namespace

QuadBatch::QuadBatch()
    : program(BuildGlProgram("ui", kVertexShader, kFragmentShader)),
      vertexArray(MakeGlVertexArray()),
      vertices(MakeGlBuffer()) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white = UploadRgbaTexture(pixel, 1, 1);
    if (program) screenSizeUniform = glGetUniformLocation(program.Get(), "uScreenSize");
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
}

void QuadBatch::Begin(int width, int height, float windowScale) {
    drawableWidth = width;
    drawableHeight = height;
    scale = windowScale;
    drawCalls = 0;
    clip.reset();
    pending.clear();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void QuadBatch::Add(GLuint texture, const PixelRect& rect, const PixelRect& uv, engine::Colour tint) {
    if (rect.width <= 0 || rect.height <= 0) return;
    AddQuad(
        texture,
        {{{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}}},
        uv, tint);
}

void QuadBatch::AddQuad(GLuint texture, const std::array<PixelPoint, 4>& corners, const PixelRect& uv,
                        engine::Colour tint) {
    if (tint.a <= 0) return;
    Use(texture);
    const PixelPoint uvs[4] = {
        {uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
    for (int index : {0, 1, 2, 0, 2, 3}) PushVertex(corners[index], uvs[index], tint);
}

void QuadBatch::AddTriangle(GLuint texture, const std::array<PixelPoint, 3>& corners,
                            const std::array<PixelPoint, 3>& uvs, engine::Colour tint) {
    if (tint.a <= 0) return;
    Use(texture);
    for (int i = 0; i < 3; ++i) PushVertex(corners[i], uvs[i], tint);
}

void QuadBatch::Use(GLuint texture) {
    GLuint used = texture ? texture : white.Get();
    if (used != pendingTexture) Flush();
    pendingTexture = used;
}

void QuadBatch::PushVertex(PixelPoint position, PixelPoint uv, engine::Colour tint) {
    pending.insert(pending.end(),
                   {position.x * scale, position.y * scale, uv.x, uv.y, tint.r, tint.g, tint.b, tint.a});
}

void QuadBatch::AddNineSlice(GLuint texture, int textureWidth, int textureHeight, const PixelRect& rect,
                             Borders borders, float borderScale, engine::Colour tint,
                             const Placement& place) {
    if (textureWidth <= 0 || textureHeight <= 0) return;
    // Borders wider than the rect shrink in proportion so the two sides meet.
    float fitX = borderScale *
                 std::min(1.0f, rect.width / std::max((borders.left + borders.right) * borderScale, 1e-3f));
    float fitY = borderScale *
                 std::min(1.0f, rect.height / std::max((borders.top + borders.bottom) * borderScale, 1e-3f));
    const float xs[4] = {rect.x, rect.x + borders.left * fitX, rect.Right() - borders.right * fitX,
                         rect.Right()};
    const float ys[4] = {rect.y, rect.y + borders.top * fitY, rect.Bottom() - borders.bottom * fitY,
                         rect.Bottom()};
    auto w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    const float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
    const float vs[4] = {0, borders.top / h, 1 - borders.bottom / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PixelRect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            PixelRect uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            if (piece.width <= 0 || piece.height <= 0) continue;
            if (place) {
                AddQuad(texture, place(piece), uv, tint);
            } else {
                Add(texture, piece, uv, tint);
            }
        }
    }
}

void QuadBatch::SetClip(std::optional<PixelRect> newClip) {
    if (newClip == clip) return;
    Flush();
    clip = newClip;
}

void QuadBatch::Flush() {
    if (pending.empty() || !Ready()) {
        pending.clear();
        return;
    }
    if (clip) {
        // OpenGL's scissor box counts rows from the bottom of the drawable.
        auto left = static_cast<GLint>(std::floor(clip->x * scale));
        auto bottom =
            static_cast<GLint>(std::floor(static_cast<float>(drawableHeight) - clip->Bottom() * scale));
        auto width = static_cast<GLsizei>(std::ceil(std::max(clip->width, 0.0f) * scale));
        auto height = static_cast<GLsizei>(std::ceil(std::max(clip->height, 0.0f) * scale));
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, bottom, width, height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(program.Get());
    glUniform2f(screenSizeUniform, static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pendingTexture);
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending.size() * sizeof(float)), pending.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    pending.clear();
    ++drawCalls;
}

}  // namespace tw::desktop
