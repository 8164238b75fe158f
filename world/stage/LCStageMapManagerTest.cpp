/*
 * Drives the stage builder inside a whole stage scene and checks what a loaded map leaves behind:
 * the objects on its cells, the answers about types and walkability, the camera's framing, and the
 * sky and fog. A test loads a map, from RowMap's small tables or from a stage file, then compares
 * the scene's objects with the builder's tile dictionary and lookups. What the build reads, such
 * as the random seed, game mode, chosen level and templates, has to be set before the load.
 * Several tests load or rebuild repeatedly in one scene, so a new build must also replace the old
 * one.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GameDataCtx.h"
#include "platform/engine/Camera.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/CollectableItem.h"
#include "world/LCBrokenTile.h"
#include "world/camera/CameraMove.h"
#include "world/stage/FloorSwitchesAndDoor.h"
#include "world/stage/StageModels.h"
#include "world/testing/StageSceneFixture.h"

namespace tw::world {
namespace {

using CollectableType = GameMapGeneralInfo::CollectableType;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
using Direction = GameMapGeneralInfo::Direction;
using Walkable = GameMapManagerBase::WalkableStatus;
using engine::GameObject;

// Adds a map maker and a shorthand for a box's content to the scene fixture, which supplies the
// built scene, the session's result and the log the tests read.
class LCStageMapManagerTest : public testing::StageSceneFixture {
protected:
    // A row of tiles y = 0 from x = 0 to `length` - 1 with the end after it, plus what is given.
    static LCMapDataInfo RowMap(int length, LCMapDataInfo::CollectableTable collectables, int crystalTotal,
                                std::vector<Position> switches = {}, std::vector<Position> doors = {}) {
        LCMapDataInfo::Tables tables;
        for (int x = 0; x < length; ++x) tables.tiles.TryAdd({x, 0, 0}, TileTypeV2::Normal);
        // Set replaces the Normal type given by the loop above, so switch and door cells should
        // lie within the row if the map is to stay a plain row. Both lists are read here, before
        // they are moved into the tables below.
        for (const Position& cell : switches) tables.tiles.Set(cell, TileTypeV2::SwitchAndDoor);
        for (const Position& cell : doors) tables.tiles.Set(cell, TileTypeV2::SwitchAndDoor);
        // The end lies one cell past the last tile: a length of 3 gives tiles at x 0 to 2 and the
        // end at x 3, so the finished map spans four cells.
        tables.players = {{{{0, 0, 0}, Direction::Right}, {length, 0, 0}, 1}};
        tables.collectables = std::move(collectables);
        tables.goodCrystalCount = crystalTotal;
        tables.switches = std::move(switches);
        tables.doors = std::move(doors);
        return LCMapDataInfo::FromTables(std::move(tables)).Value();
    }
    // Asks through the same lookup that serves crystals in plain view, so a box answers with the
    // type it hides.
    CollectableType HiddenIn(const Position& box) { return Stage().CheckCollectableTypeImmediate(box); }
};

TEST_F(LCStageMapManagerTest, CellsAndScenePositionsConvertBothWays) {
    struct Case {
        Position cell;
        engine::Vec3 scene;
    };
    // The grid's y becomes the scene's z, and the grid's z becomes height at half a unit a level:
    // level 3 stands at 3 * 0.5 = 1.5, level 2 at 1. The last case has a negative x, which must
    // survive both ways.
    const Case cases[] = {{{3, 4, 0}, {3, 0, 4}}, {{2, 5, 3}, {2, 1.5f, 5}}, {{-1, 0, 2}, {-1, 1, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Stage().ConvertToGameBaseCoor(c.cell), c.scene) << c.cell.ToString();
        EXPECT_EQ(Stage().ConvertToGridPosition(c.scene), c.cell) << c.cell.ToString();
    }
    // Halves go to the even neighbour on every axis.
    EXPECT_EQ(Stage().ConvertToGridPosition({0.5f, 0.25f, 2.5f}), Position(0, 2, 0));
    // Height is halved levels, so 0.75 is level 1.5 and goes to 2. Across, 1.5 goes to 2 and -0.5
    // to 0, where rounding halves away from zero would give -1.
    EXPECT_EQ(Stage().ConvertToGridPosition({1.5f, 0.75f, -0.5f}), Position(2, 0, 2));
}

TEST_F(LCStageMapManagerTest, TheCameraDraggedFarStillLooksAtTheMap) {
    LoadMap(RowMap(3, {}, 0));  // three cells and the end in a row: x 0 to 3 on row 0
    CameraMove& pan = *scene.cameraRig.Get()->GetComponent<CameraMove>();
    const engine::Vec3 framed = scene.cameraRig.Get()->GetTransform().Position();
    pan.speed = 0.1f;
    for (const engine::Vec2 by : {engine::Vec2{5000, 0}, engine::Vec2{-5000, 0}, engine::Vec2{0, 5000},
                                  engine::Vec2{0, -5000}, engine::Vec2{3000, 3000}}) {
        // The rig isn't put back between drags, so each one starts where the last ended and the
        // bounds have to hold from an edge as well as from the middle.
        pan.Pan(by.x, by.y);
        const engine::Vec3 at = scene.cameraRig.Get()->GetTransform().Position();
        // The rig stands back from the looked-at point along z only, so its x is that point's x
        // and can be held against the map's cells. The slack absorbs float rounding.
        EXPECT_GE(at.x, 0 - 1e-4) << by.x << "," << by.y;
        EXPECT_LE(at.x, 3 + 1e-4) << by.x << "," << by.y;
        // The rig stands back from what it looks at by the framing's distance.
        EXPECT_NEAR(at.z, framed.z, 1e-4) << "one row deep: no room to go" << by.x << "," << by.y;
    }
}

// The start framing shows every cell of the map clear of the palette, the program panel and the
// top buttons; a pinch zooms in and out around it and stops.
TEST_F(LCStageMapManagerTest, TheWholeMapIsFramedBetweenThePanelsAndAPinchStaysNearIt) {
    struct Case {
        int width, depth;
    };
    // Maps too wide for the widest view are framed from higher up.
    for (const Case c : {Case{1, 1}, Case{4, 1}, Case{7, 1}, Case{1, 7}, Case{7, 7}, Case{6, 5}, Case{10, 1},
                         Case{13, 4}, Case{10, 10}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.depth));
        LCMapDataInfo::Tables tables;
        for (int x = 0; x < c.width; ++x) {
            for (int y = 0; y < c.depth; ++y) tables.tiles.TryAdd({x, y, 0}, TileTypeV2::Normal);
        }
        // The end adds a column to the framing: the 13x4 case spans x 0 to 13 and is framed as 14
        // cells wide.
        tables.players = {{{{0, 0, 0}, Direction::Up}, {c.width, 0, 0}, 1}};  // the end beside the first row
        LoadMap(LCMapDataInfo::FromTables(std::move(tables)).Value());
        Frames(1);  // the off-centre projection follows the framing's field of view
        const engine::Camera& camera = *scene.camera.Get();
        for (const auto& [cell, type] : Stage().GetTileDict()) {
            const engine::Vec3 middle = Stage().ConvertToGameBaseCoor(cell);
            // The corners lie half a cell from the middle, so the check covers the whole tile and
            // not just its centre point.
            for (const engine::Vec3 corner : {engine::Vec3{-0.5f, 0, -0.5f}, engine::Vec3{0.5f, 0, -0.5f},
                                              engine::Vec3{-0.5f, 0, 0.5f}, engine::Vec3{0.5f, 0, 0.5f}}) {
                const engine::Vec3 seen = camera.WorldToViewportPoint(middle + corner);
                // Across the screen the clear band runs from 0.475 - 0.2 = 0.275 to 0.475 + 0.2 =
                // 0.675.
                EXPECT_GE(seen.x, LCStageScene::kClearCentre - LCStageScene::kClearWidth / 2)
                    << cell.ToString();
                EXPECT_LE(seen.x, LCStageScene::kClearCentre + LCStageScene::kClearWidth / 2)
                    << cell.ToString();
                // Up the screen the band is centred: 0.5 - 0.35 = 0.15 to 0.5 + 0.35 = 0.85.
                EXPECT_GE(seen.y, 0.5f - LCStageScene::kClearHeight / 2) << cell.ToString();
                EXPECT_LE(seen.y, 0.5f + LCStageScene::kClearHeight / 2) << cell.ToString();
            }
        }
        CameraMove& control = *scene.cameraRig.Get()->GetComponent<CameraMove>();
        // Copied before the pinches, which change this same camera. FrameStage derives the zoom
        // range from this value: a framing of 60 degrees allows 35 to 70.
        const float framed = camera.fieldOfView;
        control.Pinch(0, 5000);
        EXPECT_NEAR(scene.camera.Get()->fieldOfView, framed * 35 / 60, 1e-3) << "zoomed in to its limit";
        // Starts from the closest zoom, so this single pinch has to cross the whole range and stop
        // at the far end.
        control.Pinch(5000, 0);
        EXPECT_NEAR(scene.camera.Get()->fieldOfView, framed * 70 / 60, 1e-3) << "zoomed out to its limit";
        engine::Transform& rig = scene.cameraRig.Get()->GetTransform();
        const float flying = rig.Position().y;
        control.Pan(40, 40);
        EXPECT_FLOAT_EQ(rig.Position().y, flying) << "a pan keeps the framing's height";
    }
}

TEST_F(LCStageMapManagerTest, BuildsEveryTileAndObjectOfTheMapOnItsCell) {
    LoadMap("stages/stage_every_tile.json");
    LCStageMapManager& stage = Stage();
    // A count equal to the dictionary's rules out leftover or doubled tiles, which the lookup by
    // cell in the loop could miss.
    EXPECT_EQ(LiveChildren(stage.mapTilesParent), static_cast<int>(stage.GetTileDict().Size()));
    for (const auto& [cell, type] : stage.GetTileDict()) {
        GameObject* tile = ObjectAt(stage.mapTilesParent, cell);
        ASSERT_NE(tile, nullptr) << cell.ToString();
        // Switch, door and obstacle cells fall to the last case: they get a plain tile, and
        // whatever stands on them belongs to another parent.
        const char* expected = type == TileTypeV2::SingleModeEndPoint ? "EndObject"
                               : type == TileTypeV2::Broken           ? "BrokenTile"
                                                                      : "NormalTile";
        EXPECT_EQ(tile->Name(), expected) << cell.ToString();
        EXPECT_EQ(tile->GetTransform().LocalPosition(), stage.ConvertToGameBaseCoor(cell));
    }
    EXPECT_NE(ObjectAt(stage.mapTilesParent, {3, 3, 0})->FindChild("endPoint"), nullptr);

    // Crystals where the map has them, each answering its type; the fire is for show only.
    EXPECT_EQ(ObjectAt(stage.collectableParent, {1, 0, 0})->Name(), "GoodCrystal");
    EXPECT_EQ(ObjectAt(stage.collectableParent, {3, 1, 0})->Name(), "BadCrystal");
    EXPECT_EQ(stage.CheckCollectableTypeImmediate({1, 0, 0}), CollectableType::GoodCrystal);
    EXPECT_EQ(stage.CheckCollectableTypeImmediate({3, 1, 0}), CollectableType::BadCrystal);
    ASSERT_NE(ObjectAt(stage.fireParent, {5, 1, 0}), nullptr);
    EXPECT_EQ(stage.CheckCollectableTypeImmediate({5, 1, 0}), CollectableType::None);
    EXPECT_FALSE(stage.GetCollectableItem({1, 0, 0})->crystalBox->ActiveSelf()) << "a crystal shows no box";

    // Two crystals in all, one in view: the magic box hides the other one, a good one.
    CollectableItem* box = stage.GetCollectableItem({4, 1, 0});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Owner().Parent(), stage.magicBoxParent.Get());
    EXPECT_TRUE(box->crystalBox->ActiveSelf());
    EXPECT_FALSE(box->crystalObject->ActiveSelf());
    // The box answers with the type it hides, not with MagicBox, even while its crystal object is
    // inactive.
    EXPECT_EQ(box->GetCollectableType(), CollectableType::GoodCrystal);
    EXPECT_EQ(result->totalStarsInMap, 2);
    EXPECT_EQ(result->counterText, "0/2");
    EXPECT_TRUE(LoggedInfo("hidden good crystal count::1"));

    // The switch and its door stand on their cells, the door shut.
    ASSERT_EQ(LiveChildren(stage.switchAndDoorParent), 1);
    auto* pair = stage.switchAndDoorParent->Children()[0]->GetComponent<FloorSwitchesAndDoor>();
    EXPECT_EQ(pair->Owner().GetTransform().LocalPosition(), LCStageMapManager::kSwitchAndDoorOrigin);
    // Plate and door are placed separately under the pair, whose own position is a fixed origin,
    // so their local positions tell their cells and the pair's does not.
    EXPECT_EQ(pair->plate->GetTransform().LocalPosition(), stage.ConvertToGameBaseCoor({2, 1, 0}));
    EXPECT_EQ(pair->door->GetTransform().LocalPosition(), stage.ConvertToGameBaseCoor({2, 2, 0}));
    EXPECT_EQ(stage.CheckIsPositionWalkable({2, 2, 0}), Walkable::NonWalkable);

    // Broken tiles are registered and whole; obstacles are not built outside the created-map mode.
    EXPECT_EQ(stage.CheckIsPositionWalkable({0, 1, 0}), Walkable::Walkable);
    EXPECT_EQ(LiveChildren(stage.obstacleParent), 0);
    EXPECT_EQ(stage.GetTileType({1, 1, 0}), TileTypeV2::Obstacle);
}

TEST_F(LCStageMapManagerTest, MagicBoxesHideTheCrystalsNotInViewInAShuffleTheSeedRepeats) {
    // A total of 2 less the one crystal in view leaves one good crystal for two boxes; the other
    // box gets a bad one.
    const LCMapDataInfo map = RowMap(
        4,
        [] {
            LCMapDataInfo::CollectableTable table;
            table.TryAdd({1, 0, 0}, CollectableType::MagicBox);
            table.TryAdd({2, 0, 0}, CollectableType::GoodCrystal);
            table.TryAdd({3, 0, 0}, CollectableType::MagicBox);
            return table;
        }(),
        2);
    std::set<CollectableType> firstBoxHolds;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        // Seeded before the load because the build draws the shuffle.
        Stage().SetRandomSeed(seed);
        LoadMap(map);
        const CollectableType first = HiddenIn({1, 0, 0}), second = HiddenIn({3, 0, 0});
        EXPECT_NE(first, second) << "one good and one bad box, seed " << seed;
        firstBoxHolds.insert(first);
        // Seeding again restarts the draw, so a rebuild of the map already loaded must repeat the
        // first result.
        Stage().SetRandomSeed(seed);
        Stage().CreateObjectsInMap();
        EXPECT_EQ(HiddenIn({1, 0, 0}), first) << "the same seed, the same boxes";
    }
    // Seeds 1 to 24 must between them give both orders; boxes filled in a fixed order would leave
    // just one type in the set.
    EXPECT_EQ(firstBoxHolds.size(), 2u) << "either box may hold the good crystal";
    EXPECT_EQ(result->counterText, "0/2");

    // A total no higher than the crystals in view: every box hides a bad crystal.
    LoadMap(RowMap(
        4,
        [] {
            LCMapDataInfo::CollectableTable table;
            table.TryAdd({1, 0, 0}, CollectableType::MagicBox);
            table.TryAdd({2, 0, 0}, CollectableType::GoodCrystal);
            table.TryAdd({3, 0, 0}, CollectableType::MagicBox);
            return table;
        }(),
        1));
    // A total of 1 less 1 in view leaves 0 good crystals to hide.
    EXPECT_EQ(HiddenIn({1, 0, 0}), CollectableType::BadCrystal);
    EXPECT_EQ(HiddenIn({3, 0, 0}), CollectableType::BadCrystal);

    // No crystals and no boxes: the counter is hidden.
    result->counterShown = true;
    LoadMap(RowMap(3, {}, 0));
    EXPECT_EQ(result->totalStarsInMap, 0);
    // The flag was set to true before the load, so it is the load that has to clear it.
    EXPECT_FALSE(result->counterShown);
}

TEST_F(LCStageMapManagerTest, SwitchesBeyondTheTemplatesStillOpenTheirDoors) {
    // Leaves templates 0 and 1, so the third switch, index 2, has none of its own.
    Stage().switchAndDoorTemplates.resize(2);
    // Switches and doors pair by their place in the lists: index 0 links {0,0,0} with {3,0,0}, and
    // index 2 links {2,0,0} with {5,0,0}.
    LoadMap(RowMap(6, {}, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    EXPECT_TRUE(LoggedError(
        "switch 2 at {2,0,0} has no switch-and-door template (2 set); it uses the last template."));
    ASSERT_EQ(LiveChildren(Stage().switchAndDoorParent), 3);
    for (int door = 3; door <= 5; ++door) {
        EXPECT_EQ(Stage().CheckIsPositionWalkable({door, 0, 0}), Walkable::NonWalkable) << door;
    }
    auto* third = Stage().switchAndDoorParent->Children()[2]->GetComponent<FloorSwitchesAndDoor>();
    third->SwitchHit();
    EXPECT_EQ(Stage().CheckIsPositionWalkable({5, 0, 0}), Walkable::Walkable);

    // Without any template the pair is left out, and the door is no wall that nothing opens.
    Stage().switchAndDoorTemplates.clear();
    // Drops the first load's messages, so the next check can match only what the second load logs.
    console.Clear();
    LoadMap(RowMap(3, {}, 0, {{0, 0, 0}}, {{2, 0, 0}}));
    EXPECT_TRUE(LoggedError("it is left out and its door stays open."));
    EXPECT_EQ(LiveChildren(Stage().switchAndDoorParent), 0);
    EXPECT_EQ(Stage().CheckIsPositionWalkable({2, 0, 0}), Walkable::Walkable);
}

TEST_F(LCStageMapManagerTest, ARebuildAfterARunShutsDoorsAndRestoresCrystalsAndBrokenTiles) {
    LoadMap("stages/stage_every_tile.json");
    LCStageMapManager& stage = Stage();
    stage.switchAndDoorParent->Children()[0]->GetComponent<FloorSwitchesAndDoor>()->SwitchHit();
    stage.DestroyCollectable({1, 0, 0});
    stage.PostLeavingActionFromTile({0, 1, 0});  // the test game is running
    Frames(1);
    // These three assertions prove the run really changed the stage; without them the checks after
    // the rebuild could pass on a stage that was never touched.
    ASSERT_EQ(stage.CheckIsPositionWalkable({2, 2, 0}), Walkable::Walkable);
    ASSERT_EQ(stage.CheckIsPositionWalkable({0, 1, 0}), Walkable::NonWalkable);
    ASSERT_EQ(stage.GetCollectableItem({1, 0, 0}), nullptr);

    stage.CreateObjectsInMap();
    stage.ResetBreakableTile();
    Frames(1);
    EXPECT_EQ(stage.CheckIsPositionWalkable({2, 2, 0}), Walkable::NonWalkable);
    EXPECT_EQ(stage.CheckIsPositionWalkable({0, 1, 0}), Walkable::Walkable);
    EXPECT_NE(stage.GetCollectableItem({1, 0, 0}), nullptr);
    // Looked up after the rebuild, so the check reads the tile that stands on the cell now.
    GameObject* tile = ObjectAt(stage.mapTilesParent, {0, 1, 0});
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->GetComponentInChildren<LCBrokenTile>()->IsBroken());
    EXPECT_EQ(LiveChildren(stage.mapTilesParent), static_cast<int>(stage.GetTileDict().Size()));
}

TEST_F(LCStageMapManagerTest, ObstaclesAreBuiltOnlyInTheCreatedMapMode) {
    // Set before the load, since the mode decides during the build whether obstacles are made.
    core::GameDataCtx::Current().CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::CreativeSpace;
    LoadMap("stages/stage_every_tile.json");
    ASSERT_EQ(LiveChildren(Stage().obstacleParent), 1);
    GameObject& obstacle = *Stage().obstacleParent->Children()[0];
    EXPECT_EQ(obstacle.GetTransform().LocalPosition(),
              Stage().ConvertToGameBaseCoor({1, 1, 0}) + LCStageMapManager::kObstacleOffset);
    EXPECT_EQ(obstacle.GetTransform().LocalScale(), (engine::Vec3{0.45f, 0.45f, 0.45f}));
    EXPECT_FALSE(obstacle.GetComponentInChildren<engine::Animator>(true)->Enabled());
    EXPECT_EQ(Stage().CheckIsPositionWalkable({1, 1, 0}), Walkable::Walkable) << "still a tile to the rules";
}

TEST_F(LCStageMapManagerTest, TheChosenLevelPicksTheBaseWithItsSkyAndFog) {
    auto& loading = GameObject::Create("Loading").AddComponent<ui::GeneralLoadingScreen>();
    loading.canvas = engine::Ref<GameObject>(&GameObject::Create("LoadingCanvas"));
    // Shown before each load, so finding it hidden afterwards proves that the load closed it.
    loading.ShowLoadingScreen();
    SetChosenLevel(1);
    LoadMap("stages/stage_every_tile.json");
    EXPECT_TRUE(Stage().stageOneBase->ActiveSelf());
    EXPECT_FALSE(Stage().stageTwoBase->ActiveSelf());
    EXPECT_EQ(scene.renderSettings->sky, StageModels::SkyOne());
    EXPECT_EQ(scene.renderSettings->fogMode, engine::RenderSettings::FogMode::Off);
    EXPECT_FALSE(loading.IsShown());

    loading.ShowLoadingScreen();
    SetChosenLevel(2);
    LoadMap("stages/stage_every_tile.json");
    EXPECT_FALSE(Stage().stageOneBase->ActiveSelf());
    EXPECT_TRUE(Stage().stageTwoBase->ActiveSelf());
    const engine::RenderSettings& settings = *scene.renderSettings.Get();
    EXPECT_EQ(settings.sky, StageModels::SkyTwo());
    EXPECT_EQ(settings.ambient, StageModels::SkyTwo().ambient);
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.81f);
    // The red share is 72 / 255 = 0.282, the figure the log line below prints.
    EXPECT_EQ(settings.fogColour, (engine::Colour{72 / 255.0f, 0, 1, 1}));
    EXPECT_NE(settings.fogMode, engine::RenderSettings::FogMode::Off);
    EXPECT_TRUE(LoggedInfo("i updated fog color :::: RGBA(0.282, 0.000, 1.000, 1.000)"));
    EXPECT_FALSE(loading.IsShown());

    // With false both bases go dark, whichever level was chosen.
    Stage().ActiveBase(false);
    EXPECT_FALSE(Stage().stageOneBase->ActiveSelf());
    EXPECT_FALSE(Stage().stageTwoBase->ActiveSelf());
}

}  // namespace
}  // namespace tw::world
