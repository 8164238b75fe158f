// The checks and addresses built from what the server sends about created missions: whether a
// mission's id may name a cache file, the web player's link of a mission, and whether a list page
// link points back under the API base address. Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace tw::screens {
namespace MissionLinks {

// False for an empty id, one holding NUL or a folder separator, and "." or "..".
bool IsUsableMissionId(std::string_view uniqueId);
// The web player's base address followed by the id, percent-encoded.
std::string PlayLink(std::string_view uniqueId);
// True when the link has the API base address's scheme, host and port and lies under its path
// without "." or ".." segments, so a tampered reply cannot send the request (and its headers)
// anywhere else.
bool IsUnderApiBase(std::string_view link, std::string_view apiBase);
// The end of a list: no link, or the text "null" a JSON null became.
bool IsEndOfPages(std::string_view link);

}  // namespace MissionLinks

}  // namespace tw::screens
