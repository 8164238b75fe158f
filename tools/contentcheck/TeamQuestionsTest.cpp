// The team-question check on small indexes written for each case: a good question passes, and each
// fault (answers that do not win, a program that serves two seats, an answer beyond the palette or
// the limit, a player count that does not fit the map) is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/contentcheck/TeamQuestions.h"

namespace tw::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two players facing up from (0,0) and (2,0) with water between them: player 1 walks up twice to
// (0,2), player 2 walks up, turns right and walks on to (3,1).
json TwoPathMap() {
    json tiles = json::array();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 0}, {2, 1}}) {
        tiles.push_back({{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", 1}});
    }
    const auto seat = [](int x, int endX, int endY) {
        return json{{"startPosX", x},  {"startPosY", 0},  {"startPosZ", 0}, {"startRotation", 1},
                    {"endPosX", endX}, {"endPosY", endY}, {"endPosZ", 0}};
    };
    return {{"stageMap", tiles},
            {"players", json::array({seat(0, 0, 2), seat(2, 3, 1)})},
            {"additonal", json::array()},
            {"limitation", json::array({{{"typeId", 5}, {"limitCount", -1}},
                                        {{"typeId", 6}, {"limitCount", -1}},
                                        {{"typeId", 7}, {"limitCount", -1}},
                                        {{"typeId", 13}, {"limitCount", 3}}})},
            {"totalNoOfCrystal", 0}};
}

class TeamQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tw-teamquestions-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // An index of one two-player question on `map` with these main-panel answers; checked.
    TeamReport Check(const json& map, const std::vector<std::string>& answers, int players = 2,
                     const std::string& book = "") {
        std::ofstream(folder / "map.json") << map.dump();
        json question = {{"id", 1},
                         {"uuid", "q-1"},
                         {"name", "Test"},
                         {"players", players},
                         {"difficulty", "easy"},
                         {"file", "map.json"},
                         {"answers", json::array()}};
        for (const std::string& answer : answers) question["answers"].push_back({{"main", answer}});
        if (!book.empty()) question["book"] = book;
        std::ofstream(folder / "index.json") << json{{"questions", json::array({question})}}.dump();
        return CheckTeamQuestions(folder / "index.json", TW_SHIPPED_DIR);
    }
    // The problems that do not just say the index lacks other players' counts or difficulties.
    static std::vector<std::string> QuestionProblems(const TeamReport& report) {
        std::vector<std::string> found;
        for (const std::string& problem : report.problems)
            if (problem.rfind("no team question for", 0) != 0) found.push_back(problem);
        return found;
    }

    fs::path folder;
};

TEST_F(TeamQuestionsTest, EachFaultOfAQuestionIsNamedAndAGoodQuestionPasses) {
    json straightLanes = TwoPathMap();
    straightLanes["players"][1]["endPosX"] = 2, straightLanes["players"][1]["endPosY"] = 2;
    const struct {
        const char* what;
        json map;
        std::vector<std::string> answers;
        int players;
        std::string problem;  // empty: none
    } cases[] = {
        {"good", TwoPathMap(), {"Fwd Fwd", "Fwd TurnR Fwd"}, 2, ""},
        {"one player short",
         TwoPathMap(),
         {"Fwd Fwd", "Fwd TurnR"},
         2,
         "do not win (1 of 2 players arrived)"},
        {"one program serves both", straightLanes, {"Fwd Fwd", "Fwd Fwd"}, 2, "handed round by 1 seat(s)"},
        {"beyond the palette", TwoPathMap(), {"Fwd Fwd", "Fwd Right"}, 2, "uses Right, which the palette"},
        {"beyond the limit", TwoPathMap(), {"Fwd Fwd", "Fwd TurnR TurnL TurnR Fwd"}, 2, "the stage allows 3"},
        {"players and map differ",
         TwoPathMap(),
         {"Fwd Fwd", "Fwd TurnR Fwd", "Fwd", "Fwd"},
         4,
         "4 players, but 2 starts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = QuestionProblems(Check(c.map, c.answers, c.players));
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back());
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(TeamQuestionsTest, OnlyTheSharedDeviceGamesQuestionsCoverEveryPlayerCountAndDifficulty) {
    EXPECT_EQ(Check(TwoPathMap(), {"Fwd Fwd", "Fwd TurnR Fwd"}).problems.size(), 5u) << "all but two at easy";
    const TeamReport book = Check(TwoPathMap(), {"Fwd Fwd", "Fwd TurnR Fwd"}, 2, "tb-1");
    EXPECT_TRUE(book.Passed()) << book.problems.front();
}

TEST_F(TeamQuestionsTest, ABrokenIndexIsOneProblemAndNoPlay) {
    std::ofstream(folder / "index.json") << R"({"questions": [{"id": 1, "players": 3}]})";
    const TeamReport report = CheckTeamQuestions(folder / "index.json", TW_SHIPPED_DIR);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("needs an id, a uuid, a file, 2 or 4 players"), std::string::npos);
    EXPECT_TRUE(report.summary.empty());
}

}  // namespace
}  // namespace tw::tools
