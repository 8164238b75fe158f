/*
 * Packs each request into a closure that owns copies of its arguments and hands it to
 * TrackingServices, which runs it at once, holds it or drops it. Events are converted by
 * ServiceParameters at the time of the call, so a held request needs nothing from its caller
 * later.
 */
#include "analytics/hosted/TrackingAnalyticsUtil.h"

#include <utility>

#include "analytics/hosted/TrackingServices.h"

namespace tw::analytics {
namespace {

// Hands `work` to the start-up gate; it runs only when the service has started.
void WhenStarted(std::function<void(IHostedAnalyticsService&)> work) {
    TrackingServices* services = TrackingServices::Instance();
    if (!services) return;
    services->CheckStatusAndDoAction([work = std::move(work)](bool isReady) {
        // The service is looked up when the request runs, so a waiting request keeps no reference
        // to it; false means the start failed, and the request ends here unsent.
        if (isReady) work(TrackingServices::Service());
    });
}

}  // namespace

std::optional<std::vector<IHostedAnalyticsService::Parameter>> TrackingAnalyticsUtil::ServiceParameters(
    const TrackerInfo& trackerInfo) {
    if (!trackerInfo.Parameters) return std::nullopt;
    std::vector<IHostedAnalyticsService::Parameter> parameters;
    for (const TrackerParameter& parameter : *trackerInfo.Parameters) {
        // The first value present wins, and an empty text still counts as present. A parameter
        // built from a null C string has no value at all, so it matches no branch and is skipped.
        if (parameter.stringValue) {
            parameters.push_back({parameter.name, *parameter.stringValue});
        } else if (parameter.longValue) {
            parameters.push_back({parameter.name, *parameter.longValue});
        } else if (parameter.doubleValue) {
            parameters.push_back({parameter.name, *parameter.doubleValue});
        }
    }
    return parameters;
}

void TrackingAnalyticsUtil::HostedLogEvent(const TrackerInfo& trackerInfo) {
    // The parameters are taken now: the caller's list may change while the request waits.
    WhenStarted([name = trackerInfo.Name, parameters = ServiceParameters(trackerInfo)](
                    IHostedAnalyticsService& service) { service.LogEvent(name, parameters); });
}

void TrackingAnalyticsUtil::HostedSetCurrentScreen(const std::string& screenName) {
    WhenStarted([screenName](IHostedAnalyticsService& service) { service.SetCurrentScreen(screenName); });
}

void TrackingAnalyticsUtil::HostedLogUserProperty(const std::string& propertyName,
                                                  const std::optional<std::string>& propertyValue) {
    WhenStarted([propertyName, propertyValue](IHostedAnalyticsService& service) {
        service.SetUserProperty(propertyName, propertyValue);
    });
}

void CrashReportUtil::LogCustomException(const std::string& exceptionLabel,
                                         const std::vector<std::string>& logMessageList) {
    // Lines and report travel as one request, so no other held request can come between them.
    WhenStarted([exceptionLabel, logMessageList](IHostedAnalyticsService& service) {
        for (const std::string& line : logMessageList) service.AddCrashLog(line);
        service.RecordNonFatalException(exceptionLabel);
    });
}

}  // namespace tw::analytics
