#include "core/ServerResponse.h"

#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace Tamblewood::Networking {
namespace {

// A present member is kept as it is (servers send "result" as an object as often as an array);
// a missing one reads as an empty array.
nlohmann::json ArrayMember(const nlohmann::json& reply, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(reply, key);
    return member ? *member : nlohmann::json::array();
}

}  // namespace

void ServerResponse::setServerResponse(std::string_view jsonString) {
    tw::Result<nlohmann::json> parsed = tw::json::Parse(jsonString);
    if (!parsed.Ok()) return;
    serverResponseCode = std::string(jsonString);
    const nlohmann::json& reply = parsed.Value();
    error = ArrayMember(reply, "errors");
    messages = ArrayMember(reply, "messages");
    if (const nlohmann::json* info = tw::json::FindMember(reply, "result_info")) {
        result_info = *info;
    } else {
        result_info.reset();
    }
    success = tw::json::ReadBool(reply, "success", false);
    result = ArrayMember(reply, "result");
}

}  // namespace Tamblewood::Networking
