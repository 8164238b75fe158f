// The thirteen built-in configuration sets, each in a field of its own, with their server
// addresses taken from the deployment settings. Built by the configuration scene at each start;
// main thread only.
#pragma once

#include "core/DeploymentSettings.h"
#include "core/GameConfigSetManagerBase.h"

namespace tw::core {

class GameConfigSetManager : public Tamblewood::Core::GameConfigSetManagerBase {
public:
    // Addresses from DeploymentSettings::Load() (settings file, environment, --server).
    GameConfigSetManager();
    explicit GameConfigSetManager(const Tamblewood::Core::DeploymentSettings& settings);

    // Picks set 2, "Rirudadi Zoriva Staging".
    void SetStgGameConfigSet();
    using GameConfigSetManagerBase::SetStgGameConfigSet;

    GameConfigSet gameConfigSet_LC_Dev_GooglePlay;
    GameConfigSet gameConfigSet_LC_Staging_GooglePlay;
    GameConfigSet gameConfigSet_LC_Prod_GooglePlay;
    GameConfigSet gameConfigSet_DUNRA_Dev_GooglePlay;
    GameConfigSet gameConfigSet_DUNRA_Staging_GooglePlay;
    GameConfigSet gameConfigSet_DUNRA_Prod_GooglePlay;
    GameConfigSet gameConfigSet_China_Staging_MyApp;
    GameConfigSet gameConfigSet_China_Prod_MyApp;
    GameConfigSet gameConfigSet_Classroom_Dev;
    GameConfigSet gameConfigSet_Classroom_Dev_QR_Scanner;
    GameConfigSet gameConfigSet_Classroom_Staging;
    GameConfigSet gameConfigSet_Classroom_Prod;
    GameConfigSet gameConfigSet_Classroom_China_Staging;

private:
    void BuildSets(const Tamblewood::Core::DeploymentSettings& settings);
};

}  // namespace tw::core
