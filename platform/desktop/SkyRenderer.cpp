/*
 * Paints a three-colour vertical gradient with optional stars, either straight into the bound
 * framebuffer or by way of a kept picture. The constructor builds the program and looks up its
 * uniforms; Prepare stores the inverse camera matrix that Draw uploads, so it must run before Draw
 * whenever the camera changes. DrawCached calls both itself, but only when its picture is out of
 * date, and then blits that picture into the camera's viewport.
 */
#include "platform/desktop/SkyRenderer.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace tw::desktop {

namespace {

// The triangle (-1,-1), (3,-1), (-1,3) covers the screen; each pixel's direction comes from
// unprojecting its point on the near and the far plane.
constexpr const char* kVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The square root makes the colour leave the horizon quickly: at up = 0.25 it is already halfway
// to the zenith. Stars are picked by hashing the cell the direction falls in, so they stay fixed
// in the sky as the camera turns. At uStars = 1 the threshold is 0.988, which lights roughly 1.2%
// of the cells.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uNadir;
uniform float uStars;
out vec4 fragColour;
float Hash(ivec3 cell) {
    uint h = (uint(cell.x) * 73856093u) ^ (uint(cell.y) * 19349663u) ^ (uint(cell.z) * 83492791u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 65535.0;
}
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = direction.y;
    vec3 colour = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uNadir, sqrt(-up));
    if (uStars > 0.0 && up > 0.05) {
        ivec3 cell = ivec3(floor(direction * 300.0));
        if (Hash(cell) > 1.0 - 0.012 * uStars) colour = mix(colour, vec3(1.0), 0.85);
    }
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

SkyRenderer::SkyRenderer()
    : program(BuildGlProgram("sky", kVertexShader, kFragmentShader)), empty(MakeGlVertexArray()) {
    // Without a program the locations stay at -1 and Ready() is false, so both draw methods return
    // before using them.
    if (!program) return;
    inverseViewProjection = glGetUniformLocation(program.Get(), "uInverseViewProjection");
    zenith = glGetUniformLocation(program.Get(), "uZenith");
    horizon = glGetUniformLocation(program.Get(), "uHorizon");
    nadir = glGetUniformLocation(program.Get(), "uNadir");
    stars = glGetUniformLocation(program.Get(), "uStars");
}

void SkyRenderer::Prepare(const CameraView& camera) {
    // The product takes world space to clip space; its inverse lets the shader go from a screen
    // point back to the world.
    inverseViewProjectionMatrix = glm::inverse(camera.projection * camera.view);
}

void SkyRenderer::Draw(const engine::RenderSettings::Sky& sky) const {
    if (!Ready()) return;
    glUseProgram(program.Get());
    glUniformMatrix4fv(inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjectionMatrix));
    glUniform3f(zenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
    glUniform3f(horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(nadir, sky.nadir.r, sky.nadir.g, sky.nadir.b);
    glUniform1f(stars, sky.stars);
    glEnable(GL_DEPTH_TEST);
    // The vertex shader puts the triangle at depth 1, the same value as a depth buffer cleared to
    // 1, so GL_LESS would reject every sky pixel.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes must come back on, or later shapes, and even a depth clear, would leave the
    // depth buffer unchanged.
    glDepthMask(GL_TRUE);
}

bool SkyRenderer::DrawCached(const CameraView& camera, const engine::RenderSettings::Sky& skyToDraw) {
    if (!Ready()) return false;
    const engine::Rect& viewport = camera.viewport;
    const auto width = static_cast<GLsizei>(viewport.width), height = static_cast<GLsizei>(viewport.height);
    if (width <= 0 || height <= 0) return false;
    GLint target = 0;
    // Binding the picture replaces the caller's framebuffer, so it is remembered here and bound
    // again on each path that changes it.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    // Only the viewport's size is compared, not its position: a viewport moved from x = 0 to x =
    // 400 shows the same picture, just copied elsewhere.
    const bool same = kept && kept->viewProjection == viewProjection && kept->sky == skyToDraw &&
                      kept->viewport.width == viewport.width && kept->viewport.height == viewport.height;
    if (!same) {
        // Drawn into a picture with no depth: every pixel is sky.
        if (!keptPicture.Bind(width, height, false)) {
            // The old picture can't be relied on after a failed Bind, so the next call must draw
            // again.
            kept.reset();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            return false;
        }
        // The scissor box is in the caller's framebuffer coordinates and could cut off part of the
        // picture, which starts at 0, 0.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        Prepare(camera);
        glDisable(GL_DEPTH_TEST);
        Draw(skyToDraw);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), width, height);
        glEnable(GL_SCISSOR_TEST);
        kept = Kept{viewProjection, viewport, skyToDraw};
    }
    // Only the read binding moves to the picture; the caller's framebuffer stays bound for drawing
    // and receives the blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptPicture.Framebuffer());
    const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

}  // namespace tw::desktop
