/*
 * Resolves one player command at a time against the tile table, the list of shut cells and the
 * collectable table, and reports the resulting cell, facing and situation through a callback.
 * InitMap must have filled the tile table first; until then each cell counts as having no tile.
 * Resolving a command changes none of these tables: the caller moves the character, then reports
 * cells it leaves and crystals it takes through separate calls. Steps and if conditions look only
 * at the character's own level, while jumps also search the rest of the target's column.
 */
#include "world/GameMapManagerBase.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "world/CollectableItem.h"
#include "world/LCBrokenTile.h"

namespace tw::world {

using Info = GameMapGeneralInfo;
using Situation = GameMapGeneralInfo::PlayerActionSituation;

namespace {

// The commands the grid rules resolve: the moves and actions 1 to 9, and Stop.
bool IsGridCommand(commands::CommandDetails::CommandActions command) {
    const int value = static_cast<int>(command);
    return (value >= 1 && value <= 9) || value == 12;
}

}  // namespace

void GameMapManagerBase::Awake() { instance.Set(*this); }

void GameMapManagerBase::OnDestroy() { instance.Clear(*this); }

void GameMapManagerBase::InitMap(const LCMapDataInfo& map) {
    mapDataInfo = map;
    tileDict = map.GetTileDict();
}

void GameMapManagerBase::CheckCommand(CommandActions command, const PlayerPositionAndDirection& current,
                                      const ActionCallback& callback) {
    // This filter has to come before the switch, whose default branch stands for Stop: without it
    // a loop or an if block would call back as Idle instead of being refused.
    if (!IsGridCommand(command)) {
        engine::Console::Error("Input command is not player action type. Please check.");
        return;
    }
    switch (command) {
        case CommandActions::Up:
            // The four absolute moves ignore the current facing and turn the character as part of
            // the step, so a character facing Right that gets Up ends up facing Up.
            callback(CheckForwardStep(current, Direction::Up));
            return;
        case CommandActions::Down:
            callback(CheckForwardStep(current, Direction::Down));
            return;
        case CommandActions::Left:
            callback(CheckForwardStep(current, Direction::Left));
            return;
        case CommandActions::Right:
            callback(CheckForwardStep(current, Direction::Right));
            return;
        case CommandActions::Forward:
            callback(CheckForwardStep(current, current.direction));
            return;
        case CommandActions::RotateLeft:
            callback({{current.position, Info::GetRotatedDirection(current.direction, true)},
                      Situation::RotateLeft});
            return;
        case CommandActions::RotateRight:
            callback({{current.position, Info::GetRotatedDirection(current.direction, false)},
                      Situation::RotateRight});
            return;
        case CommandActions::Jump:
            callback(CheckJump(current));
            return;
        case CommandActions::Collect:
            // The answer may arrive after this method has returned, so the callback and the state
            // are captured by value; references could dangle by then.
            CheckCollectableTypeByPlayer(current.position, [callback, current](CollectableType type) {
                callback({current, SituationOfCollectable(type)});
            });
            return;
        default:  // Stop
            callback({current, Situation::Idle});
            return;
    }
}

GameMapManagerBase::PlayerActionDetails GameMapManagerBase::CheckForwardStep(
    const PlayerPositionAndDirection& current, Direction direction) const {
    const Position target = Info::GetAdjacentTilePosition(current.position, direction);
    const bool walkable = CheckIsPositionWalkable(target) == WalkableStatus::Walkable;
    // The target is reported even when the step fails, so the caller learns where the character
    // falls. A missing tile and a shut one give the same result: from (1,0,0) facing Right, a tile
    // at (2,0,1) does not help, and the outcome is FallToWater at (2,0,0).
    return {{target, direction}, walkable ? Situation::Forward : Situation::FallToWater};
}

GameMapManagerBase::PlayerActionDetails GameMapManagerBase::CheckJump(
    const PlayerPositionAndDirection& current) const {
    const Position target = Info::GetAdjacentTilePosition(current.position, current.direction);
    // A tile at the same level settles the jump before walkability is asked, so a jump onto a shut
    // door still counts as JumpToSameLevel, while a step onto it falls.
    if (GetIsTileExist(target)) {
        return {{target, current.direction}, Situation::JumpToSameLevel};
    }
    // The target is known to have no tile here, so an empty result can only mean that the whole
    // column is empty.
    const std::optional<Position> column = GetTilePositionAboveOrBelow(target);
    if (!column || CheckIsPositionWalkable(*column) != WalkableStatus::Walkable) {
        return {{target, current.direction}, Situation::FallToWater};
    }
    const int level = current.position.z;
    if (column->z == level + 1) {
        return {{target.Add(0, 0, 1), current.direction}, Situation::JumpUp};
    }
    if (column->z == level - 1) {
        return {{target.Add(0, 0, -1), current.direction}, Situation::JumpDown};
    }
    // Two or more levels apart is out of reach, and the character stays at its own height: from
    // (3,0,0) towards a tile at (4,0,2) the result is HitWall at (4,0,0).
    return {{target, current.direction}, column->z > level ? Situation::HitWall : Situation::FallToGround};
}

Situation GameMapManagerBase::SituationOfCollectable(CollectableType type) {
    switch (type) {
        case CollectableType::GoodCrystal:
            return Situation::CollectGoodCrystal;
        case CollectableType::BadCrystal:
            return Situation::CollectBadCrystal;
        default:
            // An empty cell or another kind of collectable is no failure; collecting there simply
            // does nothing.
            return Situation::Idle;
    }
}

bool GameMapManagerBase::CheckIfCondition(const Position& cell, Direction facing, IfTypeEnum ifType) const {
    // The neighbour is looked up at the character's own level, so a tile that only a jump could
    // reach counts as not walkable.
    const auto isWalkable = [this, &cell](Direction direction) {
        return CheckIsPositionWalkable(Info::GetAdjacentTilePosition(cell, direction)) ==
               WalkableStatus::Walkable;
    };
    switch (ifType) {
        case IfTypeEnum::GoodCrystal:
            return CheckCollectableTypeImmediate(cell) == CollectableType::GoodCrystal;
        case IfTypeEnum::CanGoLeft:
            return isWalkable(Info::GetRotatedDirection(facing, true));
        case IfTypeEnum::CanGoRight:
            return isWalkable(Info::GetRotatedDirection(facing, false));
        case IfTypeEnum::CantGoForward:
            return !isWalkable(facing);
    }
    // The switch has no default, so a value outside the handled conditions ends up here.
    engine::Console::Error("Haven't implement logic for this case. Return false.");
    return false;
}

void GameMapManagerBase::UpdateTileWalkable(const Position& cell, bool isWalkable) {
    // Searching before changing keeps the list free of duplicates, so a single erase is enough to
    // open a cell again.
    const auto found = std::find(nonWalkableTileList.begin(), nonWalkableTileList.end(), cell);
    if (!isWalkable && found == nonWalkableTileList.end()) {
        nonWalkableTileList.push_back(cell);
    } else if (isWalkable && found != nonWalkableTileList.end()) {
        nonWalkableTileList.erase(found);
    }
}

void GameMapManagerBase::PostLeavingActionFromTile(const Position& cell) {
    if (const engine::Ref<LCBrokenTile>* tile = brokenTilesDict.Find(cell)) {
        // An entry can outlive its object, so the reference is checked as well as the table.
        if (LCBrokenTile* brokenTile = tile->Get()) {
            brokenTile->BreakFloor(*this, codingGameManager.Get());
        }
    }
}

void GameMapManagerBase::AddCollectable(const Position& cell, CollectableItem& item) {
    item.stageCamera = engine::Ref<engine::Camera>(GetStageCamera());
    collectableDict.Set(cell, engine::Ref<CollectableItem>(&item));
}

void GameMapManagerBase::DestroyCollectable(const Position& cell) {
    CollectableItem* item = GetCollectableItem(cell);
    if (item == nullptr) {
        return;
    }
    // The item pointer comes from the table entry, so the object is destroyed before the entry is
    // dropped. The cell reads as empty at once.
    item->Owner().Destroy();
    collectableDict.Remove(cell);
}

CollectableItem* GameMapManagerBase::GetCollectableItem(const Position& cell) const {
    const engine::Ref<CollectableItem>* item = collectableDict.Find(cell);
    return item == nullptr ? nullptr : item->Get();
}

GameMapManagerBase::CollectableType GameMapManagerBase::CheckCollectableTypeImmediate(
    const Position& cell) const {
    const CollectableItem* item = GetCollectableItem(cell);
    return item == nullptr ? CollectableType::None : item->GetCollectableType();
}

GameMapManagerBase::TileTypeV2 GameMapManagerBase::GetTileType(const Position& cell) const {
    const TileTypeV2* type = tileDict.Find(cell);
    return type == nullptr ? TileTypeV2::None : *type;
}

GameMapManagerBase::WalkableStatus GameMapManagerBase::CheckIsPositionWalkable(const Position& cell) const {
    switch (GetTileType(cell)) {
        case TileTypeV2::None:
            return WalkableStatus::NoTile;
        case TileTypeV2::Broken:
        case TileTypeV2::SwitchAndDoor: {
            // Only these two tile types consult the marks; a mark on another type has no effect.
            const bool shut = std::find(nonWalkableTileList.begin(), nonWalkableTileList.end(), cell) !=
                              nonWalkableTileList.end();
            return shut ? WalkableStatus::NonWalkable : WalkableStatus::Walkable;
        }
        default:
            return WalkableStatus::Walkable;
    }
}

std::optional<Position> GameMapManagerBase::GetTilePositionAboveOrBelow(const Position& cell) const {
    for (const auto& [tile, type] : tileDict) {
        if (Position::CheckIsSameXYCoor(tile, cell)) {
            // The first tile found in the column decides, and later ones are not looked at. With
            // (2,3,0) listed before (2,3,2), asking for (2,3,1) gives (2,3,0). Asking for (2,3,2)
            // would give (2,3,0) too, so callers must first rule out a tile at the cell itself.
            if (tile.z == cell.z) {
                return std::nullopt;
            }
            return tile;
        }
    }
    return std::nullopt;
}

Position GameMapManagerBase::GetGridPositionOfObject(const engine::GameObject& object) const {
    return ConvertToGridPosition(object.GetTransform().LocalPosition());
}

}  // namespace tw::world
