// What the content installer and the content updater need of the level-details catalogue, which
// lives above the server layer: the file each program's catalogue is read from, and rereading the
// catalogue once new files are in place. The catalogue fills the hooks at start-up; an unset hook
// is skipped (then a program has no catalogue file and nothing is reread). Kept by the current
// engine; main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/LCEnum.h"

namespace Tamblewood::Networking {

struct ContentCatalogueHooks {
    // The program's catalogue file relative to the local JSON folder ("LevelDetails/..."); none
    // for a program without one.
    std::function<std::optional<std::string>(tw::core::LCEnum::ProgramType)> getLevelDetailsJSONFileName;
    std::function<void()> reloadAllDetails;
    std::function<void(tw::core::LCEnum::ProgramType)> reloadDetails;

    static ContentCatalogueHooks& Hooks();

    // The hooks called when set.
    static std::optional<std::string> LevelDetailsJSONFileName(tw::core::LCEnum::ProgramType programType);
    static void ReloadAllDetails();
    static void ReloadDetails(tw::core::LCEnum::ProgramType programType);
};

}  // namespace Tamblewood::Networking
