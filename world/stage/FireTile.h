// A fire on a cell, for show: 1 s after it starts and every 2 s after that it flips between
// burning and out. It has no part in the grid rules. Owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

namespace tw::world {

class FireTile : public engine::Component {
public:
    static constexpr double kFirstFlip = 1;  // seconds after the fire starts
    static constexpr double kFlipEvery = 2;  // seconds between later flips

    // Flips the fire on or off and shows or hides the flames to match.
    void LitFire();
    bool IsFireOn() const { return isFireOn; }

    engine::Ref<engine::GameObject> fireObject;  // the flames, set by the template

protected:
    void Start() override;

private:
    engine::Routine FlipRepeatedly();

    bool isFireOn = true;
};

}  // namespace tw::world
