/*
 * Resolves an embedding level for each character of a paragraph once, then turns any line of it
 * into runs in drawing order. The constructor fills the levels through FriBidi, or leaves them all
 * 0 when nothing can run right to left. For each line, OrderLine copies its levels, resets
 * trailing whitespace to the base level, cuts runs where level or style changes and has
 * ReverseByLevel put them in visual order. Odd levels read right to left, even ones left to right.
 */
#include "platform/text/BidiParagraph.h"

#include <fribidi.h>

#include <algorithm>

namespace tw::text {
namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Reverses, from the highest level down to the lowest odd one, every stretch of runs at that level
// or above (rule L2 of the algorithm, applied to whole runs).
void ReverseByLevel(std::vector<BidiParagraph::Run>& runs, const std::vector<std::uint8_t>& runLevels) {
    if (runs.empty()) return;
    std::vector<std::uint8_t> order = runLevels;
    const std::uint8_t highest = *std::max_element(order.begin(), order.end());
    // Stays 255 when no level is odd, so the loop below never runs and purely left-to-right lines
    // keep their order.
    std::uint8_t lowestOdd = 255;
    for (std::uint8_t level : order) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    // Levels 1, 2, 1 (Arabic, number, Arabic): the pass at 2 reverses the number's run alone, the
    // pass at 1 reverses all three, so the last word is drawn first.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < runs.size()) {
            if (order[i] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && order[j] >= level) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            // The levels move with their runs, because the next lower pass looks them up by the
            // new positions.
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    }
}

}  // namespace

bool HasRightToLeftCharacters(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) {
        // Besides whole blocks of right-to-left scripts, this matches the invisible controls that
        // set that direction without any letter.
        return InRange(c, 0x0590, 0x08FF) || InRange(c, 0xFB1D, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF) ||
               InRange(c, 0x10800, 0x10FFF) || InRange(c, 0x1E800, 0x1EFFF) || c == 0x200F || c == 0x202B ||
               c == 0x202E || c == 0x2067;
    });
}

BidiParagraph::BidiParagraph(std::u32string_view paragraph, Direction direction)
    : levels(paragraph.size(), 0), isWhitespace(paragraph.size(), false) {
    for (std::size_t i = 0; i < paragraph.size(); ++i) isWhitespace[i] = paragraph[i] == U' ';
    // Text without a right-to-left letter in a paragraph that is not right to left is all level 0.
    if (direction != Direction::RightToLeft && !HasRightToLeftCharacters(paragraph)) return;
    // Set before the empty check so that an empty right-to-left paragraph still reports its
    // direction; it also serves as the fallback level below.
    baseLevel = direction == Direction::RightToLeft ? 1 : 0;
    if (paragraph.empty()) return;

    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> resolved(paragraph.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType parType = direction == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                             : direction == Direction::FromText  ? FRIBIDI_PAR_ON
                                                                 : FRIBIDI_PAR_LTR;
    // FriBidi writes the direction it settled on back into parType, which is how FromText gets its
    // base level afterwards.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &parType,
                                            resolved.data()) == 0) {
        // FriBidi ran out of memory: every character at the base level, drawn in one direction.
        std::fill(levels.begin(), levels.end(), baseLevel);
        return;
    }
    baseLevel = FRIBIDI_IS_RTL(parType) ? 1 : 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        levels[i] = static_cast<std::uint8_t>(resolved[i]);
        // Replaces the plain-space test from above with FriBidi's character types, which also
        // cover invisible controls.
        isWhitespace[i] = FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]) || FRIBIDI_IS_ISOLATE(types[i]);
    }
}

std::vector<BidiParagraph::Run> BidiParagraph::OrderLine(std::size_t start, std::size_t end,
                                                         const std::vector<std::uint16_t>* styleOf) const {
    end = std::min(end, levels.size());
    std::vector<Run> runs;
    std::vector<std::uint8_t> runLevels;
    if (start >= end) return runs;
    std::vector<std::uint8_t> line(levels.begin() + static_cast<long>(start),
                                   levels.begin() + static_cast<long>(end));
    // In a right-to-left paragraph, a line cut after "Google " has its space lowered from level 2
    // to 1, so the space becomes a run of its own, drawn left of the word.
    for (std::size_t i = line.size(); i > 0 && isWhitespace[start + i - 1]; --i) line[i - 1] = baseLevel;
    auto styleAt = [&](std::size_t i) -> std::uint16_t {
        return styleOf && i < styleOf->size() ? (*styleOf)[i] : 0;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t at = start + i;
        // Levels are compared rather than directions: neighbours at 0 and 2 both read left to
        // right but take part in different reversals.
        if (!runs.empty() && runLevels.back() == line[i] && runs.back().style == styleAt(at)) {
            ++runs.back().length;
            continue;
        }
        runs.push_back({at, 1, line[i] % 2 == 1, styleAt(at)});
        runLevels.push_back(line[i]);
    }
    ReverseByLevel(runs, runLevels);
    return runs;
}

}  // namespace tw::text
