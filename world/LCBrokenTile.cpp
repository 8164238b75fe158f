#include "world/LCBrokenTile.h"

#include "platform/engine/Console.h"

namespace tw::world {

void LCBrokenTile::BreakFloor() {
    if (isBroken) {
        return;
    }
    isBroken = true;
    engine::Console::Log("break floor");
}

}  // namespace tw::world
