// Forwards every error and exception written to the platform console to crash reporting, as a
// non-fatal report labelled "TW_CUSTOM_EXCEPTION - <message>" with the call stack at that moment,
// when the build's analytics switch is on. A scene component that survives every later scene load
// once its scene has started, so one serves the whole run.
// The console may call the listener on any thread and under its own lock: the listener only
// captures the label and the stack into a guarded inbox, and Update hands them on, on the main
// thread (where the switch is read). Everything else is main thread only.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Console.h"

namespace tw::analytics {

class LogMessageManager : public tw::engine::Component {
public:
    // The engine's kinds of console message; this platform's console writes Log, Warning and Error.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    static constexpr std::string_view CUSTOM_EXCEPTION = "TW_CUSTOM_EXCEPTION";
    static constexpr int MAX_LOG_STACK = 10;  // the most stack lines a report carries

    // The kinds forwarded: Exception and Error.
    static const std::vector<LogType>& CUSTOM_EXCEPTION_LOG_LEVEL_LIST();
    static bool CheckIsLogCustomException(LogType type);
    static LogType LogTypeOf(tw::engine::Console::Severity severity);
    // "TW_CUSTOM_EXCEPTION - <" + logString + ">".
    static std::string ExceptionLabel(std::string_view logString);

    // The console listener. The engine's stack text is not used: the stack is taken here. Any
    // thread; never writes to the console and never throws.
    [[gnu::noinline]] void OnHandleLogCallback(std::string_view logString, std::string_view stackTrace,
                                               LogType type);

    bool exceptionLogging = true;  // whether the component listens at all; set before it is enabled

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Report {
        std::string label;
        std::vector<std::string> lines;
    };
    // Hands the captured reports to crash reporting, or drops them while analytics is off.
    void ForwardCaptured();

    std::mutex inboxMutex;         // guards captured: the listener may run on any thread
    std::vector<Report> captured;  // reports waiting for the next Update
    int listenerId = 0;            // 0 while not listening
};

}  // namespace tw::analytics
