/*
 * Looks up an enumeration's number and name pairs by comparing its name with a fixed list.
 */
#include "core/GameConfigEnum.h"

namespace tw::core {

// The pairs are written by hand, so an enumerator added to the header needs one here too. Matching
// is case-sensitive: "gamemode" gives an empty list.
GameConfigEnum::ValueNames GameConfigEnum::GetValueNames(std::string_view enumName) {
    if (enumName == "Environment") return {{0, "Dev"}, {1, "Staging"}, {2, "Prod"}};
    if (enumName == "AnalyticsType") return {{0, "None"}, {1, "HostedTracking"}};
    if (enumName == "AndroidAppPlatform") return {{0, "GooglePlay"}, {1, "SJ_QQ"}, {2, "Amazon"}};
    if (enumName == "GameMode") {
        return {{0, "Brisklark"}, {1, "DUNRA"}, {2, "LearningCenter"}, {3, "KVQ"}, {4, "Classroom"}};
    }
    if (enumName == "SocketTransportType") return {{0, "None"}, {1, "Polling"}, {2, "WebSocket"}};
    if (enumName == "Region") return {{0, "Global"}, {1, "China"}};
    return {};
}

}  // namespace tw::core
