// A tile that breaks once a character leaves it. The grid rules call BreakFloor when a character
// steps or jumps off its cell. Created by a stage builder, owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::world {

class LCBrokenTile : public engine::Component {
public:
    // Breaks the tile the first time; later calls do nothing.
    void BreakFloor();

    bool IsBroken() const { return isBroken; }

private:
    bool isBroken = false;
};

}  // namespace tw::world
