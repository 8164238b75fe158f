// Test support: frames run until something done on another thread (a service's check, a reply
// over loopback) has arrived. Real time passes between frames, up to a generous limit, so a loaded
// machine does not fail the test.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Engine.h"

namespace tw::analytics::testing {

// Frames of `engine`, with a short real pause each, until `done` holds; false after a minute. The
// pause is 5 ms, so the queue's 60 s send time-out on the fixed clock spans about nine seconds of real
// time: a loopback reply on a loaded machine arrives well inside it.
inline bool RunFramesUntil(tw::engine::Engine& engine, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace tw::analytics::testing
