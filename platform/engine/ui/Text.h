// A text label: the string, the font by name (as the localization layer gives it), the pixel size,
// the colour, where the text sits in the rect and what happens to text that does not fit. Its
// preferred size comes from the UI system's text measurer. Owned by its game object; main thread only.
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

    std::string text;
    std::string font;  // font resource name; empty for the default face
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Right-to-left text already put into visual order (and shaped) by the localization layer:
    // drawn as it stands, with no reordering; `alignment` alone says where it sits.
    bool rightToLeft = false;
};

}  // namespace tw::engine
