// Holds the configuration sets the build carries: all of them in chooser order, the production
// pick and the staging pick, and writes a chosen set into the runtime configuration. Built by the
// configuration scene at each start and discarded with it; main thread only.
#pragma once

#include <optional>
#include <vector>

#include "core/GameConfigSet.h"

namespace Tamblewood::Core {

class GameConfigSetManagerBase {
public:
    GameConfigSetManagerBase() = default;
    virtual ~GameConfigSetManagerBase() = default;

    // Replaces the list with the sets, in order.
    void SetAllGameConfigSets(const std::vector<tw::core::GameConfigSet>& sets);
    void SetProductionGameConfigSet(const tw::core::GameConfigSet& set);
    void SetStgGameConfigSet(const tw::core::GameConfigSet& set);
    // Writes the framework's fields, then the game's, into the preference store.
    void SetRuntimeGameConfig(const tw::core::GameConfigSet& set) const;

    const tw::core::GameConfigSet* GetProductionConfigSet() const {
        return productionGameConfigSet ? &*productionGameConfigSet : nullptr;
    }
    // Null until a staging set was chosen.
    const tw::core::GameConfigSet* GetStgConfigSet() const {
        return stgGameConfigSet ? &*stgGameConfigSet : nullptr;
    }
    const std::vector<tw::core::GameConfigSet>& GetAllConfigSets() const { return allGameConfigSets; }
    tw::core::GameConfigSet GetEmptyConfigSets() const { return tw::core::GameConfigSet(); }

protected:
    std::optional<tw::core::GameConfigSet> stgGameConfigSet;
    std::optional<tw::core::GameConfigSet> productionGameConfigSet;
    std::vector<tw::core::GameConfigSet> allGameConfigSets;
};

}  // namespace Tamblewood::Core
