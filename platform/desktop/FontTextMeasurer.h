// Sizes texts for the engine's layouts with the real fonts, through the same line layout the UI
// renderer draws with, so a label sized to its text fits what is drawn. Installed on the UI system
// by the desktop host and removed before the host goes; main thread only.
#pragma once

#include "platform/desktop/TextLayout.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace tw::desktop {

class FontTextMeasurer final : public engine::TextMeasurer {
public:
    // `layouts` (the host's) outlives the measurer: the host takes it off the UI system first.
    explicit FontTextMeasurer(TextLayout& layouts) : layouts(layouts) {}

    engine::Vec2 Measure(std::string_view text, const Style& style) const override;

private:
    TextLayout& layouts;  // the host's
};

}  // namespace tw::desktop
