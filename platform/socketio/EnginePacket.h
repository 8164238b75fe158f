// Engine.IO (protocol 4) framing: one packet is a type digit followed by its data, a polling
// payload joins packets with the record separator, and the open packet carries the session's
// handshake as JSON. Plain values and stateless functions; any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::socketio {

struct EnginePacket {
    enum class Type { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

    // A text frame as a packet; none for an empty frame, an unknown type digit or a binary
    // frame (polling marks those with a leading 'b'), which this client does not speak.
    static std::optional<EnginePacket> Decode(std::string_view frame);
    std::string Encode() const;

    Type type = Type::Noop;
    std::string data;
};

// The data of the open packet.
struct EngineHandshake {
    // Longest ping interval or time-out taken, in milliseconds: the longest delay a JavaScript
    // timer holds (2^31 - 1), so no server pings less often, and a deadline computed from it
    // never overflows the clock. Longer values count as this.
    static constexpr int64_t kMaxPingMilliseconds = 2147483647;

    // None when the data is not a JSON object with a non-empty string "sid".
    static std::optional<EngineHandshake> Parse(std::string_view data);
    bool OffersUpgrade(std::string_view transport) const;

    std::string sid;
    std::vector<std::string> upgrades;
    // The server's defaults stand in for members it left out.
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    int64_t maxPayload = 1000000;  // bytes the server takes in one polling request
};

// The record separator between packets of a polling payload.
inline constexpr char kPayloadSeparator = '\x1e';

// Splits a polling payload into its frames; an empty body has none.
std::vector<std::string_view> SplitPayload(std::string_view payload);
std::string JoinPayload(const std::vector<std::string>& frames);

}  // namespace tw::socketio
