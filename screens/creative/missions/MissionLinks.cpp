/*
 * Turns what the server says about created missions into yes or no answers and play links, working
 * on the text alone. The link check compares the split addresses first, then scans the decoded
 * path for dot segments.
 */
#include "screens/creative/missions/MissionLinks.h"

#include <optional>
#include <string>

#include "core/GameDataConstant.h"
#include "platform/http/UrlText.h"

namespace tw::screens {
namespace MissionLinks {

bool IsUsableMissionId(std::string_view uniqueId) {
    if (uniqueId.empty() || uniqueId == "." || uniqueId == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the literal would end there and
    // "a\0b" would pass.
    return uniqueId.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string PlayLink(std::string_view uniqueId) {
    return core::GameDataConstant::CREATIVE_SPACE_QRCODE_URL() + http::UrlText::PercentEncode(uniqueId);
}

namespace {

bool HasDotSegment(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsUnderApiBase(std::string_view link, std::string_view apiBase) {
    const std::optional<http::UrlText::Parts> target = http::UrlText::Split(link);
    const std::optional<http::UrlText::Parts> base = http::UrlText::Split(apiBase);
    if (!target || !base) return false;
    if (target->scheme != base->scheme || target->authority != base->authority) return false;
    if (!target->path.starts_with(base->path)) return false;
    // Decoding first turns "%2e%2e" into "..", which the raw prefix test above lets through; a
    // path that does not decode is refused.
    const std::optional<std::string> decoded = http::UrlText::PercentDecode(target->path);
    return decoded && !HasDotSegment(*decoded);
}

bool IsEndOfPages(std::string_view link) { return link.empty() || link == "null"; }

}  // namespace MissionLinks

}  // namespace tw::screens
