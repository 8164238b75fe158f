// Test helpers for the core: an environment variable set (or removed) for one scope, and a
// fixture that keeps the machine's settings file and server variable out of each test. The core's
// state (cross-scene state, the server override, the installed sources) lives in the fixture's
// engine, so each test starts from a fresh world.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

class ScopedEnvironment {
public:
    // Sets `name` to `value`, or removes it when value is none; restores the old value at scope end.
    ScopedEnvironment(std::string name, std::optional<std::string> value) : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        if (value) {
            ::setenv(this->name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(this->name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name.c_str(), previous->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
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
