// The map JSON's lenient integer: the value's text, whether the JSON holds a number or a string,
// read as a decimal 32-bit integer; anything else (a fraction such as 2.0, a word, an empty or a
// missing value) reads as 0. Stateless; any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace tw::world {

int ReadMapInt(const nlohmann::json& object, std::string_view key);
// The value's text: a string as it is, a number as its decimal text; empty for anything else.
std::string ReadMapText(const nlohmann::json& object, std::string_view key);

}  // namespace tw::world
