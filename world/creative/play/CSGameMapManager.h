// The stage builder of the created-map game: a map that a child made on the 7x7 board, drawn as a
// checkerboard of light and dark tiles with cells 1.13 units apart, a start marker in place of the
// start cell's tile, the end object in place of the end cell's, crystals floating just above their
// cells and obstacles standing over cells that have no tile. It answers the grid rules of the game,
// whether a cell holds an obstacle, and the map's end cell, suggested solution and crystal total;
// a stopped run gets its crystals back (ResetObjectsInMap). Its parents, templates, stage root and
// camera are scene content set by the scene that holds it. One per created-map game scene
// (GameMapManagerBase::Instance); main thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/Result.h"
#include "platform/engine/Ref.h"
#include "world/GameMapManagerBase.h"
#include "world/stage/TileType.h"

namespace tw::engine {
class Camera;
}

namespace tw::world {

class CSGameMapManager : public GameMapManagerBase {
public:
    // The start marker, the end object and the obstacles are drawn at this scale.
    static constexpr float kObjectScale = 0.577f;
    // Crystals float this far above their cell; obstacles stand this far above it.
    static constexpr float kCrystalLift = 0.1f;
    static constexpr float kObstacleLift = 1;
    // Where tileTypes holds each look.
    static constexpr std::size_t kLightTile = 0;
    static constexpr std::size_t kDarkTile = 1;
    static constexpr std::size_t kStartMarker = 2;

    // A cell is drawn with the light tile when x + y is even, with the dark one otherwise.
    static bool GetIsLightColorTileBrick(const Position& cell) { return (cell.x + cell.y) % 2 == 0; }

    // (s x, z x 0.5, s y) with s = posToVectorTranslateScale, and back: each axis rounded to the
    // nearest whole number, halves to the even one.
    engine::Vec3 ConvertToGameBaseCoor(const Position& cell) const override;
    Position ConvertToGridPosition(engine::Vec3 position) const override;
    // Answers at once with the type of the object on the cell.
    void CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) override;
    // TryInitMap, with a refusal logged as an error.
    void InitMap(const LCMapDataInfo& map) override;
    engine::Camera* GetStageCamera() const override;

    // Builds the map's stage, or refuses a map a game cannot be played on (no player start or no
    // end tile: LCMapDataInfo::CheckPlayable) and leaves the stage as it was. The game manager turns
    // a refusal into its not-available message.
    tw::Status TryInitMap(const LCMapDataInfo& map);
    // The board without the start cell, obstacle cells and broken cells, then the objects, then
    // the stage root shown.
    void GenerateMapVisual(const Position& startPos);
    // Crystals, obstacles and the start marker anew.
    void CreateObjectsInMap(const Position& startPos);
    // Every crystal back, as when the map was built; obstacles and markers stay.
    void ResetObjectsInMap();
    // Shows or hides the stage root, and hides the loading screen.
    void ActiveBase(bool isActive);

    // The good crystals of the map's collectable table.
    static int InitTotalGoodCrystalCountOnMap(const LCMapDataInfo& map);
    // The end tile's cell; none until a map with an end tile is built.
    const std::optional<Position>& GetEndPointPosition() const { return mapEndPoint; }
    const Position& GetStartPointPosition() const { return mapStartPoint; }
    bool GetIsObstaclePosition(const Position& cell) const;
    // The map's suggested answer as a flat command list; empty for a map without one.
    const std::vector<CommandActions>& GetSuggestedSolutionCmdList() const {
        return suggestedSolutionCmdList;
    }
    int GetTotalGoodCrystalCountOnMap() const { return totalGoodCrystalCount; }

    // Scene content, set by the scene before the first InitMap.
    engine::Ref<engine::GameObject> stageOneBase;  // the stage's root; shown when the build is done
    engine::Ref<engine::Camera> perspectiveCamera;
    engine::Ref<engine::GameObject> mapTilesParent;  // the board, the end object and the start marker
    engine::Ref<engine::GameObject> collectableParent;
    engine::Ref<engine::GameObject> obstacleParent;
    engine::Ref<engine::GameObject> endParent;  // emptied at every build
    std::vector<TileType> tileTypes;            // the light tile, the dark tile, the start marker
    StageTemplate starPrefab;                   // a good crystal with its CollectableItem
    StageTemplate endObjectPrefab;
    StageTemplate obstaclePrefab;
    float posToVectorTranslateScale = 1.13f;  // world units between neighbouring cells

private:
    void CreateStarsInMap();
    void CreateObstacleInMap();
    void CreateStartPointInMap(const Position& startPos);
    // None for cells drawn without a tile (broken, obstacle, none).
    const StageTemplate* GetTemplateFromTileTypeV2(TileTypeV2 type, const Position& cell) const;
    const StageTemplate* GetTilePrefabFromPosition(const Position& cell) const;
    const StageTemplate* TileTypeTemplate(std::size_t index) const;

    int totalGoodCrystalCount = 0;
    Position mapStartPoint;               // the first player's start cell
    std::optional<Position> mapEndPoint;  // set by the build
    std::vector<CommandActions> suggestedSolutionCmdList;
    std::vector<Position> obstaclePosList;  // the map's obstacle cells
};

}  // namespace tw::world
