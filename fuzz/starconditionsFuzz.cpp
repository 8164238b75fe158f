// A map's star-condition record ({"star_1":..,"star_2":"no_of_cmds<=5",..}, from the map JSON):
// the reader of its expressions, and the rating of a few runs against them.
#include <memory>

#include "commands/ResultStarConditionJson.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/LCStarConditionManager.h"

namespace {

using Counts = tw::world::LCStarConditionManager::ResultStarConditionJson;
using Loop = tw::commands::CommandDetails::LoopTypeEnum;
using IfType = tw::commands::CommandDetails::IfTypeEnum;

// One headless engine with no folders (preferences in memory) for the whole run.
tw::world::LCStarConditionManager& Manager() {
    static auto engine = std::make_unique<tw::engine::Engine>(tw::engine::Engine::Options{});
    static auto* manager =
        &tw::engine::GameObject::Create("StarConditions").AddComponent<tw::world::LCStarConditionManager>();
    return *manager;
}

Counts Run(int blocks, int loops, int ifs, int functionCalls) {
    Counts::LoopConditionDict loopTable;
    for (Loop kind : {Loop::LoopCountOne, Loop::LoopCountTwo, Loop::LoopCountThree, Loop::LoopCountFour,
                      Loop::LoopCountFive, Loop::LoopCountInfinity}) {
        loopTable[kind] = {static_cast<int>(kind), loops};
    }
    Counts::IfConditionDict ifTable;
    for (int condition = 1; condition <= 4; ++condition) {
        ifTable[static_cast<IfType>(condition)] = {condition, ifs};
    }
    return Counts(blocks, loopTable, ifTable, functionCalls, functionCalls);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    Manager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& manager = Manager();
    manager.SetStarCondition(tw::fuzz::Text(data, size));
    (void)manager.CheckResultStarCondition(Run(0, 0, 0, 0), 0);
    (void)manager.CheckResultStarCondition(Run(6, 1, 2, 1), 3);
    (void)manager.CheckResultStarCondition(Run(400, 60, 60, 30), 99);
    return 0;
}
