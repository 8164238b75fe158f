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
    void SetAllGameConfigSets(const std::vector<GameConfigSet>& sets);
    void SetProductionGameConfigSet(const GameConfigSet& set);
    void SetStgGameConfigSet(const GameConfigSet& set);
    // Writes the framework's fields, then the game's, into the preference store.
    void SetRuntimeGameConfig(const GameConfigSet& set) const;

    const GameConfigSet* GetProductionConfigSet() const {
        return productionGameConfigSet ? &*productionGameConfigSet : nullptr;
    }
    // Null until a staging set was chosen.
    const GameConfigSet* GetStgConfigSet() const { return stgGameConfigSet ? &*stgGameConfigSet : nullptr; }
    const std::vector<GameConfigSet>& GetAllConfigSets() const { return allGameConfigSets; }
    GameConfigSet GetEmptyConfigSets() const { return GameConfigSet(); }

protected:
    std::optional<GameConfigSet> stgGameConfigSet;
    std::optional<GameConfigSet> productionGameConfigSet;
    std::vector<GameConfigSet> allGameConfigSets;
};

}  // namespace Tamblewood::Core
