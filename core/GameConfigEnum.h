// Enumerations of the runtime configuration, stored in the preference store as their integer values.
// Plain types; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::core {

class GameConfigEnum {
public:
    enum class Environment { Dev = 0, Staging = 1, Prod = 2 };
    // HostedTracking sends usage analytics and crash reports to the hosted analytics service.
    enum class AnalyticsType { None = 0, HostedTracking = 1 };
    // The store the build is published in.
    enum class AndroidAppPlatform { GooglePlay = 0, SJ_QQ = 1, Amazon = 2 };
    // The edition.
    enum class GameMode { Brisklark = 0, DUNRA = 1, LearningCenter = 2, KVQ = 3, Classroom = 4 };
    // Transport of the realtime connection.
    enum class SocketTransportType { None = 0, Polling = 1, WebSocket = 2 };
    enum class Region { Global = 0, China = 1 };

    using ValueNames = std::vector<std::pair<int, std::string>>;

    // The values of the enumeration named `enumName` ("GameMode", "Environment", ...) with their
    // names, in declaration order; empty for a name that is not one of the enumerations above.
    // The configuration chooser offers these for a set's enumeration fields.
    static ValueNames GetValueNames(std::string_view enumName);
};

}  // namespace tw::core
