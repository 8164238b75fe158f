// Reading one classroom announcement heard on the local network. A datagram comes from anyone on
// the network, so it is checked before anything is made of it: the text must be a JSON object of
// at most kMaxDatagramBytes whose members have their kinds, and a classroom address must be the
// sender's own, an IPv4 literal in a loopback, private or link-local range, with a port in
// 1-65535. Stateless; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/CollaborationCourseDetails.h"
#include "platform/base/Result.h"

namespace tw::classroom {

inline constexpr std::size_t kMaxDatagramBytes = 2048;

// What a well-formed datagram says: a classroom, or none when it carries no `ip` (the sender is
// heard, but names no classroom).
struct HeardAnnouncement {
    std::optional<core::CollaborationCourseDetails> course;
};

// Refusals say why, never quoting the datagram.
tw::Result<HeardAnnouncement> ReadCourseAnnouncement(std::string_view datagram, std::string_view senderIp);

// "http://" + ip + ":" + port.
std::string CreateBaseUrl(const std::string& ip, int port);
// Fills `baseUrl` and `socketUrl` from `ip` and `port`.
void InitUrl(core::CollaborationCourseDetails& details);

// Whether `text` is an IPv4 literal in 127/8, 10/8, 172.16/12, 192.168/16 or 169.254/16.
bool IsLocalNetworkAddress(std::string_view text);

}  // namespace tw::classroom
