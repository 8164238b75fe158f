/*
 * Copies the engine's style into the line layout's own style and returns the width and height of
 * the block laid out with it.
 */
#include "platform/desktop/FontTextMeasurer.h"

namespace tw::desktop {

engine::Vec2 FontTextMeasurer::Measure(std::string_view text, const Style& style) const {
    TextLayout::Style layoutStyle{std::string(style.font), style.size,        style.lineSpacing,
                                  style.wrapWidth,         style.rightToLeft, style.richText};
    const TextLayout::Block& block = layouts.Layout(text, layoutStyle);
    return {block.width, block.height};
}

}  // namespace tw::desktop
