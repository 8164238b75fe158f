// The hosted analytics service's stand-in on Linux: every request becomes one JSON line appended
// to "hosted_analytics.jsonl" in the current engine's data folder, which tests read back.
// Events: {"type":"event","name":..,"parameters":[{"name":..,"value":..}]} ("parameters" only when
// the event has a list; a text value as a string, an integer as an integer, a real as a number);
// screen views are the event "screen_view" with "screen_name"; user properties
// {"type":"user_property","name":..,"value":..|null}. Stateless; main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "analytics/hosted/IHostedAnalyticsService.h"

namespace tw::analytics {

class HostedAnalyticsRecorder : public IHostedAnalyticsService {
public:
    static constexpr std::string_view FileName = "hosted_analytics.jsonl";
    static constexpr std::string_view ScreenViewEvent = "screen_view";
    static constexpr std::string_view ScreenNameParameter = "screen_name";

    void LogEvent(const TrackerInfo& trackerInfo) override;
    void SetCurrentScreen(const std::string& screenName) override;
    void SetUserProperty(const std::string& propertyName,
                         const std::optional<std::string>& propertyValue) override;

    // The file of the current engine; empty without one.
    static std::filesystem::path RecordFile();
    // Every line recorded so far, in order; lines that are not JSON are skipped.
    static std::vector<nlohmann::json> ReadRecorded();
};

}  // namespace tw::analytics
