// Routines: C++20 coroutines that a component starts and the engine resumes once a frame.
// Write one as `Routine Blink() { co_await WaitSeconds(0.5); ... }` and start it with
// `StartRoutine(Blink())`; it runs at once up to its first co_await.
// Who resumes what: the engine's scheduler checks every suspended routine after the frame's
// Update calls (fixed-step waits after each fixed step) and resumes those whose wait is over.
// A routine is stopped (its frame destroyed, its locals destructed) when its component is
// disabled or destroyed, or when StopRoutine names it; it is never resumed after that, so a
// routine whose owner died simply ends. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/engine/BlockPool.h"

namespace tw::engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsNone() const { return id == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a suspended routine waits for; filled by the awaitables below.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, UnscaledTime, Condition, Routine, FixedStep };
    Kind kind = Kind::NextFrame;
    std::int64_t frame = 0;  // frame on which the routine suspended
    double deadline = 0;     // seconds on the clock the kind names
    std::function<bool()> condition;
    RoutineHandle routine;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logged; the routine ends
        // Frames come and go with every routine started: their blocks are reused.
        static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::GiveBlock(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() {
        Handle released = handle;
        handle = {};
        return released;
    }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

namespace detail {
void SuspendOn(Routine::Handle handle, RoutineWait wait);
bool RoutineRunning(RoutineHandle routine);
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose scaled game time has advanced by `seconds` (a time scale of 0 holds it).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Like WaitSeconds on unscaled time: runs on while the game is paused.
struct WaitSecondsUnscaled {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, otherwise on the first frame it does.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on when another routine has ended (finished or stopped).
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const { return !detail::RoutineRunning(routine); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed (physics) step.
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace tw::engine
