#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

float Text::PreferredWidth() const {
    TextMeasurer::Style style{font, fontSize, lineSpacing, 0, rightToLeft};
    return UiSystem::Get().Measurer().Measure(text, style).x;
}

float Text::PreferredHeight() const { return RenderedSize().y; }

Vec2 Text::RenderedSize() const {
    float wrap = 0;
    if (horizontalOverflow == HorizontalOverflow::Wrap) {
        RectTransform* rect = Rect();
        wrap = rect ? std::max(1.0f, rect->Width()) : 0;
    }
    TextMeasurer::Style style{font, fontSize, lineSpacing, wrap, rightToLeft};
    return UiSystem::Get().Measurer().Measure(text, style);
}

}  // namespace tw::engine
