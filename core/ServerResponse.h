// The envelope of every reply that reached the server and came back: the body text, status,
// headers and the members "errors", "messages", "result", "result_info" and "success" as JSON nodes
// for the caller to pick apart. Filled by the HTTP front; the body is never logged. Plain value;
// main thread.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblewood::Networking {

using ResponseHeaders = std::map<std::string, std::vector<std::string>>;

class ServerResponse {
public:
    // Parses the body. A text that is not JSON leaves every field at its initial value (success
    // false, no body text); a JSON text that is not an object keeps the text and leaves the members
    // empty. A missing "errors", "messages" or "result" reads as an empty array (a present one is
    // kept whatever its kind: "result" is often an object), a missing or non-boolean "success" as
    // false, a missing "result_info" as none.
    void setServerResponse(std::string_view jsonString);

    std::optional<std::string> serverResponseCode;  // the whole reply body; none when none was read
    ResponseHeaders headers;
    int statusCode = 0;
    nlohmann::json error = nlohmann::json::array();     // member "errors"
    nlohmann::json messages = nlohmann::json::array();  // member "messages"
    nlohmann::json result = nlohmann::json::array();    // member "result", array or object
    std::optional<nlohmann::json> result_info;          // member "result_info"; none when missing
    bool success = false;
};

// What a failure callback receives when no reply arrived. The HTTP front sets only `result`.
struct ErrorResponse {
    bool result = false;
    std::string message;
    std::string type;
    int statusCode = 0;
    ResponseHeaders headers;
};

}  // namespace Tamblewood::Networking
