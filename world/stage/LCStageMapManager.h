// The stage builder of the single-player, classroom, textbook and collaboration game scenes: maps
// grid cells to scene positions (one unit a cell, half a unit a level), builds the stage from the
// map (tiles, the end object, crystals, magic boxes hiding crystals, switches with their doors,
// broken tiles, fires for show, and obstacles in the created-map mode), shows the stage base of
// the chosen level with its sky and lighting, and rebuilds the objects and broken tiles when a
// run is stopped or retried. Its parents, templates, bases and camera are scene content set by the
// scene that holds it, and so are the game session's links (the running game, the result
// bookkeeping). One per game scene (GameMapManagerBase::Instance); main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/render/RenderSettings.h"
#include "world/GameMapManagerBase.h"
#include "world/GameSessionLinks.h"
#include "world/stage/TileType.h"

namespace tw::engine {
class Camera;
}

namespace tw::world {

class BaseCrystalAndWater;

class LCStageMapManager : public GameMapManagerBase {
public:
    // Where switch-and-door objects stand under their parent: the templates' parts are placed
    // relative to it.
    static constexpr engine::Vec3 kSwitchAndDoorOrigin{0.047f, 0, -0.021f};
    // Obstacles stand a little above and behind their cell, at this scale.
    static constexpr engine::Vec3 kObstacleOffset{0, 1, 0.2f};
    static constexpr float kObstacleScale = 0.45f;
    // The second level's lighting.
    static constexpr float kLevelTwoAmbientIntensity = 0.81f;
    static constexpr engine::Colour kLevelTwoFogColour{72 / 255.0f, 0, 1, 1};  // "#4800FFFF"

    // The scene position of a cell, (x, z x 0.5, y), and back: each axis rounded to the nearest
    // whole number, halves to the even one.
    static engine::Vec3 CellToScene(const Position& cell);
    static Position SceneToCell(engine::Vec3 position);

    engine::Vec3 ConvertToGameBaseCoor(const Position& cell) const override { return CellToScene(cell); }
    Position ConvertToGridPosition(engine::Vec3 position) const override { return SceneToCell(position); }
    // Answers at once with the type of the object on the cell.
    void CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) override;
    // The grid rules' InitMap, then the base animation of the chosen level, then the whole build.
    void InitMap(const LCMapDataInfo& map) override;
    engine::Camera* GetStageCamera() const override;

    // Tiles and the end object anew, then the objects, the broken tiles and the base.
    void GenerateMapVisual();
    // Crystals, magic boxes (shuffled anew), switches with their doors shut, fires, and obstacles
    // in the created-map mode; the game modes call it when they stop or reset a run.
    void CreateObjectsInMap();
    // Every broken tile whole again and its cell floor again; called with CreateObjectsInMap.
    void ResetBreakableTile();
    // Shows (or hides) the base of the chosen level; the second level also takes its sky, ambient
    // light and fog. Hides the loading screen afterwards.
    void ActiveBase(bool isActive);
    // Hides the box part of every magic box.
    void RemoveMagicBoxBoxes();
    // Makes the magic boxes' shuffle repeatable.
    void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }

    // Scene content, set by the scene before the first InitMap.
    engine::Ref<engine::GameObject> mapTilesParent;
    engine::Ref<engine::GameObject> collectableParent;
    engine::Ref<engine::GameObject> magicBoxParent;
    engine::Ref<engine::GameObject> switchAndDoorParent;
    engine::Ref<engine::GameObject> obstacleParent;
    engine::Ref<engine::GameObject> endParent;
    engine::Ref<engine::GameObject> fireParent;
    std::vector<TileType> tileTypes;  // 0 the normal tile, 1 the broken tile
    StageTemplate goodCrystalTemplate;
    StageTemplate badCrystalTemplate;
    StageTemplate endObjectTemplate;
    std::vector<StageTemplate> switchAndDoorTemplates;  // one per switch, by the switch's index
    StageTemplate obstacleTemplate;
    StageTemplate fireTemplate;  // a fire for show on each fire cell of the map
    engine::Ref<engine::GameObject> stageOneBase;
    engine::Ref<engine::GameObject> stageTwoBase;
    engine::Ref<BaseCrystalAndWater> baseCrystal1;
    engine::Ref<BaseCrystalAndWater> baseCrystal2;
    std::optional<engine::RenderSettings::Sky> levelTwoSky;  // the second level's sky
    engine::Ref<engine::RenderSettings> renderSettings;      // the scene's sky, ambient light and fog
    InterfaceRef<IStageResult> stageResult;                  // counts the crystals; none: nobody does
    engine::Ref<engine::Camera> perspectiveCamera;

private:
    void ResetBase();
    void CreateStarsInMap();
    void CreateMagicBoxInMap();
    void CreateSwitchesInMap();
    void CreateObstacleInMap();
    void CreateFiresInMap();
    void ApplyLevelTwoLighting();
    void RegisterBrokenTile(const Position& cell, engine::GameObject& root);
    CollectableItem* PlaceCollectable(const StageTemplate& make, const Position& cell,
                                      engine::GameObject* parent);
    const StageTemplate* GetTemplateFromTileTypeV2(TileTypeV2 type) const;
    const StageTemplate* SwitchAndDoorTemplate(std::size_t index, const Position& cell) const;

    std::mt19937 random{std::random_device{}()};  // shuffles the magic boxes
};

}  // namespace tw::world
