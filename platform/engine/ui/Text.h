// A text label: the string (logical order, with rich-text tags unless switched off), the font by
// name (as the localization layer gives it), the pixel size, the colour, the reading direction,
// where the text sits in the rect and what happens to text that does not fit. Its preferred size
// comes from the UI system's text measurer. Owned by its game object; main thread only.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutSource.h"
#include "platform/engine/ui/TextAnchor.h"

namespace tw::engine {

class Text final : public Graphic, public LayoutSource {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() : Graphic(Kind::Text) {}
    explicit Text(std::string text, int fontSize = 14)
        : Graphic(Kind::Text), text(std::move(text)), fontSize(fontSize) {}

    // The size of the whole text on one line per "\n" (width), and wrapped to the rect's width
    // when wrapping is on (height).
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    // Pixel size of the text as drawn into the current rect (wrapped when wrapping is on).
    Vec2 RenderedSize() const;
    // The font size the text is drawn at: `fontSize`, or with `bestFit` the largest size down to
    // `bestFitMinSize` at which the text fits its rect (the smallest when none does).
    int DrawnFontSize() const;

    std::string text;
    std::string font;  // font resource name; empty for the default face
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // The paragraphs read right to left: each drawn line is put into visual order with a
    // right-to-left base direction. Otherwise a paragraph takes its direction from its first
    // letter. The text itself always stays in logical order; `alignment` alone says where it sits.
    bool rightToLeft = false;
    // Tags such as <color=#FED90C>...</color>, <b> and <i> style the text instead of showing; off
    // for what a player types.
    bool richText = true;
    // Shrinks the font until the text fits (see DrawnFontSize), for buttons and picker options
    // whose texts differ widely in length between languages.
    bool bestFit = false;
    int bestFitMinSize = 10;
};

}  // namespace tw::engine
