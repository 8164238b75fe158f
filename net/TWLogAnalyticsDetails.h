// The usage-log channels and the table of each channel in the usage-log database, as far as the
// local queue routines need them. The usage-log service builds its batch settings on these.
// Static; main thread (the post address reads the configuration).
#pragma once

#include <map>
#include <string>

namespace Tamblewood::Networking {

class TWLogAnalyticsDetails {
public:
    enum class LogType { MicroBehaviour = 0 };

    TWLogAnalyticsDetails() = delete;

    static const std::map<LogType, std::string>& TWLogDBTableNameDict();
    // Where a batch of the channel is posted: the configured log service + "/api/v1/vextel", read
    // from the configuration on every call.
    static std::string GetAPIPostURL(LogType logType);
};

}  // namespace Tamblewood::Networking
