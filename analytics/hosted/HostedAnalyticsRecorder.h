// The hosted analytics service's stand-in on Linux: every request becomes one JSON line appended
// to "hosted_analytics.jsonl" in the current engine's data folder, which tests read back. A file
// that would pass MaxBytes is kept as "hosted_analytics.previous.jsonl" (replacing the one kept
// before) and a new one starts.
// Events: {"type":"event","name":..,"parameters":[{"name":..,"value":..}]} ("parameters" only when
// the event has a list; a text value as a string, an integer as an integer, a real as a number);
// screen views are the event "screen_view" with "screen_name"; user properties
// {"type":"user_property","name":..,"value":..|null}; crash reports {"type":"crash_log","line":..}
// for each line, then {"type":"non_fatal","message":..}.
// Its start-up check looks, on a worker thread of its own, for a writable data folder (the one
// thing it depends on); tests may force the outcome, hold the report back or make the start throw.
// Owned by whoever starts the service; main thread only, but for the check's worker, which the
// destructor waits for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "analytics/hosted/IHostedAnalyticsService.h"

namespace tw::analytics {

class HostedAnalyticsRecorder : public IHostedAnalyticsService {
public:
    static constexpr std::string_view FileName = "hosted_analytics.jsonl";
    static constexpr std::uintmax_t MaxBytes = 2 * 1024 * 1024;
    static constexpr std::string_view ScreenViewEvent = "screen_view";
    static constexpr std::string_view ScreenNameParameter = "screen_name";

    // How the start-up check behaves; set before the service starts.
    struct StartCheck {
        std::optional<DependencyStatus> forcedStatus;  // none: the data folder decides
        bool held = false;                             // the report waits for ReleaseStartCheck
        std::string throwMessage;                      // not empty: the start throws this
    };

    HostedAnalyticsRecorder() = default;
    explicit HostedAnalyticsRecorder(StartCheck startCheck) : startCheck(std::move(startCheck)) {}
    HostedAnalyticsRecorder(const HostedAnalyticsRecorder&) = delete;
    HostedAnalyticsRecorder& operator=(const HostedAnalyticsRecorder&) = delete;
    ~HostedAnalyticsRecorder() override;

    void SetDebugLogLevel() override {}
    void CheckAndFixDependencies(DependencyCheckDone done) override;
    void LogEvent(const std::string& name, const std::optional<std::vector<Parameter>>& parameters) override;
    void SetCurrentScreen(const std::string& screenName) override;
    void SetUserProperty(const std::string& propertyName,
                         const std::optional<std::string>& propertyValue) override;
    void AddCrashLog(const std::string& line) override;
    void RecordNonFatalException(const std::string& message) override;

    // A held check reports now, from the worker thread, with `status` (or what it would have
    // reported); returns once the report has been delivered. False when no check is held.
    bool ReleaseStartCheck(std::optional<DependencyStatus> status = std::nullopt);
    // Waits until the check has reported (a held one waits for its release elsewhere).
    void WaitForStartCheck();

    // The file of the current engine; empty without one.
    static std::filesystem::path RecordFile();
    // Every line recorded so far, in order; lines that are not JSON are skipped.
    static std::vector<nlohmann::json> ReadRecorded();

private:
    static DependencyStatus Probe(const std::filesystem::path& folder);
    void Report(DependencyCheckDone done, DependencyStatus status);

    StartCheck startCheck;
    std::thread worker;                       // delivers the check's report; joined before going
    std::optional<DependencyCheckDone> held;  // the report of a held check, until released
    std::filesystem::path probedFolder;       // where the check looks, taken on the main thread
};

}  // namespace tw::analytics
