// Decides how one run of a line is shaped: the script HarfBuzz is told, and the family of fonts
// that covers it. The run's direction comes from the bidirectional algorithm (text::BidiParagraph):
// a right-to-left run is shaped right to left in logical order, so HarfBuzz joins its Arabic
// letters and mirrors its brackets. Pure functions.
#pragma once

#include <string_view>

namespace tw::desktop {

struct TextScript {
    enum class Direction { LeftToRight, RightToLeft };
    enum class Family { Latin, Arabic, Thai, Chinese, Korean };  // picks a fallback font

    const char* scriptTag = "Latn";  // ISO 15924, as SDL_ttf passes it to HarfBuzz
    Direction direction = Direction::LeftToRight;
    Family family = Family::Latin;
    // The first letter of `family` (else the first character that is not a space), to check the
    // font covers it.
    char32_t firstSignificant = 0;

    // `utf8` is one run in logical order, laid out in `direction`.
    static TextScript Detect(std::string_view utf8, Direction direction = Direction::LeftToRight);
};

}  // namespace tw::desktop
