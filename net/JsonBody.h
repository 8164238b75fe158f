// The JSON body of one request: an object whose members keep the order in which they were added,
// written by the JSON library, never pieced together as text. Members that travel as scalars are
// strings (numbers as their decimal text). Adding a key again replaces its value in its first
// place. A plain value, built and written within one request; main thread.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblewood::Networking {

class JsonBody {
public:
    JsonBody& Add(std::string_view key, std::string_view text);
    // The number as its decimal text: 57 travels as "57".
    JsonBody& AddNumber(std::string_view key, int64_t value);
    // A nested node as it is (its own objects keep the node's member order).
    JsonBody& AddNode(std::string_view key, const nlohmann::json& node);
    JsonBody& AddNode(std::string_view key, const nlohmann::ordered_json& node);
    JsonBody& AddBody(std::string_view key, const JsonBody& body);
    JsonBody& AddBodies(std::string_view key, const std::vector<JsonBody>& bodies);
    // Appends every member of the JSON object in `objectText`, in its order and with its own values.
    // False, leaving the body unchanged, when the text is not a JSON object.
    bool AddMembersOf(std::string_view objectText);

    bool Has(std::string_view key) const;
    // Compact text; invalid UTF-8 inside strings is replaced rather than refused.
    std::string Text() const;
    const nlohmann::ordered_json& Node() const { return object; }

private:
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

}  // namespace Tamblewood::Networking
