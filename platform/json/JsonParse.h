// Parsing and writing JSON text without exceptions: the node tree is nlohmann::json, and this
// wrapper is the one place where its exceptions are caught. Stateless; any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace tw::json {

// Parses a whole text; an empty text, trailing garbage or invalid UTF-8 fail with an Invalid
// status. Callers need the full nlohmann/json.hpp to use the result; this header stays on the
// forward declarations.
tw::Result<nlohmann::json> Parse(std::string_view text);

// Compact text of a node. Invalid UTF-8 inside strings is replaced by U+FFFD instead of throwing.
std::string Write(const nlohmann::json& node);

}  // namespace tw::json
