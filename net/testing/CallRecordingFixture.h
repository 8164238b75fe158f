// Test support for calls through the HTTP front: an outcome that records what a call's callbacks
// received, and a fixture that runs frames until the callbacks have run. Test only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

#include "net/RequestCallbacks.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::net::testing {

using Tamblewood::Networking::ErrorResponse;
using Tamblewood::Networking::OnDownloadFailure;
using Tamblewood::Networking::OnDownloadSuccess;
using Tamblewood::Networking::ServerResponse;

// What one call produced, and how often its callbacks ran.
struct Outcome {
    std::optional<ServerResponse> response;
    std::optional<ErrorResponse> failure;
    int calls = 0;
};

class CallRecordingFixture : public tw::testing::EngineFixture {
protected:
    // The callbacks of one call, recording into `outcome`.
    static OnDownloadSuccess Success(Outcome& outcome) {
        return [&outcome](const ServerResponse& response) {
            outcome.response = response;
            ++outcome.calls;
        };
    }
    static OnDownloadFailure Failure(Outcome& outcome) {
        return [&outcome](const ErrorResponse& failure) {
            outcome.failure = failure;
            ++outcome.calls;
        };
    }

    // Runs frames until `done` holds, with the engine fixture's patience and pace, then a few more
    // to catch a second callback.
    void RunUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(WaitFor(done)) << "no callback came";
        Frames(3);
    }
    void RunUntilAnswered(std::initializer_list<const Outcome*> outcomes) {
        RunUntil([&] {
            return std::all_of(outcomes.begin(), outcomes.end(),
                               [](const Outcome* o) { return o->calls > 0; });
        });
    }
};

}  // namespace tw::net::testing
