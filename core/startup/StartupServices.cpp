#include "core/startup/StartupServices.h"

#include <string>

#include "platform/engine/Console.h"

namespace Tamblewood::Core {

StartupServices& StartupServices::Hooks() {
    static StartupServices hooks;
    return hooks;
}

void StartupServices::Run(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
        return;
    }
    tw::engine::Console::Log(std::string("Start-up: no ") + what + " in this build; skipped.");
}

}  // namespace Tamblewood::Core
