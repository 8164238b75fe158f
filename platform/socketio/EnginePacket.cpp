/*
 * Translates between Engine.IO wire text and C++ values. A polling payload is cut into frames by
 * SplitPayload, and EnginePacket::Decode turns a frame into a type and its data; Encode and
 * JoinPayload go the other way. EngineHandshake::Parse reads the JSON data of the opening packet,
 * where only the session id is required and the other members fall back to defaults.
 */
#include "platform/socketio/EnginePacket.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::socketio {

std::optional<EnginePacket> EnginePacket::Decode(std::string_view frame) {
    // The first character is the packet type as a digit: "4hello" gives type 4 with data "hello",
    // and "7x" is refused. A lone digit is valid and has empty data.
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') {
        return std::nullopt;
    }
    return EnginePacket{static_cast<Type>(frame[0] - '0'), std::string(frame.substr(1))};
}

std::string EnginePacket::Encode() const {
    std::string frame;
    frame.reserve(data.size() + 1);
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    frame += data;
    return frame;
}

std::optional<EngineHandshake> EngineHandshake::Parse(std::string_view data) {
    const Result<nlohmann::json> parsed = json::Parse(data);
    if (!parsed.Ok() || !parsed.Value().is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& root = parsed.Value();
    EngineHandshake handshake;
    const nlohmann::json* sid = json::FindMember(root, "sid");
    // The id must be a real, non-empty string; a number is refused here, although json::AsString
    // would accept one.
    if (sid == nullptr || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    handshake.sid = sid->get<std::string>();
    if (const nlohmann::json* upgrades = json::FindMember(root, "upgrades");
        upgrades && upgrades->is_array()) {
        for (const nlohmann::json& upgrade : *upgrades) {
            // Entries that are not strings are skipped without failing the handshake.
            if (upgrade.is_string()) handshake.upgrades.push_back(upgrade.get<std::string>());
        }
    }
    // A non-positive interval would make every moment a time-out; keep the default then.
    if (const auto interval = json::AsInt64(json::Member(root, "pingInterval")); interval && *interval > 0) {
        // AsInt64 also takes a numeric string, so "25000" works like 25000. Larger values are
        // capped at kMaxPingMilliseconds.
        handshake.pingInterval = std::chrono::milliseconds(std::min(*interval, kMaxPingMilliseconds));
    }
    if (const auto timeout = json::AsInt64(json::Member(root, "pingTimeout")); timeout && *timeout > 0) {
        handshake.pingTimeout = std::chrono::milliseconds(std::min(*timeout, kMaxPingMilliseconds));
    }
    if (const auto maxPayload = json::AsInt64(json::Member(root, "maxPayload"));
        maxPayload && *maxPayload > 0) {
        handshake.maxPayload = *maxPayload;
    }
    return handshake;
}

bool EngineHandshake::OffersUpgrade(std::string_view transport) const {
    return std::ranges::find(upgrades, transport) != upgrades.end();
}

std::vector<std::string_view> SplitPayload(std::string_view payload) {
    std::vector<std::string_view> frames;
    // Without this the loop would return one empty frame for an empty payload.
    if (payload.empty()) {
        return frames;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = payload.find(kPayloadSeparator, start);
        // The frames are views into `payload`, so its text must outlive them. A separator at the
        // end yields a last, empty frame.
        frames.push_back(
            payload.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return frames;
}

std::string JoinPayload(const std::vector<std::string>& frames) {
    std::string payload;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Separators go only between frames, which lets SplitPayload recover the list as long as
        // no frame contains one. A single empty frame gives the same empty text as no frames.
        if (i > 0) payload.push_back(kPayloadSeparator);
        payload += frames[i];
    }
    return payload;
}

}  // namespace tw::socketio
