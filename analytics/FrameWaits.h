// Test support: frames run until something done on another thread (a service's check, a reply
// over loopback) has arrived. Real time passes between frames, up to a generous limit, so a loaded
// machine does not fail the test.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Engine.h"

namespace tw::analytics::testing {

// Frames of `engine`, with a short real pause each, until `done` holds; false after ten seconds.
inline bool RunFramesUntil(tw::engine::Engine& engine, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tw::analytics::testing
