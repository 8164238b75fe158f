// The text form of usage records and of their batch body: members in the order they were added,
// a comma and one blank between members and between array elements, a colon straight after each
// name, no other whitespace, the usual JSON string escapes. Records hold only strings; the writer
// still writes any other value as JSON would. Stateless; any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tw::analytics {

class UsageRecordText {
public:
    UsageRecordText() = delete;

    // {"userId":"57", "content":{"timestamp":"1700000000000", "action":"Click"}}
    static std::string Write(const nlohmann::ordered_json& node);
    // The node with the text's member order; none for text that is not JSON.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text);
};

}  // namespace tw::analytics
