/*
 * Sizes are measured afresh on each call, at the font size DrawnFontSize picks. PreferredWidth
 * measures without wrapping, while RenderedSize, and PreferredHeight through it, wraps to the
 * rect's current width.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

namespace {

TextMeasurer::Style StyleOf(const Text& text, int size, float wrapWidth) {
    return {text.font, size, text.lineSpacing, wrapWidth, text.rightToLeft, text.richText};
}

}  // namespace

float Text::PreferredWidth() const {
    return UiSystem::Get().Measurer().Measure(text, StyleOf(*this, DrawnFontSize(), 0)).x;
}

float Text::PreferredHeight() const { return RenderedSize().y; }

Vec2 Text::RenderedSize() const {
    float wrap = 0;
    if (horizontalOverflow == HorizontalOverflow::Wrap) {
        RectTransform* rect = Rect();
        // Held to at least 1, since a wrap width of 0 would mean no wrapping.
        wrap = rect ? std::max(1.0f, rect->Width()) : 0;
    }
    return UiSystem::Get().Measurer().Measure(text, StyleOf(*this, DrawnFontSize(), wrap));
}

int Text::DrawnFontSize() const {
    RectTransform* rect = Rect();
    if (!bestFit || !rect || text.empty()) return fontSize;
    const float width = rect->Width(), height = rect->Height();
    const bool wraps = horizontalOverflow == HorizontalOverflow::Wrap;
    // A fontSize of 8 with a minimum of 10 gives 8, so best fit does not enlarge text.
    const int smallest = std::min(fontSize, std::max(1, bestFitMinSize));
    for (int size = fontSize; size > smallest; --size) {
        const Vec2 drawn = UiSystem::Get().Measurer().Measure(text, StyleOf(*this, size, wraps ? width : 0));
        if (drawn.x <= width && drawn.y <= height) return size;
    }
    // Returned without being measured, so text may still overflow at this size.
    return smallest;
}

}  // namespace tw::engine
