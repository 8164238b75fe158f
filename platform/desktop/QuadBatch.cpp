/*
 * Records textured, tinted shapes as runs of triangles and draws them with one shader, one draw
 * call a run. A frame starts with Begin, takes shapes and clips, and ends with Submit. Each
 * recorded shape goes through Use, which picks or inserts its run, then PushVertex, then an entry
 * in the run's `ends`. Shapes arrive in window units and are stored multiplied by `scale`, as
 * drawable pixels from the top left. Submit keeps a copy of the runs, against which the next frame
 * can be compared before it is submitted in turn.
 */
#include "platform/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/PictureStretch.h"

namespace tw::desktop {

namespace {

// Pixels count down from the top and clip space runs upwards, hence the negated y. On an 800 by
// 600 drawable, pixel (400, 150) becomes (0, 0.5).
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

// A tint of all ones passes the texel through unchanged, which DrawLayer relies on; whether
// colours count as premultiplied is left to the blend function.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vTint; }
)";

// Position 2, texture coordinate 2, tint 4. The attribute offsets, PushVertex and the quad in
// DrawLayer must all keep to this layout.
constexpr int kFloatsPerVertex = 8;

// A picture drawn at or above its size in both directions reads only its full-size level, so the
// plain bilinear filter gives the same pixels as the mipmapped one, for less work.
bool AtOrAboveSize(const TextureInfo& texture, const std::array<PixelPoint, 4>& corners, const PixelRect& uv,
                   float scale) {
    auto length = [](PixelPoint a, PixelPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // Measured along the edges from the first corner, so turned quads work too. Half of a 64 pixel
    // wide texture drawn 20 units wide at scale 2 covers 40 pixels against 32 texels, which
    // passes.
    const float across = length(corners[0], corners[1]) * scale;
    const float down = length(corners[0], corners[3]) * scale;
    return across >= std::abs(uv.width) * static_cast<float>(texture.width) &&
           down >= std::abs(uv.height) * static_cast<float>(texture.height);
}

}  // namespace

QuadBatch::QuadBatch()
    : program(BuildGlProgram("ui", kVertexShader, kFragmentShader)),
      vertexArray(MakeGlVertexArray()),
      vertices(MakeGlBuffer()),
      bilinearSampler(MakeBilinearSampler()) {
    // Shapes without a texture use this white pixel, so the tint alone gives their colour and they
    // need no shader of their own.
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

// The size is in drawable pixels, and `windowScale` is how many of them a window unit spans. The
// submitted runs are left alone, as the new frame is compared with them.
void QuadBatch::Begin(int width, int height, float windowScale) {
    drawableWidth = width;
    drawableHeight = height;
    scale = windowScale;
    clip.reset();
    runs.clear();
    current = nullptr;
}

void QuadBatch::Add(const TextureInfo* texture, const PixelRect& rect, const PixelRect& uv,
                    engine::Colour tint) {
    if (rect.width <= 0 || rect.height <= 0) return;
    AddQuad(
        texture,
        {{{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}}},
        uv, tint);
}

// Corners run top left, top right, bottom right, bottom left, in step with the texture coordinates
// below. Fully transparent quads are dropped before they can open a run.
void QuadBatch::AddQuad(const TextureInfo* texture, const std::array<PixelPoint, 4>& corners,
                        const PixelRect& uv, engine::Colour tint) {
    if (tint.a <= 0) return;
    // Blending may be left out only when neither the tint nor the texture lets anything show
    // through.
    const bool opaque = tint.a >= 1 && (!texture || texture->opaque);
    Use(texture, opaque, texture && AtOrAboveSize(*texture, corners, uv, scale), corners.data(), 4);
    const PixelPoint uvs[4] = {
        {uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
    for (int index : {0, 1, 2, 0, 2, 3}) PushVertex(corners[index], uvs[index], tint);
    // The run's float count after this shape. Use has just pushed its box, so ends[i] and boxes[i]
    // describe the same shape; ShapesInOrder needs that pairing.
    current->ends.push_back(current->vertices.size());
}

void QuadBatch::AddTriangle(const TextureInfo* texture, const std::array<PixelPoint, 3>& corners,
                            const std::array<PixelPoint, 3>& uvs, engine::Colour tint) {
    if (tint.a <= 0) return;
    // Triangles skip the size test, so they keep the texture's own filter.
    Use(texture, tint.a >= 1 && (!texture || texture->opaque), false, corners.data(), 3);
    for (int i = 0; i < 3; ++i) PushVertex(corners[i], uvs[i], tint);
    current->ends.push_back(current->vertices.size());
}

bool QuadBatch::Run::Overlaps(const PixelRect& box) const {
    auto meet = [](const PixelRect& a, const PixelRect& b) {
        return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
    };
    // The bounds around all shapes rule out most cases cheaply, but they also span the gaps
    // between shapes, so the single boxes decide. Boxes that only touch do not overlap.
    if (!meet(bounds, box)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const PixelRect& mine) { return meet(mine, box); });
}

// Sets `current` to the run the next vertices belong to and enters the shape's box there. The
// order of overlapping shapes must survive: a shape may move ahead of earlier ones only if it
// touches none of them.
void QuadBatch::Use(const TextureInfo* texture, bool opaque, bool bilinear, const PixelPoint* corners,
                    int count) {
    Run wanted;
    wanted.texture = texture ? texture->name : white.Get();
    // Without fastPaths, blending stays on for every shape and the texture's own filter is used.
    wanted.blended = !(fastPaths && opaque);
    wanted.bilinear = fastPaths && bilinear;
    wanted.clip = clip;
    wanted.text = recordingText;
    // The pixels the shape may touch, a pixel wider all round for filtering and rounding.
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    // Units 10 to 20 at scale 2 are pixels 20 to 40, so the box starts at 19 and is 22 wide.
    const PixelRect box{left * scale - 1, top * scale - 1, (right - left) * scale + 2,
                        (bottom - top) * scale + 2};
    current = nullptr;
    // The plain way joins only the last run. The fast way passes runs the shape does not overlap: it
    // joins one of its kind there, or starts its own right after the last run it overlaps, where
    // shapes recorded later may still join it.
    std::size_t start = fastPaths ? 0 : runs.size();
    for (std::size_t i = runs.size(); i-- > 0;) {
        // Tested before the overlap, because joining a run of the same kind is fine even when the
        // shape covers it: the shape is drawn after what the run already holds.
        if (runs[i].SameKind(wanted)) {
            current = &runs[i];
            break;
        }
        if (!fastPaths || runs[i].Overlaps(box)) {
            start = i + 1;
            break;
        }
    }
    if (!current) {
        wanted.bounds = box;
        // Inserting may move the other runs in memory, so the pointer is taken from the returned
        // position. A start of 0 in a list that isn't empty means the shape overlapped no run and
        // goes in front of them all.
        current = &*runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(start), std::move(wanted));
    }
    Run& run = *current;
    // The far edges are worked out before x and y change, since they depend on them.
    const float runRight = std::max(run.bounds.Right(), box.Right());
    const float runBottom = std::max(run.bounds.Bottom(), box.Bottom());
    run.bounds.x = std::min(run.bounds.x, box.x);
    run.bounds.y = std::min(run.bounds.y, box.y);
    run.bounds.width = runRight - run.bounds.x;
    run.bounds.height = runBottom - run.bounds.y;
    run.boxes.push_back(box);
}

// Vertices are scaled here, while a run's clip stays in window units until Submit.
void QuadBatch::PushVertex(PixelPoint position, PixelPoint uv, engine::Colour tint) {
    current->vertices.insert(current->vertices.end(), {position.x * scale, position.y * scale, uv.x, uv.y,
                                                       tint.r, tint.g, tint.b, tint.a});
}

// Cuts the texture into three rows of three: corners keep the border size, edges stretch one way
// and the middle both ways. `place`, when given, turns each piece into four corners, which allows
// rotated panels.
void QuadBatch::AddNineSlice(const TextureInfo& texture, const PixelRect& rect, Borders borders,
                             float borderScale, engine::Colour tint, const Placement& place) {
    if (texture.width <= 0 || texture.height <= 0) return;
    // Borders wider than the rect shrink in proportion so the two sides meet.
    float fitX = borderScale *
                 std::min(1.0f, rect.width / std::max((borders.left + borders.right) * borderScale, 1e-3f));
    float fitY = borderScale *
                 std::min(1.0f, rect.height / std::max((borders.top + borders.bottom) * borderScale, 1e-3f));
    // With borders of 10 on both sides, a border scale of 1 and a rect 10 wide from 0, fitX is 0.5
    // and the cuts are 0, 5, 5, 10. The middle column is then empty and skipped below.
    const float xs[4] = {rect.x, rect.x + borders.left * fitX, rect.Right() - borders.right * fitX,
                         rect.Right()};
    const float ys[4] = {rect.y, rect.y + borders.top * fitY, rect.Bottom() - borders.bottom * fitY,
                         rect.Bottom()};
    auto w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // Cut at the borders' full size in texture pixels, whatever the fit: borders of 10 in a 40
    // wide texture give 0, 0.25, 0.75, 1.
    const float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
    const float vs[4] = {0, borders.top / h, 1 - borders.bottom / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PixelRect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            PixelRect uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            if (piece.width <= 0 || piece.height <= 0) continue;
            if (place) {
                AddQuad(&texture, place(piece), uv, tint);
            } else {
                Add(&texture, piece, uv, tint);
            }
        }
    }
}

// Applies to shapes recorded from now on; Use copies it into the kind of run they need. No value
// lifts the clip.
void QuadBatch::SetClip(std::optional<PixelRect> newClip) { clip = newClip; }

bool QuadBatch::SameAsSubmitted() const {
    return drawableWidth == submittedWidth && drawableHeight == submittedHeight &&
           contentVersion == submittedVersion && runs == submittedRuns;
}

namespace {

// One recorded shape: its run (whose kind it is drawn as), its vertices there and its bounds.
template <class Run>
struct Shape {
    // The pointers lead into the runs, so a list of shapes is good only while those runs stay
    // unchanged.
    const Run* run;
    const float* first;
    std::size_t floats;
    const PixelRect* box;
    bool operator==(const Shape& other) const {
        // The lengths are compared first, so the comparison of floats can't run past the shorter
        // shape.
        return run->SameKind(*other.run) && floats == other.floats &&
               std::equal(first, first + floats, other.first);
    }
};

// Every shape of `runs`, in the order they are drawn.
template <class Run>
std::vector<Shape<Run>> ShapesInOrder(const std::vector<Run>& runs) {
    std::vector<Shape<Run>> shapes;
    for (const Run& run : runs) {
        std::size_t begin = 0;
        for (std::size_t i = 0; i < run.ends.size(); ++i) {
            // `ends` holds running totals: 48 and 96 mean floats 0 to 47 for the first shape and
            // 48 to 95 for the second.
            shapes.push_back({&run, run.vertices.data() + begin, run.ends[i] - begin, &run.boxes[i]});
            begin = run.ends[i];
        }
    }
    return shapes;
}

// The whole pixels of `rect` inside the drawable.
PixelRect WholePixelsWithin(const PixelRect& rect, int width, int height) {
    // Rounds outwards, so no touched pixel is lost: 1.2 to 3.5 becomes 1 to 4.
    const float left = std::max(std::floor(rect.x), 0.0f), top = std::max(std::floor(rect.y), 0.0f);
    const float right = std::min(std::ceil(rect.Right()), static_cast<float>(width));
    const float bottom = std::min(std::ceil(rect.Bottom()), static_cast<float>(height));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

bool QuadBatch::Empty() const {
    return std::all_of(runs.begin(), runs.end(), [](const Run& run) { return run.vertices.empty(); });
}

// No value means the frames can't be compared and all of the drawable counts as changed; an empty
// rect means nothing changed. Otherwise the shapes that match at the start and at the end of both
// frames are left out, and the rect surrounds the rest.
std::optional<PixelRect> QuadBatch::ChangedSinceSubmitted() const {
    if (drawableWidth != submittedWidth || drawableHeight != submittedHeight ||
        contentVersion != submittedVersion)
        return std::nullopt;
    const auto now = ShapesInOrder(runs), before = ShapesInOrder(submittedRuns);
    std::size_t head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head]) ++head;
    // Taking `head` off both sizes keeps a shape from being matched twice. From A B C to A X C,
    // head and tail are 1 and B and X remain; from A A to A, the second A remains.
    std::size_t tail = 0;
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail])
        ++tail;
    float left = static_cast<float>(drawableWidth), top = static_cast<float>(drawableHeight), right = 0,
          bottom = 0;
    // Both frames count, because the place a shape has left must be redrawn as well as the one it
    // now takes.
    for (const auto* shapes : {&now, &before}) {
        for (std::size_t i = head; i + tail < shapes->size(); ++i) {
            const PixelRect& box = *(*shapes)[i].box;
            left = std::min(left, box.x);
            top = std::min(top, box.y);
            right = std::max(right, box.Right());
            bottom = std::max(bottom, box.Bottom());
        }
    }
    if (right <= left || bottom <= top) return PixelRect{};
    return WholePixelsWithin({left, top, right - left, bottom - top}, drawableWidth, drawableHeight);
}

