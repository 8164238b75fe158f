// A tile that breaks once a character leaves it during a run: its cell stops being floor and its
// loose pieces fall, last to first, and are gone 3 s later. The stage's grid rules call BreakFloor
// when a character steps or jumps off its cell; outside a run (the program is not running) leaving
// it changes nothing, so the tile stays armed for the run. Sits on a child of the tile's root object,
// whose local position gives its cell. Created by a stage builder, owned by the scene; main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

namespace tw::world {

class GameMapManagerBase;
class ICodingGameManager;

class LCBrokenTile : public engine::Component {
public:
    static constexpr double kPieceInterval = 0.02;  // seconds between two pieces starting to fall
    static constexpr double kPiecesLifetime = 3;    // seconds from the last piece to their removal

    // Breaks the tile the first time it is left while `game` runs a program (none: no game, no
    // break); its cell stops being floor on `stage`, the stage that built it. Later calls do nothing.
    void BreakFloor(GameMapManagerBase& stage, const ICodingGameManager* game);

    bool IsBroken() const { return isBroken; }

    std::vector<engine::Ref<engine::GameObject>> dangerFloors;  // the loose pieces, set by the template

private:
    engine::Routine BreakSequence();

    bool isBroken = false;  // set when the break sequence starts
};

}  // namespace tw::world
