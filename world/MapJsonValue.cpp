#include "world/MapJsonValue.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonRead.h"

namespace tw::world {

int ReadMapInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = json::FindMember(object, key);
    // A JSON fraction's text carries a point or an exponent, which no integer reading accepts.
    if (member == nullptr || member->is_number_float()) {
        return 0;
    }
    return json::AsInt(*member).value_or(0);
}

std::string ReadMapText(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = json::FindMember(object, key);
    if (member == nullptr) {
        return {};
    }
    return json::AsString(*member).value_or(std::string{});
}

}  // namespace tw::world
