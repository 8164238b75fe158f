// Prepares right-to-left (Arabic-script) text for a renderer that lays glyphs out strictly left to
// right: letters take their contextual presentation forms (initial, medial, final, isolated, and
// the lam-alef ligatures, Persian letters included), mirrored characters such as brackets are
// mirrored, and each line is put into visual order with the Unicode bidirectional algorithm, so
// runs of digits and Latin words keep their reading order. Lines are separated by "\n" or by the
// string tables' "~" line mark; the separators and the order of the lines are kept.
// Rich-text tags get no special treatment. Stateless apart from its reusable buffers; one owner,
// any thread, but not shared between threads.
#pragma once

#include <string>
#include <string_view>

namespace tw::text {

class RightToLeftShaper {
public:
    // Shapes `input` (UTF-8) into `output`, replacing its content. Empty input gives empty output.
    void Shape(std::string_view input, std::string& output);
    std::string Shape(std::string_view input);

private:
    void ShapeLine(std::u32string_view line, std::u32string& visual);

    std::u32string logical;  // reused between calls, like the callers' text buffer
    std::u32string visual;
};

}  // namespace tw::text
