#include "core/GameConfigSetManagerBase.h"

#include "core/GameConfig.h"

namespace Tamblewood::Core {

void GameConfigSetManagerBase::SetAllGameConfigSets(const std::vector<GameConfigSet>& sets) {
    allGameConfigSets.clear();
    allGameConfigSets.insert(allGameConfigSets.end(), sets.begin(), sets.end());
}

void GameConfigSetManagerBase::SetProductionGameConfigSet(const GameConfigSet& set) {
    productionGameConfigSet = set;
}

void GameConfigSetManagerBase::SetStgGameConfigSet(const GameConfigSet& set) { stgGameConfigSet = set; }

void GameConfigSetManagerBase::SetRuntimeGameConfig(const GameConfigSet& set) const {
    GameConfig::SetRuntimeTWGameConfig(set);
    GameConfig::SetRuntimeGameConfig(set);
}

}  // namespace Tamblewood::Core
