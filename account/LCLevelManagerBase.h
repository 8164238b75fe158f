// What the account layer needs of the catalogue's progress store (LCLevelManager derives from it):
// emptying one program's progress in memory and, when asked, in the preference store, and merging
// the "levels" of the server's progress reply. The session holds the one the catalogue makes.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/LCEnum.h"

namespace tw::account {

class LCLevelManagerBase {
public:
    virtual ~LCLevelManagerBase() = default;
    virtual void ClearAllStatus(bool clearPreferences, core::LCEnum::ProgramType programType) = 0;
    virtual void UpdateStatus(const nlohmann::json& levelsNode, core::LCEnum::ProgramType programType) = 0;
};

}  // namespace tw::account