// With `only`, in drawable pixels, drawing is confined to that rect and the target keeps its other
// pixels. The state for later comparison is stored before the early return, so an empty frame is
// remembered too.
void QuadBatch::Submit(std::optional<PixelRect> only) {
    drawCalls = 0;
    submittedWidth = drawableWidth;
    submittedHeight = drawableHeight;
    submittedVersion = contentVersion;
    submittedRuns = runs;
    uploaded.clear();
    // One upload serves all runs; each is drawn from its offset in the shared buffer.
    for (const Run& run : runs) uploaded.insert(uploaded.end(), run.vertices.begin(), run.vertices.end());
    if (uploaded.empty() || !Ready()) return;
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that coverage adds up properly. Alpha 0.5 over a clear target
    // stays 0.5, where the colour factors would make it 0.25; the colours end up premultiplied, as
    // DrawLayer expects.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program.Get());
    glUniform2f(screenSizeUniform, static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded.size() * sizeof(float)), uploaded.data(),
                 GL_STREAM_DRAW);
    // OpenGL's scissor box counts rows from the bottom of the drawable.
    struct Scissor {
        GLint left, bottom, right, top;
    };
    std::optional<Scissor> limit;
    if (only) {
        const PixelRect box = WholePixelsWithin(*only, drawableWidth, drawableHeight);
        // On a drawable 600 high, rows 100 to 150 from the top become 450 to 500 from the bottom.
        limit = Scissor{
            static_cast<GLint>(box.x), static_cast<GLint>(static_cast<float>(drawableHeight) - box.Bottom()),
            static_cast<GLint>(box.Right()), static_cast<GLint>(static_cast<float>(drawableHeight) - box.y)};
    }
    std::size_t firstVertex = 0;
    for (const Run& run : runs) {
        const std::size_t vertexCount = run.vertices.size() / kFloatsPerVertex;
        if (vertexCount == 0) continue;
        std::optional<Scissor> cut = limit;
        if (run.clip) {
            const PixelRect& box = *run.clip;
            // The clip is still in window units and is scaled here; a negative size counts as 0.
            auto left = static_cast<GLint>(std::floor(box.x * scale));
            auto bottom =
                static_cast<GLint>(std::floor(static_cast<float>(drawableHeight) - box.Bottom() * scale));
            auto width = static_cast<GLint>(std::ceil(std::max(box.width, 0.0f) * scale));
            auto height = static_cast<GLint>(std::ceil(std::max(box.height, 0.0f) * scale));
            const Scissor clipped{left, bottom, left + width, bottom + height};
            cut = limit
                      ? Scissor{std::max(clipped.left, limit->left), std::max(clipped.bottom, limit->bottom),
                                std::min(clipped.right, limit->right), std::min(clipped.top, limit->top)}
                      : clipped;
        }
        const bool skipped = only && !(run.bounds.x < only->Right() && only->x < run.bounds.Right() &&
                                       run.bounds.y < only->Bottom() && only->y < run.bounds.Bottom());
        if (skipped || (cut && (cut->right <= cut->left || cut->top <= cut->bottom))) {
            // The skipped vertices are in the buffer all the same, so later runs would draw the
            // wrong ones without this step.
            firstVertex += vertexCount;  // draws nothing inside the limit
            continue;
        }
        if (cut) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(cut->left, cut->bottom, cut->right - cut->left, cut->top - cut->bottom);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        run.blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // Sampler 0 leaves the texture's own filter settings in force.
        glBindSampler(0, run.bilinear ? bilinearSampler.Get() : 0);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstVertex), static_cast<GLsizei>(vertexCount));
        firstVertex += vertexCount;
        ++drawCalls;
    }
    // A bound sampler overrides the settings of whatever texture is next used on this unit, so it
    // must not stay bound.
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Works from the recorded runs without drawing, so it takes no account of a limit given to Submit.
// A texture bind is counted when the texture differs from the run before: A, A, B counts 2.
QuadBatch::Counts QuadBatch::RecordedCounts() const {
    Counts counts;
    GLuint bound = 0;
    for (const Run& run : runs) {
        if (run.vertices.empty()) continue;
        ++counts.drawCalls;
        if (run.text) ++counts.textDrawCalls;
        if (run.texture != bound) ++counts.textureBinds;
        bound = run.texture;
    }
    return counts;
}

