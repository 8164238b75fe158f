/*
 * Runs the content check on small hand-made maps, from one play up to a whole catalogue, and
 * compares endings, stars, problem texts and found programs with results worked out by hand.
 * RowMap and Drawn build a map as JSON. Map turns it into map data for direct calls of the player,
 * the palette check, the tutorial check and the idea search, while WriteMap puts it on disk for
 * CheckContent. On that second path the maps and level lists must be written before CheckContent
 * runs, since it works from the installed files. Playing does not enforce the palette, so play
 * tests may use blocks their map does not offer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <nlohmann/json.hpp>

#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/IdeaSearch.h"
#include "tools/contentcheck/MissionPlayer.h"
#include "tools/contentcheck/MissionProgram.h"
#include "tools/contentcheck/TutorialFit.h"

namespace {

using nlohmann::json;
using tw::tools::GridRulesPlayer;
using tw::tools::ModelAnswer;
using tw::tools::PlayOutcome;
using Ending = PlayOutcome::Ending;

// A map on one row of tiles at level 0 from x = 0, the player at x = 0 facing right, the end at
// the last x; `extra` adds members (crystals, switches, palette, stars ...).
json RowMap(int length, json extra = json::object()) {
    // The end gets no tile of its own. RowMap(3) lays tiles at x = 0 and x = 1 and puts the end at
    // x = 2, so two Fwd win; in general the shortest walk is length - 1 blocks.
    json tiles = json::array();
    for (int x = 0; x < length - 1; ++x) {
        tiles.push_back({{"posX", x}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}});
    }
    // Rotation 4 faces right, towards growing x. In the palette a limitCount of -1 sets no cap,
    // and the entry with typeId 13 is not a block but the limit of the main panel. The empty star
    // conditions ask nothing, so a plain win brings three stars.
    json map = {{"stageMap", tiles},
                {"players", json::array({{{"startPosX", 0},
                                          {"startPosY", 0},
                                          {"startPosZ", 0},
                                          {"startRotation", 4},
                                          {"endPosX", length - 1},
                                          {"endPosY", 0},
                                          {"endPosZ", 0}}})},
                {"limitation", json::array({{{"typeId", 7}, {"limitCount", -1}},
                                            {{"typeId", 8}, {"limitCount", -1}},
                                            {{"typeId", 10}, {"limitCount", -1}},
                                            {{"typeId", 11}, {"limitCount", -1}},
                                            {{"typeId", 13}, {"limitCount", -1}}})},
                {"starCondition", {{"star_2", ""}, {"star_3", ""}}}};
    // The merge is shallow: a member in `extra` replaces the default member of that name as a
    // whole. Passing a "limitation" would drop all five default entries rather than add to them.
    map.update(extra);
    return map;
}

// Type 1 is a good crystal, 4 a magic box and 5 a bad crystal. One position is enough for these,
// so pos2 stays zero; a switch also needs pos2 for its door and is written out by hand where a
// test uses one.
json Collectable(int type, int x, int y = 0) {
    return {{"typeId", type}, {"pos1X", x}, {"pos1Y", y}, {"pos1Z", 0},
            {"pos2X", 0},     {"pos2Y", 0}, {"pos2Z", 0}};
}

// EXPECT is used because gtest's ASSERT macros work only in functions that return void. Callers
// must therefore pass JSON that reads as a map.
tw::world::LCMapDataInfo Map(const json& node) {
    auto map = tw::world::LCMapDataInfo::FromJson(node);
    EXPECT_TRUE(map.Ok());
    return map.Value();
}

// A flat map drawn row by row, top row first: '.' no tile, 'o' a tile, 'c' a crystal, 'x' a bad
// crystal, 'm' a magic box (`hidden` of them hide a crystal), 'b' a broken tile, 'E' the end, and
// '^' 'v' '<' '>' the start facing that way. It offers Fwd, the turns, Collect, Loop and If.
json Drawn(const std::vector<std::string>& rows, int hidden = 0) {
    // The drawing needs exactly one start arrow and one 'E', because both fill the same player
    // object. Any character without a meaning of its own becomes a plain tile.
    json tiles = json::array(), items = json::array(), players = json::array();
    // The total counts hidden crystals as well as visible ones, so it starts from `hidden` and
    // grows by one for each 'c'. {">mmmE"} with hidden = 1 gives three boxes and a total of 1;
    // {">coccoE"} gives 3. Bad crystals are not counted.
    int crystals = hidden;
    // The order carries meaning: a character's index plus one is its startRotation, so '^' gives
    // 1, 'v' 2, '<' 3 and '>' 4, the same 4 that RowMap uses for facing right.
    std::string start = "^v<>";
    const int top = static_cast<int>(rows.size()) - 1;
    json player;
    for (int row = 0; row <= top; ++row) {
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++x) {
            const char cell = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
            // Rows are listed from the top while y grows upwards, so the row index is turned over.
            // In {"Eoo", "..o", ">oo"} top is 2: the end lands on (0, 2) and the start on (0, 0).
            const int y = top - row;
            if (cell == '.') continue;
            // Leaves before the tile is added, so the end has a position but no tile, as in
            // RowMap.
            if (cell == 'E') {
                player["endPosX"] = x, player["endPosY"] = y, player["endPosZ"] = 0;
                continue;
            }
            // Items and the start arrow stand on a tile too, which is why the tile is added before
            // the cell is looked at further. Type 2 is the tile that gives way once it is left.
            tiles.push_back({{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", cell == 'b' ? 2 : 1}});
            if (const auto facing = start.find(cell); facing != std::string::npos) {
                player["startPosX"] = x, player["startPosY"] = y, player["startPosZ"] = 0;
                player["startRotation"] = static_cast<int>(facing) + 1;
            }
            if (cell == 'c' || cell == 'x' || cell == 'm') {
                items.push_back(Collectable(cell == 'c' ? 1 : cell == 'x' ? 5 : 4, x, y));
                crystals += cell == 'c';
            }
        }
    }
    return {{"stageMap", tiles},
            {"players", json::array({player})},
            {"additonal", items},
            {"totalNoOfCrystal", crystals},
            {"limitation", json::array({{{"typeId", 10}, {"limitCount", -1}},
                                        {{"typeId", 11}, {"limitCount", -1}},
                                        {{"typeId", 7}, {"limitCount", -1}},
                                        {{"typeId", 5}, {"limitCount", -1}},
                                        {{"typeId", 6}, {"limitCount", -1}},
                                        {{"typeId", 8}, {"limitCount", -1}},
                                        {{"typeId", 13}, {"limitCount", -1}}})},
            {"starCondition", {{"star_2", ""}, {"star_3", ""}}}};
}

// Every way the map's magic boxes can hide its hidden crystals.
std::vector<std::vector<bool>> Layouts(const tw::world::LCMapDataInfo& map) {
    const int boxes = map.GetCollectableCountByType(tw::world::GameMapGeneralInfo::CollectableType::MagicBox);
    std::vector<std::vector<bool>> layouts;
    // Each mask is one way to fill the boxes, bit 0 standing for the first box, and only masks
    // with the right number of set bits stay. Three boxes hiding one crystal keep the masks 1, 2
    // and 4, so the crystal is in the first, second or third box. A map without boxes or hidden
    // crystals yields one empty layout, so a loop over the layouts still plays it once. The shift
    // requires fewer boxes than an unsigned has bits.
    for (unsigned mask = 0; mask < (1u << boxes); ++mask) {
        if (std::popcount(mask) != map.GetHiddenGoodCrystalCount()) continue;
        std::vector<bool> layout;
        for (int box = 0; box < boxes; ++box) layout.push_back((mask >> box) & 1u);
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// The preset items of a forever loop, count and all locked, around a locked Forward.
json LockedForeverForward() {
    // Type 10 is the loop and 999 the count that makes it endless. The Forward sits under
    // "commands", inside the loop, and a locked preset has to stay in its own list, so an accepted
    // answer keeps both the loop and a Fwd directly in it.
    return json::array({{{"type", 10},
                         {"isLocked", true},
                         {"count", 999},
                         {"isCountLocked", true},
                         {"commands", json::array({{{"type", 7}, {"isLocked", true}}})}}});
}

// Joins the installed-content folders of LearningFixture with a grid player and builders for
// catalogue entries. gtest makes a new object for each test, so the player is shared by the plays
// of one test but not between tests.
class ContentCheckTest : public tw::learning::testing::LearningFixture {
protected:
    // Puts the text into the main panel and leaves both functions empty. `boxes` says for each
    // magic box whether it hides a crystal and can stay empty on a map without boxes. The program
    // goes in as text, so one that cannot be read comes back as an ending instead of stopping the
    // test.
    PlayOutcome Play(const json& map, const std::string& main, std::vector<bool> boxes = {}) {
        return player.Play(Map(map), ModelAnswer{main, "", ""}, boxes);
    }

    // A single-player question on the map file `file` of the installed level details.
    static json Question(int id, const std::string& order, const std::string& file) {
        // Fills all seven languages, because the check reports a text that is missing in one of
        // them and such reports would mix with the problem a test is after.
        json text = json::object(), image = json::object();
        for (const char* member : {"zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR", "ar_EG"}) {
            text[member] = "text";
            image[member] = "/images/a.png";
        }
        return json{
            {"id", id},
            {"order", order},
            {"type", "single"},
            {"fileName", file},
            {"info",
             {{"objective", text}, {"imagesAndText", json::array({{{"image", image}, {"text", text}}})}}}};
    }
    // The star total is three per question, so it stays in step with the list handed in.
    static json Stage(int id, int order, json questions) {
        return json{{"id", id},
                    {"name", "1"},
                    {"order", order},
                    {"totalStars", 3 * questions.size()},
                    {"questions", questions}};
    }
    // `file` is relative to the level-details folder and must equal both the question's fileName
    // and the key in the answer book. Missing parent folders are created first, since an ofstream
    // does not make them. The temporary stream closes at the end of its statement, so the map is
    // complete on disk when this returns.
    void WriteMap(const std::string& file, const json& map) {
        std::filesystem::create_directories((LevelDetailsFolder() / file).parent_path());
        std::ofstream(LevelDetailsFolder() / file) << map.dump();
    }

    GridRulesPlayer player;
};

TEST_F(ContentCheckTest, TheModelPlayerActsOutRunsAsTheGameDoes) {
    // On a row of four, the good crystal is at x = 1 and the bad one at x = 2, right before the
    // end. The total is 1 because the bad one does not count.
    const json crystals = {{"additonal", json::array({Collectable(1, 1), Collectable(5, 2)})},
                           {"totalNoOfCrystal", 1}};
    // Splits the second star from the third: "Fwd Collect Fwd Fwd" picks up one crystal, which
    // meets star_2, but has four blocks where star_3 allows three, so the win brings two stars.
    json twoStars = crystals;
    twoStars["starCondition"] = {{"star_2", "no_of_cst>=1"}, {"star_3", "no_of_cmds<=3"}};
    // The cases also fix some finer rules. Blocks left over after the end is reached do not count
    // as failed moves. IfCrystal does not answer to a bad crystal: the looped answer collects at x
    // = 1, passes x = 2 without collecting and wins. A play that is not won has no stars.
    const struct {
        const char* name;
        json map;
        std::string main;
        Ending ending;
        int stars, crystals, failedMoves;
    } cases[] = {
        {"straight to the end", RowMap(3), "Fwd Fwd", Ending::Won, 3, 0, 0},
        {"the end wins at once", RowMap(3), "Fwd Fwd Fwd Fwd", Ending::Won, 3, 0, 0},
        {"a jump in place fails and the run goes on", RowMap(3), "Jump Fwd Fwd", Ending::Won, 3, 0, 1},
        {"too short", RowMap(4), "Fwd Fwd", Ending::ProgramEnded, 0, 0, 0},
        {"a good crystal", RowMap(4, crystals), "Fwd Collect Fwd Fwd", Ending::Won, 3, 1, 0},
        {"a bad crystal resets", RowMap(4, crystals), "Fwd Fwd Collect Fwd", Ending::BadCrystal, 0, 0, 0},
        {"stars from the main panel", RowMap(4, twoStars), "Fwd Collect Fwd Fwd", Ending::Won, 2, 1, 0},
        {"a forever loop of turns never ends", RowMap(3), "Loop*{TurnL}", Ending::TooManySteps, 0, 0, 0},
        {"an if checks the crystal", RowMap(4, crystals), "Loop*{Fwd IfCrystal{Collect}}", Ending::Won, 3, 1,
         0},
        {"not a program", RowMap(3), "Fwd Fly", Ending::Unreadable, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayOutcome outcome = Play(c.map, c.main);
        EXPECT_EQ(outcome.ending, c.ending);
        EXPECT_EQ(outcome.stars, c.stars);
        EXPECT_EQ(outcome.crystals, c.crystals);
        EXPECT_EQ(outcome.failedMoves, c.failedMoves);
    }
}

TEST_F(ContentCheckTest, BrokenTilesSwitchesAndMagicBoxesBehaveAsOnTheStage) {
    // Row 0: start, broken tile, tile, end; a switch above x = 2 opens the door on the end's left.
    json broken = RowMap(4);
    // The tile at x = 1 carries the player once and gives way when left. The first program just
    // crosses it. The second stands on x = 2, turns round and finds nothing to step on, so both of
    // its last Fwd fail and the program runs out.
    broken["stageMap"][1]["typeId"] = 2;
    EXPECT_TRUE(Play(broken, "Fwd Fwd Fwd").Won());
    const PlayOutcome back = Play(broken, "Fwd Fwd TurnL TurnL Fwd Fwd");
    EXPECT_EQ(back.ending, Ending::ProgramEnded);
    EXPECT_EQ(back.failedMoves, 2);  // the tile left behind gave way

    // For type 2, pos1 is the switch, here at x = 1, y = 1, and pos2 the door, here at x = 2, y =
    // 0. The switch lies off the row, so it needs the extra tile added below to be stepped on.
    json door = RowMap(4, {{"additonal", json::array({{{"typeId", 2},
                                                       {"pos1X", 1},
                                                       {"pos1Y", 1},
                                                       {"pos1Z", 0},
                                                       {"pos2X", 2},
                                                       {"pos2Y", 0},
                                                       {"pos2Z", 0}}})}});
    door["stageMap"].push_back({{"posX", 1}, {"posY", 1}, {"posZ", 0}, {"typeId", 1}});
    // Straight ahead the closed door stops the player at x = 1. The second program turns up to the
    // switch and comes back down to x = 1; one more left turn from facing down points right again,
    // and two Fwd go through the open door to the end. The tile at x = 1 is a plain one here, so
    // it can be used twice.
    EXPECT_EQ(Play(door, "Fwd Fwd Fwd").ending, Ending::ProgramEnded);
    EXPECT_TRUE(Play(door, "Fwd TurnL Fwd TurnL TurnL Fwd TurnL Fwd Fwd").Won());

    const json boxes = RowMap(
        4, {{"additonal", json::array({Collectable(4, 1), Collectable(4, 2)})}, {"totalNoOfCrystal", 1}});
    // The same program must win whichever box holds the crystal, which works because IfCrystal
    // looks into the box before Collect runs.
    for (const std::vector<bool>& layout : {std::vector<bool>{true, false}, std::vector<bool>{false, true}}) {
        const PlayOutcome checked = Play(boxes, "Loop*{Fwd IfCrystal{Collect}}", layout);
        EXPECT_TRUE(checked.Won());
        EXPECT_EQ(checked.crystals, 1);
    }
    // With the crystal in the second box, collecting blindly at the first ends the run as a bad
    // crystal would. This makes magic boxes call for a condition.
    EXPECT_EQ(Play(boxes, "Fwd Collect Fwd Fwd", {false, true}).ending, Ending::BadCrystal);
}

TEST_F(ContentCheckTest, AModelAnswerMustKeepToThePaletteTheLimitsAndTheLockedPresets) {
    using tw::tools::CheckWithinPaletteAndLimits;
    const auto presets = [](json items) {
        return tw::tools::ReadPresets(std::make_shared<const json>(std::move(items))).Value();
    };
    const auto answer = [](std::string main, std::string fn1 = "") {
        return tw::tools::ReadAnswer({std::move(main), std::move(fn1), ""}).Value();
    };
    const json fwd = {{"type", 7}, {"isLocked", false}};
    const json lockedFwd = {{"type", 7}, {"isLocked", true}};
    const json lockedCollect = {{"type", 8}, {"isLocked", true}};
    // A call item with inMain false places no block; its count sets how many blocks function 1 may
    // hold. Cases whose palette offers type 14 carry it, except the last, which checks the problem
    // raised when it is absent.
    const json fn1Limit2 = {{"type", 14}, {"inMain", false}, {"count", 2}, {"commands", json::array()}};
    // Tight on purpose: two Fwd from the palette and three blocks in the main panel. One unlocked
    // preset Fwd raises the supply to three, so "Fwd Fwd Fwd" passes. Two presets raise it to
    // four, so "Fwd Fwd Fwd Fwd" is covered by the supply and fails on the panel limit alone.
    json palette = RowMap(3);
    palette["limitation"] = json::array({{{"typeId", 7}, {"limitCount", 2}},
                                         {{"typeId", 14}, {"limitCount", -1}},
                                         {{"typeId", 13}, {"limitCount", 3}}});
    json functionPalette = RowMap(3);
    functionPalette["limitation"] = json::array({{{"typeId", 7}, {"limitCount", -1}},
                                                 {{"typeId", 14}, {"limitCount", -1}},
                                                 {{"typeId", 13}, {"limitCount", -1}}});
    // Only the first problem is compared, so each failing case must raise its expected problem
    // before any other. The locked-preset cases show that order within a list is free, while
    // leaving the list, even for a loop in the same panel, counts as not kept.
    const struct {
        const char* name;
        json map;
        json presets;
        tw::tools::PanelPrograms answer;
        std::string problem;  // empty: none
    } cases[] = {
        {"within the palette", palette, json::array({fn1Limit2}), answer("Fwd Fwd"), ""},
        {"a block not offered", palette, json::array({fn1Limit2}), answer("Fwd Collect"), "does not offer"},
        {"more than the palette gives", palette, json::array({fn1Limit2}), answer("Fwd Fwd Fwd"),
         "the palette gives 2"},
        {"an unlocked preset costs nothing", palette, json::array({fwd, fn1Limit2}), answer("Fwd Fwd Fwd"),
         ""},
        {"over the main-panel limit", palette, json::array({fwd, fwd, fn1Limit2}), answer("Fwd Fwd Fwd Fwd"),
         "the stage allows 3"},
        {"a locked preset moved within its list", RowMap(3), json::array({lockedFwd, lockedCollect}),
         answer("Collect Fwd Fwd"), ""},
        {"a locked preset thrown away", RowMap(3), json::array({lockedFwd, lockedCollect}), answer("Fwd Fwd"),
         "is not kept"},
        {"a locked preset moved into a loop", RowMap(3), json::array({lockedCollect}),
         answer("Loop2{Collect} Fwd"), "is not kept"},
        {"nested too deep", RowMap(3), json::array(), answer("Loop2{Loop2{IfCrystal{Collect}}}"),
         "nests deeper"},
        {"over the function's limit", functionPalette, json::array({fn1Limit2}), answer("Fn1", "Fwd Fwd Fwd"),
         "function 1 holds 3"},
        {"a call inside a function", functionPalette, json::array({fn1Limit2}), answer("Fn1", "Fn1"),
         "cannot hold a call"},
        {"a function whose limit the stage leaves unset", palette, json::array(), answer("Fwd"),
         "no preset call item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = CheckWithinPaletteAndLimits(Map(c.map), presets(c.presets), c.answer);
        if (c.problem.empty()) {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // ASSERT rather than EXPECT, as the next line reads front() and needs at least one
            // problem.
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
}

TEST_F(ContentCheckTest, TutorialIdsNeedMissionsThatFitTheirScripts) {
    using Program = LCEnum::ProgramType;
    const auto map = Map(RowMap(3));  // offers Forward, Collect, Loop and If
    const tw::tools::StagePresets none;
    const auto fwdFwd = tw::tools::ReadAnswer({"Fwd Fwd", "", ""}).Value();
    // Map, presets and answer stay the same, so the results differ by program, id and tutorial
    // flag alone. Id 155 shows all three at work: it fits in the full version with its tutorial
    // on, and fails with the tutorial off or in another program.
    const auto check = [&](Program program, int id, bool tutorial) {
        return tw::tools::CheckTutorialFit({program, id, tutorial, map, none, fwdFwd});
    };
    EXPECT_TRUE(check(Program::FullVersion, 155, true).empty());    // script 1 with Forward
    EXPECT_FALSE(check(Program::FullVersion, 50, true).empty());    // script 1 wants Up Up
    EXPECT_FALSE(check(Program::FullVersion, 155, false).empty());  // its tutorial must be on
    EXPECT_FALSE(check(Program::FullVersion, 1234, true).empty());  // no script runs on 1234
    EXPECT_FALSE(check(Program::Pebblerun, 97, false).empty());     // hooks act on 97 in any game
    EXPECT_FALSE(check(Program::LearningKit, 155, true).empty());   // 155 is the full version's
    EXPECT_TRUE(check(Program::LearningKit, 1234, false).empty());
}

TEST_F(ContentCheckTest, TheCatalogueMustBeReachableWithUniqueIds) {
    // One full-version level whose second stage repeats a question id of the first: winning 601
    // in stage 12 already counts as the win of 601 in stage 13, so the progress cannot tell them
    // apart. The event program's first stage must be stage 96.
    WriteMap("q/a.json", RowMap(3));
    // All questions share one map file, so a single entry in the answer book serves the whole
    // catalogue and the problems come from ids and order, not from the maps.
    const auto question = [](int id, const std::string& order) { return Question(id, order, "q/a.json"); };
    const auto stage = [](int id, int order, json questions) {
        return Stage(id, order, std::move(questions));
    };
    const json level = {
        {"id", 1},
        {"order", 1},
        {"stages", json::array({stage(12, 1, json::array({question(601, "1"), question(602, "2")})),
                                stage(13, 2, json::array({question(601, "1")}))})}};
    WriteLevelStageFile(ProgramType::FullVersion, json{{"levels", json::array({level})}}.dump());
    json event = level;
    // The event level is a copy with its own id and stages. Question 289 is the right one to open
    // the event, but it sits in stage 14 instead of 96, so it is reported both for the wrong
    // opening and as out of reach.
    event["id"] = 2;
    event["stages"] = json::array({stage(14, 1, json::array({question(289, "1")}))});
    WriteLevelStageFile(ProgramType::Tinkerweek, json{{"levels", json::array({event})}}.dump());

    LCLevelManager catalogue;
    tw::tools::AnswerBook answers{{"q/a.json", {"Fwd Fwd", "", ""}}};
    const tw::tools::ContentReport report = tw::tools::CheckContent(catalogue, answers, player);
    // Searches for a fragment in any problem, because this small catalogue raises others too, such
    // as the missing tutorial missions.
    const auto reported = [&](const std::string& fragment) {
        return std::any_of(report.problems.begin(), report.problems.end(), [&](const std::string& problem) {
            return problem.find(fragment) != std::string::npos;
        });
    };
    EXPECT_TRUE(reported("question 601): another question of the program has the same id"));
    EXPECT_TRUE(
        reported("Tinkerweek stage 14: the event opens stage 96 and question 289 without the server"));
    EXPECT_TRUE(reported("Tinkerweek stage 14: question 289 cannot be reached"));
    EXPECT_TRUE(reported("FullVersion: has no mission with the tutorial question id 50"));
    EXPECT_TRUE(reported("Explorer: has no levels"));
    EXPECT_FALSE(reported("602"));  // won through the rules: the win of 601 opened it
    // Programs without levels give a problem but no summary, so two are left. The assertion also
    // guards the indexing below. The repeated 601 counts as a mission of its own, which makes
    // three, all using forward.
    ASSERT_EQ(report.programs.size(), 2u);
    EXPECT_EQ(report.programs[0].missions, 3);
    EXPECT_EQ(report.programs[0].concepts.at("forward"), 3);
}

TEST_F(ContentCheckTest, ChaptersOfOneNameNumberUpWithoutGaps) {
    WriteMap("q/a.json", RowMap(3));
    json stages = json::array();
    int id = 12;
    // The ids run from 12 to 16 and the orders from 1 to 5. "Loops (II)" may follow "Loops (I)"
    // with another chapter in between, and "Sequences" needs no number. "Loops (IV)" at stage 15
    // skips III, and "Debugging (II)" at stage 16 has no first part.
    for (const char* name : {"Loops (I)", "Sequences", "Loops (II)", "Loops (IV)", "Debugging (II)"}) {
        json stage = Stage(id, id - 11, json::array({Question(600 + id, "1", "q/a.json")}));
        for (const char* member : {"zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR", "ar_EG"}) {
            stage["learningObjective"][member] = name;
        }
        stages.push_back(stage);
        ++id;
    }
    const json level = {{"id", 1}, {"order", 1}, {"stages", stages}};
    WriteLevelStageFile(ProgramType::FullVersion, json{{"levels", json::array({level})}}.dump());
    LCLevelManager catalogue;
    const tw::tools::AnswerBook answers{{"q/a.json", {"Fwd Fwd", "", ""}}};
    std::vector<std::string> numbering;
    // Keeps only the naming problems, since a catalogue this small also fails other rules. The
    // comparison below is exact, so a wrongly reported chapter or a changed order fails as well.
    for (const std::string& problem : tw::tools::CheckContent(catalogue, answers, player).problems) {
        if (problem.find("chapter name") != std::string::npos) numbering.push_back(problem);
    }
    EXPECT_EQ(numbering, (std::vector<std::string>{
                             "FullVersion stage 15: its chapter name Loops (IV) does not follow Loops (II)",
                             "FullVersion stage 16: its chapter name Debugging (II) does not follow any "
                             "chapter of that name"}));
}

TEST_F(ContentCheckTest, TheSearchFindsAWinWithoutTheMissionsIdea) {
    using tw::tools::Idea;
    const json row = Drawn({">oooE"});
    const json crystals = Drawn({">coccoE"});
    // The expected answer turns first, and still wins. From (0, 0) the first three passes face up,
    // left and down, where each Fwd fails and the run goes on. The fourth faces right, and passes
    // four to six walk the three sides to the end. With the loop itself that is four blocks,
    // within the limit of five.
    const json ring = Drawn({"Eoo", "..o", ">oo"});  // two forward, turn left, three times
    json boxes = Drawn({">mmmE"}, 1);
    json calls = Drawn({">ccccE"});
    calls["limitation"].push_back({{"typeId", 14}, {"limitCount", -1}});
    // Sets the size of function 1 without placing a call. Without it the palette check would turn
    // down every candidate, because a stage that offers calls must set this limit.
    calls["presetCommand"] =
        json::array({{{"type", 14}, {"inMain", false}, {"count", 3}, {"commands", json::array()}}});
    json locked = boxes;
    locked["presetCommand"] = LockedForeverForward();
    // The limit decides many cases. The row takes four Fwd, found at limit 4 and out of reach at
    // 2. In ">ccxcE" a loop of Fwd and Collect would pick up the bad crystal, and the plain way
    // around it takes eight blocks, far over four.
    const struct {
        const char* name;
        json map;
        Idea idea;
        int limit;
        std::string found;  // empty: none
    } cases[] = {
        {"a plain row as short as its loop", row, Idea::Loops, 4, "Fwd Fwd Fwd Fwd"},
        {"a loop shorter than the row", row, Idea::Loops, 2, ""},
        {"collecting on an empty tile is harmless", crystals, Idea::Conditions, 4, "Loop*{Fwd Collect}"},
        {"a bad crystal between good ones", Drawn({">ccxcE"}), Idea::Conditions, 4, ""},
        {"a flat loop where the lesson is nesting", ring, Idea::NestedLoops, 5, "Loop*{TurnL Fwd Fwd}"},
        {"magic boxes hide which tile to collect on", boxes, Idea::Conditions, 4, ""},
        {"a loop in place of calls", calls, Idea::Functions, 3, "Loop5{Fwd Collect}"},
        {"a locked forever loop and magic boxes", locked, Idea::Conditions, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = Map(c.map);
        const auto presets = tw::tools::ReadPresets(map.GetPresetCommands()).Value();
        // The callback has the last word on each candidate the search offers. It replays the
        // candidate under the game's rules on every box layout, failing the test if the two
        // disagree, and then returns whether palette, limits and locked presets are kept.
        const auto outcome = tw::tools::FindWinWithoutIdea(
            {map, presets, c.idea, c.limit, map.GetGoodCrystalCount(), false},
            [&](const tw::tools::BlockList& main) {
                // What the search's model calls a win, the game's rules must call one on every layout.
                for (const std::vector<bool>& layout : Layouts(map)) {
                    const PlayOutcome played =
                        player.Play(map, ModelAnswer{tw::tools::Describe(main), "", ""}, layout);
                    EXPECT_TRUE(played.Won()) << tw::tools::Describe(main);
                    EXPECT_EQ(played.crystals, map.GetGoodCrystalCount());
                }
                return CheckWithinPaletteAndLimits(map, presets, {main, {}, {}}).empty();
            });
        // An empty result means "no such program" only if the search neither refused the mission
        // nor gave up, so both are checked before the found text is compared.
        EXPECT_TRUE(outcome.refusal.empty()) << outcome.refusal;
        EXPECT_FALSE(outcome.gaveUp);
        EXPECT_EQ(outcome.found ? tw::tools::Describe(*outcome.found) : "", c.found);
    }
}

TEST_F(ContentCheckTest, TheSearchRefusesWhatItCannotSearch) {
    json calls = Drawn({">oooE"});
    calls["limitation"].push_back({{"typeId", 14}, {"limitCount", -1}});
    const auto map = Map(calls);
    const tw::tools::StagePresets none;
    // Accepts everything, so the callback cannot be the reason that nothing is found; the refusal
    // has to come from the search itself.
    const auto confirm = [](const tw::tools::BlockList&) { return true; };
    // A loop mission that offers a call: a function could stand in for the loop, and the search
    // does not write function bodies.
    EXPECT_NE(tw::tools::FindWinWithoutIdea({map, none, tw::tools::Idea::Loops, 2, 0, false}, confirm)
                  .refusal.find("offers a call block"),
              std::string::npos);
    EXPECT_NE(tw::tools::FindWinWithoutIdea({Map(Drawn({">oooE"})), none, tw::tools::Idea::Conditions,
                                             tw::tools::maxBlocks + 1, 0, false},
                                            confirm)
                  .refusal.find("the search goes up to"),
              std::string::npos);
}

TEST_F(ContentCheckTest, TheCheckFailsMissionsThatDoNotNeedTheirIdeaOrWinAsPlaced) {
    // Three full-version missions: a loop that is needed (five forward in two blocks), a loop that
    // two plain blocks match, and a debugging mission whose preset already reaches the flag.
    WriteMap("q/needed.json", Drawn({">ooooE"}));
    WriteMap("q/plain.json", Drawn({">oE"}));
    // Both preset Fwd are unlocked, and together they already walk the two steps to the end. The
    // model answer adds a pair of turns that cancel out, so it wins as well and the problem lies
    // in the preset alone.
    json fixed = Drawn({">oE"});
    fixed["presetCommand"] =
        json::array({{{"type", 7}, {"isLocked", false}}, {{"type", 7}, {"isLocked", false}}});
    WriteMap("q/fixed.json", fixed);
    const json level = {{"id", 1},
                        {"order", 1},
                        {"stages", json::array({Stage(12, 1,
                                                      json::array({Question(601, "1", "q/needed.json"),
                                                                   Question(602, "2", "q/plain.json"),
                                                                   Question(603, "3", "q/fixed.json")}))})}};
    WriteLevelStageFile(ProgramType::FullVersion, json{{"levels", json::array({level})}}.dump());
    LCLevelManager catalogue;
    const tw::tools::AnswerBook answers{{"q/needed.json", {"Loop5{Fwd}", "", ""}},
                                        {"q/plain.json", {"Loop2{Fwd}", "", ""}},
                                        {"q/fixed.json", {"Fwd TurnL TurnR Fwd", "", ""}}};
    const tw::tools::ContentReport report = tw::tools::CheckContent(catalogue, answers, player);
    // Counts matches instead of asking whether there is one, so a problem reported twice fails the
    // test, and zero for "601" shows that the mission with the needed loop raises nothing.
    const auto reported = [&](const std::string& fragment) {
        return std::count_if(report.problems.begin(), report.problems.end(), [&](const std::string& problem) {
            return problem.find(fragment) != std::string::npos;
        });
    };
    EXPECT_EQ(reported("q/plain.json (question 602): does not need loops: Fwd Fwd wins with three stars"), 1);
    EXPECT_EQ(reported("q/fixed.json (question 603): is a debugging mission whose preset already wins"), 1);
    EXPECT_EQ(reported("601"), 0);
    const std::string course = tw::tools::DescribeCourse(report);
    // The gap before the colon is the chapter's empty name, as Stage writes no learningObjective.
    // Missions are listed by map file name without folder and extension, followed by the question
    // id.
    EXPECT_NE(course.find("chapter 12 : teaches loops, sequences; new: forward, loops"), std::string::npos)
        << course;
    EXPECT_NE(course.find("needed (601) loops: needed"), std::string::npos) << course;
    EXPECT_NE(course.find("plain (602) loops: NOT NEEDED, Fwd Fwd wins"), std::string::npos) << course;
}

}  // namespace
