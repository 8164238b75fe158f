/*
 * Flips the fire in an endless routine begun by Start; the fire counts as burning at first, so the
 * first flip puts it out.
 */
#include "world/stage/FireTile.h"

#include "platform/engine/GameObject.h"

namespace tw::world {

void FireTile::Start() { StartRoutine(FlipRepeatedly()); }

void FireTile::LitFire() {
    isFireOn = !isFireOn;
    if (engine::GameObject* flames = fireObject.Get()) flames->SetActive(isFireOn);
}

engine::Routine FireTile::FlipRepeatedly() {
    co_await engine::WaitSeconds{kFirstFlip};
    while (true) {
        LitFire();
        co_await engine::WaitSeconds{kFlipEvery};
    }
}

}  // namespace tw::world
