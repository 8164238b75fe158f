/*
 * Hands out one set of hooks for each engine and runs those that are filled. Run takes only hooks
 * without arguments, so one that needs the game mode must be wrapped first.
 */
#include "core/startup/StartupServices.h"

#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {

StartupServices& StartupServices::Hooks() {
    return tw::engine::PerEngine<StartupServices>::Get("StartupServices");
}

void StartupServices::Run(const std::function<void()>& hook, const char* what) {
    // Calling an empty std::function would throw, hence the test.
    if (hook) {
        hook();
        return;
    }
    tw::engine::Console::Log(std::string("Start-up: no ") + what + " in this build; skipped.");
}

}  // namespace Tamblewood::Core
