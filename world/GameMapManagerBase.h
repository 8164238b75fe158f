// The stage being played and the engine of its grid rules: given one player command and the
// character's cell and facing, it answers where the character ends up and what happened. The
// rules are look-ups in the manager's own tables, so they run headless; the stage builders
// derive from it, add world coordinates and fill the collectable and broken-tile tables.
// One per game scene, a scene object reachable through Instance(); main thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "commands/CommandDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "world/GameMapGeneralInfo.h"
#include "world/GameSessionLinks.h"
#include "world/LCMapDataInfo.h"
#include "world/OrderedTable.h"
#include "world/Position.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class CollectableItem;
class LCBrokenTile;

class GameMapManagerBase : public engine::Component {
public:
    using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
    using CollectableType = GameMapGeneralInfo::CollectableType;
    using Direction = GameMapGeneralInfo::Direction;
    using PlayerActionSituation = GameMapGeneralInfo::PlayerActionSituation;
    using PlayerPositionAndDirection = GameMapGeneralInfo::PlayerPositionAndDirection;
    using PlayerActionDetails = GameMapGeneralInfo::PlayerActionDetails;
    using CommandActions = commands::CommandDetails::CommandActions;
    using IfTypeEnum = commands::CommandDetails::IfTypeEnum;
    using ActionCallback = std::function<void(const PlayerActionDetails&)>;
    using CollectableCallback = std::function<void(CollectableType)>;

    enum class WalkableStatus : int32_t { NoTile = 0, Walkable = 1, NonWalkable = 2 };

    // The current scene's manager, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<GameMapManagerBase> instance{};
    static GameMapManagerBase* Instance() { return instance.Get(); }

    // Grid cell to world position, and back.
    virtual engine::Vec3 ConvertToGameBaseCoor(const Position& cell) const = 0;
    virtual Position ConvertToGridPosition(engine::Vec3 position) const = 0;
    // Must call `callback` with the type of the collectable on `cell` (None when there is none).
    virtual void CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) = 0;
    // Stores the map and takes a fresh copy of its tiles. Overrides call this first.
    virtual void InitMap(const LCMapDataInfo& map);
    // The camera the stage is seen through (collected crystals' messages turn towards it); none
    // unless the builder has one.
    virtual engine::Camera* GetStageCamera() const { return nullptr; }

    // Resolves one player command from `current`. Every command but Collect calls back at once;
    // Collect calls back when CheckCollectableTypeByPlayer answers. A command the character does
    // not act out (loops, ifs, calls) logs an error and never calls back.
    void CheckCommand(CommandActions command, const PlayerPositionAndDirection& current,
                      const ActionCallback& callback);
    // Whether an if block's condition holds for a character at `cell` facing `facing`.
    bool CheckIfCondition(const Position& cell, Direction facing, IfTypeEnum ifType) const;
    // False marks a shut door or a broken tile (once); true clears the mark.
    void UpdateTileWalkable(const Position& cell, bool isWalkable);
    // A character is leaving `cell`: a broken tile there breaks, while the game runs a program.
    void PostLeavingActionFromTile(const Position& cell);
    // Destroys the collectable object on `cell` and forgets it; nothing when there is none.
    void DestroyCollectable(const Position& cell);

    CollectableItem* GetCollectableItem(const Position& cell) const;
    // The type of the collectable object on `cell`; None when there is none.
    CollectableType CheckCollectableTypeImmediate(const Position& cell) const;
    // None (-1) for a cell without a tile; the height counts.
    TileTypeV2 GetTileType(const Position& cell) const;
    bool GetIsTileExist(const Position& cell) const { return tileDict.Contains(cell); }
    WalkableStatus CheckIsPositionWalkable(const Position& cell) const;
    // For a cell without a tile: the first tile of the same column in table order, or none when
    // the column is empty or that tile stands at the cell's own height.
    std::optional<Position> GetTilePositionAboveOrBelow(const Position& cell) const;
    // The grid cell of a scene object, from its local position.
    Position GetGridPositionOfObject(const engine::GameObject& object) const;
    const std::optional<LCMapDataInfo>& GetMapDataInfo() const { return mapDataInfo; }
    // The manager's own copy of the map's tiles, in the map's order.
    const LCMapDataInfo::TileTable& GetTileDict() const { return tileDict; }
    const std::vector<Position>& GetNonWalkableTileList() const { return nonWalkableTileList; }

    // The running game, handed over by the scene's builder: the stage's objects ask it whether a
    // program runs. None: no game runs.
    InterfaceRef<ICodingGameManager> codingGameManager;

protected:
    GameMapManagerBase() = default;

    void Awake() override;
    void OnDestroy() override;

    // Enters a placed collectable in the table and hands it the stage camera.
    void AddCollectable(const Position& cell, CollectableItem& item);

    // The stage builders' tables: filled when the stage is built, reset when it is rebuilt.
    OrderedTable<Position, engine::Ref<CollectableItem>> collectableDict;
    OrderedTable<Position, engine::Ref<LCBrokenTile>> brokenTilesDict;

private:
    PlayerActionDetails CheckForwardStep(const PlayerPositionAndDirection& current,
                                         Direction direction) const;
    PlayerActionDetails CheckJump(const PlayerPositionAndDirection& current) const;
    static PlayerActionSituation SituationOfCollectable(CollectableType type);

    std::optional<LCMapDataInfo> mapDataInfo;   // the stage being played; none before InitMap
    LCMapDataInfo::TileTable tileDict;          // the manager's own copy of the map's tiles
    std::vector<Position> nonWalkableTileList;  // shut doors and broken tiles; no duplicates
};

}  // namespace tw::world
