// Turns tracker events, screen views and user properties into calls of the hosted service, each
// once the service has started (TrackingServices holds it back until then, or drops it). Callers
// check the analytics switch first; these do not. Static; main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/hosted/IHostedAnalyticsService.h"
#include "analytics/hosted/TrackerInfo.h"

namespace tw::analytics {

class TrackingAnalyticsUtil {
public:
    TrackingAnalyticsUtil() = delete;

    static void HostedLogEvent(const TrackerInfo& trackerInfo);
    static void HostedSetCurrentScreen(const std::string& screenName);
    static void HostedLogUserProperty(const std::string& propertyName,
                                      const std::optional<std::string>& propertyValue);

    // The service's parameter list: each parameter's text, else its integer, else its real value,
    // in order; a parameter with none is left out. None for an event without parameters.
    static std::optional<std::vector<IHostedAnalyticsService::Parameter>> ServiceParameters(
        const TrackerInfo& trackerInfo);
};

// Turns a label and its lines into a non-fatal exception report, once the service has started.
class CrashReportUtil {
public:
    CrashReportUtil() = delete;

    // Every line goes to the crash-report log in order, then the report with `exceptionLabel`.
    static void LogCustomException(const std::string& exceptionLabel,
                                   const std::vector<std::string>& logMessageList);
};

}  // namespace tw::analytics
