// The stage scripts of the current engine, by edition and stage id (the chosen question's id):
// the scripts register once at start-up, and the in-game tutorial asks for the script of the
// stage being played at every hook. Only the learning edition and the partner edition DUNRA have
// tutorials; a stage without a script, and every other edition, gets the neutral answers. One
// table per engine; main thread only.
#pragma once

#include <initializer_list>
#include <memory>

#include "core/GameConfigEnum.h"

namespace tw::tutorial {

class StageScript;

class StageScripts {
public:
    using GameMode = GameConfigEnum::GameMode;

    StageScripts() = delete;

    // The script serves every stage id given in that edition; a later registration of a stage
    // replaces the earlier one. Refused with a warning for an edition without tutorials or no
    // script.
    static void Register(GameMode edition, std::initializer_list<int> stageIds,
                         std::shared_ptr<StageScript> script);
    // None when the stage has no script in that edition.
    static StageScript* Find(GameMode edition, int stageId);
    // The script of the chosen question in the configured edition; none without one.
    static StageScript* Current();
    static void Clear();
};

}  // namespace tw::tutorial
