/*
 * Builds stages from saved map files and compares what stands on them with what the map says. The
 * fixture supplies the stage, loads maps and steps frames; the helpers here then find objects by
 * cell and count the ones still alive. The cases cover the cell conversion, a full build, a
 * crystal reset after a pick-up, the suggested answer, and a map that is refused. Some of them
 * load a second map or act on a built stage, because what must stay or be replaced shows only
 * then.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/anim/Animator.h"
#include "world/CollectableItem.h"
#include "world/creative/play/testing/CSStageFixture.h"

namespace tw::world {
namespace {

using CollectableType = GameMapGeneralInfo::CollectableType;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
using Actions = commands::CommandDetails::CommandActions;
using engine::GameObject;

class CSGameMapManagerTest : public testing::CSStageFixture {
protected:
    // The live objects under a stage parent, by the cell their local position names (crystals and
    // obstacles stand above theirs).
    GameObject* ObjectAt(const engine::Ref<GameObject>& parent, const Position& cell, float lift = 0) {
        for (GameObject* child : parent.Get()->Children()) {
            engine::Vec3 at = child->GetTransform().LocalPosition();
            // Without this a lift of 1 would double into two grid levels and no obstacle would
            // match its cell.
            at.y -= lift;
            // An object marked for destruction can still be listed as a child, so it must not
            // count as found.
            if (!child->IsDestroying() && Stage().ConvertToGridPosition(at) == cell) return child;
        }
        return nullptr;
    }
    int LiveChildren(const engine::Ref<GameObject>& parent) {
        int count = 0;
        for (GameObject* child : parent.Get()->Children()) count += child->IsDestroying() ? 0 : 1;
        return count;
    }
    // One axis is enough, as the stage gives all three the same scale.
    static float Scale(const GameObject& object) { return object.GetTransform().LocalScale().x; }
};

TEST_F(CSGameMapManagerTest, CellsAreLaidOutAsACheckerboardOneAndAThirteenthApart) {
    EXPECT_TRUE(CSGameMapManager::GetIsLightColorTileBrick({0, 0, 0}));
    EXPECT_FALSE(CSGameMapManager::GetIsLightColorTileBrick({1, 0, 0}));
    EXPECT_TRUE(CSGameMapManager::GetIsLightColorTileBrick({1, 1, 0}));
    // 2 x 1.13 is 2.26, 3 x 1.13 is 3.39, and level 1 stands half a unit up; the tolerance absorbs
    // float rounding.
    const engine::Vec3 world = Stage().ConvertToGameBaseCoor({2, 3, 1});
    EXPECT_NEAR(world.x, 2.26f, 1e-5f);
    EXPECT_NEAR(world.y, 0.5f, 1e-5f);
    EXPECT_NEAR(world.z, 3.39f, 1e-5f);
    EXPECT_EQ(Stage().ConvertToGridPosition(world), Position(2, 3, 1));
    // Halfway between two cells goes to the even one.
    EXPECT_EQ(Stage().ConvertToGridPosition({1.5f * 1.13f, 0.25f, 2.5f * 1.13f}), Position(2, 2, 0));
}

TEST_F(CSGameMapManagerTest, BuildsTheBoardWithTheStartPadTheEndObstaclesAndFloatingCrystals) {
    const LCMapDataInfo map = testing::LoadMapFixture("created/created_obstacle_maze.json");
    LoadMap(map);
    CSGameMapManager& stage = Stage();
    const Position start = map.GetPlayerStartPosList()[0].position;
    // Stops the test here when no end was recorded, since the next line dereferences it.
    ASSERT_TRUE(stage.GetEndPointPosition());
    const Position end = *stage.GetEndPointPosition();
    EXPECT_EQ(end, Position(11, 5, 0));
    EXPECT_EQ(stage.GetStartPointPosition(), start);

    int tiles = 0;
    for (const auto& [cell, type] : stage.GetTileDict()) {
        GameObject* object = ObjectAt(stage.mapTilesParent, cell);
        if (type == TileTypeV2::Obstacle) {
            EXPECT_EQ(object, nullptr) << "no tile under the obstacle at " << cell.ToString();
            ASSERT_NE(ObjectAt(stage.obstacleParent, cell, CSGameMapManager::kObstacleLift), nullptr);
            EXPECT_TRUE(stage.GetIsObstaclePosition(Position(cell.x, cell.y, cell.z)));
            continue;
        }
        ASSERT_NE(object, nullptr) << cell.ToString();
        ++tiles;
        // Start and end are asked first because their cells have a colour too, which would
        // otherwise give the wrong name.
        const char* expected = cell == start                                      ? "StartMarker"
                               : cell == end                                      ? "EndObject"
                               : CSGameMapManager::GetIsLightColorTileBrick(cell) ? "LightTile"
                                                                                  : "DarkTile";
        EXPECT_EQ(object->Name(), expected) << cell.ToString();
        if (cell == start || cell == end) {
            EXPECT_FLOAT_EQ(Scale(*object), CSGameMapManager::kObjectScale);
        }
    }
    // ObjectAt returns the first match, so a second object on one cell, such as a tile under the
    // start marker, shows up only in this count.
    EXPECT_EQ(LiveChildren(stage.mapTilesParent), tiles) << "one object a cell; the start has only its pad";
    EXPECT_EQ(LiveChildren(stage.obstacleParent), static_cast<int>(map.GetObstaclePosList().size()));
    for (GameObject* obstacle : stage.obstacleParent->Children()) {
        EXPECT_FLOAT_EQ(Scale(*obstacle), CSGameMapManager::kObjectScale);
        EXPECT_FALSE(obstacle->GetComponentInChildren<engine::Animator>(true)->Enabled());
    }
    EXPECT_FALSE(stage.GetIsObstaclePosition(start));
    EXPECT_TRUE(stage.stageOneBase->ActiveSelf());

    // The crystals float above their cells, unboxed, each in the table.
    EXPECT_EQ(stage.GetTotalGoodCrystalCountOnMap(),
              map.GetCollectableCountByType(CollectableType::GoodCrystal));
    // Each collectable of this map has to be a good crystal: the stage places no others, and the
    // lookup would fail.
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
        GameObject* crystal = ObjectAt(stage.collectableParent, cell, CSGameMapManager::kCrystalLift);
        ASSERT_NE(crystal, nullptr) << cell.ToString();
        EXPECT_FALSE(stage.GetCollectableItem(cell)->crystalBox->ActiveSelf());
        EXPECT_EQ(stage.CheckCollectableTypeImmediate(cell), CollectableType::GoodCrystal);
    }
}

TEST_F(CSGameMapManagerTest, AResetBringsBackCollectedCrystalsAndLeavesTheRest) {
    const LCMapDataInfo map = testing::LoadMapFixture("created/created_ten_crystals.json");
    LoadMap(map);
    CSGameMapManager& stage = Stage();
    ASSERT_EQ(stage.GetTotalGoodCrystalCountOnMap(), 10);
    const Position first = map.GetCollectablePosTypeDict().begin()->first;
    stage.DestroyCollectable(first);
    Frames(1);
    EXPECT_EQ(stage.CheckCollectableTypeImmediate(first), CollectableType::None);
    const int tiles = LiveChildren(stage.mapTilesParent);

    stage.ResetObjectsInMap();
    Frames(1);
    EXPECT_EQ(stage.CheckCollectableTypeImmediate(first), CollectableType::GoodCrystal);
    // Ten live objects, not nineteen: the nine crystals left standing are destroyed and remade
    // along with the collected one.
    EXPECT_EQ(LiveChildren(stage.collectableParent), 10);
    int inTable = 0;
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict())
        inTable += stage.GetCollectableItem(cell) ? 1 : 0;
    // Counted apart from the objects, since a crystal could stand on the stage without an entry in
    // the table.
    EXPECT_EQ(inTable, 10);
    EXPECT_EQ(LiveChildren(stage.mapTilesParent), tiles) << "the board, pad and end stay";
}

TEST_F(CSGameMapManagerTest, TheSuggestedAnswerBecomesACommandList) {
    nlohmann::json mapJson =
        nlohmann::json::parse(testing::ReadMapFixtureText("created/created_no_crystals.json"));
    EXPECT_TRUE(Stage().GetSuggestedSolutionCmdList().empty());
    // The braces make an object whose "answer" is an array of three objects, each with one
    // actionId; ids 7, 5, 7 are expected as Forward, RotateLeft, Forward.
    mapJson["suggestedAnswer"] = {
        {"answer", {{{"actionId", "7"}}, {{"actionId", "5"}}, {{"actionId", "7"}}}}};
    LoadMap(LCMapDataInfo::FromJson(mapJson).Value());
    EXPECT_EQ(Stage().GetSuggestedSolutionCmdList(),
              (std::vector<Actions>{Actions::Forward, Actions::RotateLeft, Actions::Forward}));

    // A map without one has none, and says nothing about it.
    LoadMap("created/created_no_crystals.json");
    // The previous map had three commands, so an empty list proves that loading replaces them.
    EXPECT_TRUE(Stage().GetSuggestedSolutionCmdList().empty());
    EXPECT_FALSE(LoggedError("suggested answer"));
}

// Another child's upload may come with an empty "players" array (and so no end tile either, as
// the end cells come with the players): the stage refuses it and keeps what it showed, so the game
// can say the mission is not available.
TEST_F(CSGameMapManagerTest, AMapWithoutPlayersIsRefusedAndTheStageKept) {
    LoadMap("created/created_ten_crystals.json");
    const int tiles = LiveChildren(Stage().mapTilesParent);
    nlohmann::json mapJson =
        nlohmann::json::parse(testing::ReadMapFixtureText("created/created_no_crystals.json"));
    mapJson["players"] = nlohmann::json::array();
    const tw::Result<LCMapDataInfo> map = LCMapDataInfo::FromJson(mapJson);
    // Parsing has to succeed, so that the refusal below comes from the stage and not from the
    // reader.
    ASSERT_TRUE(map.Ok()) << map.Message();
    const tw::Status built = scene.LoadMap(map.Value());
    EXPECT_FALSE(built.Ok());
    EXPECT_EQ(built.Message(), "the map has no player");
    Frames(1);
    EXPECT_EQ(LiveChildren(Stage().mapTilesParent), tiles);
    // Ten crystals and the end at (11, 11) belong to the first map, so the refused one did not
    // overwrite them.
    EXPECT_EQ(Stage().GetTotalGoodCrystalCountOnMap(), 10);
    EXPECT_EQ(Stage().GetEndPointPosition(), std::optional<Position>(Position(11, 11, 0)));

    // InitMap, the base entry, logs the refusal.
    Stage().InitMap(map.Value());
    EXPECT_TRUE(LoggedError("the map has no player"));
}

}  // namespace
}  // namespace tw::world
