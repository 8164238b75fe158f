/*
 * Carries console errors to crash reporting in two steps joined by the captured inbox. The
 * listener filters a message by kind, pairs its label with a stack and appends the pair under
 * inboxMutex. Update later takes the whole inbox and sends or drops it, depending on the analytics
 * switch. OnEnable registers the listener, OnDestroy removes it, and a nonzero listenerId marks
 * the time between.
 */
#include "analytics/hosted/LogMessageManager.h"

#include <algorithm>
#include <utility>

#include "analytics/hosted/CallStack.h"
#include "analytics/hosted/TrackingAnalyticsUtil.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"

namespace tw::analytics {
namespace {

// A burst of errors (a failing loop) is reported up to this many a frame; the rest are dropped.
constexpr std::size_t kMaxCapturedPerFrame = 64;

}  // namespace

const std::vector<LogMessageManager::LogType>& LogMessageManager::CUSTOM_EXCEPTION_LOG_LEVEL_LIST() {
    static const std::vector<LogType> kinds = {LogType::Exception, LogType::Error};
    return kinds;
}

bool LogMessageManager::CheckIsLogCustomException(LogType type) {
    const auto& kinds = CUSTOM_EXCEPTION_LOG_LEVEL_LIST();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

LogMessageManager::LogType LogMessageManager::LogTypeOf(engine::Console::Severity severity) {
    switch (severity) {
        case engine::Console::Severity::Error:
            return LogType::Error;
        case engine::Console::Severity::Warning:
            return LogType::Warning;
        case engine::Console::Severity::Info:
            return LogType::Log;
    }
    // A severity outside the three named values counts as Log, which the kind filter rejects.
    return LogType::Log;
}

std::string LogMessageManager::ExceptionLabel(std::string_view logString) {
    return std::string(CUSTOM_EXCEPTION) + " - <" + std::string(logString) + ">";
}

void LogMessageManager::OnHandleLogCallback(std::string_view logString, std::string_view /*stackTrace*/,
                                            LogType type) {
    if (!CheckIsLogCustomException(type)) return;
    try {
        // Label and stack are built before the lock is taken, so other threads wait only for the
        // size check and the move.
        Report report{ExceptionLabel(logString), CallStack::Capture(MAX_LOG_STACK)};
        std::lock_guard lock(inboxMutex);
        if (captured.size() < kMaxCapturedPerFrame) captured.push_back(std::move(report));
    } catch (...) {
        // Reporting an error must never raise one of its own; this one is lost.
    }
}

void LogMessageManager::Start() { Owner().DontDestroyOnLoad(); }

void LogMessageManager::OnEnable() {
    // Disabling does not remove the listener, so the component can be enabled again while still
    // listening. The id check then prevents a second registration, which would report one error
    // twice.
    if (!exceptionLogging || listenerId != 0) return;
    // Removed in OnDestroy, before the component goes; the console never calls a removed listener.
    listenerId =
        engine::Console::AddListener([this](engine::Console::Severity severity, std::string_view message) {
            OnHandleLogCallback(message, {}, LogTypeOf(severity));
        });
}

void LogMessageManager::OnDestroy() {
    if (listenerId == 0) return;
    engine::Console::RemoveListener(listenerId);
    listenerId = 0;
}

void LogMessageManager::Update() { ForwardCaptured(); }

void LogMessageManager::ForwardCaptured() {
    std::vector<Report> reports;
    {
        std::lock_guard lock(inboxMutex);
        // The swap empties the inbox and the lock ends with this block. Sending under the lock
        // would deadlock if it wrote an error to the console, since the listener takes the same
        // non-recursive mutex.
        reports.swap(captured);
    }
    // Tested after the swap, so errors captured while analytics is off are discarded and not sent
    // when it is turned on.
    if (core::GameConfig::AnalyticsType() != core::GameConfigEnum::AnalyticsType::HostedTracking) return;
    for (const Report& report : reports) CrashReportUtil::LogCustomException(report.label, report.lines);
}

}  // namespace tw::analytics
