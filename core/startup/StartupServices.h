// What the configuration scene starts in the subsystems above the core: the hosted analytics, the
// sound service, the localization service (and its first-start language) and the server request
// facade. The core cannot call
// them directly, so the application fills these hooks at start-up, before the configuration scene
// runs; an unset hook is skipped with a note in the log. The hooks belong to the current engine (a
// new engine starts with none set); main thread only.
#pragma once

#include <functional>

#include "core/GameConfigEnum.h"

namespace Tamblewood::Core {

struct StartupServices {
    std::function<void()> obtainLocalization;  // first use of the localization service: tables and language
    std::function<void()> startTrackingServices;  // hosted analytics and crash reports, once per process
    std::function<void()> wakeUpAudio;            // the sound service, with its stored switches
    // Picks the server request converter of the edition; a second call does nothing.
    std::function<void(GameConfigEnum::GameMode)> initAPICallHandler;
    // Once the edition is known: a first start takes the system's language for it.
    std::function<void(GameConfigEnum::GameMode)> settleFirstUseLanguage;

    // The current engine's hooks.
    static StartupServices& Hooks();
    // Runs the hook when it is set; otherwise logs that `what` is not wired in this build.
    static void Run(const std::function<void()>& hook, const char* what);
};

}  // namespace Tamblewood::Core
