/*
 * Turns a map into scene objects. InitMap hands the map to the base class first, then restarts the
 * base animation and builds the tiles from the tile dictionary and the objects from the map data.
 * Each method that creates one kind of object empties that kind's parent before placing, so the
 * objects can be rebuilt for another run without touching the tiles. Two dictionaries keyed by
 * cell, one for collectables and one for broken tiles, must stay in step with what stands in the
 * scene.
 */
#include "world/stage/LCStageMapManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/AccountStoreView.h"
#include "core/GameDataCtx.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/CollectableItem.h"
#include "world/LCBrokenTile.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/FloorSwitchesAndDoor.h"
#include "world/stage/StagePlacement.h"

namespace tw::world {

namespace {

using StagePlacement::DestroyChildren;
using StagePlacement::Place;
using Tamblewood::Core::AccountStoreView;

// "RGBA(0.282, 0.000, 1.000, 1.000)", as colours are written in the console.
std::string ColourText(engine::Colour colour) {
    // Four values between 0 and 1 take 32 characters and the terminator; longer text would be cut
    // off, not written past the end.
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", colour.r, colour.g, colour.b, colour.a);
    return text;
}

}  // namespace

// The grid's z is the level and becomes the scene's height, while the grid's y becomes the scene's
// z: cell (3, 4, 2) stands at (3, 1, 4).
engine::Vec3 LCStageMapManager::CellToScene(const Position& cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.z) * 0.5f, static_cast<float>(cell.y)};
}

// Undoes CellToScene, doubling the height before rounding because a level is half a unit: (3.2,
// 0.9, 3.8) gives cell (3, 4, 2).
Position LCStageMapManager::SceneToCell(engine::Vec3 position) {
    return {static_cast<int32_t>(std::nearbyint(position.x)),
            static_cast<int32_t>(std::nearbyint(position.z)),
            static_cast<int32_t>(std::nearbyint(position.y * 2.0f))};
}

engine::Camera* LCStageMapManager::GetStageCamera() const { return perspectiveCamera.Get(); }

// The callback runs before this returns, so a caller must be ready for the answer during the call.
void LCStageMapManager::CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) {
    callback(CheckCollectableTypeImmediate(cell));
}

void LCStageMapManager::InitMap(const LCMapDataInfo& map) {
    // Must come first, since the build below reads the tile dictionary and the map data through
    // the base class.
    GameMapManagerBase::InitMap(map);
    ResetBase();
    GenerateMapVisual();
}

void LCStageMapManager::ResetBase() {
    // Any level key other than 1 takes the second base, the same split that ActiveBase uses.
    BaseCrystalAndWater* base =
        AccountStoreView::ChosenLevelKey() == 1 ? baseCrystal1.Get() : baseCrystal2.Get();
    if (base != nullptr) base->ResetCrystalAnimation();
}

void LCStageMapManager::GenerateMapVisual() {
    // Forgets the old broken tiles along with the objects, so that ResetBreakableTile below
    // rebuilds only cells of the new map.
    brokenTilesDict.Clear();
    DestroyChildren(mapTilesParent.Get());
    DestroyChildren(endParent.Get());
    for (const auto& [cell, type] : GetTileDict()) {
        const StageTemplate* make = GetTemplateFromTileTypeV2(type);
        if (make == nullptr) continue;
        engine::GameObject& tile = Place(*make, ConvertToGameBaseCoor(cell), mapTilesParent.Get());
        if (type == TileTypeV2::Broken) RegisterBrokenTile(cell, tile);
        if (type == TileTypeV2::SingleModeEndPoint) tile.GetTransform().SetLocalScale({1, 1, 1});
    }
    CreateObjectsInMap();
    ResetBreakableTile();
    ActiveBase(true);
}

// Returns null when the scene has set no usable template, after logging it; callers then skip the
// tile and carry on.
const StageTemplate* LCStageMapManager::GetTemplateFromTileTypeV2(TileTypeV2 type) const {
    const StageTemplate* make = nullptr;
    if (type == TileTypeV2::SingleModeEndPoint) {
        make = &endObjectTemplate;
    } else {
        // Only the broken type has a tile of its own here; every other type except the end point
        // is drawn with the normal tile.
        const std::size_t index = type == TileTypeV2::Broken ? 1 : 0;
        make = index < tileTypes.size() ? &tileTypes[index].make : nullptr;
    }
    if (make == nullptr || !*make) {
        engine::Console::Error("LCStageMapManager.GetTemplateFromTileTypeV2 : no template for tile type " +
                               std::to_string(static_cast<int>(type)) + "; the scene must set it.");
        return nullptr;
    }
    return make;
}

// A tile without an LCBrokenTile is not recorded, so ResetBreakableTile will leave it as it
// stands.
void LCStageMapManager::RegisterBrokenTile(const Position& cell, engine::GameObject& root) {
    if (auto* tile = root.GetComponentInChildren<LCBrokenTile>(true)) {
        brokenTilesDict.Set(cell, engine::Ref<LCBrokenTile>(tile));
    }
}

