// Rich-text tags in label texts, as the string tables and the game's composed texts write them:
// <color=#RRGGBB> (also #RRGGBBAA, a quoted value, bare hex digits or a colour name) ... </color>,
// <b> ... </b> and <i> ... </i>, nested. Parsing takes the tags out and keeps, per character, the
// style it is drawn in, so the text can be broken into lines and put into visual order without the
// tags getting in the way. Anything that is not a well-formed tag (a stray "<", an unknown tag, a
// closing tag that closes nothing open) stays in the text as written. Pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::text {

struct TextStyle {
    std::optional<std::uint32_t> colour;  // 0xRRGGBBAA; none draws in the label's own colour
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledText {
    std::u32string text;                 // the characters, tags removed
    std::vector<std::uint16_t> styleOf;  // per character of `text`: its index in `styles`
    std::vector<TextStyle> styles;       // distinct styles in order of first use; [0] is the plain style
};

StyledText ParseRichText(std::string_view utf8);
// The text without its tags (what is measured and shown), UTF-8.
std::string StripRichText(std::string_view utf8);

}  // namespace tw::text
