/*
 * Converts Socket.IO packets between text and values. Decode eats the text from the front: type
 * digit, attachment count, namespace, ack id, and what is left is JSON. That order matters,
 * because each step looks only at the first remaining characters. CheckData then holds the data
 * against the type, so a decoded packet has the shape its type requires; packets built through the
 * constructors or MakeEvent do not pass these checks. Encode writes the same parts in the same
 * order.
 */
#include "platform/socketio/SocketPacket.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"

namespace tw::socketio {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the decimal number at the front of `text`; none when there is none or it would not
// fit (eighteen digits always fit in 63 bits).
std::optional<int64_t> TakeNumber(std::string_view& text, bool& tooLong) {
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length])) ++length;
    // An absent number and an overlong one both return none, and this flag tells them apart. In
    // both cases `text` is left as it was, so the caller can go on reading at the same place.
    tooLong = length > 18;
    if (length == 0 || tooLong) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
    text.remove_prefix(length);
    return value;
}

Status Fail(std::string error) { return Status::Invalid(std::move(error)); }

constexpr std::string_view kReservedNames[] = {
    "connect",           "connect_error",   "disconnect",       "disconnecting", "reconnect",
    "reconnect_attempt", "reconnect_error", "reconnect_failed", "newListener",   "removeListener"};

// The tests run from left to right, so element 0 is read only once the data is known to be a
// non-empty array. The name counts towards the limit: 100 elements are the name and 99 arguments.
std::string CheckEventData(const nlohmann::json* data) {
    if (data == nullptr || !data->is_array() || data->empty() || !(*data)[0].is_string()) {
        return "event data must be an array that starts with the event name";
    }
    if (const auto& name = (*data)[0].get_ref<const std::string&>(); SocketPacket::IsReservedName(name)) {
        return "event name '" + name + "' is reserved for the client's own notices";
    }
    if (data->size() > SocketPacket::kMaxPayloadElements) {
        return "event data has more than " + std::to_string(SocketPacket::kMaxPayloadElements) + " elements";
    }
    return "";
}

// The shape each type requires of its data; empty when it fits.
std::string CheckData(SocketPacket::Type type, const nlohmann::json* data) {
    using Type = SocketPacket::Type;
    // A null pointer means that the packet has no data at all. A JSON null is a node of its own,
    // so it fails the object and array tests, and even a disconnect packet may not carry it.
    switch (type) {
        case Type::Connect:
            return data == nullptr || data->is_object() ? "" : "connect data must be an object";
        case Type::Disconnect:
            return data == nullptr ? "" : "disconnect packets carry no data";
        case Type::Event:
        case Type::BinaryEvent:
            return CheckEventData(data);
        case Type::Ack:
        case Type::BinaryAck:
            if (data == nullptr || !data->is_array()) return "ack data must be an array";
            return data->size() <= SocketPacket::kMaxPayloadElements ? "" : "ack data has too many elements";
        case Type::ConnectError:
            return data != nullptr && (data->is_object() || data->is_string())
                       ? ""
                       : "connect error data must be an object or a text";
    }
    return "";
}

}  // namespace

SocketPacket::SocketPacket(Type type, std::string nsp) : type(type), nsp(std::move(nsp)) {}

SocketPacket::SocketPacket(Type type, std::string nsp, const nlohmann::json& data,
                           std::optional<int64_t> ackId)
    : type(type), nsp(std::move(nsp)), ackId(ackId), data(std::make_unique<nlohmann::json>(data)) {}

// The JSON node is owned through a unique_ptr, so copying must clone it by hand. A member added to
// the class has to be added here as well, or copies lose it.
SocketPacket::SocketPacket(const SocketPacket& other)
    : type(other.type),
      nsp(other.nsp),
      ackId(other.ackId),
      data(other.data ? std::make_unique<nlohmann::json>(*other.data) : nullptr),
      dataText(other.dataText),
      attachments(other.attachments) {}

// The copy is made first and then moved in, so this packet stays unchanged if copying throws. The
// temporary selects the move assignment, which keeps this from calling itself.
SocketPacket& SocketPacket::operator=(const SocketPacket& other) {
    if (this != &other) *this = SocketPacket(other);
    return *this;
}

