#include "world/stage/FloorSwitchesAndDoor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "world/GameMapManagerBase.h"

namespace tw::world {

void FloorSwitchesAndDoor::InitObjectPosition(const Position& switchCell, const Position& doorCell) {
    GameMapManagerBase* stage = GameMapManagerBase::Instance();
    if (stage == nullptr) return;
    if (engine::GameObject* object = plate.Get()) {
        object->GetTransform().localPosition = stage->ConvertToGameBaseCoor(switchCell);
    }
    if (engine::GameObject* object = door.Get()) {
        object->GetTransform().localPosition = stage->ConvertToGameBaseCoor(doorCell);
    }
    stage->UpdateTileWalkable(doorCell, false);
}

void FloorSwitchesAndDoor::InitObjectPosition(engine::Vec3 /*switchPosition*/,
                                              engine::Vec3 /*doorPosition*/) {}

void FloorSwitchesAndDoor::SwitchHit() {
    if (engine::Animator* animator = doorAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play("Door_open", 0);
    }
    GameMapManagerBase* stage = GameMapManagerBase::Instance();
    const engine::GameObject* object = door.Get();
    if (stage == nullptr || object == nullptr) return;
    stage->UpdateTileWalkable(stage->GetGridPositionOfObject(*object), true);
}

}  // namespace tw::world
