// Socket.IO (protocol 5) packets, the content of Engine.IO message packets:
//   <type digit>[<attachments>-][<namespace>,][<ack id>][<JSON data>]
// Decoding reports why a text is not a packet instead of throwing, and refuses what the reference
// parser refuses: reserved event names, more than 100 elements in an event or ack, a connect
// error that is neither text nor an object, attachment counts outside 1..10. Binary packets are
// recognised so that they can be refused by name. Plain values; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace tw::socketio {

class SocketPacket {
public:
    enum class Type {
        Connect = 0,
        Disconnect = 1,
        Event = 2,
        Ack = 3,
        ConnectError = 4,
        BinaryEvent = 5,
        BinaryAck = 6
    };

    static constexpr int kMaxAttachments = 10;       // the reference parser's default
    static constexpr int kMaxPayloadElements = 100;  // of an event's or an ack's data array

    SocketPacket(Type type, std::string nsp);
    SocketPacket(Type type, std::string nsp, const nlohmann::json& data,
                 std::optional<int64_t> ackId = std::nullopt);
    SocketPacket(const SocketPacket& other);
    SocketPacket& operator=(const SocketPacket& other);
    SocketPacket(SocketPacket&&) noexcept;
    SocketPacket& operator=(SocketPacket&&) noexcept;
    ~SocketPacket();

    // An event packet: the data is the array [name, args...].
    static SocketPacket MakeEvent(std::string_view nsp, std::string_view name, const nlohmann::json& args,
                                  std::optional<int64_t> ackId = std::nullopt);
    // Invalid, with the reason, for text that is not a packet.
    static Result<SocketPacket> Decode(std::string_view text);
    // Names the client raises itself ("connect", "disconnect", "reconnect", ...): a server may not
    // send them and the owner may not emit them.
    static bool IsReservedName(std::string_view name);
    std::string Encode() const;

    Type GetType() const { return type; }
    const std::string& Namespace() const { return nsp; }
    std::optional<int64_t> AckId() const { return ackId; }
    bool HasData() const;
    // A null node when the packet has no data.
    const nlohmann::json& Data() const;
    // The JSON text of the data as it arrived; empty for packets built here or without data.
    const std::string& DataText() const { return dataText; }
    int Attachments() const { return attachments; }

    // For event packets with a well-formed data array: its first element.
    std::optional<std::string> EventName() const;

private:
    Type type;
    std::string nsp;  // "/" for the main namespace
    std::optional<int64_t> ackId;
    std::unique_ptr<nlohmann::json> data;  // null when the packet carries none
    std::string dataText;
    int attachments = 0;  // binary packets only
};

}  // namespace tw::socketio
