// Test support for the stage world: the stage-map fixtures of data/maps, a grid-rule manager
// whose stage objects are bare components, and a headless walker that acts outcomes out the way
// a character would (moves, crystals, switches, broken tiles). Header-only; tests link tw_world
// and tw_engine_testing. Main thread only, inside a test's engine.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "world/CollectableItem.h"
#include "world/GameMapManagerBase.h"
#include "world/LCBrokenTile.h"
#include "world/LCMapDataInfo.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::world::testing {

inline std::string ReadMapFixtureText(const std::string& relativePath) {
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/data/maps/" + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A shipped stage map, e.g. "stages/stage_every_tile.json"; fails the test when it does not read.
inline LCMapDataInfo LoadMapFixture(const std::string& relativePath) {
    tw::Result<LCMapDataInfo> map = LCMapDataInfo::FromJsonText(ReadMapFixtureText(relativePath));
    if (!map.Ok()) {
        ADD_FAILURE() << relativePath << ": " << map.Message();
        return LCMapDataInfo::FromTables({}).Value();
    }
    return std::move(map.Value());
}

// Cells one unit apart and levels half a unit apart, as the stage builder lays them out.
class TestStageManager : public GameMapManagerBase {
public:
    using GameMapManagerBase::collectableDict;

    engine::Vec3 ConvertToGameBaseCoor(const Position& cell) const override {
        return LCStageMapManager::CellToScene(cell);
    }
    Position ConvertToGridPosition(engine::Vec3 position) const override {
        return LCStageMapManager::SceneToCell(position);
    }
    void CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) override {
        callback(CheckCollectableTypeImmediate(cell));
    }

    // Loads the map and builds its objects: crystals, magic boxes hiding `magicBoxHides`, broken
    // tiles, and every door shut.
    void LoadStage(const LCMapDataInfo& map, CollectableType magicBoxHides = CollectableType::GoodCrystal) {
        InitMap(map);
        for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
            if (type == CollectableType::GoodCrystal || type == CollectableType::BadCrystal) {
                PlaceCollectable(cell, type);
            } else if (type == CollectableType::MagicBox) {
                PlaceCollectable(cell, magicBoxHides);
            }
        }
        for (const auto& [cell, type] : map.GetTileDict()) {
            if (type == TileTypeV2::Broken) {
                PlaceBrokenTile(cell);
            }
        }
        for (const Position& door : map.GetDoorsPosList()) {
            UpdateTileWalkable(door, false);
        }
    }
    CollectableItem& PlaceCollectable(const Position& cell, CollectableType type) {
        auto& item = engine::GameObject::Create("collectable" + cell.ToString(), &Owner())
                         .AddComponent<CollectableItem>(type);
        collectableDict.Set(cell, engine::Ref<CollectableItem>(&item));
        return item;
    }
    // The tile's behaviour sits on a child of a root placed on the cell, as the builder makes it.
    LCBrokenTile& PlaceBrokenTile(const Position& cell) {
        auto& root = engine::GameObject::Create("broken" + cell.ToString(), &Owner());
        root.GetTransform().SetLocalPosition(ConvertToGameBaseCoor(cell));
        auto& tile = engine::GameObject::Create("Tile", &root).AddComponent<LCBrokenTile>();
        brokenTilesDict.Set(cell, engine::Ref<LCBrokenTile>(&tile));
        return tile;
    }
    // The outcome of one command; none when the manager did not call back.
    std::optional<PlayerActionDetails> Check(CommandActions command,
                                             const PlayerPositionAndDirection& current) {
        std::optional<PlayerActionDetails> outcome;
        CheckCommand(command, current, [&outcome](const PlayerActionDetails& details) { outcome = details; });
        return outcome;
    }
};

// Acts outcomes out on a TestStageManager: the character's logical cell and facing, the crystals
// it took, and whether it fell, hit a wall or reached the end.
struct HeadlessWalker {
    using Situation = GameMapGeneralInfo::PlayerActionSituation;

    // Runs one command; false once the character can no longer go on.
    bool Play(TestStageManager& stage, GameMapGeneralInfo::PlayerPositionAndDirection& state,
              commands::CommandDetails::CommandActions command) {
        const auto outcome = stage.Check(command, state);
        if (!outcome) {
            return false;
        }
        const auto& destination = outcome->GetDestPos();
        switch (outcome->GetSituation()) {
            case Situation::FallToWater:
            case Situation::FallToGround:
            case Situation::HitWall:
                failed = true;
                return false;
            case Situation::CollectGoodCrystal:
                ++goodCrystals;
                stage.DestroyCollectable(state.position);
                return true;
            case Situation::CollectBadCrystal:
                failed = true;
                return false;
            default:
                break;
        }
        if (destination.position != state.position) {
            stage.PostLeavingActionFromTile(state.position);
            OpenDoorOfSwitch(stage, destination.position);
        }
        state = destination;
        reachedEnd = stage.GetTileType(state.position) == GameMapGeneralInfo::TileTypeV2::SingleModeEndPoint;
        return !reachedEnd;
    }

    static void OpenDoorOfSwitch(TestStageManager& stage, const Position& cell) {
        const LCMapDataInfo& map = *stage.GetMapDataInfo();
        for (size_t i = 0; i < map.GetSwitchesPosList().size(); ++i) {
            if (map.GetSwitchesPosList()[i] == cell) {
                stage.UpdateTileWalkable(map.GetDoorsPosList()[i], true);
            }
        }
    }

    int goodCrystals = 0;
    bool failed = false;
    bool reachedEnd = false;
};

}  // namespace tw::world::testing
