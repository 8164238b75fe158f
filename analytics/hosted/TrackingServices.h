// Starts the hosted analytics service once per run and holds back every request until its fate is
// known: sent once it has started, dropped when it cannot start. A process-wide component
// (Singleton) that holds the waiting requests in the order they came, and one routine that waits
// for the start. The service may report the end of its start-up check on another thread; that
// report only writes the shared status word, and the main thread notices it (the wait once a
// frame, a new request at once, Update for the failure) and does the rest: what waited is sent
// before anything asked for later.
// Everything else is main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "analytics/hosted/IHostedAnalyticsService.h"
#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace tw::analytics {

class TrackingServices : public Tamblewood::Core::Singleton<TrackingServices> {
public:
    enum class Status : int { Initial = 0, Starting = 1, Started = 2, FailedToStart = 3 };
    using OnReady = std::function<void(bool isReady)>;

    // Android from this API level on refuses the service.
    static constexpr int FirstRefusedAndroidAPILevel = 34;

    // The status of this run (the current engine's); Initial before the first start.
    static Status CurrentStatus();
    // Starts the service when the status is Initial; nothing otherwise.
    static void StartServices();
    // Runs onReady with true once the service has started, with false at once when it cannot
    // start; while it is starting the request waits (a failure drops it unrun).
    void CheckStatusAndDoAction(OnReady onReady);
    // The device's Android API level.
    static int GetAndroidAPILevel();

    // The service requests go to: the JSON-lines stand-in unless another was installed.
    static IHostedAnalyticsService& Service();
    // Replaces the service before the start; refused (with a warning) once the start has begun.
    static void InstallService(std::shared_ptr<IHostedAnalyticsService> service);
    // Requests waiting for the start.
    int WaitingRequestCount();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void InitHostedTracking();
    // Final failure on the main thread: the status, the console error, every wait cancelled.
    static void InitHostedTrackingFailedAction(const std::string& error);
    tw::engine::Routine WaitForServicesStarted();
    // Runs every held request, oldest first; one a request makes meanwhile joins the end.
    void RunHeldRequests();
    void CancelWaits();

    std::deque<OnReady> held;          // oldest first
    tw::engine::RoutineHandle wait{};  // the routine of this component that waits for the start
};

}  // namespace tw::analytics
