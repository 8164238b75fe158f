#include "world/LCBrokenTile.h"

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "world/GameMapManagerBase.h"
#include "world/GameSessionLinks.h"
#include "world/stage/BreakFloorCube.h"

namespace tw::world {

void LCBrokenTile::BreakFloor(GameMapManagerBase& stage, const ICodingGameManager* game) {
    if (isBroken) {
        return;
    }
    // Only a running program breaks tiles; a tile left at any other time (a reset putting the
    // character back, a tutorial's demonstration) stays whole and armed for the next run.
    if (game == nullptr || !game->IsRunningInControlPlayersCommands()) {
        return;
    }
    isBroken = true;
    engine::Console::Log("break floor");
    const engine::GameObject* root = Owner().Parent() != nullptr ? Owner().Parent() : &Owner();
    stage.UpdateTileWalkable(stage.GetGridPositionOfObject(*root), false);
    StartRoutine(BreakSequence());
}

engine::Routine LCBrokenTile::BreakSequence() {
    for (auto piece = dangerFloors.rbegin(); piece != dangerFloors.rend(); ++piece) {
        if (engine::GameObject* object = piece->Get()) {
            if (auto* cube = object->GetComponent<BreakFloorCube>()) cube->SetKinematic(false);
        }
        co_await engine::WaitSeconds{kPieceInterval};
    }
    co_await engine::WaitSeconds{kPiecesLifetime};
    for (const engine::Ref<engine::GameObject>& piece : dangerFloors) {
        if (engine::GameObject* object = piece.Get()) object->Destroy();
    }
}

}  // namespace tw::world
