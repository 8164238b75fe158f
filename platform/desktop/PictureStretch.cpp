/*
 * Draws a picture over the current viewport and, when asked, lays a second one over it in the
 * fragment shader. Four programs are built up front, one for each pairing of overlay or none with
 * one large triangle or a list of tiles. Given an overlay and a tile mask, Draw splits the
 * viewport into tiles without and with overlay pixels, puts both groups in one buffer and draws
 * each with its own program. Otherwise a single triangle does. The caller sets the viewport first,
 * as AddTiles reads its size back from GL.
 */
#include "platform/desktop/PictureStretch.h"

#include <algorithm>
#include <string>
#include <tuple>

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

// Tiles of the viewport given in clip space; uv runs 0..1 over the viewport as above.
constexpr const char* kTileVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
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

// GLSL wants #version ahead of everything else, so it is put on here with the OVERLAY define after
// it, and the shared fragment source has none. A failed build leaves the program empty and both
// locations at -1.
PictureStretch::Program PictureStretch::Build(bool withOverlay, bool byTiles) {
    const std::string fragment =
        std::string("#version 330 core\n") + (withOverlay ? "#define OVERLAY\n" : "") + kFragmentShader;
    Program built;
    built.program = BuildGlProgram(withOverlay ? "picture stretch (overlaid)" : "picture stretch",
                                   byTiles ? kTileVertexShader : kVertexShader, fragment.c_str());
    if (built.program) {
        built.picture = glGetUniformLocation(built.program.Get(), "uPicture");
        // -1 in the programs without an overlay; glUniform1i ignores that location, so Draw can
        // set both uniforms on any of them.
        built.overlay = glGetUniformLocation(built.program.Get(), "uOverlay");
    }
    return built;
}

PictureStretch::PictureStretch()
    : program(Build(false, false)),
      overlaid(Build(true, false)),
      plainTiles(Build(false, true)),
      overlaidTiles(Build(true, true)),
      empty(MakeGlVertexArray()),
      tileArray(MakeGlVertexArray()),
      tileBuffer(MakeGlBuffer()) {
    glBindVertexArray(tileArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, tileBuffer.Get());
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so tileBuffer must be bound before
    // it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// Appends to `into` without clearing it, which lets Draw call it once for each value of `held` and
// have every tile in exactly one group. The mask needs rows * columns entries.
void PictureStretch::AddTiles(const TileMask& tiles, bool held, std::vector<float>& into) const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float width = static_cast<float>(viewport[2]), height = static_cast<float>(viewport[3]);
    if (width <= 0 || height <= 0) return;
    // The last tile may reach past the viewport and is cut at its edge. For a width of 100, pixel
    // 32 becomes -0.36 and pixel 128 counts as 100, which becomes 1.
    auto clipX = [width](int pixel) { return std::min(static_cast<float>(pixel), width) / width * 2 - 1; };
    // Mask rows count down from the top while clip space runs upwards, so pixel 0 becomes 1.
    auto clipY = [height](int pixel) { return 1 - std::min(static_cast<float>(pixel), height) / height * 2; };
    for (int row = 0; row < tiles.rows; ++row) {
        for (int column = 0; column < tiles.columns;) {
            if ((tiles.held[static_cast<std::size_t>(row * tiles.columns + column)] != 0) != held) {
                ++column;
                continue;
            }
            // Neighbours with the same mask become one rectangle: in a row 0 1 1 0, the held tiles
            // give one from pixel 32 to 96.
            int end = column + 1;
            while (end < tiles.columns &&
                   (tiles.held[static_cast<std::size_t>(row * tiles.columns + end)] != 0) == held)
                ++end;
            const float left = clipX(column * TileMask::kTile), right = clipX(end * TileMask::kTile);
            const float top = clipY(row * TileMask::kTile), bottom = clipY((row + 1) * TileMask::kTile);
            into.insert(into.end(),
                        {left, top, right, top, right, bottom, left, top, right, bottom, left, bottom});
            column = end;
        }
    }
}

void PictureStretch::Draw(GLuint texture, GLuint overlay, const TileMask* overlayTiles) {
    // When a tile program failed to build, the triangle path draws the same result, only reading
    // the overlay everywhere.
    const bool byTiles = overlay != 0 && overlayTiles && plainTiles.program && overlaidTiles.program;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, overlay);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (byTiles) {
        vertices.clear();
        AddTiles(*overlayTiles, false, vertices);
        const std::size_t plainFloats = vertices.size();
        AddTiles(*overlayTiles, true, vertices);
        glBindVertexArray(tileArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, tileBuffer.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        // Two floats a vertex. With 24 plain floats, the first group is 12 vertices and the second
        // starts at vertex 12.
        const auto plainCount = static_cast<GLsizei>(plainFloats / 2);
        const auto overlaidCount = static_cast<GLsizei>((vertices.size() - plainFloats) / 2);
        for (const auto& [used, first, count] : {std::tuple{&plainTiles, 0, plainCount},
                                                 std::tuple{&overlaidTiles, plainCount, overlaidCount}}) {
            if (count == 0) continue;
            glUseProgram(used->program.Get());
            glUniform1i(used->picture, 0);
            glUniform1i(used->overlay, 1);
            glDrawArrays(GL_TRIANGLES, first, count);
        }
    } else {
        const Program& used = overlay != 0 ? overlaid : program;
        if (used.program) {
            glUseProgram(used.program.Get());
            glUniform1i(used.picture, 0);
            glUniform1i(used.overlay, 1);
            glBindVertexArray(empty.Get());
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace tw::desktop
