/*
 * Ties a switch and a door to the grid of the stage that places them. Placement remembers that
 * stage and blocks the door's cell; a later switch hit plays the opening and frees the cell on the
 * same stage.
 */
#include "world/stage/FloorSwitchesAndDoor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "world/GameMapManagerBase.h"

namespace tw::world {

void FloorSwitchesAndDoor::InitObjectPosition(GameMapManagerBase& placing, const Position& switchCell,
                                              const Position& doorCell) {
    stage = engine::Ref<GameMapManagerBase>(&placing);
    if (engine::GameObject* object = plate.Get()) {
        object->GetTransform().SetLocalPosition(placing.ConvertToGameBaseCoor(switchCell));
    }
    if (engine::GameObject* object = door.Get()) {
        object->GetTransform().SetLocalPosition(placing.ConvertToGameBaseCoor(doorCell));
    }
    placing.UpdateTileWalkable(doorCell, false);
}

void FloorSwitchesAndDoor::InitObjectPosition(engine::Vec3 /*switchPosition*/,
                                              engine::Vec3 /*doorPosition*/) {}

void FloorSwitchesAndDoor::SwitchHit() {
    if (engine::Animator* animator = doorAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play("Door_open", 0);
    }
    GameMapManagerBase* placing = stage.Get();
    const engine::GameObject* object = door.Get();
    // A pair that was never placed has no stage, so a hit only plays the animation.
    if (placing == nullptr || object == nullptr) return;
    // The cell is worked out from where the door object stands, so moving the door would free
    // another cell.
    placing->UpdateTileWalkable(placing->GetGridPositionOfObject(*object), true);
}

}  // namespace tw::world
