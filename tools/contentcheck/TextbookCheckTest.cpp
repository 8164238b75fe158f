/*
 * Writes a one-mission textbook to the fixture's data folder, spoils one thing in it per case, and
 * runs the whole textbook check on the result. Check builds a record, a map and an answer that
 * pass together, lets the case edit them, and only then writes the files and reads the report.
 * Because the starting point passes, the single problem a case reports comes from its own edit.
 * The last test leaves out the folder itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/testing/EngineFixture.h"
#include "tools/contentcheck/MissionPlayer.h"
#include "tools/contentcheck/TextbookCheck.h"

namespace tw::tools {
namespace {

using nlohmann::json;

// A row of three tiles and the end, a crystal on the second tile; at most `limit` blocks.
json RowWithCrystal(int limit) {
    // The tiles stand on x 0 to 2 and the end on x 3, so the way takes three Fwd. With the Collect
    // on x 1 the full answer is four blocks, which a limit of 4 just allows and a limit of 3
    // refuses.
    json tiles = json::array();
    for (int x = 0; x < 3; ++x) tiles.push_back({{"posX", x}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}});
    // The block limit has to stay the third entry of the limitation list, because the case with
    // too many blocks changes it by index.
    return {{"stageMap", tiles},
            {"players", json::array({{{"startPosX", 0},
                                      {"startPosY", 0},
                                      {"startPosZ", 0},
                                      {"startRotation", 4},
                                      {"endPosX", 3},
                                      {"endPosY", 0},
                                      {"endPosZ", 0}}})},
            {"additonal", json::array({{{"typeId", 1},
                                        {"pos1X", 1},
                                        {"pos1Y", 0},
                                        {"pos1Z", 0},
                                        {"pos2X", 0},
                                        {"pos2Y", 0},
                                        {"pos2Z", 0}}})},
            {"totalNoOfCrystal", 1},
            {"limitation", json::array({{{"typeId", 7}, {"limitCount", -1}},
                                        {{"typeId", 8}, {"limitCount", -1}},
                                        {{"typeId", 13}, {"limitCount", limit}}})},
            {"starCondition", {{"star_2", ""}, {"star_3", ""}}}};
}

json Record(const std::string& uuid) {
    // The objective and the page each get their own copy of the seven texts, so erasing a language
    // from the objective leaves the page complete and yields one problem, not two.
    json text = json::object();
    for (const char* member : {"zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR", "ar_EG"}) {
        text[member] = "text";
    }
    return {{"uuid", uuid},
            {"order", 1},
            {"noOfPlayers", 1},
            {"info", {{"objective", text}, {"imagesAndText", json::array({{{"text", text}}})}}}};
}

class TextbookCheckTest : public tw::testing::EngineFixture {
protected:
    // Writes one book with one mission, as the case changes it, and checks it.
    TextbookReport Check(const std::function<void(json& record, json& map, AnswerBook& answers)>& change) {
        const std::filesystem::path folder = DataDir() / "textbooks";
        std::filesystem::create_directories(folder / "missions");
        json record = Record("b-1");
        json map = RowWithCrystal(4);
        AnswerBook answers{{"missions/b-1.json", {"Fwd Collect Fwd Fwd", "", ""}}};
        // The edit has to come before the writing, since the check reads the record and the map
        // back from disk.
        change(record, map, answers);
        std::ofstream(folder / "missions.json") << json{{"b", json::array({record})}}.dump();
        // The cases of a test share one folder. Without this removal the case without a map would
        // find the map written by the case before it.
        std::filesystem::remove(folder / "missions" / "b-1.json");
        // A null map stands for a missing file. The stream is a temporary, closed at the end of
        // the statement, so the text is on disk before the check reads it.
        if (!map.is_null()) std::ofstream(folder / "missions" / "b-1.json") << map.dump();
        return CheckTextbookMissions(folder, answers, player);
    }

    GridRulesPlayer player;
};

TEST_F(TextbookCheckTest, AMissionPassesOnlyWhenItsModelAnswerWinsWithinTheLimits) {
    const struct {
        const char* name;
        std::function<void(json&, json&, AnswerBook&)> change;
        std::string problem;  // a part of the one problem; empty: the mission passes
        int won = 0;          // missions the summary counts as won
    } cases[] = {
        {"passes", [](json&, json&, AnswerBook&) {}, "", 1},
        {"stops short", [](json&, json&, AnswerBook& a) { a["missions/b-1.json"].main = "Fwd Collect"; },
         "does not win"},
        {"leaves the crystal",
         [](json&, json&, AnswerBook& a) { a["missions/b-1.json"].main = "Fwd Fwd Fwd"; }, "1 crystals"},
        {"too many blocks", [](json&, json& m, AnswerBook&) { m["limitation"][2]["limitCount"] = 3; },
         "the model answer"},
        {"no answer", [](json&, json&, AnswerBook& a) { a.clear(); }, "has no model answer"},
        {"no map", [](json&, json& m, AnswerBook&) { m = nullptr; }, "does not read"},
        {"a language missing", [](json& r, json&, AnswerBook&) { r["info"]["objective"].erase("th_TH"); },
         "seven languages", 1},
        {"two players", [](json& r, json&, AnswerBook&) { r["noOfPlayers"] = 2; }, "one player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextbookReport report = Check(c.change);
        if (c.problem.empty()) {
            EXPECT_TRUE(report.Passed()) << (report.problems.empty() ? "" : report.problems[0]);
            // With a single mission the shortest and the longest answer are the same one, hence 4
            // to 4.
            EXPECT_EQ(DescribeTextbooks(report),
                      "textbook b: 1 missions, 1 won by their model answers, answers of 4 to 4 blocks\n"
                      "textbooks: 1 books, 1 of 1 missions won\n");
            continue;
        }
        // Exactly one problem is expected, so a fault that sets off a second message fails too.
        // The assertion also guards the index below.
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_NE(report.problems[0].find("textbook b mission"), std::string::npos) << report.problems[0];
        EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
        ASSERT_EQ(report.books.size(), 1u);
        // A missing language is a fault of the text alone: the mission is still played and counted
        // as won, so that case expects 1. The other failing cases leave the default 0.
        EXPECT_EQ(report.books[0].won, c.won);
    }
}

TEST_F(TextbookCheckTest, AMissingListingIsOneProblem) {
    // Nothing creates this folder, so the check has to answer with a report naming the listing it
    // could not read.
    const TextbookReport report = CheckTextbookMissions(DataDir() / "nowhere", {}, player);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("missions.json"), std::string::npos);
}

}  // namespace
}  // namespace tw::tools
