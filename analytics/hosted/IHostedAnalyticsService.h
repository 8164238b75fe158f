// What the game asks of the hosted analytics and crash-reporting service: its start-up check,
// events with typed parameters, screen views, user properties and non-fatal exception reports.
// On this platform the service is a recorder (HostedAnalyticsRecorder); a phone build would put
// the vendor's SDK behind the same calls. Implementations are called on the main thread; only the
// completion of the dependency check may arrive on another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw::analytics {

class IHostedAnalyticsService {
public:
    // What the start-up check reports about what the service needs on the device.
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    // One event parameter with its typed value, as the service takes it.
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
        friend bool operator==(const Parameter&, const Parameter&) = default;
    };
    using DependencyCheckDone = std::function<void(DependencyStatus)>;

    virtual ~IHostedAnalyticsService() = default;

    // The service's own diagnostics at debug level (development builds).
    virtual void SetDebugLogLevel() = 0;
    // Starts the asynchronous check; `done` runs once, on any thread, possibly before this returns.
    // May throw when the service cannot even begin.
    virtual void CheckAndFixDependencies(DependencyCheckDone done) = 0;

    // Without parameters the event goes by its name alone; an empty list is still a list.
    virtual void LogEvent(const std::string& name,
                          const std::optional<std::vector<Parameter>>& parameters) = 0;
    // The service's standard screen-view event, named after the screen.
    virtual void SetCurrentScreen(const std::string& screenName) = 0;
    // An absent value is passed on as absent.
    virtual void SetUserProperty(const std::string& propertyName,
                                 const std::optional<std::string>& propertyValue) = 0;
    // One line of the crash-report log, sent with the next report.
    virtual void AddCrashLog(const std::string& line) = 0;
    // A non-fatal exception report with the lines logged since the last one.
    virtual void RecordNonFatalException(const std::string& message) = 0;

    // "Available", "UnavailableMissing", ...
    static std::string_view DependencyStatusName(DependencyStatus status);
};

}  // namespace tw::analytics
