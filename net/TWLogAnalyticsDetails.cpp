/*
 * Gives each log channel its table name, from a map built once on first use, and its post address;
 * a value without a case yields an empty address.
 */
#include "net/TWLogAnalyticsDetails.h"

#include "core/GameConfig.h"

namespace Tamblewood::Networking {

const std::map<TWLogAnalyticsDetails::LogType, std::string>& TWLogAnalyticsDetails::TWLogDBTableNameDict() {
    static const std::map<LogType, std::string> tables = {{LogType::MicroBehaviour, "micro_behaviour"}};
    return tables;
}

std::string TWLogAnalyticsDetails::GetAPIPostURL(LogType logType) {
    switch (logType) {
        case LogType::MicroBehaviour:
            return tw::core::GameConfig::TWLogURL() + "/api/v1/vextel";
    }
    return {};
}

}  // namespace Tamblewood::Networking
