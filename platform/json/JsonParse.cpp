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

tw::Status NotJson(std::string message) {
    if (message.empty()) {
        message = "invalid JSON";
    }
    return tw::Status::Invalid(std::move(message));
}

}  // namespace

tw::Result<nlohmann::json> Parse(std::string_view text) {
    if (text.empty()) {
        return NotJson("empty text is not JSON");
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return NotJson(DescribeWithoutText(e.what()));
    }
}

std::string Write(const nlohmann::json& node) {
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tw::json
