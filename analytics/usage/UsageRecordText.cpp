#include "analytics/usage/UsageRecordText.h"

#include <nlohmann/json.hpp>

namespace tw::analytics {
namespace {

// Invalid UTF-8 in a value becomes U+FFFD instead of throwing: a record is never refused for it.
std::string Scalar(const nlohmann::ordered_json& node) {
    return node.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Append(const nlohmann::ordered_json& node, std::string& out) {
    if (node.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, value] : node.items()) {
            if (!first) out += ", ";
            first = false;
            out += Scalar(nlohmann::ordered_json(name));
            out += ':';
            Append(value, out);
        }
        out += '}';
    } else if (node.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& element : node) {
            if (!first) out += ", ";
            first = false;
            Append(element, out);
        }
        out += ']';
    } else {
        out += Scalar(node);
    }
}

}  // namespace

std::string UsageRecordText::Write(const nlohmann::ordered_json& node) {
    std::string out;
    out.reserve(256);
    Append(node, out);
    return out;
}

std::optional<nlohmann::ordered_json> UsageRecordText::Parse(std::string_view text) {
    nlohmann::ordered_json node = nlohmann::ordered_json::parse(text, nullptr, false);
    if (node.is_discarded()) return std::nullopt;
    return node;
}

}  // namespace tw::analytics
