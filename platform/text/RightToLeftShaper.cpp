/*
 * Turns each line of a text from reading order into display order. Shape decodes the input to code
 * points, which is what FriBidi works on, hands the lines one by one to ShapeLine and encodes the
 * collected result. Both member buffers are overwritten by each call that has input.
 */
#include "platform/text/RightToLeftShaper.h"

#include <fribidi.h>

#include <vector>

#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

bool IsLineSeparator(char32_t c) { return c == U'\n' || c == U'~'; }

}  // namespace

void RightToLeftShaper::Shape(std::string_view input, std::string& output) {
    // `input` must not be a view of `output`, which is emptied before the input is read.
    output.clear();
    if (input.empty()) return;
    logical = DecodeUtf8(input);
    visual.clear();
    std::size_t lineStart = 0;
    // Runs one step past the end so that the last line, which has no separator after it, is shaped
    // too. For "ab~c", i = 2 shapes "ab" and i = 4 shapes "c".
    for (std::size_t i = 0; i <= logical.size(); ++i) {
        if (i < logical.size() && !IsLineSeparator(logical[i])) continue;
        ShapeLine(std::u32string_view(logical).substr(lineStart, i - lineStart), visual);
        if (i < logical.size()) visual.push_back(logical[i]);
        lineStart = i + 1;
    }
    output = EncodeUtf8(visual);
}

std::string RightToLeftShaper::Shape(std::string_view input) {
    std::string output;
    Shape(input, output);
    return output;
}

// One line through FriBidi: bidi types and levels with a right-to-left paragraph, Arabic joining,
// shaping (presentation forms, ligatures, mirroring), then reordering into visual order.
void RightToLeftShaper::ShapeLine(std::u32string_view line, std::u32string& out) {
    if (line.empty()) return;
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    // A copy, because shaping and reordering rewrite the characters in place while `line` must
    // stay whole for the fallbacks.
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // The direction is fixed, not guessed from the text, so a line that begins with a Latin word
    // still runs from the right.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        out.append(line);  // allocation failure inside FriBidi: show the text unshaped
        return;
    }
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC | FRIBIDI_FLAG_REORDER_NSM;
    // Must come before the reordering, since a letter's form depends on its neighbours in reading
    // order.
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             nullptr) == 0) {
        out.append(line);
        return;
    }
    // A ligature keeps its second letter's slot as a filler character; drop the fillers.
    for (FriBidiChar c : chars) {
        if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
    }
}

}  // namespace tw::text
