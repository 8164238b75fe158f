// Where a text may be cut without breaking what a reader sees as one character: a letter with the
// marks written on it (Thai vowel and tone marks, Arabic vowel signs, combining accents), a pair
// joined by a zero-width joiner, an emoji with its skin tone or variation selector. Typing a text
// out a character at a time cuts it only at these boundaries. Pure functions.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tw::text {

// True for a code point that joins the character before it instead of starting one.
bool ExtendsCharacter(char32_t codePoint);
// The byte offsets of the UTF-8 text at which each visible character ends, in order; the last is
// the text's size. Empty for an empty text. Malformed bytes count as one character each.
std::vector<std::size_t> CharacterEnds(std::string_view utf8);

}  // namespace tw::text
