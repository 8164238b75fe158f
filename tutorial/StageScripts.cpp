/*
 * Keeps a map from edition and stage id to script and answers lookups from it. Register lets
 * several ids share one script object, and Find and Current hand out a plain pointer to it.
 * Current reads the edition and the chosen stage anew at each call, so a change of stage takes
 * effect at the next lookup.
 */
#include "tutorial/StageScripts.h"

#include <map>
#include <string>
#include <utility>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"
#include "tutorial/StageScript.h"

namespace tw::tutorial {

namespace {

struct Table {
    std::map<std::pair<GameConfigEnum::GameMode, int>, std::shared_ptr<StageScript>> scripts;
};

Table& Scripts() { return engine::PerEngine<Table>::Get("StageScripts"); }

bool HasTutorials(GameConfigEnum::GameMode edition) {
    return edition == GameConfigEnum::GameMode::LearningCenter || edition == GameConfigEnum::GameMode::DUNRA;
}

}  // namespace

void StageScripts::Register(GameMode edition, std::initializer_list<int> stageIds,
                            std::shared_ptr<StageScript> script) {
    // Tested before the loop, so a refused call leaves earlier registrations as they were.
    if (!HasTutorials(edition) || script == nullptr) {
        engine::Console::Warning("StageScripts.Register : edition " +
                                 std::to_string(static_cast<int>(edition)) +
                                 " has no tutorials, or no script was given; nothing registered.");
        return;
    }
    // Each id holds its own share of the script, so replacing one stage's entry leaves the others
    // alive. An empty id list registers nothing and gives no warning.
    for (const int stageId : stageIds) Scripts().scripts[{edition, stageId}] = script;
}

// The table owns the script: registering the stage again or calling Clear can destroy it, so fetch
// the pointer anew instead of storing it.
StageScript* StageScripts::Find(GameMode edition, int stageId) {
    if (!HasTutorials(edition)) return nullptr;
    const Table& table = Scripts();
    const auto found = table.scripts.find({edition, stageId});
    return found == table.scripts.end() ? nullptr : found->second.get();
}

StageScript* StageScripts::Current() { return Find(GameConfig::GameMode(), AccountStore::ChosenStageId()); }

void StageScripts::Clear() { Scripts().scripts.clear(); }

}  // namespace tw::tutorial