PixelRect QuadBatch::Bounds() const {
    float left = static_cast<float>(drawableWidth), top = static_cast<float>(drawableHeight), right = 0,
          bottom = 0;
    bool any = false;
    for (const Run& run : runs) {
        // Steps from vertex to vertex; x and y are the first two floats of each.
        for (std::size_t i = 0; i + 1 < run.vertices.size(); i += kFloatsPerVertex) {
            left = std::min(left, run.vertices[i]);
            right = std::max(right, run.vertices[i]);
            top = std::min(top, run.vertices[i + 1]);
            bottom = std::max(bottom, run.vertices[i + 1]);
            any = true;
        }
    }
    if (!any) return {};
    // Whole pixels, inside the drawable: filtering may touch the pixel a corner falls in.
    left = std::max(std::floor(left) - 1, 0.0f);
    top = std::max(std::floor(top) - 1, 0.0f);
    right = std::min(std::ceil(right) + 1, static_cast<float>(drawableWidth));
    bottom = std::min(std::ceil(bottom) + 1, static_cast<float>(drawableHeight));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// Sizes the mask to the drawable and clears it before marking. It goes by the shapes' boxes, so a
// marked tile may turn out empty, but an unmarked one is touched by no shape.
void QuadBatch::MarkTouchedTiles(TileMask& tiles) const {
    constexpr int kTile = TileMask::kTile;
    // Rounds up, so a part tile at the edge counts: 100 pixels need 4 columns of 32.
    tiles.columns = (drawableWidth + kTile - 1) / kTile;
    tiles.rows = (drawableHeight + kTile - 1) / kTile;
    tiles.held.assign(static_cast<std::size_t>(tiles.columns * tiles.rows), 0);
    auto tileOf = [](float pixel, int count) {
        return std::clamp(static_cast<int>(std::floor(pixel / static_cast<float>(kTile))), 0, count - 1);
    };
    for (const Run& run : runs) {
        for (const PixelRect& box : run.boxes) {
            // Clamping would pull a shape that lies wholly outside onto an edge tile, so such
            // shapes are passed over first.
            if (box.Right() <= 0 || box.Bottom() <= 0 || box.x >= static_cast<float>(drawableWidth) ||
                box.y >= static_cast<float>(drawableHeight))
                continue;
            const int left = tileOf(box.x, tiles.columns), right = tileOf(box.Right(), tiles.columns);
            const int top = tileOf(box.y, tiles.rows), bottom = tileOf(box.Bottom(), tiles.rows);
            for (int row = top; row <= bottom; ++row) {
                // Both end tiles are included; a box that ends exactly at pixel 64 marks the tile
                // starting there too.
                std::fill_n(tiles.held.begin() + row * tiles.columns + left, right - left + 1, 1);
            }
        }
    }
}

// Lays part of a texture that matches the whole drawable over the same place in the target. It
// overwrites the shared vertex buffer, which is harmless because Submit uploads its vertices
// afresh.
void QuadBatch::DrawLayer(GLuint texture, const PixelRect& area) {
    if (!Ready() || area.width <= 0 || area.height <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    const auto w = static_cast<float>(drawableWidth), h = static_cast<float>(drawableHeight);
    // The target's rows count from its bottom, the drawable's pixels here from the top.
    const PixelPoint corners[4] = {
        {area.x, area.y}, {area.Right(), area.y}, {area.Right(), area.Bottom()}, {area.x, area.Bottom()}};
    std::vector<float> quad;
    for (int index : {0, 1, 2, 0, 2, 3}) {
        const PixelPoint& p = corners[index];
        // Positions are drawable pixels already, so `scale` is not applied. At a height of 600, y
        // = 150 reads v = 0.75.
        quad.insert(quad.end(), {p.x, p.y, p.x / w, 1 - p.y / h, 1, 1, 1, 1});
    }
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The layer's colours are already multiplied by alpha; multiplying again would darken its soft
    // edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program.Get());
    glUniform2f(screenSizeUniform, w, h);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(float)), quad.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    // Puts back the blend function that Submit uses.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace tw::desktop
