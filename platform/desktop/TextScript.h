// Decides how a text is shaped: the script HarfBuzz is told, the direction, and the text as it goes
// to the shaper. Logical Arabic without left-to-right runs is shaped right to left by HarfBuzz;
// Arabic mixed with digits or Latin words is put into visual order first (the text layer's bidi
// shaper) so numbers keep their reading order; text that arrives already in presentation forms
// (prepared by the localization layer) is laid out left to right as it stands, and so is any text
// the caller says is already in visual order. Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace tw::desktop {

struct TextScript {
    enum class Direction { LeftToRight, RightToLeft };
    enum class Family { Latin, Arabic, Thai, Chinese, Korean };  // picks a fallback font

    const char* scriptTag = "Latn";  // ISO 15924, as SDL_ttf passes it to HarfBuzz
    Direction direction = Direction::LeftToRight;
    Family family = Family::Latin;
    std::string text;               // what goes to the shaper (visual order when bidi was applied)
    char32_t firstSignificant = 0;  // the first letter of `family`, to check the font covers it

    // `visualOrder`: the text is already in the order it is drawn (a right-to-left label the
    // localization layer prepared), so it is neither reordered nor shaped right to left again.
    static TextScript Detect(std::string_view utf8, bool visualOrder = false);
};

}  // namespace tw::desktop
