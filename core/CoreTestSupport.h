// Test helpers for the core: an environment variable set (or removed) for one scope, and a
// fixture that also resets the process-wide state the core keeps (cross-scene state, the server
// override, the installed language codes) before and after each test.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "core/DeploymentSettings.h"
#include "core/GameDataCtx.h"
#include "core/LanguageCodeSource.h"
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
    CoreFixture() { ResetProcessState(); }
    ~CoreFixture() override { ResetProcessState(); }

    static void ResetProcessState() {
        GameDataCtx::ResetToLaunchValues();
        Tamblewood::Core::DeploymentSettings::SetServerOverride("");
        Tamblewood::Core::LanguageCodeSource::Uninstall();
    }

    // The settings file and variables of the machine running the tests must not leak in.
    ScopedEnvironment noSettingsFile{"TW_SETTINGS_FILE", std::nullopt};
    ScopedEnvironment noServerUrl{"TW_SERVER_URL", std::nullopt};
};

}  // namespace tw::testing
