/*
 * Keeps its own copies of the sets it is given and passes a chosen one on to GameConfig, which
 * holds the runtime values.
 */
#include "core/GameConfigSetManagerBase.h"

#include "core/GameConfig.h"

namespace Tamblewood::Core {

void GameConfigSetManagerBase::SetAllGameConfigSets(const std::vector<tw::core::GameConfigSet>& sets) {
    allGameConfigSets.clear();
    allGameConfigSets.insert(allGameConfigSets.end(), sets.begin(), sets.end());
}

void GameConfigSetManagerBase::SetProductionGameConfigSet(const tw::core::GameConfigSet& set) {
    productionGameConfigSet = set;
}

void GameConfigSetManagerBase::SetStgGameConfigSet(const tw::core::GameConfigSet& set) {
    stgGameConfigSet = set;
}

void GameConfigSetManagerBase::SetRuntimeGameConfig(const tw::core::GameConfigSet& set) const {
    // Neither call touches the stored picks, so writing a set doesn't make it the production or
    // staging pick.
    tw::core::GameConfig::SetRuntimeTWGameConfig(set);
    tw::core::GameConfig::SetRuntimeGameConfig(set);
}

}  // namespace Tamblewood::Core
