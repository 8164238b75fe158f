/*
 * Exercises LCMapDataInfo from the outside: reading a map from JSON, building one from tables,
 * writing one as JSON and asking for its contents. Small inputs come from ReadSmallMap, which lays
 * extra members over a minimal map, or from EditorTables, which fills the tables by hand; larger
 * ones are loaded from fixtures. A refusal is checked in the returned result and in the captured
 * console. The round-trip tests chain the paths: tables to map, map to JSON, and JSON either back
 * to a map or against the fixture's own text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "world/LCMapDataInfo.h"
#include "world/testing/TestStage.h"

namespace tw::world {
namespace {

using nlohmann::json;
using testing::LoadMapFixture;
using testing::ReadMapFixtureText;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
using CollectableType = GameMapGeneralInfo::CollectableType;
using Direction = GameMapGeneralInfo::Direction;
using Actions = commands::CommandDetails::CommandActions;

// A map of one tile and one player, with `extra` merged in.
LCMapDataInfo ReadSmallMap(const json& extra = json::object()) {
    // A braced list becomes a JSON object only when each element is a pair that starts with a
    // string, so the extra brace level around the tile and the player makes each of them an array
    // of one. The player ends at {0,1,0}, off the listed tile, because an end cell that is already
    // a tile is refused.
    json map = {{"stageMap", {{{"posX", 0}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}}}},
                {"players",
                 {{{"startPosX", 0},
                   {"startPosY", 0},
                   {"startPosZ", 0},
                   {"startRotation", 1},
                   {"endPosX", 0},
                   {"endPosY", 1},
                   {"endPosZ", 0}}}}};
    // Replaces whole top-level members: a "stageMap" in `extra` takes the place of the default
    // tile list and is not joined to it.
    map.update(extra);
    auto result = LCMapDataInfo::FromJson(map);
    EXPECT_TRUE(result.Ok()) << result.Message();
    // EXPECT_TRUE does not stop the test, and ASSERT_TRUE cannot be used in a function that
    // returns a value. After a failed read a map built from empty tables is returned, so the value
    // of a failed result is not touched.
    return result.Ok() ? std::move(result.Value()) : LCMapDataInfo::FromTables({}).Value();
}

// Copies the tiles in iteration order, so that tests can index them and check where a tile was
// inserted as well as what it is.
std::vector<std::pair<Position, TileTypeV2>> TilesOf(const LCMapDataInfo& map) {
    return {map.GetTileDict().begin(), map.GetTileDict().end()};
}

class LCMapDataInfoTest : public ::testing::Test {
protected:
    // Made anew for each test, since gtest builds a new fixture object every time. Within one test
    // the messages add up until Clear is called.
    engine::ConsoleCapture console;
};

TEST_F(LCMapDataInfoTest, ReadsEveryPartOfAStageMap) {
    const LCMapDataInfo map = LoadMapFixture("stages/stage_every_tile.json");
    const auto& tiles = map.GetTileDict();
    ASSERT_EQ(tiles.Size(), 24u);  // 22 listed, the end cell and the door added
    EXPECT_EQ(*tiles.Find({0, 1, 0}), TileTypeV2::Broken);
    EXPECT_EQ(*tiles.Find({3, 1, 0}), TileTypeV2::Normal);  // written as strings
    // The switch replaces its listed tile in place; the end and then the door are appended.
    const auto entries = TilesOf(map);
    EXPECT_EQ(entries[8], std::pair(Position(2, 1, 0), TileTypeV2::SwitchAndDoor));
    EXPECT_EQ(entries[22], std::pair(Position(3, 3, 0), TileTypeV2::SingleModeEndPoint));
    EXPECT_EQ(entries[23], std::pair(Position(2, 2, 0), TileTypeV2::SwitchAndDoor));
    EXPECT_EQ(map.GetObstaclePosList(), std::vector<Position>{Position(1, 1, 0)});
    EXPECT_EQ(map.GetSwitchesPosList(), std::vector<Position>{Position(2, 1, 0)});
    EXPECT_EQ(map.GetDoorsPosList(), std::vector<Position>{Position(2, 2, 0)});

    ASSERT_EQ(map.GetPlayerStartPosList().size(), 1u);
    EXPECT_EQ(map.GetPlayerStartPosList()[0].position, Position(0, 0, 0));
    EXPECT_EQ(map.GetPlayerStartPosList()[0].direction, Direction::Right);
    EXPECT_FALSE(map.GetMapInfoPlayers().has_value());

    // Copied to a vector so that the comparison covers the order of the entries as well as their
    // cells and kinds.
    const std::vector<std::pair<Position, CollectableType>> collectables(
        map.GetCollectablePosTypeDict().begin(), map.GetCollectablePosTypeDict().end());
    EXPECT_EQ(collectables,
              (std::vector<std::pair<Position, CollectableType>>{{{1, 0, 0}, CollectableType::GoodCrystal},
                                                                 {{3, 1, 0}, CollectableType::BadCrystal},
                                                                 {{4, 1, 0}, CollectableType::MagicBox},
                                                                 {{5, 1, 0}, CollectableType::Fire}}));
    EXPECT_EQ(map.GetCollectablePosListByType(CollectableType::BadCrystal),
              std::vector<Position>{Position(3, 1, 0)});
    EXPECT_EQ(map.GetCollectableCountByType(CollectableType::GoodCrystal), 1);
    // The table holds one good crystal while this count is 2, so the count must not be replaced by
    // the number of table entries.
    EXPECT_EQ(map.GetGoodCrystalCount(), 2);
    EXPECT_EQ(map.GetHiddenGoodCrystalCount(), 1);

    EXPECT_EQ(map.GetCommandsSizeLimit(), 20);
    ASSERT_EQ(map.GetCommandsAvailableList().size(), 7u);
    EXPECT_EQ(map.GetCommandsAvailableList()[0].commandAction, Actions::Forward);
    EXPECT_EQ(map.GetCommandsAvailableList()[0].limit, 10);
    // -1 means that the command may be used without limit.
    EXPECT_EQ(map.GetCommandsAvailableList()[1].limit, -1);
    ASSERT_TRUE(map.GetPresetCommands());
    EXPECT_EQ(map.GetPresetCommands()->size(), 1u);
    EXPECT_FALSE(map.GetIsArModeOn());
    EXPECT_EQ(map.GetDifficulty(), "hard");
    EXPECT_FALSE(map.GetSuggestedAnswerJsonArray());
    // Parsed before comparing, so spacing and member order do not matter. Nested members beyond
    // the three stars, such as the display texts, must come through too.
    const json stars = json::parse(map.GetConditionJson());
    EXPECT_EQ(stars["star_2"], "no_of_cmds<=12&&no_of_cst>=2");
    EXPECT_EQ(stars["star_3_display"]["en_US"], "Use a loop, 9 blocks at most");
}

TEST_F(LCMapDataInfoTest, NumbersReadLenientlyAndFractionsReadAsZero) {
    // A string may have blanks around it and a minus sign, but the whole of it must be an integer:
    // "2.0" and "two" give 0. A floating-point value gives 0 even when it is whole, and so do null
    // and true. "99999999999" does not fit in a 32-bit int and gives 0, not a clamped or wrapped
    // value.
    const struct {
        json value;
        int expected;
    } cases[] = {{3, 3},   {"3", 3},   {" 3 ", 3}, {"-2", -2},   {"2.0", 0}, {2.0, 0},
                 {2.5, 0}, {"two", 0}, {"", 0},    {nullptr, 0}, {true, 0},  {"99999999999", 0}};
    for (const auto& c : cases) {
        // posX carries the value under test. posY is 2 because ReadSmallMap's player ends at
        // {0,1,0}: with posY 1, the cases that read as 0 would put the tile on the end cell and
        // the map would be refused.
        const json tile = {{"posX", c.value}, {"posY", 2}, {"posZ", "0"}, {"typeId", "1"}};
        const LCMapDataInfo map = ReadSmallMap({{"stageMap", {tile}}});
        EXPECT_EQ(TilesOf(map)[0], std::pair(Position(c.expected, 2, 0), TileTypeV2::Normal))
            << c.value.dump();
    }
    // A tile without members is still a tile: its position and its type all read as 0, and the map
    // is accepted.
    EXPECT_EQ(TilesOf(ReadSmallMap({{"stageMap", {json::object()}}}))[0],
              std::pair(Position(0, 0, 0), static_cast<TileTypeV2>(0)));
}

TEST_F(LCMapDataInfoTest, StarConditionsAreMadeUpWhenTheMapHasNone) {
    // The second and third stars get the same expression, made of a command limit and a crystal
    // count, and the first star stays empty.
    EXPECT_EQ(
        json::parse(LoadMapFixture("stages/stage_derived_stars.json").GetConditionJson()),
        json::parse(
            R"({"star_1":"","star_2":"no_of_cmds<=7&&no_of_cst>=2","star_3":"no_of_cmds<=7&&no_of_cst>=2"})"));
    EXPECT_EQ(LoadMapFixture("stages/stage_if_paths.json").GetConditionJson(),
              R"({"star_1":"","star_2":"no_of_cst>=2","star_3":"no_of_cst>=2"})");
    // Without "totalNoOfCrystal" the number is left out, not written as 0, so the text ends at the
    // operator. Without a suggested answer there is no no_of_cmds part either.
    EXPECT_EQ(ReadSmallMap().GetConditionJson(),
              R"({"star_1":"","star_2":"no_of_cst>=","star_3":"no_of_cst>="})");
    // Six blank entries: the command limit comes from how many entries the answer has, here 6, and
    // needs nothing inside them.
    const json sixBlocks = {{"answer", json::array({{}, {}, {}, {}, {}, {}})}};
    EXPECT_EQ(
        ReadSmallMap({{"suggestedAnswer", sixBlocks}, {"totalNoOfCrystal", 4}}).GetConditionJson(),
        R"({"star_1":"","star_2":"no_of_cmds<=6&&no_of_cst>=4","star_3":"no_of_cmds<=6&&no_of_cst>=4"})");
}

TEST_F(LCMapDataInfoTest, PaletteAndMainPanelLimit) {
    // With no "limitation" member the map offers these four commands, in this order and without
    // limits.
    const LCMapDataInfo defaults = ReadSmallMap();
    EXPECT_EQ(defaults.GetCommandsSizeLimit(), -1);
    ASSERT_EQ(defaults.GetCommandsAvailableList().size(), 4u);
    const Actions order[] = {Actions::Forward, Actions::RotateLeft, Actions::RotateRight, Actions::Collect};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(defaults.GetCommandsAvailableList()[i].commandAction, order[i]);
        EXPECT_EQ(defaults.GetCommandsAvailableList()[i].limit, -1);
    }
    // A list that does not name the main panel leaves it unlimited.
    const LCMapDataInfo empty = ReadSmallMap({{"limitation", json::array()}});
    // An empty list differs from a missing one: missing gives the four default commands, empty
    // gives none.
    EXPECT_TRUE(empty.GetCommandsAvailableList().empty());
    EXPECT_EQ(empty.GetCommandsSizeLimit(), -1);
    const LCMapDataInfo derived = LoadMapFixture("stages/stage_derived_stars.json");
    EXPECT_EQ(derived.GetCommandsSizeLimit(), -1);
    EXPECT_EQ(derived.GetCommandsAvailableList().size(), 3u);
    // The entry with typeId 13 sets the size limit instead of a command's limit. Its 0 has to stay
    // 0, apart from the -1 that means unlimited.
    EXPECT_EQ(ReadSmallMap({{"limitation", {{{"typeId", 13}, {"limitCount", 0}}}}}).GetCommandsSizeLimit(),
              0);
}

TEST_F(LCMapDataInfoTest, PlainValues) {
    // The flag is not a test for nonzero: 2 reads as off, while 1 reads as on even when written as
    // a string.
    EXPECT_FALSE(ReadSmallMap({{"isArModeOn", 2}}).GetIsArModeOn());
    EXPECT_TRUE(ReadSmallMap({{"isArModeOn", "1"}}).GetIsArModeOn());
    // Difficulty is kept as text, so a number turns into its digits, and a missing member gives
    // empty text.
    EXPECT_EQ(ReadSmallMap({{"difficulty", 3}}).GetDifficulty(), "3");
    EXPECT_EQ(ReadSmallMap().GetDifficulty(), "");
    EXPECT_FALSE(ReadSmallMap().GetPresetCommands());
    EXPECT_EQ(ReadSmallMap().GetHiddenGoodCrystalCount(), 0);
    // Conditions that the map brings are returned as they are, in compact form; star_1 and star_3
    // are not filled in.
    EXPECT_EQ(ReadSmallMap({{"starCondition", {{"star_2", "fcn1>=1"}}}}).GetConditionJson(),
              R"({"star_2":"fcn1>=1"})");
}

TEST_F(LCMapDataInfoTest, SwitchesMakeTilesOfBothCells) {
    // One entry describes both cells, the first in the pos1 members and the second in pos2.
    // Neither cell is listed in "stageMap", so both tiles come from this entry alone. The member
    // name "additonal" is spelt this way by the reader and the writer alike, and changing one side
    // would break the round trip.
    const json additional = {
        {{"typeId", 2}, {"pos1X", 1}, {"pos1Y", 1}, {"pos1Z", 0}, {"pos2X", 3}, {"pos2Y", 1}, {"pos2Z", 0}}};
    const LCMapDataInfo map = ReadSmallMap({{"additonal", additional}});
    EXPECT_EQ(*map.GetTileDict().Find({1, 1, 0}), TileTypeV2::SwitchAndDoor);
    EXPECT_EQ(*map.GetTileDict().Find({3, 1, 0}), TileTypeV2::SwitchAndDoor);
    // Switches and collectables share one list in the JSON, but a switch must not end up among the
    // collectables.
    EXPECT_TRUE(map.GetCollectablePosTypeDict().Empty());
}

TEST_F(LCMapDataInfoTest, MalformedMapsAreRefusedWithAReason) {
    // This tile and the player below form a valid map together, so each case built from them fails
    // for the one thing it changes.
    const json tile = {{"posX", 0}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}};
    const json player = {{"startPosX", 0}, {"startPosY", 0}, {"startPosZ", 0},
                         {"endPosX", 1},   {"endPosY", 0},   {"endPosZ", 0}};
    // Ends at {0,0,0}, the cell of the only tile.
    json playerOnTile = player;
    playerOnTile["endPosX"] = 0;
    const json crystal = {{"typeId", 1}, {"pos1X", 0}, {"pos1Y", 0}, {"pos1Z", 0}};
    // `reason` is a fragment that must appear in both the result's message and the log. Where a
    // cell or player is at fault the fragment names it: with the same player listed twice, the
    // first one's end takes {1,0,0}, so the message has to blame player 1.
    const struct {
        json map;
        std::string reason;
    } cases[] = {
        {json::array(), "not a JSON object"},
        {{{"players", {player}}}, "'stageMap' is missing"},
        {{{"stageMap", {tile}}, {"players", player}}, "'players' is missing or not an array"},
        {{{"stageMap", {tile, tile}}, {"players", {player}}}, "two 'stageMap' tiles at {0,0,0}"},
        {{{"stageMap", {tile}}, {"players", {playerOnTile}}},
         "end cell {0,0,0} of player 0 is already a tile"},
        {{{"stageMap", {tile}}, {"players", {player, player}}}, "end cell {1,0,0} of player 1"},
        // A player without end members ends at the origin, which is a tile here.
        {{{"stageMap", {tile}}, {"players", {{{"startPosX", 1}}}}}, "end cell {0,0,0} of player 0"},
        {{{"stageMap", {tile}}, {"players", {player}}, {"additonal", {crystal, crystal}}},
         "two collectables at {0,0,0}"},
        {{{"stageMap", {tile}}, {"players", {player}}, {"suggestedAnswer", json::object()}},
         "'suggestedAnswer' has no 'answer' array"},
        {{{"stageMap", {tile}}, {"players", {player}}, {"limitation", 5}}, "'limitation' is not an array"},
    };
    for (const auto& c : cases) {
        // Two cases share the text "end cell {0,0,0} of player 0". Without clearing, the error
        // logged by the first would satisfy the console check of the second.
        console.Clear();
        const auto result = LCMapDataInfo::FromJson(c.map);
        EXPECT_EQ(result.GetCode(), Status::Code::Invalid) << c.reason;
        EXPECT_NE(result.Message().find(c.reason), std::string::npos) << result.Message();
        EXPECT_TRUE(console.Contains(engine::Console::Severity::Error, c.reason)) << c.reason;
    }
    // Text that breaks off in the middle must come back as a failed result, not as a thrown parse
    // error.
    EXPECT_FALSE(LCMapDataInfo::FromJsonText("{\"stageMap\": [").Ok());
    // With its own star conditions a map may carry a suggested answer without one.
    json conditioned = {{"stageMap", {tile}},
                        {"players", {player}},
                        {"suggestedAnswer", json::object()},
                        {"starCondition", json::object()}};
    EXPECT_TRUE(LCMapDataInfo::FromJson(conditioned).Ok());
}

TEST_F(LCMapDataInfoTest, MapsWithoutAPlayerOrAnEndReadButAreNotPlayable) {
    const json tile = {{"posX", 1}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}};
    // Covers the origin and {1,0,0}. The origin is also where a player without end members ends,
    // so this switch takes over that end tile.
    const json switchOnOrigin = {{"typeId", 2}, {"pos1X", 0}, {"pos1Y", 0}, {"pos1Z", 0},
                                 {"pos2X", 1},  {"pos2Y", 0}, {"pos2Z", 0}};
    const json noEnd = {{"startPosX", 1}};
    // Reading and playability are separate answers. In the last case the player's end tile is
    // placed at the origin first and the switch then turns it into SwitchAndDoor, so the map reads
    // well but has no end left.
    const struct {
        const char* name;
        json map;
        std::string unplayable;  // empty: playable
    } cases[] = {
        {"no player", {{"stageMap", {tile}}, {"players", json::array()}}, "the map has no player"},
        {"a player without end members", {{"stageMap", {tile}}, {"players", {noEnd}}}, ""},
        {"a switch over the only end",
         {{"stageMap", {tile}}, {"players", {noEnd}}, {"additonal", {switchOnOrigin}}},
         "the map has no end tile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = LCMapDataInfo::FromJson(c.map);
        // Stops the test here, because the next line uses the value, which a failed read does not
        // have.
        ASSERT_TRUE(read.Ok()) << read.Message();
        const tw::Status playable = read.Value().CheckPlayable();
        EXPECT_EQ(playable.Ok(), c.unplayable.empty());
        // A playable map has an empty message, so the same comparison serves both outcomes.
        EXPECT_EQ(playable.Message(), c.unplayable);
    }
    // Missing end members read as 0: the player ends at the origin.
    const LCMapDataInfo origin = LCMapDataInfo::FromJson(cases[1].map).Value();
    EXPECT_EQ(*origin.GetTileDict().Find({0, 0, 0}), TileTypeV2::SingleModeEndPoint);
    EXPECT_EQ(origin.GetPlayerStartPosList()[0].position, Position(1, 0, 0));
}

// Builds tables as an editor would hold them, without the end cell among the tiles. Tiles fill
// rows of three, and the player's end {3,0,0} lies just outside that grid, so it is free for every
// tile count.
LCMapDataInfo::Tables EditorTables(int tileCount, const std::vector<Position>& crystals) {
    LCMapDataInfo::Tables tables;
    for (int i = 0; i < tileCount; ++i) {
        // x is i % 3 and y is i / 3, so i = 5 gives {2,1,0}. The obstacle, i = 4, lands on {1,1,0}
        // and exists only when tileCount is at least 5.
        tables.tiles.TryAdd({i % 3, i / 3, 0}, i == 4 ? TileTypeV2::Obstacle : TileTypeV2::Normal);
    }
    // In order: the start cell and direction, the end cell, and the number that is written as
    // "team".
    tables.players = {{{{0, 0, 0}, Direction::Left}, {3, 0, 0}, 1}};
    for (const Position& cell : crystals) {
        tables.collectables.TryAdd(cell, CollectableType::GoodCrystal);
    }
    // The count is a table value of its own and has to be set beside the collectables.
    tables.goodCrystalCount = static_cast<int>(crystals.size());
    return tables;
}

TEST_F(LCMapDataInfoTest, TableConstructorAddsTheEndCells) {
    const LCMapDataInfo map = LCMapDataInfo::FromTables(EditorTables(9, {{1, 0, 0}})).Value();
    // The nine grid tiles plus the end cell, which is added after them.
    EXPECT_EQ(map.GetTileDict().Size(), 10u);
    EXPECT_EQ(TilesOf(map).back(), std::pair(Position(3, 0, 0), TileTypeV2::SingleModeEndPoint));
    EXPECT_EQ(map.GetObstaclePosList(), std::vector<Position>{Position(1, 1, 0)});
    EXPECT_EQ(map.GetPlayerStartPosList()[0].direction, Direction::Left);
    // Star conditions are made up only when reading JSON; a map built from tables has none.
    EXPECT_EQ(map.GetConditionJson(), "");

    LCMapDataInfo::Tables clash = EditorTables(9, {});
    // {2,2,0} is the ninth grid tile, so the end cell is already taken and the tables are refused.
    clash.players[0].endPos = {2, 2, 0};
    const auto refused = LCMapDataInfo::FromTables(std::move(clash));
    EXPECT_FALSE(refused.Ok());
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Error, "end cell {2,2,0} of player 0"));
}

TEST_F(LCMapDataInfoTest, WriterPutsEveryValueInAString) {
    const LCMapDataInfo map = LCMapDataInfo::FromTables(EditorTables(2, {{1, 0, 0}})).Value();
    // Compared as raw text, which also fixes the member order and the quotes around numbers. The
    // map holds three tiles but "stageMap" lists two: the end cell is written only with its
    // player, since a reader would refuse it as a tile too.
    EXPECT_EQ(
        LCMapDataInfo::GetJSONFromMapDataInfo(&map)->Text(),
        R"({"players":[{"startPosX":"0","startPosY":"0","startPosZ":"0","startRotation":"3","team":"1",)"
        R"("endPosX":"3","endPosY":"0","endPosZ":"0"}],)"
        R"("stageMap":[{"posX":"0","posY":"0","posZ":"0","typeId":"1"},{"posX":"1","posY":"0","posZ":"0","typeId":"1"}],)"
        R"("additonal":[{"pos1X":"1","pos1Y":"0","pos1Z":"0","pos2X":"0","pos2Y":"0","pos2Z":"0","typeId":"1"}],)"
        R"("totalNoOfCrystal":"1"})");
    EXPECT_FALSE(LCMapDataInfo::GetJSONFromMapDataInfo(nullptr).has_value());
    // The answer follows the crystal count under "suggestedSolution". Unlike the map's own values
    // its numbers are not quoted, and "order" counts from 1.
    const std::string withAnswer =
        LCMapDataInfo::GetJSONFromMapDataInfo(&map, {Actions::Forward, Actions::Collect})->Text();
    EXPECT_NE(withAnswer.find(
                  R"("totalNoOfCrystal":"1","suggestedSolution":{"answer":[{"id":0,"order":1,"actionId":7,)"
                  R"("count":0,"condition":0,"child":[]},{"id":0,"order":2,"actionId":8,)"),
              std::string::npos)
        << withAnswer;
}

TEST_F(LCMapDataInfoTest, WrittenEditorMapReadsBackTheSame) {
    const LCMapDataInfo map =
        LCMapDataInfo::FromTables(EditorTables(9, {{0, 1, 0}, {2, 1, 0}, {1, 2, 0}})).Value();
    const json written = LCMapDataInfo::GetJSONFromMapDataInfo(&map)->ToNode();
    // Nine of the map's ten tiles; the tenth is the end cell.
    EXPECT_EQ(written["stageMap"].size(), 9u);
    EXPECT_EQ(written["additonal"].size(), 3u);
    EXPECT_EQ(written["additonal"][2]["pos2Z"], "0");
    EXPECT_EQ(written["totalNoOfCrystal"], "3");
    const auto reread = LCMapDataInfo::FromJson(written);
    ASSERT_TRUE(reread.Ok());
    // Equal only because the reader puts the end cell back from the player's end position and
    // takes numbers written as strings.
    EXPECT_EQ(reread.Value().GetTileDict(), map.GetTileDict());
    EXPECT_EQ(reread.Value().GetCollectablePosTypeDict(), map.GetCollectablePosTypeDict());
    EXPECT_EQ(reread.Value().GetPlayerStartPosList(), map.GetPlayerStartPosList());
    EXPECT_EQ(reread.Value().GetObstaclePosList(), map.GetObstaclePosList());
}

TEST_F(LCMapDataInfoTest, EditorMapsWithoutAPlayerOrEndingAtTheOriginReadBack) {
    LCMapDataInfo::Tables noPlayer = EditorTables(4, {{1, 0, 0}});
    noPlayer.players.clear();
    LCMapDataInfo::Tables atOrigin = EditorTables(4, {});
    // The origin has to be freed first, because it becomes the player's end cell on the next line.
    atOrigin.tiles.Remove({0, 0, 0});
    atOrigin.players[0] = {{{1, 1, 0}, Direction::Up}, {0, 0, 0}, 0};
    for (LCMapDataInfo::Tables* tables : {&noPlayer, &atOrigin}) {
        // Passes a copy, as `noPlayer` is used again after the loop.
        const LCMapDataInfo map = LCMapDataInfo::FromTables(*tables).Value();
        const auto reread = LCMapDataInfo::FromJson(LCMapDataInfo::GetJSONFromMapDataInfo(&map)->ToNode());
        ASSERT_TRUE(reread.Ok()) << reread.Message();
        EXPECT_EQ(reread.Value().GetTileDict(), map.GetTileDict());
        EXPECT_EQ(reread.Value().GetPlayerStartPosList(), map.GetPlayerStartPosList());
        EXPECT_EQ(reread.Value().GetCollectablePosTypeDict(), map.GetCollectablePosTypeDict());
        // Compares whether and why each map is unplayable, so a map without a player must stay
        // unplayable for the same reason after the round trip.
        EXPECT_EQ(reread.Value().CheckPlayable().Message(), map.CheckPlayable().Message());
    }
    EXPECT_EQ(LCMapDataInfo::FromTables(noPlayer).Value().CheckPlayable().Message(), "the map has no player");
}

// The created-map fixtures are in upload form: read, rebuilt as the editor would, and written,
// they come out as they went in.
TEST_F(LCMapDataInfoTest, CreatedMapFixturesRoundTrip) {
    for (const char* name : {"created/created_ten_crystals.json", "created/created_no_crystals.json",
                             "created/created_obstacle_maze.json"}) {
        const LCMapDataInfo read = LoadMapFixture(name);
        LCMapDataInfo::Tables tables;
        // The end cell is looked up by its tile type, since the tables need it as the player's end
        // position.
        const auto ends = [&read] {
            std::vector<Position> cells;
            for (const auto& [cell, type] : read.GetTileDict()) {
                if (type == TileTypeV2::SingleModeEndPoint) cells.push_back(cell);
            }
            return cells;
        }();
        ASSERT_EQ(ends.size(), 1u) << name;
        for (const auto& [cell, type] : read.GetTileDict()) {
            // FromTables adds the end cell itself and refuses one that is already a tile, so it is
            // left out here.
            if (cell != ends[0]) tables.tiles.TryAdd(cell, type);
        }
        // The last value is written as "team" and has to match the fixture for the comparison
        // below to hold.
        tables.players = {{read.GetPlayerStartPosList()[0], ends[0], 1}};
        tables.collectables = read.GetCollectablePosTypeDict();
        tables.goodCrystalCount = read.GetGoodCrystalCount();
        const LCMapDataInfo rebuilt = LCMapDataInfo::FromTables(std::move(tables)).Value();
        const json written = json::parse(LCMapDataInfo::GetJSONFromMapDataInfo(&rebuilt)->Text());
        // Both sides are parsed, so layout and member order are ignored, but a number written
        // without quotes would still differ from a quoted one.
        EXPECT_EQ(written, json::parse(ReadMapFixtureText(name))) << name;
    }
}

TEST_F(LCMapDataInfoTest, SuggestedAnswerGivesTheTopLevelCommands) {
    const LCMapDataInfo map = LoadMapFixture("stages/stage_derived_stars.json");
    // A loop counts as one command in this list; the blocks inside it are not listed.
    EXPECT_EQ(map.GetSuggestedSolutionCmdList(),
              (std::vector<Actions>{Actions::Forward, Actions::Collect, Actions::Forward, Actions::RotateLeft,
                                    Actions::Loop, Actions::Collect, Actions::Forward}));
    // A map without an answer gives an empty list and logs an error, so callers need no separate
    // check.
    EXPECT_TRUE(ReadSmallMap().GetSuggestedSolutionCmdList().empty());
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Error, "has no suggested answer"));

    // Only an answer with at least one entry counts. An empty array, a missing "answer" and a
    // missing "suggestedAnswer" all give false, without failing.
    const struct {
        const char* question;
        bool expected;
    } cases[] = {{R"({"suggestedAnswer":{"answer":[{"actionId":7}]}})", true},
                 {R"({"suggestedAnswer":{"answer":[]}})", false},
                 {R"({"suggestedAnswer":{}})", false},
                 {R"({})", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LCMapDataInfo::CheckIfCreativeSpaceQuesitonHasSuggestedAnswer(json::parse(c.question)),
                  c.expected)
            << c.question;
    }
    // Gives the bare answer object, without the "suggestedSolution" member that the map writer
    // puts around it.
    EXPECT_EQ(LCMapDataInfo::GetJsonFromCommandActionList({Actions::RotateLeft}).Text(),
              R"({"answer":[{"id":0,"order":1,"actionId":5,"count":0,"condition":0,"child":[]}]})");
}

}  // namespace
}  // namespace tw::world
