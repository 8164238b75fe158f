// Work that should end before the game quits: a usage-log batch whose answer removes its rows, so
// that it is not sent again at the next start. After the quit was requested, main() runs frames
// while any hold is busy, for a bounded time; while it waits the app-wide services stay reachable
// (Singleton accessors answer), so the answer can still be handled. The holds belong to the current
// engine; main thread only.
#pragma once

#include <functional>

namespace tw::core {

class QuitWait {
public:
    QuitWait() = delete;

    // Long enough for a loopback or nearby server to answer, short enough that a closed window
    // does not seem to hang.
    static constexpr double DefaultSeconds = 3;

    // isBusy answers whether the work is still under way; an id for Release.
    static int Hold(std::function<bool()> isBusy);
    static void Release(int id);
    // True only while Run waits.
    static bool IsWaiting();
    // Runs `frame` (with a short pause after each) while a hold is busy, for at most `seconds` of
    // real time; whether every hold finished. Called once the quit was requested.
    static bool Run(double seconds, const std::function<void()>& frame);
};

}  // namespace tw::core
