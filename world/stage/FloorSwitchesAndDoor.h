// A floor switch with the door it opens: both parts are placed on their cells when the stage is
// built, the door shut (its cell not floor); a character entering the switch's trigger opens the
// door and makes its cell floor. Created by the stage builder from a switch-and-door template,
// owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/Position.h"

namespace tw::engine {
class Animator;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class GameMapManagerBase;

class FloorSwitchesAndDoor : public engine::Component {
public:
    // Places the plate and the door on their cells of `stage`, the stage that builds the pair
    // (local positions under this object), and shuts the door there.
    void InitObjectPosition(GameMapManagerBase& stage, const Position& switchCell, const Position& doorCell);
    // The form taking two raw positions places nothing.
    void InitObjectPosition(engine::Vec3 switchPosition, engine::Vec3 doorPosition);
    // Opens the door and makes its cell floor on the stage that placed it; harmless when it is
    // open already.
    void SwitchHit();

    engine::Ref<engine::GameObject> plate;       // carries the trigger named with "Switch"
    engine::Ref<engine::GameObject> door;        // its local position names its cell
    engine::Ref<engine::Animator> doorAnimator;  // "Door_open"

private:
    engine::Ref<GameMapManagerBase> stage;  // set when placed; none before
};

}  // namespace tw::world
