#include "platform/json/JsonParse.h"

#include <nlohmann/json.hpp>

namespace tw::json {

namespace {

// The library's message quotes the text it last read; replies can carry tokens, so that part
// is cut before the message can reach a log. The library's "[json.exception...]" tag goes too.
std::string DescribeWithoutText(std::string_view what) {
    if (const size_t quoted = what.find("; last read"); quoted != std::string_view::npos) {
        what = what.substr(0, quoted);
    }
    if (what.starts_with('[')) {
        if (const size_t close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
    }
    return std::string(what);
}

}  // namespace

ParseResult::ParseResult(std::unique_ptr<nlohmann::json> value, std::string error)
    : value(std::move(value)), error(std::move(error)) {}

ParseResult::ParseResult(ParseResult&&) noexcept = default;
ParseResult& ParseResult::operator=(ParseResult&&) noexcept = default;
ParseResult::~ParseResult() = default;

ParseResult ParseResult::Success(nlohmann::json value) {
    return ParseResult(std::make_unique<nlohmann::json>(std::move(value)), std::string());
}

ParseResult ParseResult::Failure(std::string message) {
    if (message.empty()) {
        message = "invalid JSON";
    }
    return ParseResult(std::make_unique<nlohmann::json>(), std::move(message));
}

const nlohmann::json& ParseResult::Value() const { return *value; }
nlohmann::json& ParseResult::Value() { return *value; }

ParseResult Parse(std::string_view text) {
    if (text.empty()) {
        return ParseResult::Failure("empty text is not JSON");
    }
    try {
        return ParseResult::Success(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        return ParseResult::Failure(DescribeWithoutText(e.what()));
    }
}

std::string Write(const nlohmann::json& node) {
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tw::json
