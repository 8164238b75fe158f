// How big a text is when drawn: the layer that owns real fonts (the window) installs its own
// measurer on the UI system; headless runs use the approximate one, so layouts are deterministic.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace tw::engine {

class TextMeasurer {
public:
    struct Style {
        std::string_view font;
        int size = 14;             // pixels
        float lineSpacing = 1;     // multiple of the line height
        float wrapWidth = 0;       // 0 breaks lines only at "\n"
        bool rightToLeft = false;  // right-to-left base direction (Text::rightToLeft)
        bool richText = true;      // tags are taken out before measuring (Text::richText)
    };

    virtual ~TextMeasurer() = default;
    // Width of the widest line and height of all lines, in pixels.
    virtual Vec2 Measure(std::string_view text, const Style& style) const = 0;
};

// Every character (UTF-8 code point, rich-text tags left out) is half the font size wide and a line
// is the font size high; wrapping breaks at spaces, or inside a word longer than the width.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    Vec2 Measure(std::string_view text, const Style& style) const override;
    // The lines the text breaks into under the style.
    static std::vector<std::string> WrapLines(std::string_view text, const Style& style);
    static int CodePointCount(std::string_view text);
};

}  // namespace tw::engine