void LCStageMapManager::CreateObjectsInMap() {
    // Cleared once here because plain crystals and magic boxes both add to it; clearing it in
    // either method would lose the other's entries.
    collectableDict.Clear();
    CreateStarsInMap();
    CreateMagicBoxInMap();
    CreateSwitchesInMap();
    CreateFiresInMap();
    if (core::GameDataCtx::Current().CurrentInGameGameMode ==
        core::GameDataCtx::InGameGameMode::CreativeSpace) {
        CreateObstacleInMap();
    }
}

// Places the object and records it under its cell. Null means either that the template is empty,
// with nothing placed, or that the object has no CollectableItem, in which case it stands in the
// scene but is not recorded.
CollectableItem* LCStageMapManager::PlaceCollectable(const StageTemplate& make, const Position& cell,
                                                     engine::GameObject* parent) {
    if (!make) {
        engine::Console::Error(
            "LCStageMapManager.PlaceCollectable : no crystal template; the scene must set it.");
        return nullptr;
    }
    engine::GameObject& object = Place(make, ConvertToGameBaseCoor(cell), parent);
    auto* item = object.GetComponent<CollectableItem>();
    if (item != nullptr) AddCollectable(cell, *item);
    return item;
}

void LCStageMapManager::CreateStarsInMap() {
    DestroyChildren(collectableParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map) return;
    if (IStageResult* result = stageResult.Get()) {
        // Counts only the good crystals lying open; those hidden in magic boxes are reported
        // separately by CreateMagicBoxInMap.
        result->SetTotalStarsInMap(map->GetCollectableCountByType(CollectableType::GoodCrystal));
    }
    for (const auto& [cell, type] : map->GetCollectablePosTypeDict()) {
        // The same dictionary also holds magic boxes and fires, which have their own methods and
        // parents.
        if (type != CollectableType::GoodCrystal && type != CollectableType::BadCrystal) continue;
        const StageTemplate& make =
            type == CollectableType::GoodCrystal ? goodCrystalTemplate : badCrystalTemplate;
        if (CollectableItem* item = PlaceCollectable(make, cell, collectableParent.Get())) {
            // Open crystals and magic boxes share these templates, so the box part has to be
            // switched off here.
            if (engine::GameObject* box = item->crystalBox.Get()) box->SetActive(false);
        }
    }
}

void LCStageMapManager::CreateMagicBoxInMap() {
    DestroyChildren(magicBoxParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map) return;
    std::vector<Position> boxes = map->GetCollectablePosListByType(CollectableType::MagicBox);
    // Shuffles by swapping each place with a random one from itself onward: with 3 boxes, the
    // first picks among 3 and the second among 2. Writing the bound as i + 1 keeps an empty list
    // out of the loop, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, boxes.size() - 1);
        std::swap(boxes[i], boxes[pick(random)]);
    }
    const int hidden = map->GetHiddenGoodCrystalCount();
    engine::Console::Log("hidden good crystal count::" + std::to_string(hidden));
    if (IStageResult* result = stageResult.Get()) result->SetTotalNumberOfGoodCrystal(hidden);
    // Counts boxes from 1 in shuffled order, so with 5 boxes and 2 hidden good crystals the first
    // two get good ones and the other three bad ones.
    int k = 1;
    for (const Position& cell : boxes) {
        const StageTemplate& make = k++ <= hidden ? goodCrystalTemplate : badCrystalTemplate;
        if (CollectableItem* item = PlaceCollectable(make, cell, magicBoxParent.Get())) {
            if (engine::GameObject* box = item->crystalBox.Get()) box->SetActive(true);
            if (engine::GameObject* crystal = item->crystalObject.Get()) crystal->SetActive(false);
        }
    }
}

void LCStageMapManager::CreateSwitchesInMap() {
    DestroyChildren(switchAndDoorParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map) return;
    const std::vector<Position>& switches = map->GetSwitchesPosList();
    const std::vector<Position>& doors = map->GetDoorsPosList();
    // Switch and door are paired by index, and the longer list's surplus is ignored: 3 switches
    // with 2 doors make 2 pairs.
    for (std::size_t i = 0; i < switches.size() && i < doors.size(); ++i) {
        const StageTemplate* make = SwitchAndDoorTemplate(i, switches[i]);
        if (make == nullptr) continue;
        engine::GameObject& object = Place(*make, kSwitchAndDoorOrigin, switchAndDoorParent.Get());
        if (auto* pair = object.GetComponentInChildren<FloorSwitchesAndDoor>(true)) {
            // This call also blocks the door's cell, so an object without the component leaves
            // that cell as it was.
            pair->InitObjectPosition(*this, switches[i], doors[i]);
        }
    }
}

