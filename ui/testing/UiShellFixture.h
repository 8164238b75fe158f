// Test fixture for the UI shell: an engine on the generated shipped folder (string tables, sound
// clips), the shell's templates installed, the device's browser kept closed, and helpers to read
// what the null audio backend played.
#pragma once

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/testing/EngineFixture.h"
#include "ui/UiShell.h"

namespace tw::ui::testing {

class UiShellFixture : public tw::testing::EngineFixture {
protected:
    UiShellFixture() {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        device::DeviceSettings::SetLaunchesBrowser(false);
        UiShell::Install();
    }

    engine::Preferences& Prefs() { return GetEngine().Prefs(); }
    engine::NullAudioBackend& Audio() { return *engine::AudioSystem::Get().Recorder(); }
    int TimesPlayed(const std::string& clip) {
        const auto& history = Audio().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
                                              [&](const auto& played) { return played.clip == clip; }));
    }
    static bool LoggedNormal(std::string_view fragment) {
        for (const auto& entry : Tamblewood::VextelLog::Log::Instance().GetAllLogs()) {
            if (entry.level == Tamblewood::VextelLog::Log::Level::Normal &&
                entry.message.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
};

}  // namespace tw::ui::testing
