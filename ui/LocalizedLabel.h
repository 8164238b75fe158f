// What the localization layer needs of an on-screen text label: its text, the name of its font, its
// reading direction and (for the language buttons) its colour. Text widgets implement it (or are adapted to
// it); the label binders and LanguageManager::SetWord only ever hold labels that live on the screen being
// relabelled.
#pragma once

#include <string_view>

#include "platform/engine/render/Colour.h"

namespace tw::ui {

class LocalizedLabel {
public:
    virtual ~LocalizedLabel() = default;

    virtual void SetText(std::string_view text) = 0;
    // A font resource name such as "NotoSansTC-Regular" (see LanguageManager::GetFont).
    virtual void SetFontName(std::string_view fontName) = 0;
    // Right-to-left labels read from the right: each drawn line is put into visual order with a
    // right-to-left base direction, and the alignment is mirrored. The text stays in logical order.
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    virtual void SetColour(const tw::engine::Colour& colour) = 0;
};

}  // namespace tw::ui