// More switches than templates: the later switches take the last template, so every door still
// opens by its own switch; with no template at all the switch and door are left out and the door's
// cell stays floor. Both are logged.
const StageTemplate* LCStageMapManager::SwitchAndDoorTemplate(std::size_t index, const Position& cell) const {
    // An empty entry within the list counts as missing too, and falls through to the last
    // template.
    if (index < switchAndDoorTemplates.size() && switchAndDoorTemplates[index]) {
        return &switchAndDoorTemplates[index];
    }
    const std::string which = "LCStageMapManager.CreateSwitchesInMap : switch " + std::to_string(index) +
                              " at " + cell.ToString() + " has no switch-and-door template (" +
                              std::to_string(switchAndDoorTemplates.size()) + " set); ";
    if (switchAndDoorTemplates.empty() || !switchAndDoorTemplates.back()) {
        engine::Console::Error(which + "it is left out and its door stays open.");
        return nullptr;
    }
    engine::Console::Error(which + "it uses the last template.");
    return &switchAndDoorTemplates.back();
}

void LCStageMapManager::CreateObstacleInMap() {
    DestroyChildren(obstacleParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map || !obstacleTemplate) return;
    for (const Position& cell : map->GetObstaclePosList()) {
        // The offset is in scene axes: an obstacle on cell (2, 3, 0) stands at (2, 1, 3.2).
        engine::GameObject& obstacle =
            Place(obstacleTemplate, ConvertToGameBaseCoor(cell) + kObstacleOffset, obstacleParent.Get());
        if (auto* animator = obstacle.GetComponentInChildren<engine::Animator>(true))
            animator->SetEnabled(false);
        obstacle.GetTransform().SetLocalScale({kObstacleScale, kObstacleScale, kObstacleScale});
    }
}

void LCStageMapManager::CreateFiresInMap() {
    DestroyChildren(fireParent.Get());
    const auto& map = GetMapDataInfo();
    if (!map || !fireTemplate) return;
    for (const Position& cell : map->GetCollectablePosListByType(CollectableType::Fire)) {
        Place(fireTemplate, ConvertToGameBaseCoor(cell), fireParent.Get());
    }
}

void LCStageMapManager::ResetBreakableTile() {
    // The cells are copied out first because the dictionary is emptied and then refilled during
    // the rebuild, which must not happen while looping over it.
    std::vector<Position> cells;
    for (const auto& [cell, tile] : brokenTilesDict) {
        cells.push_back(cell);
        if (LCBrokenTile* broken = tile.Get()) {
            // The component is expected on a direct child of the placed tile, so its parent is
            // destroyed to remove the whole tile; an owner without a parent is destroyed itself.
            engine::GameObject& owner = broken->Owner();
            (owner.Parent() != nullptr ? *owner.Parent() : owner).Destroy();
        }
    }
    brokenTilesDict.Clear();
    const StageTemplate* make = GetTemplateFromTileTypeV2(TileTypeV2::Broken);
    for (const Position& cell : cells) {
        // Done even when there is no template, so the cell can be walked on again although no tile
        // is drawn.
        UpdateTileWalkable(cell, true);
        if (make == nullptr) continue;
        RegisterBrokenTile(cell, Place(*make, ConvertToGameBaseCoor(cell), mapTilesParent.Get()));
    }
}

// At most one base is shown: the other is switched off whatever `isActive` says, which also clears
// the base of a previously chosen level.
void LCStageMapManager::ActiveBase(bool isActive) {
    const bool levelOne = AccountStoreView::ChosenLevelKey() == 1;
    if (engine::GameObject* one = stageOneBase.Get()) one->SetActive(levelOne && isActive);
    if (engine::GameObject* two = stageTwoBase.Get()) two->SetActive(!levelOne && isActive);
    if (!levelOne) ApplyLevelTwoLighting();
    if (ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance())
        loading->HideLoadingScreen();
}

void LCStageMapManager::ApplyLevelTwoLighting() {
    engine::RenderSettings* settings = renderSettings.Get();
    if (settings == nullptr) return;
    // Without a sky of its own the level keeps the scene's sky and ambient colour, but still takes
    // the intensity and fog below.
    if (levelTwoSky) {
        settings->sky = levelTwoSky;
        settings->ambient = levelTwoSky->ambient;
    }
    settings->ambientIntensity = kLevelTwoAmbientIntensity;
    settings->fogColour = kLevelTwoFogColour;
    // A fog colour has no effect while fog is off, so it is turned on; a mode the scene already
    // chose is kept.
    if (settings->fogMode == engine::RenderSettings::FogMode::Off) {
        settings->fogMode = engine::RenderSettings::FogMode::Linear;
    }
    engine::Console::Log("i updated fog color :::: " + ColourText(settings->fogColour));
}

void LCStageMapManager::RemoveMagicBoxBoxes() {
    for (const auto& [cell, item] : collectableDict) {
        const CollectableItem* collectable = item.Get();
        // Open crystals are in the same dictionary, and the parent tells the two apart. Entries
        // whose item no longer exists are passed over.
        if (collectable == nullptr || collectable->Owner().Parent() != magicBoxParent.Get()) continue;
        if (engine::GameObject* box = collectable->crystalBox.Get()) box->SetActive(false);
    }
}

}  // namespace tw::world
