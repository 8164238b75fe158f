// One event as the socket client hands it to a handler: received from the server, or one of
// the client's own notices ("connect", "disconnect", "connect_error", "reconnect_attempt",
// "reconnect"). Valid only during the handler's call; copy what must outlive it.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace tw::socketio {

struct SocketEvent {
    std::string_view name;
    const nlohmann::json& args;  // always an array: the arguments after the name
    // The event's JSON text as received, e.g. ["users_in_room",{"total":2}]; empty for notices.
    std::string_view packet;
    // Set when the server waits for an answer; reply with SocketClient::Ack.
    std::optional<int64_t> ackId;
};

}  // namespace tw::socketio
