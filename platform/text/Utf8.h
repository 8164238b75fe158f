// UTF-8 <-> UTF-32 conversion for the text layers. Malformed bytes decode as U+FFFD one byte at a
// time, so a broken table entry shows a replacement mark instead of cutting the text. Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace tw::text {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);
// Appends one code point; values beyond U+10FFFF or surrogates are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace tw::text
