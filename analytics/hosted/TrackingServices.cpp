#include "analytics/hosted/TrackingServices.h"

#include <atomic>
#include <exception>
#include <string>

#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "core/GameConfig.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace tw::analytics {
namespace {

using Status = TrackingServices::Status;
using DependencyStatus = IHostedAnalyticsService::DependencyStatus;

// The one word the start-up check's report may write from another thread, with the dependency
// status it reported (written first, read after the status).
struct StatusWord {
    std::atomic<Status> status{Status::Initial};
    std::atomic<DependencyStatus> reported{DependencyStatus::Available};
};

struct TrackingState {
    std::shared_ptr<StatusWord> word = std::make_shared<StatusWord>();
    std::shared_ptr<IHostedAnalyticsService> service;
    bool failureHandled = false;  // the main thread has logged the failure and cancelled the waits
};

TrackingState& State() { return engine::PerEngine<TrackingState>::Get("TrackingServices"); }

}  // namespace

Status TrackingServices::CurrentStatus() { return State().word->status.load(std::memory_order_acquire); }

void TrackingServices::StartServices() {
    if (CurrentStatus() != Status::Initial) return;
    InitHostedTracking();
}

IHostedAnalyticsService& TrackingServices::Service() {
    TrackingState& state = State();
    if (!state.service) state.service = std::make_shared<HostedAnalyticsRecorder>();
    return *state.service;
}

void TrackingServices::InstallService(std::shared_ptr<IHostedAnalyticsService> service) {
    if (CurrentStatus() != Status::Initial) {
        engine::Console::Warning(
            "TrackingServices.InstallService : the service has already been started; keeping it.");
        return;
    }
    State().service = std::move(service);
}

int TrackingServices::GetAndroidAPILevel() { return Tamblewood::Core::GameUtil::GetSDKLevel(); }

void TrackingServices::InitHostedTracking() {
    // This platform stands in for an Android device, so only the API level can refuse the start.
    const int apiLevel = GetAndroidAPILevel();
    if (apiLevel >= FirstRefusedAndroidAPILevel) {
        InitHostedTrackingFailedAction(
            "TrackingServices.InitHostedTracking : the hosted service is not started on "
            "Android API level " +
            std::to_string(apiLevel) + ".");
        return;
    }
    // The waits live on the component; make it before anything can wait.
    Instance();
    std::shared_ptr<StatusWord> word = State().word;
    word->status.store(Status::Starting, std::memory_order_release);
    try {
        IHostedAnalyticsService& service = Service();
        if (core::GameConfig::Environment() == core::GameConfigEnum::Environment::Dev)
            service.SetDebugLogLevel();
        service.CheckAndFixDependencies([word](DependencyStatus reported) {
            // Possibly another thread: only the word is touched here.
            word->reported.store(reported, std::memory_order_relaxed);
            word->status.store(
                reported == DependencyStatus::Available ? Status::Started : Status::FailedToStart,
                std::memory_order_release);
        });
    } catch (const std::exception& error) {
        InitHostedTrackingFailedAction(std::string("TrackingServices.InitHostedTracking : ") + error.what());
    }
}

void TrackingServices::InitHostedTrackingFailedAction(const std::string& error) {
    TrackingState& state = State();
    state.word->status.store(Status::FailedToStart, std::memory_order_release);
    state.failureHandled = true;
    engine::Console::Error(error);
    if (TrackingServices* services = Instance()) services->CancelWaits();
}

void TrackingServices::CheckStatusAndDoAction(OnReady onReady) {
    if (CurrentStatus() == Status::Initial) StartServices();
    switch (CurrentStatus()) {
        case Status::FailedToStart:
            if (onReady) onReady(false);
            return;
        case Status::Started:
            // The start may have been reported since the wait last looked: what waited goes first.
            RunHeldRequests();
            if (onReady) onReady(true);
            return;
        case Status::Initial:
        case Status::Starting:
            held.push_back(std::move(onReady));
            if (!engine::Engine::Current().Routines().IsRunning(wait))
                wait = StartRoutine(WaitForServicesStarted());
            return;
    }
}

engine::Routine TrackingServices::WaitForServicesStarted() {
    std::shared_ptr<StatusWord> word = State().word;
    // A failure is not awaited here: Update cancels this wait when it sees one. (The awaitable is
    // a named local: g++ 12 destroys a temporary one twice.)
    engine::WaitUntil started{
        [word] { return word->status.load(std::memory_order_acquire) == Status::Started; }};
    co_await started;
    RunHeldRequests();
}

void TrackingServices::RunHeldRequests() {
    while (!held.empty()) {
        OnReady next = std::move(held.front());
        held.pop_front();
        if (next) next(true);
    }
}

void TrackingServices::Update() {
    TrackingState& state = State();
    if (state.failureHandled || CurrentStatus() != Status::FailedToStart) return;
    // The start-up check reported a failure, perhaps from another thread; the rest is done here.
    state.failureHandled = true;
    engine::Console::Error(
        std::string(
            "TrackingServices.InitHostedTracking : Could not resolve all hosted analytics dependencies: ") +
        std::string(IHostedAnalyticsService::DependencyStatusName(state.word->reported.load())));
    CancelWaits();
}

void TrackingServices::CancelWaits() {
    held.clear();
    StopRoutine(wait);
}

int TrackingServices::WaitingRequestCount() { return static_cast<int>(held.size()); }

void TrackingServices::OnDestroy() {
    // The wait stops with this object; the held requests are dropped with it.
    held.clear();
    Singleton::OnDestroy();
}

}  // namespace tw::analytics