// Defaulted here and not in the header, where the JSON type is only forward-declared: destroying
// the unique_ptr's target needs the complete type.
SocketPacket::SocketPacket(SocketPacket&&) noexcept = default;
SocketPacket& SocketPacket::operator=(SocketPacket&&) noexcept = default;
SocketPacket::~SocketPacket() = default;

SocketPacket SocketPacket::MakeEvent(std::string_view nsp, std::string_view name, const nlohmann::json& args,
                                     std::optional<int64_t> ackId) {
    // One level of `args` is unwrapped: "login" with ["token",3] gives ["login","token",3], while
    // an array inside `args` stays a single argument.
    nlohmann::json data = nlohmann::json::array();
    data.push_back(std::string(name));
    for (const nlohmann::json& arg : args) data.push_back(arg);
    return SocketPacket(Type::Event, std::string(nsp), data, ackId);
}

Result<SocketPacket> SocketPacket::Decode(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '6') {
        return Fail("unknown Socket.IO packet type");
    }
    SocketPacket packet(static_cast<Type>(text[0] - '0'), "/");
    text.remove_prefix(1);
    bool tooLong = false;
    if (packet.type == Type::BinaryEvent || packet.type == Type::BinaryAck) {
        const std::optional<int64_t> count = TakeNumber(text, tooLong);
        // The range is tested before the dash, so an overlong count is reported as out of range
        // and not as missing. "52-[...]" reads as type 5 with count 2.
        if (tooLong || (count && (*count < 1 || *count > kMaxAttachments))) {
            return Fail("attachment count outside 1.." + std::to_string(kMaxAttachments));
        }
        if (!count || text.empty() || text[0] != '-') {
            return Fail("binary packet without its attachment count");
        }
        packet.attachments = static_cast<int>(*count);
        text.remove_prefix(1);
    }
    // Without a comma the whole remainder is the namespace, as in "0/admin". That case needs its
    // own branch: npos + 1 wraps to 0, which would leave the namespace to be parsed as JSON.
    if (!text.empty() && text[0] == '/') {
        const std::size_t comma = text.find(',');
        packet.nsp = std::string(text.substr(0, comma));
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    // A missing id is normal. Digits here cannot be the start of acceptable data, because
    // CheckData admits only arrays, objects and strings; "212[...]" is therefore type 2 with id
    // 12.
    packet.ackId = TakeNumber(text, tooLong);
    if (tooLong) {
        return Fail("acknowledgement id is too long");
    }
    if (!text.empty()) {
        Result<nlohmann::json> parsed = json::Parse(text);
        if (!parsed.Ok()) {
            return Fail("packet data is not JSON: " + parsed.Message());
        }
        packet.data = std::make_unique<nlohmann::json>(std::move(parsed.Value()));
        packet.dataText = std::string(text);
    }
    // Runs without data too, since some types require it: a bare "3" is refused here, while a bare
    // "0" passes.
    if (std::string error = CheckData(packet.type, packet.data.get()); !error.empty()) {
        return Fail(std::move(error));
    }
    return packet;
}

std::string SocketPacket::Encode() const {
    std::string text(1, static_cast<char>('0' + static_cast<int>(type)));
    if (type == Type::BinaryEvent || type == Type::BinaryAck) {
        text += std::to_string(attachments) + "-";
    }
    if (nsp != "/") {
        text += nsp + ",";
    }
    // Tests for presence and not for the value, so id 0 is written as well.
    if (ackId) {
        text += std::to_string(*ackId);
    }
    if (data) {
        // Replacing invalid UTF-8 keeps a bad string from throwing out of the send path.
        text += data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

bool SocketPacket::IsReservedName(std::string_view name) {
    return std::ranges::find(kReservedNames, name) != std::end(kReservedNames);
}

bool SocketPacket::HasData() const { return data != nullptr; }

// The shared null node gives callers a valid reference when there is no data. Otherwise the
// reference points into this packet and must not outlive it or a new assignment to it.
const nlohmann::json& SocketPacket::Data() const {
    static const nlohmann::json null;
    return data ? *data : null;
}

// Checks the shape again because a packet built through the constructor may hold any JSON.
std::optional<std::string> SocketPacket::EventName() const {
    if ((type != Type::Event && type != Type::BinaryEvent) || !data || !data->is_array() || data->empty() ||
        !(*data)[0].is_string()) {
        return std::nullopt;
    }
    return (*data)[0].get<std::string>();
}

}  // namespace tw::socketio
