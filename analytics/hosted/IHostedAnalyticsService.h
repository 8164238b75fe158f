// What the game asks of the hosted analytics and crash-reporting service: events with typed
// parameters, screen views and user properties. On this platform the service is a recorder
// (HostedAnalyticsRecorder); a phone build would put the vendor's SDK behind the same calls.
// Implementations are used on the main thread.
#pragma once

#include <optional>
#include <string>

#include "analytics/hosted/TrackerInfo.h"

namespace tw::analytics {

class IHostedAnalyticsService {
public:
    virtual ~IHostedAnalyticsService() = default;

    // Without Parameters the event goes by its name alone; a parameter without a value is left out.
    virtual void LogEvent(const TrackerInfo& trackerInfo) = 0;
    // The service's standard screen-view event, named after the screen.
    virtual void SetCurrentScreen(const std::string& screenName) = 0;
    // An absent value is passed on as absent.
    virtual void SetUserProperty(const std::string& propertyName,
                                 const std::optional<std::string>& propertyValue) = 0;
};

}  // namespace tw::analytics
