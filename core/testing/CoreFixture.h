// Test helpers for the core: an environment variable set (or removed) for one scope, added only
// while the test's thread is the process's only one, and a fixture that keeps the machine's settings
// file and server variable out of each test. The core's state (cross-scene state, the server
// override, the installed sources) lives in the fixture's engine, so each test starts from a fresh
// world.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

// Adding a name the environment lacks moves the environment to a larger block and frees the old
// one, under any other thread that reads it (SDL's audio thread reads its hints there as it
// starts): so a name is added only while the test's thread is alone, before a window opens or
// after it closed, and a test failure says when it is not. Changing or removing a name moves
// nothing.
class ScopedEnvironment {
public:
    // Sets `name` to `value`, or removes it when value is none; restores the old value at scope end.
    ScopedEnvironment(std::string name, std::optional<std::string> value) : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        if (value && !previous) ExpectAlone();
        if (value) {
            ::setenv(this->name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(this->name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (previous && !std::getenv(name.c_str())) ExpectAlone();
        if (previous) {
            ::setenv(name.c_str(), previous->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // The threads of this process, from the kernel's account of it; 0 when it can't be read.
    static int ThreadCount() {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "Threads:") {
                int count = 0;
                status >> count;
                return count;
            }
            status.ignore(1 << 16, '\n');
        }
        return 0;
    }
    // A thread just joined is still counted until the kernel has reaped it: a few moments' grace.
    void ExpectAlone() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (ThreadCount() > 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_LE(ThreadCount(), 1) << name << " added to the environment while another thread may read it";
    }

    std::string name;
    std::optional<std::string> previous;
};

class CoreFixture : public EngineFixture {
protected:
    // The settings file and variables of the machine running the tests must not leak in.
    ScopedEnvironment noSettingsFile{"TW_SETTINGS_FILE", std::nullopt};
    ScopedEnvironment noServerUrl{"TW_SERVER_URL", std::nullopt};
};

}  // namespace tw::testing
