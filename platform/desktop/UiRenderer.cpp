/*
 * Turns the UI's draw items into quads in one batch and puts them on the screen, directly or
 * through a kept layer. Prepare comes first: it records the batch and the drawable's size, which
 * Submit and UpdateLayer then use. Each widget becomes a Frame, its top-left corner with unit
 * vectors along its sides, so images and texts are placed in plain widget pixels and turned only
 * when their corners are taken. Submit and UpdateLayer share the layer and the layerHolds flag,
 * which says whether the layer still shows the batch last drawn into it.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/desktop/TextCache.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextureCache.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::desktop {

namespace {

using engine::Image;

// In fractions, so it serves both as the whole picture and, in DrawFilled, as the whole widget.
constexpr PixelRect kWholeTexture{0, 0, 1, 1};

PixelPoint Minus(PixelPoint a, PixelPoint b) { return {a.x - b.x, a.y - b.y}; }
float Length(PixelPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The widget's screen size per unit of its own rect, so texts are drawn at the size they appear.
float ScreenScale(const engine::Graphic& graphic, const UiRenderer::Frame& frame) {
    // A rect 50 units high that covers 75 pixels gives 1.5. The width is used only when the height
    // is zero, and a widget with no usable rect is drawn unscaled.
    engine::RectTransform* rect = graphic.Rect();
    if (rect && rect->Height() > 0) return frame.height / rect->Height();
    if (rect && rect->Width() > 0) return frame.width / rect->Width();
    return 1;
}

// The part of the frame a picture covers when it keeps its own proportions.
PixelRect FitKeepingAspect(const UiRenderer::Frame& frame, float pictureWidth, float pictureHeight) {
    // Without positive sizes there are no proportions to keep, and the divisions below would fail.
    if (pictureWidth <= 0 || pictureHeight <= 0 || frame.width <= 0 || frame.height <= 0) {
        return {0, 0, frame.width, frame.height};
    }
    // The smaller ratio makes both sides fit: a 50 x 50 picture in a 200 x 100 frame is scaled by
    // 2, not 4, and centred at x 50.
    float scale = std::min(frame.width / pictureWidth, frame.height / pictureHeight);
    float w = pictureWidth * scale, h = pictureHeight * scale;
    return {(frame.width - w) / 2, (frame.height - h) / 2, w, h};
}

// A colour tag replaces the label's colour; the label's alpha (fades, canvas groups) still applies.
engine::Colour RunColour(const TextLayout::Run& run, engine::Colour labelColour) {
    if (!run.style.colour) return labelColour;
    const std::uint32_t rgba = *run.style.colour;
    // The tag's colour is packed as RGBA: 0xFED90CFF gives the colour 0xFED90C and alpha 1, which
    // a label at alpha 0.5 brings down to 0.5.
    engine::Colour colour = engine::Colour::FromHex(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255.0f);
    colour.a *= labelColour.a;
    return colour;
}

}  // namespace

// The items' corners have y pointing up and the batch's have it pointing down, so y is taken from
// the drawable's height: at height 600, y 500 becomes 100. Three corners are enough to give the
// position and both sides.
UiRenderer::Frame UiRenderer::FrameOf(const engine::UiSystem::DrawItem& item, int drawableHeight) {
    auto flip = [drawableHeight](engine::Vec2 p) {
        return PixelPoint{p.x, static_cast<float>(drawableHeight) - p.y};
    };
    PixelPoint lowerLeft = flip(item.corners[0]), upperLeft = flip(item.corners[1]),
               upperRight = flip(item.corners[2]);
    PixelPoint across = Minus(upperRight, upperLeft), downwards = Minus(lowerLeft, upperLeft);
    Frame frame;
    frame.topLeft = upperLeft;
    frame.width = Length(across);
    frame.height = Length(downwards);
    // A side of zero length has no direction; the unturned axis stands in to avoid a division by
    // zero.
    frame.right =
        frame.width > 0 ? PixelPoint{across.x / frame.width, across.y / frame.width} : PixelPoint{1, 0};
    frame.down = frame.height > 0 ? PixelPoint{downwards.x / frame.height, downwards.y / frame.height}
                                  : PixelPoint{0, 1};
    return frame;
}

void UiRenderer::SetFastPaths(bool on) {
    fastPaths = on;
    // Makes the next use of the layer redraw it in full.
    layerHolds = false;
    batch.SetFastPaths(on);
}

// Says yes only when nothing beneath the item can show through, since Prepare leaves out
// everything under it. A doubtful case must answer no, which costs only some extra drawing.
bool UiRenderer::CoversWholeDrawable(const engine::UiSystem::DrawItem& item, int drawableWidth,
                                     int drawableHeight) {
    if (!item.graphic || item.graphic->GetKind() != engine::Graphic::Kind::Image || item.colour.a < 1)
        return false;
    const auto& image = static_cast<const Image&>(*item.graphic);
    if (image.type == Image::Type::Filled) return false;
    const TextureInfo* picture = image.sprite.empty() ? nullptr : textures.Find(image.sprite);
    // Without a picture the quad is plain colour, so the alpha checked above decides. A simple
    // picture that keeps its proportions may leave bands uncovered at its sides.
    if (picture && (!picture->opaque || (image.preserveAspect && image.type == Image::Type::Simple)))
        return false;
    const Frame frame = FrameOf(item, drawableHeight);
    // Only an unturned widget is a rectangle along the drawable's edges.
    if (frame.right.x != 1 || frame.right.y != 0 || frame.down.x != 0 || frame.down.y != 1) return false;
    const float w = static_cast<float>(drawableWidth), h = static_cast<float>(drawableHeight);
    if (frame.topLeft.x > 0 || frame.topLeft.y > 0 || frame.topLeft.x + frame.width < w ||
        frame.topLeft.y + frame.height < h)
        return false;
    if (!item.clipped) return true;
    const engine::Rect& clip = item.clip;
    // The clip still has y pointing up, but a clip that spans the whole height does so either way
    // up.
    return clip.x <= 0 && clip.y <= 0 && clip.x + clip.width >= w && clip.y + clip.height >= h;
}

void UiRenderer::Prepare(const std::vector<engine::UiSystem::DrawItem>& items, int drawableWidth,
                         int drawableHeight) {
    width = drawableWidth;
    height = drawableHeight;
    batch.Begin(drawableWidth, drawableHeight, 1);
    std::size_t first = 0;
    coversDrawable = false;
    if (fastPaths) {
        // Everything drawn before the last opaque full-drawable picture is hidden by it.
        for (std::size_t i = items.size(); i-- > 0;) {
            // Searching from the end finds the topmost such picture, which is itself still drawn:
            // if item 2 of five covers the drawable, items 0 and 1 are skipped.
            if (CoversWholeDrawable(items[i], drawableWidth, drawableHeight)) {
                first = i;
                coversDrawable = true;
                break;
            }
        }
    }
    for (std::size_t i = first; i < items.size(); ++i) {
        const engine::UiSystem::DrawItem& item = items[i];
        if (!item.graphic) continue;
        if (item.clipped) {
            const engine::Rect& clip = item.clip;
            // The clip's y is its lower edge, while the batch wants the upper one from the top: at
            // height 600, y 100 and height 200 give 600 - 100 - 200 = 300.
            batch.SetClip(PixelRect{clip.x, static_cast<float>(drawableHeight) - clip.y - clip.height,
                                    clip.width, clip.height});
        } else {
            // Lifts the clip that an earlier item may have set.
            batch.SetClip(std::nullopt);
        }
        Frame frame = FrameOf(item, drawableHeight);
        if (item.graphic->GetKind() == engine::Graphic::Kind::Image) {
            DrawImage(static_cast<const Image&>(*item.graphic), frame, item.colour);
        } else {
            // Whatever is not an image is cast to Text, so a new kind of graphic needs its own
            // branch here.
            batch.SetRecordingText(true);
            DrawText(static_cast<const engine::Text&>(*item.graphic), frame, item.colour);
            batch.SetRecordingText(false);
        }
    }
    // A text's or picture's place may be taken by other pixels under the same texture name.
    batch.SetContentVersion(texts.Generation() ^ (textures.Generation() << 32));
}

// Brings the layer up to date with the batch and returns its texture, redrawing only the changed
// area when the layer still holds the previous UI. It returns 0 when there is no layer to show:
// fast paths off, nothing to draw, or the layer can't be bound.
GLuint UiRenderer::UpdateLayer() {
    if (!fastPaths) return 0;
    if (batch.Empty()) {
        layerHolds = false;
        return 0;
    }
    std::optional<PixelRect> changed;
    if (layerHolds) {
        // An empty rectangle means nothing changed, so the layer is returned as it is; no
        // rectangle at all leads to a full redraw.
        changed = batch.ChangedSinceSubmitted();
        if (changed && (changed->width <= 0 || changed->height <= 0)) return layer.Colour();
    }
    GLint target = 0;
    // Binding the layer replaces the caller's framebuffer, so it is remembered here and bound
    // again after drawing.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!layer.Bind(width, height, false)) {
        layerHolds = false;
        return 0;
    }
    if (changed) {
        glEnable(GL_SCISSOR_TEST);
        // OpenGL measures the scissor box from the bottom: in a layer 600 high, a change from y
        // 100 to 150 starts at 450.
        glScissor(static_cast<GLint>(changed->x),
                  static_cast<GLint>(static_cast<float>(height) - changed->Bottom()),
                  static_cast<GLsizei>(changed->width), static_cast<GLsizei>(changed->height));
    } else {
        // A scissor box left on by earlier drawing would limit the clear and leave old pixels
        // outside it.
        glDisable(GL_SCISSOR_TEST);
    }
    // Cleared to transparent so that what lies behind the UI shows where no widget is. The clear
    // obeys the scissor box, so on a partial redraw the rest of the layer survives.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.Submit(changed);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    layerBounds = batch.Bounds();
    batch.MarkTouchedTiles(layerTiles);
    layerHolds = true;
    return layer.Colour();
}

// Draws a changing UI directly and a still one from the layer. The first frame of a new UI goes
// straight to the screen, an identical second one fills the layer, and from the third on only the
// layer is drawn, as long as nothing else clears layerHolds.
void UiRenderer::Submit() {
    if (!fastPaths || !batch.SameAsSubmitted() || batch.Empty()) {
        // A UI that changes is drawn straight over the stage.
        layerHolds = false;
        batch.Submit();
        return;
    }
    if (!layerHolds) {
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        // If the layer can't be bound the UI is still drawn, only without the saving.
        if (!layer.Bind(width, height, false)) {
            batch.Submit();
            return;
        }
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        batch.Submit();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        layerBounds = batch.Bounds();
        layerHolds = true;
    }
    // Only the part the batch covers is drawn, as the rest of the layer is transparent.
    batch.DrawLayer(layer.Colour(), layerBounds);
}

void UiRenderer::Draw(const std::vector<engine::UiSystem::DrawItem>& items, int drawableWidth,
                      int drawableHeight) {
    Prepare(items, drawableWidth, drawableHeight);
    Submit();
}

void UiRenderer::DrawImage(const Image& image, const Frame& frame, engine::Colour colour) {
    const TextureInfo* picture = image.sprite.empty() ? nullptr : textures.Find(image.sprite);
    switch (image.type) {
        case Image::Type::Sliced:
            // A sliced image whose picture is missing leaves the switch and is drawn as a plain
            // quad.
            if (picture) {
                QuadBatch::Borders borders{image.border.left, image.border.top, image.border.right,
                                           image.border.bottom};
                batch.AddNineSlice(*picture, {0, 0, frame.width, frame.height}, borders,
                                   ScreenScale(image, frame), colour,
                                   [&frame](const PixelRect& part) { return frame.Corners(part); });
                return;
            }
            break;
        case Image::Type::Filled:
            DrawFilled(image, picture, frame, colour);
            return;
        case Image::Type::Simple:
            break;
    }
    PixelRect area{0, 0, frame.width, frame.height};
    // There are no proportions to keep without a picture, so the quad then fills the frame.
    if (image.preserveAspect && picture) {
        area =
            FitKeepingAspect(frame, static_cast<float>(picture->width), static_cast<float>(picture->height));
    }
    batch.AddQuad(picture, frame.Corners(area), kWholeTexture, colour);
}

void UiRenderer::DrawFilled(const Image& image, const TextureInfo* texture, const Frame& frame,
                            engine::Colour colour) {
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // Nothing is shown at zero, and DrawRadial relies on this return because it divides by the
    // sweep.
    if (amount <= 0) return;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(image, texture, frame, colour);
        return;
    }
    // The shown part as fractions of the widget, measured from its top-left corner.
    PixelRect part = kWholeTexture;
    // Origin 1 fills from the right, others from the left: an amount of 0.25 from the right shows
    // {0.75, 0, 0.25, 1}.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        part = image.fillOrigin == 1 ? PixelRect{1 - amount, 0, amount, 1} : PixelRect{0, 0, amount, 1};
    } else {
        // Origin 1 fills from the top, others from the bottom, where 0.25 shows {0, 0.75, 1,
        // 0.25}.
        part = image.fillOrigin == 1 ? PixelRect{0, 0, 1, amount} : PixelRect{0, 1 - amount, 1, amount};
    }
    PixelRect area{part.x * frame.width, part.y * frame.height, part.width * frame.width,
                   part.height * frame.height};
    // The same fractions choose the place and the part of the picture, so the picture is uncovered
    // as it fills, not squeezed.
    batch.AddQuad(texture, frame.Corners(area), part, colour);
}

void UiRenderer::DrawRadial(const Image& image, const TextureInfo* texture, const Frame& frame,
                            engine::Colour colour) {
    // A fan from the centre, swept from the origin side; points on the rect's border keep the
    // picture's corners where the sweep passes them.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left (y down)
    float start = startAngles[std::clamp(image.fillOrigin, 0, 3)];
    // With y pointing down, growing angles turn clockwise. A clockwise quarter from the bottom
    // runs from pi/2 to pi, which is the left side.
    float sweep = 2 * kPi * std::clamp(image.fillAmount, 0.0f, 1.0f) * (image.fillClockwise ? 1.0f : -1.0f);
    auto onBorder = [](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        // Stretches the direction until its longer component reaches the edge: angle 0 gives (1,
        // 0.5) and pi/4 gives the corner (1, 1). The larger of the two is at least about 0.7, so
        // the division is sound.
        float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return PixelPoint{0.5f + dx * reach, 0.5f + dy * reach};  // fractions of the rect, y down
    };
    std::vector<float> angles{start};
    for (int corner = 0; corner < 4; ++corner) {
        float cornerAngle = kPi / 4 + static_cast<float>(corner) * kPi / 2;
        // Start plus sweep can lie anywhere from -5/2 pi to 3 pi, so each corner is also tried
        // whole turns away.
        for (float turn = -4 * kPi; turn <= 4 * kPi; turn += 2 * kPi) {
            float angle = cornerAngle + turn;
            // The fraction of the sweep at which the corner is passed; dividing by the signed
            // sweep makes it positive in both directions. In the quarter from the bottom, the
            // corner at 3/4 pi gives 0.5, so the fan has two triangles.
            float along = (angle - start) / sweep;
            if (along > 0 && along < 1) angles.push_back(angle);
        }
    }
    angles.push_back(start + sweep);
    // Sorted by that fraction and not by angle, so an anticlockwise fan also runs from start to
    // end.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    PixelPoint centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        PixelPoint a = onBorder(angles[i]), b = onBorder(angles[i + 1]);
        auto place = [&frame](PixelPoint f) { return frame.At(f.x * frame.width, f.y * frame.height); };
        // Position and picture point come from the same fractions, which keeps the picture
        // undistorted.
        batch.AddTriangle(texture, {place(centre), place(a), place(b)}, {centre, a, b}, colour);
    }
}

void UiRenderer::DrawText(const engine::Text& text, const Frame& frame, engine::Colour colour) {
    if (text.text.empty()) return;
    float scale = ScreenScale(text, frame);
    // Rounded to whole pixels, as the layout takes its size as an int: size 24 at scale 1.5
    // becomes 36.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.DrawnFontSize()) * scale));
    const TextLayout::Style style = TextLayout::StyleOf(text, pixelSize, frame.width);
    const TextLayout::Block& block = layouts.Layout(text.text, style);
    std::size_t shown = block.lines.size();
    // The small addition below keeps a line that fits exactly when the division comes out just
    // under a whole number, as 2.999 for a rect 90 high with lines of 30. A zero advance would
    // divide by zero.
    if (text.verticalOverflow == engine::Text::VerticalOverflow::Truncate && block.lineAdvance > 0) {
        // Lines that would stand out below the rect are left off, as the engine's labels do.
        shown =
            std::min(shown, static_cast<std::size_t>(std::floor(frame.height / block.lineAdvance + 0.01f)));
    }
    // Counts only the lines shown, so a shortened text is aligned by what remains of it.
    float blockHeight = block.lineAdvance * static_cast<float>(shown);
    // A block of 60 in a frame of 100 starts at 20 when centred. If it is taller than the frame,
    // top turns negative and the overflow is shared out by the same fraction.
    float top = (frame.height - blockHeight) * engine::VerticalFractionFromTop(text.alignment);
    float across = engine::HorizontalFraction(text.alignment);
    for (std::size_t i = 0; i < shown; ++i) {
        const TextLayout::Line& line = block.lines[i];
        // Each line is aligned by its own width, so short lines of a centred text are centred
        // separately.
        float left = (frame.width - static_cast<float>(line.width)) * across;
        for (const TextLayout::Run& run : line.runs) {
            const auto direction =
                run.rightToLeft ? TextScript::Direction::RightToLeft : TextScript::Direction::LeftToRight;
            const TextCache::Drawn* drawn =
                texts.Get(run.text, text.font, style.size, direction, {run.style.bold, run.style.italic});
            // A run that can't be drawn leaves a gap; the others keep their places because each x
            // comes from the layout.
            if (!drawn) continue;
            auto width = static_cast<float>(drawn->width), height = static_cast<float>(drawn->height);
            float x = left + static_cast<float>(run.x);
            // The run is centred in its line's advance: an image 30 high in an advance of 45 sits
            // 7.5 pixels down.
            float y = top + block.lineAdvance * static_cast<float>(i) + (block.lineAdvance - height) / 2;
            batch.AddQuad(drawn->texture, frame.Corners({x, y, width, height}),
                          {drawn->u, drawn->v, drawn->uWidth, drawn->vHeight}, RunColour(run, colour));
        }
    }
}

}  // namespace tw::desktop
