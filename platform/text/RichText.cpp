/*
 * Turns tagged UTF-8 text into plain characters with a style index for each. The text is decoded
 * once, then a single pass stops at each "<": ReadTag decides whether a known tag starts there,
 * and StyleStack decides whether it can be applied. When both accept, the tag is skipped and the
 * style the open tags now make is looked up or added in the style list. The characters that follow
 * carry that index until the next accepted tag.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

enum class TagKind { Colour, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    std::uint32_t colour = 0;  // for an opening colour tag
    std::size_t length = 0;    // characters the tag takes in the source, brackets included
};

struct NamedColour {
    std::u32string_view name;
    std::uint32_t rgba;
};

// The colour names rich text accepts, with their usual values.
constexpr std::array<NamedColour, 22> kNamedColours = {{
    {U"aqua", 0x00FFFFFF},   {U"black", 0x000000FF},     {U"blue", 0x0000FFFF},    {U"brown", 0xA52A2AFF},
    {U"cyan", 0x00FFFFFF},   {U"darkblue", 0x0000A0FF},  {U"fuchsia", 0xFF00FFFF}, {U"green", 0x008000FF},
    {U"grey", 0x808080FF},   {U"lightblue", 0xADD8E6FF}, {U"lime", 0x00FF00FF},    {U"magenta", 0xFF00FFFF},
    {U"maroon", 0x800000FF}, {U"navy", 0x000080FF},      {U"olive", 0x808000FF},   {U"orange", 0xFFA500FF},
    {U"purple", 0x800080FF}, {U"red", 0xFF0000FF},       {U"silver", 0xC0C0C0FF},  {U"teal", 0x008080FF},
    {U"white", 0xFFFFFFFF},  {U"yellow", 0xFFFF00FF},
}};

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA", the same without "#", or a name.
std::optional<std::uint32_t> ParseColour(std::u32string_view value) {
    // The "#" goes before both readings, so "#red" gives the same colour as "red".
    if (!value.empty() && value.front() == U'#') value.remove_prefix(1);
    // Names of six or eight letters, such as "yellow" or "darkblue", also enter here; they fail
    // the hex test and go on to the name table.
    if (value.size() == 6 || value.size() == 8) {
        std::uint32_t rgba = 0;
        bool hex = true;
        for (char32_t c : value) {
            const int digit = HexDigit(c);
            hex = hex && digit >= 0;
            // A bad digit counts as 0 so that -1 is never shifted in; `hex` then rejects the whole
            // number.
            rgba = (rgba << 4) | static_cast<std::uint32_t>(std::max(digit, 0));
        }
        // Six digits carry no alpha, so they move up one byte and become opaque: FED90C gives
        // 0xFED90CFF.
        if (hex) return value.size() == 6 ? (rgba << 8) | 0xFF : rgba;
    }
    for (const NamedColour& named : kNamedColours) {
        if (named.name == value) return named.rgba;
    }
    return std::nullopt;
}

// The tag that starts at `at` (a "<"), if it is one this parser knows.
std::optional<Tag> ReadTag(std::u32string_view text, std::size_t at) {
    const std::size_t end = text.find(U'>', at);
    if (end == std::u32string_view::npos) return std::nullopt;
    std::u32string_view body = text.substr(at + 1, end - at - 1);
    Tag tag{TagKind::Bold};
    // Both brackets count: "<b>" at 0 has its end at 2, so its length is 3.
    tag.length = end - at + 1;
    if (!body.empty() && body.front() == U'/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == U"b" || body == U"i") {
        tag.kind = body == U"b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    tag.kind = TagKind::Colour;
    if (tag.closing) {
        if (body == U"color") return tag;
        return std::nullopt;
    }
    if (!body.starts_with(U"color=")) return std::nullopt;
    std::u32string_view value = body.substr(6);
    // The size check keeps a lone quote from being taken as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == U'\'' || value.front() == U'"') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::optional<std::uint32_t> colour = ParseColour(value);
    // An unreadable colour makes the whole tag plain text, not a tag without a colour.
    if (!colour) return std::nullopt;
    tag.colour = *colour;
    return tag;
}

// Open tags, innermost last, and the style they make together.
class StyleStack {
public:
    // Walks from the outermost tag inwards, so the innermost colour wins while bold and italic add
    // up. Once an inner colour is closed, the outer one shows again.
    TextStyle Current() const {
        TextStyle style;
        for (const Tag& tag : open) {
            if (tag.kind == TagKind::Colour) style.colour = tag.colour;
            if (tag.kind == TagKind::Bold) style.bold = true;
            if (tag.kind == TagKind::Italic) style.italic = true;
        }
        return style;
    }
    // False when the tag is a closing tag with nothing of its kind open: it is then plain text.
    bool Apply(const Tag& tag) {
        if (!tag.closing) {
            open.push_back(tag);
            return true;
        }
        // Tags need not close in the order they opened: "</b>" after "<b><i>" removes the bold and
        // leaves the italic open.
        const auto innermost =
            std::find_if(open.rbegin(), open.rend(), [&](const Tag& o) { return o.kind == tag.kind; });
        if (innermost == open.rend()) return false;
        // base() of a reverse iterator points one element past the one it names, so the iterator
        // is stepped on first to erase the tag that was found.
        open.erase(std::next(innermost).base());
        return true;
    }

private:
    std::vector<Tag> open;
};

// An equal style gets its existing index back, so text after the last closing tag returns to index
// 0.
std::uint16_t IndexOf(std::vector<TextStyle>& styles, const TextStyle& style) {
    const auto found = std::find(styles.begin(), styles.end(), style);
    if (found != styles.end()) return static_cast<std::uint16_t>(found - styles.begin());
    styles.push_back(style);
    return static_cast<std::uint16_t>(styles.size() - 1);
}

}  // namespace

StyledText ParseRichText(std::string_view utf8) {
    const std::u32string source = DecodeUtf8(utf8);
    StyledText styled;
    // The plain style must go in first, because `current` starts at 0 before any tag is read.
    styled.styles.push_back(TextStyle{});
    styled.text.reserve(source.size());
    styled.styleOf.reserve(source.size());
    StyleStack stack;
    std::uint16_t current = 0;
    for (std::size_t at = 0; at < source.size();) {
        if (source[at] == U'<') {
            // Apply runs after ReadTag has succeeded. If either refuses, the "<" is copied below
            // and the rest of the would-be tag follows as ordinary characters.
            if (const std::optional<Tag> tag = ReadTag(source, at); tag && stack.Apply(*tag)) {
                current = IndexOf(styled.styles, stack.Current());
                at += tag->length;
                continue;
            }
        }
        styled.text.push_back(source[at]);
        styled.styleOf.push_back(current);
        ++at;
    }
    return styled;
}

std::string StripRichText(std::string_view utf8) {
    if (utf8.find('<') == std::string_view::npos) return std::string(utf8);
    return EncodeUtf8(ParseRichText(utf8).text);
}

}  // namespace tw::text
