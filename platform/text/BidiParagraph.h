// The Unicode bidirectional algorithm for one paragraph of logical text (no line breaks inside),
// through GNU FriBidi. The paragraph's embedding levels are resolved once; the layout then breaks
// the paragraph into lines in logical order and asks for each line's runs in drawing order. A run
// is a stretch of one direction (and, when styles are given, of one style), kept in logical order:
// a right-to-left run is shaped and laid out right to left by the font layer, which also mirrors
// brackets and joins Arabic letters. Digits and Latin words inside right-to-left text therefore
// keep their reading order, and numbers, units and placeholders filled in before display land
// where a reader of the language expects them. Immutable after construction; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tw::text {

class BidiParagraph {
public:
    // The paragraph's base direction: given, or taken from its first strong letter (left to right
    // when it has none).
    enum class Direction { LeftToRight, RightToLeft, FromText };

    struct Run {
        std::size_t start = 0;   // first character, an index into the paragraph
        std::size_t length = 0;  // characters
        bool rightToLeft = false;
        std::uint16_t style = 0;  // the style index the run's characters share (0 without styles)
    };

    BidiParagraph(std::u32string_view paragraph, Direction direction);

    bool RightToLeft() const { return baseLevel == 1; }
    // The runs of the line [start, end) of the paragraph, in drawing order from left to right.
    // Spaces at the line's end take the paragraph's direction, as the algorithm asks. `styleOf`,
    // when given, holds a style index per paragraph character; runs never span two styles.
    std::vector<Run> OrderLine(std::size_t start, std::size_t end,
                               const std::vector<std::uint16_t>* styleOf = nullptr) const;

private:
    std::vector<std::uint8_t> levels;  // embedding level per character
    std::vector<bool> isWhitespace;    // spaces and invisible controls, for the line-end rule
    std::uint8_t baseLevel = 0;
};

// True when any character of `text` is written right to left (Hebrew, Arabic and related scripts).
bool HasRightToLeftCharacters(std::u32string_view text);

}  // namespace tw::text
