/*
 * Builds the visible stage of a created map. TryInitMap refuses an unplayable map, hands a good
 * one to the base class, takes the solution, start cell and crystal total from it, and lets
 * GenerateMapVisual replace the old objects. The drawing steps read the tile table and the map
 * back from the base, so the base's InitMap has to come first. Resetting a run repeats just the
 * crystal step, which leaves tiles, obstacles and markers alone. Parents and templates come from
 * the scene; a missing template costs its own objects, and the build goes on.
 */
#include "world/creative/play/CSGameMapManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/anim/Animator.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/CollectableItem.h"
#include "world/stage/StagePlacement.h"

namespace tw::world {

namespace {

using StagePlacement::DestroyChildren;
using StagePlacement::Place;

void StillAndScaled(engine::GameObject& object, float scale) {
    if (auto* animator = object.GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);
    object.GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace

// Grid y becomes world z and grid z becomes height: at the default scale, cell (4, 1, 2) lands at
// (4.52, 1, 1.13).
engine::Vec3 CSGameMapManager::ConvertToGameBaseCoor(const Position& cell) const {
    const float s = posToVectorTranslateScale;
    return {s * static_cast<float>(cell.x), static_cast<float>(cell.z) * 0.5f,
            s * static_cast<float>(cell.y)};
}

// Height doubles on the way back, so a crystal's lift of 0.1 gives 0.2 and rounds to level 0,
// while an obstacle's lift of 1 reads as two levels up and has to be taken off first.
Position CSGameMapManager::ConvertToGridPosition(engine::Vec3 position) const {
    const float s = posToVectorTranslateScale;
    return {static_cast<int32_t>(std::nearbyint(position.x / s)),
            static_cast<int32_t>(std::nearbyint(position.z / s)),
            static_cast<int32_t>(std::nearbyint(position.y * 2.0f))};
}

void CSGameMapManager::CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) {
    callback(CheckCollectableTypeImmediate(cell));
}

engine::Camera* CSGameMapManager::GetStageCamera() const { return perspectiveCamera.Get(); }

void CSGameMapManager::InitMap(const LCMapDataInfo& map) {
    if (tw::Status built = TryInitMap(map); !built.Ok()) {
        engine::Console::Error("CSGameMapManager.InitMap : " + built.Message() + "; the stage is not built.");
    }
}

tw::Status CSGameMapManager::TryInitMap(const LCMapDataInfo& map) {
    // Comes before any change, so a refused map leaves the earlier stage whole; it also ensures a
    // start position, without which front() below would be undefined.
    if (tw::Status playable = map.CheckPlayable(); !playable.Ok()) return playable;
    GameMapManagerBase::InitMap(map);
    // A map without an answer has an empty list; asking it would log an error for nothing.
    suggestedSolutionCmdList =
        map.GetSuggestedAnswerJsonArray() ? map.GetSuggestedSolutionCmdList() : std::vector<CommandActions>{};
    mapStartPoint = map.GetPlayerStartPosList().front().position;
    totalGoodCrystalCount = InitTotalGoodCrystalCountOnMap(map);
    // GenerateMapVisual sets the end cell only when it places an end object, so the previous map's
    // end must not linger.
    mapEndPoint.reset();
    GenerateMapVisual(mapStartPoint);
    return tw::Status::Success();
}

int CSGameMapManager::InitTotalGoodCrystalCountOnMap(const LCMapDataInfo& map) {
    return map.GetCollectableCountByType(CollectableType::GoodCrystal);
}

void CSGameMapManager::GenerateMapVisual(const Position& startPos) {
    brokenTilesDict.Clear();
    DestroyChildren(mapTilesParent.Get());
    DestroyChildren(endParent.Get());
    for (const auto& [cell, type] : GetTileDict()) {
        // The start cell is skipped because CreateStartPointInMap puts a marker under this same
        // parent; a tile here would leave two objects on the cell.
        if (type == TileTypeV2::Broken || type == TileTypeV2::Obstacle || cell == startPos) continue;
        const StageTemplate* make = GetTemplateFromTileTypeV2(type, cell);
        if (make == nullptr) continue;
        engine::GameObject& tile = Place(*make, ConvertToGameBaseCoor(cell), mapTilesParent.Get());
        tile.SetActive(true);
        if (auto* animator = tile.GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);
        if (type == TileTypeV2::SingleModeEndPoint) {
            mapEndPoint = cell;
            tile.GetTransform().SetLocalScale({kObjectScale, kObjectScale, kObjectScale});
        }
    }
    // Has to follow the clearing of mapTilesParent, or the new start marker would be destroyed
    // with the old tiles.
    CreateObjectsInMap(startPos);
    ActiveBase(true);
    engine::ResourceManager::Get().ReleaseUnused();
}

const StageTemplate* CSGameMapManager::GetTemplateFromTileTypeV2(TileTypeV2 type,
                                                                 const Position& cell) const {
    switch (type) {
        case TileTypeV2::Broken:
        case TileTypeV2::Obstacle:
        case TileTypeV2::None:
            return nullptr;
        case TileTypeV2::SingleModeEndPoint:
            if (!endObjectPrefab) {
                engine::Console::Error(
                    "CSGameMapManager.GetTemplateFromTileTypeV2 : no end object template; "
                    "the scene must set it.");
                return nullptr;
            }
            return &endObjectPrefab;
        default:
            return GetTilePrefabFromPosition(cell);
    }
}

// Cell (2, 3) sums to 5 and gets the dark look; an odd negative sum leaves remainder -1, which is
// not 0 and so is dark too.
const StageTemplate* CSGameMapManager::GetTilePrefabFromPosition(const Position& cell) const {
    return TileTypeTemplate(GetIsLightColorTileBrick(cell) ? kLightTile : kDarkTile);
}

// The result points into tileTypes, so it must be used before that vector changes. An index past
// the end and an empty slot are both logged and give null.
const StageTemplate* CSGameMapManager::TileTypeTemplate(std::size_t index) const {
    if (index < tileTypes.size() && tileTypes[index].make) return &tileTypes[index].make;
    engine::Console::Error("CSGameMapManager : tile look " + std::to_string(index) + " is not set (" +
                           std::to_string(tileTypes.size()) + " set); the scene must set it.");
    return nullptr;
}

void CSGameMapManager::CreateObjectsInMap(const Position& startPos) {
    // Cleared here because CreateStarsInMap only adds: it destroys the old crystals but leaves
    // their table entries to the caller.
    collectableDict.Clear();
    CreateStarsInMap();
    CreateObstacleInMap();
    CreateStartPointInMap(startPos);
}

void CSGameMapManager::ResetObjectsInMap() {
    collectableDict.Clear();
    CreateStarsInMap();
}

void CSGameMapManager::CreateStarsInMap() {
    // Old crystals go first, so without a map or a template none remain.
    DestroyChildren(collectableParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map) return;
    if (!starPrefab) {
        engine::Console::Error(
            "CSGameMapManager.CreateStarsInMap : no crystal template; the scene must set it.");
        return;
    }
    for (const auto& [cell, type] : map->GetCollectablePosTypeDict()) {
        if (type != CollectableType::GoodCrystal) continue;
        engine::GameObject& star =
            Place(starPrefab, ConvertToGameBaseCoor(cell) + engine::Vec3{0, kCrystalLift, 0},
                  collectableParent.Get());
        star.SetActive(true);
        auto* item = star.GetComponent<CollectableItem>();
        if (item == nullptr) continue;
        if (engine::GameObject* box = item->crystalBox.Get()) box->SetActive(false);
        AddCollectable(cell, *item);
    }
}

void CSGameMapManager::CreateObstacleInMap() {
    DestroyChildren(obstacleParent.Get());
    const auto& map = GetMapDataInfo();
    // Filled before the template check, so GetIsObstaclePosition follows the map even when no
    // obstacle can be drawn.
    obstaclePosList = map ? map->GetObstaclePosList() : std::vector<Position>{};
    if (!obstaclePrefab) return;
    for (const Position& cell : obstaclePosList) {
        engine::GameObject& obstacle =
            Place(obstaclePrefab, ConvertToGameBaseCoor(cell) + engine::Vec3{0, kObstacleLift, 0},
                  obstacleParent.Get());
        StillAndScaled(obstacle, kObjectScale);
    }
}

void CSGameMapManager::CreateStartPointInMap(const Position& startPos) {
    const StageTemplate* make = TileTypeTemplate(kStartMarker);
    if (make == nullptr) return;
    StillAndScaled(Place(*make, ConvertToGameBaseCoor(startPos), mapTilesParent.Get()), kObjectScale);
}

void CSGameMapManager::ActiveBase(bool isActive) {
    if (engine::GameObject* base = stageOneBase.Get()) base->SetActive(isActive);
    if (ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance())
        loading->HideLoadingScreen();
}

// Scans the list from the last build; before any build it is empty and the answer is false.
bool CSGameMapManager::GetIsObstaclePosition(const Position& cell) const {
    return std::find(obstaclePosList.begin(), obstaclePosList.end(), cell) != obstaclePosList.end();
}

}  // namespace tw::world
