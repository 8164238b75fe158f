/*
 * Each write ends as an assignment by key on one ordered object, and the adders return the body
 * itself so that calls can be chained. Nested bodies are copied in, so changing one later has no
 * effect here.
 */
#include "net/JsonBody.h"

namespace Tamblewood::Networking {

JsonBody& JsonBody::Add(std::string_view key, std::string_view text) {
    object[std::string(key)] = std::string(text);
    return *this;
}

JsonBody& JsonBody::AddNumber(std::string_view key, int64_t value) { return Add(key, std::to_string(value)); }

JsonBody& JsonBody::AddNode(std::string_view key, const nlohmann::json& node) {
    object[std::string(key)] = node;
    return *this;
}

JsonBody& JsonBody::AddNode(std::string_view key, const nlohmann::ordered_json& node) {
    object[std::string(key)] = node;
    return *this;
}

JsonBody& JsonBody::AddBody(std::string_view key, const JsonBody& body) { return AddNode(key, body.object); }

JsonBody& JsonBody::AddBodies(std::string_view key, const std::vector<JsonBody>& bodies) {
    auto array = nlohmann::ordered_json::array();
    for (const JsonBody& body : bodies) array.push_back(body.object);
    return AddNode(key, array);
}

bool JsonBody::AddMembersOf(std::string_view objectText) {
    // Parsed without exceptions: a text that is not JSON comes back as a discarded value.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(objectText, nullptr, false);
    // Checked before the first write, so "[]" or broken text leaves no partial members behind.
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const auto& [key, value] : parsed.items()) object[key] = value;
    return true;
}

bool JsonBody::Has(std::string_view key) const { return object.contains(std::string(key)); }

std::string JsonBody::Text() const {
    // The -1 keeps the text on one line and false leaves non-ASCII characters unescaped. Without
    // the replace handler, invalid UTF-8 would throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Tamblewood::Networking
