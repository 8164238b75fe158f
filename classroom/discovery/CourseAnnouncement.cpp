/*
 * Turns one received datagram into a classroom record, or into a status that names the check it
 * failed. ReadCourseAnnouncement goes from the general to the particular: size, JSON syntax, the
 * kinds of the members, then address and port, and it starts to fill the record only once those
 * have passed. The address test and the URL builders are plain functions of their arguments, used
 * on the way and callable on their own.
 */
#include "classroom/discovery/CourseAnnouncement.h"

#include <arpa/inet.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::classroom {
namespace {

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
    // inet_pton takes no leading zeros or blanks, so one address has one spelling.
    if (text.empty() || text.size() > 15) return std::nullopt;
    // inet_pton reads up to a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    in_addr address{};
    if (inet_pton(AF_INET, copy.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

// A member that is absent or of its kind; `kindOk` says whether a present one is.
template <class Check>
bool MemberOfKind(const nlohmann::json& object, std::string_view key, Check kindOk) {
    const nlohmann::json* member = json::FindMember(object, key);
    return !member || kindOk(*member);
}

bool IsText(const nlohmann::json& node) { return node.is_string(); }
bool IsWholeNumber(const nlohmann::json& node) { return node.is_number_integer(); }

}  // namespace

bool IsLocalNetworkAddress(std::string_view text) {
    const std::optional<std::uint32_t> address = ParseIpv4(text);
    if (!address) return false;
    const auto in = [&](std::uint32_t network, int prefix) {
        const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
        return (*address & mask) == network;
    };
    return in(0x7F000000, 8) || in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) ||
           in(0xA9FE0000, 16);
}

std::string CreateBaseUrl(const std::string& ip, int port) {
    return "http://" + ip + ":" + std::to_string(port);
}

void InitUrl(core::CollaborationCourseDetails& details) {
    details.baseUrl = CreateBaseUrl(details.ip, details.port);
    details.socketUrl = details.baseUrl + "/socket.io/";
}

tw::Result<HeardAnnouncement> ReadCourseAnnouncement(std::string_view datagram, std::string_view senderIp) {
    // Checked before parsing, so the parser's work is bounded by the limit.
    if (datagram.size() > kMaxDatagramBytes) {
        return Status::Refused("larger than " + std::to_string(kMaxDatagramBytes) + " bytes");
    }
    tw::Result<nlohmann::json> parsed = json::Parse(datagram);
    if (!parsed) return Status::Invalid("not JSON (" + parsed.Message() + ")");
    const nlohmann::json& object = parsed.Value();
    if (!object.is_object()) return Status::Invalid("not a JSON object");
    // An absent member passes here; only one of the wrong kind is refused. A datagram without ip
    // can thus still reach the empty result below.
    if (!MemberOfKind(object, "ip", IsText) || !MemberOfKind(object, "teacher", IsText) ||
        !MemberOfKind(object, "course", IsText)) {
        return Status::Invalid("ip, teacher and course must be texts");
    }
    if (!MemberOfKind(object, "port", IsWholeNumber) || !MemberOfKind(object, "noOfPlayers", IsWholeNumber)) {
        return Status::Invalid("port and noOfPlayers must be whole numbers");
    }

    HeardAnnouncement heard;
    const std::string ip = json::ReadString(object, "ip");
    // An absent and an empty ip both end here as a success without a course, before the port's
    // range is looked at.
    if (ip.empty()) return heard;
    // The texts are compared, not the numbers, so senderIp must be in plain dotted form.
    if (ip != senderIp) return Status::Refused("the announced address is not the sender's");
    if (!IsLocalNetworkAddress(ip)) {
        return Status::Refused("the announced address is not a loopback, private or link-local IPv4 address");
    }
    const nlohmann::json& port = json::Member(object, "port");
    // An absent port got through the kind check and is caught here. The range is tested on 64
    // bits, before the value is narrowed to int.
    if (!port.is_number_integer() || port.get<std::int64_t>() < 1 || port.get<std::int64_t>() > 65535) {
        return Status::Refused("the announced port is not in 1-65535");
    }

    core::CollaborationCourseDetails course;
    course.ip = ip;
    course.port = port.get<int>();
    course.teacher = json::ReadString(object, "teacher");
    course.course = json::ReadString(object, "course");
    const nlohmann::json& players = json::Member(object, "noOfPlayers");
    if (players.is_number_integer()) {
        const auto count = players.get<std::int64_t>();
        // The bounds make the cast to int lossless. When noOfPlayers is absent, the field keeps
        // the value the record was made with.
        if (count < 0 || count > std::numeric_limits<int>::max())
            return Status::Invalid("noOfPlayers is out of range");
        course.noOfPlayers = static_cast<int>(count);
    }
    // Both URLs are derived from ip and port, so those two must be filled in first.
    InitUrl(course);
    heard.course = std::move(course);
    return heard;
}

}  // namespace tw::classroom
