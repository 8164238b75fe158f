// Parsing and writing JSON text without exceptions: the node tree is nlohmann::json, and this
// wrapper is the one place where its exceptions are caught. Stateless; any thread.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace tw::json {

// The outcome of parsing one text: the node tree, or a message saying why the text is not JSON.
// Holds the tree behind a pointer so that this header needs only the forward declarations.
class ParseResult {
public:
    static ParseResult Success(nlohmann::json value);
    static ParseResult Failure(std::string message);

    ParseResult(ParseResult&&) noexcept;
    ParseResult& operator=(ParseResult&&) noexcept;
    ~ParseResult();

    bool Ok() const { return error.empty(); }
    // Empty when Ok().
    const std::string& Error() const { return error; }
    // The parsed tree; a null node after a failure.
    const nlohmann::json& Value() const;
    nlohmann::json& Value();

private:
    ParseResult(std::unique_ptr<nlohmann::json> value, std::string error);

    std::unique_ptr<nlohmann::json> value;  // never null
    std::string error;
};

// Parses a whole text; an empty text, trailing garbage or invalid UTF-8 fail with a message.
ParseResult Parse(std::string_view text);

// Compact text of a node. Invalid UTF-8 inside strings is replaced by U+FFFD instead of throwing.
std::string Write(const nlohmann::json& node);

}  // namespace tw::json
