#include "platform/text/Graphemes.h"

namespace tw::text {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Marks and joiners of the scripts the string tables use, with the general combining blocks.
constexpr Range kExtending[] = {
    {0x0300, 0x036F},    // combining diacritical marks
    {0x0483, 0x0489},    // Cyrillic combining marks
    {0x0591, 0x05BD},    // Hebrew points
    {0x0610, 0x061A},    // Arabic signs
    {0x064B, 0x065F},    // Arabic vowel signs (harakat)
    {0x0670, 0x0670},    // Arabic superscript alef
    {0x06D6, 0x06DC},    // Arabic small high marks
    {0x06DF, 0x06E4},    //
    {0x06E7, 0x06E8},    //
    {0x06EA, 0x06ED},    //
    {0x0E31, 0x0E31},    // Thai mai han-akat
    {0x0E33, 0x0E3A},    // Thai sara am (a spacing mark that stays with its letter), vowels below
    {0x0E47, 0x0E4E},    // Thai tone marks
    {0x0EB1, 0x0EB1},    // Lao
    {0x0EB4, 0x0EBC},    //
    {0x0EC8, 0x0ECD},    //
    {0x1AB0, 0x1AFF},    // combining diacritical marks extended
    {0x1DC0, 0x1DFF},    // combining diacritical marks supplement
    {0x200C, 0x200D},    // zero-width non-joiner and joiner
    {0x20D0, 0x20FF},    // combining marks for symbols
    {0x302A, 0x302F},    // ideographic tone marks
    {0x3099, 0x309A},    // kana voicing marks
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFE20, 0xFE2F},    // combining half marks
    {0x1F3FB, 0x1F3FF},  // emoji skin tones
    {0xE0020, 0xE007F},  // emoji tag characters
    {0xE0100, 0xE01EF},  // variation selectors supplement
};

constexpr char32_t kZeroWidthJoiner = 0x200D;

// The code point starting at `at` and its length in bytes; malformed bytes read as one byte each.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (size == 0 || at + size > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t value = size == 1 ? lead : lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    length = size;
    return value;
}

}  // namespace

bool ExtendsCharacter(char32_t codePoint) {
    for (const Range& range : kExtending) {
        if (codePoint >= range.first && codePoint <= range.last) return true;
    }
    return false;
}

std::vector<std::size_t> CharacterEnds(std::string_view utf8) {
    std::vector<std::size_t> ends;
    bool joined = false;  // the previous code point was a zero-width joiner
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const char32_t codePoint = Decode(utf8, at, length);
        const bool starts = ends.empty() || !(ExtendsCharacter(codePoint) || joined);
        at += length;
        if (starts) {
            ends.push_back(at);
        } else {
            ends.back() = at;
        }
        joined = codePoint == kZeroWidthJoiner;
    }
    return ends;
}

}  // namespace tw::text
