// The map runner over hand-worked fixture questions (tools/playmap/testdata): each step's command,
// situation, cell and facing, the outcome, crystals, stars and attempts, written out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Console.h"
#include "tools/playmap/PlayMap.h"

namespace tw::tools {
namespace {

const std::filesystem::path kTestData = std::filesystem::path(TW_SOURCE_DIR) / "tools/playmap/testdata";

// Plays a fixture through the same two calls as the command line. A failure is recorded here and
// gives an empty object, which the caller can skip; the fatal ASSERT forms cannot be used in a
// function that returns a value.
nlohmann::ordered_json Play(const std::string& map, const nlohmann::json& answer) {
    tw::Result<PlayRequest> request =
        ReadPlayRequest({{"map", map + ".json"}, {"answer", answer}}, kTestData);
    EXPECT_TRUE(request.Ok()) << request.Message();
    if (!request.Ok()) return {};
    // Only the shipped folder is given, so the shared reads stay null and each play reads its own
    // files.
    tw::Result<nlohmann::ordered_json> report = PlayMap(request.Value(), {TW_SHIPPED_DIR});
    EXPECT_TRUE(report.Ok()) << report.Message();
    return report.Ok() ? report.Value() : nlohmann::ordered_json{};
}

// The steps in short: "Fwd Forward 0,1 Up" for each, joined by " | ".
std::string Steps(const nlohmann::ordered_json& report) {
    std::string text;
    // The height is left out of the short form, so these tests compare x and y only. A step
    // without a situation shortens to "Fn1 0,0 Up".
    for (const auto& step : report["steps"]) {
        if (!text.empty()) text += " | ";
        text += std::string(step["command"]);
        if (step.contains("situation")) text += " " + std::string(step["situation"]);
        text += " " + std::to_string(int(step["cell"][0])) + "," + std::to_string(int(step["cell"][1])) +
                " " + std::string(step["facing"]);
    }
    return text;
}

TEST(PlayMapTest, FixtureQuestionsPlayAsWorkedOutByHand) {
    // Some cases pin down less obvious rules. In "badcrystal" the fourth step resets the game, so
    // the fifth block never shows and the crystal count is back to 0 although a good one was
    // collected. In "fall" the step into water reports the cell the character set out from, and
    // the program goes on. In "forever" Loop is reported before each pass, and the win at 0,3 ends
    // the third.
    const struct {
        std::string map;
        nlohmann::json answer;
        std::string outcome;
        std::string steps;
        int crystals, totalCrystals, attempts;
    } cases[] = {
        {"win",
         {{"main", "Fwd Collect Fwd Fwd"}},
         "won",
         "Fwd Forward 0,1 Up | Collect CollectGoodCrystal 0,1 Up | Fwd Forward 0,2 Up | Fwd Forward 0,3 Up",
         1,
         1,
         1},
        {"fall",
         {{"main", "TurnL Fwd TurnR Fwd Fwd"}},
         "won",
         "TurnL RotateLeft 0,0 Left | Fwd FallToWater 0,0 Left | TurnR RotateRight 0,0 Up | Fwd Forward 0,1 "
         "Up | "
         "Fwd Forward 0,2 Up",
         0,
         0,
         1},
        // A jump at a column two levels up bumps into it.
        {"wall",
         {{"main", "Jump TurnR Fwd TurnL Fwd Fwd Fwd"}},
         "won",
         "Jump HitWall 0,0 Up | TurnR RotateRight 0,0 Right | Fwd Forward 1,0 Right | TurnL RotateLeft 1,0 "
         "Up | "
         "Fwd Forward 1,1 Up | Fwd Forward 1,2 Up | Fwd Forward 1,3 Up",
         0,
         0,
         1},
        {"badcrystal",
         {{"main", "Fwd Collect Fwd Collect Fwd"}},
         "reset",
         "Fwd Forward 0,1 Up | Collect CollectGoodCrystal 0,1 Up | Fwd Forward 0,2 Up | "
         "Collect CollectBadCrystal 0,2 Up",
         0,
         1,
         1},
        {"function",
         {{"main", "Fn1 Fwd"}, {"functionOne", "Fwd Fwd"}},
         "won",
         "Fn1 0,0 Up | Fwd Forward 0,1 Up | Fwd Forward 0,2 Up | Fwd Forward 0,3 Up",
         0,
         0,
         1},
        {"forever",
         {{"main", "Loop*{Fwd}"}},
         "won",
         "Loop 0,0 Up | Fwd Forward 0,1 Up | Loop 0,1 Up | Fwd Forward 0,2 Up | Loop 0,2 Up | Fwd Forward "
         "0,3 Up",
         0,
         0,
         1},
        {"forever", {{"main", "Fwd"}}, "ranOut", "Fwd Forward 0,1 Up", 0, 0, 1},
    };
    engine::Console::SetEchoToStderr(false);
    for (const auto& c : cases) {
        // The answer is part of the trace because two cases use the map "forever".
        SCOPED_TRACE(c.map + " " + c.answer.dump());
        const nlohmann::ordered_json report = Play(c.map, c.answer);
        // Play has already recorded the failure; indexing an empty report would only add noise.
        if (report.empty()) continue;
        EXPECT_EQ(report["outcome"], c.outcome);
        EXPECT_EQ(Steps(report), c.steps);
        EXPECT_EQ(report["crystals"], c.crystals);
        EXPECT_EQ(report["totalCrystals"], c.totalCrystals);
        EXPECT_EQ(report["attempts"], c.attempts);
        // The exact time is not pinned, just that the clock moved.
        EXPECT_GT(report["gameTime"].get<double>(), 0);
        // The rating must be above zero for a win and zero for the other outcomes.
        EXPECT_EQ(report["stars"].get<int>() > 0, c.outcome == "won");
    }
    engine::Console::SetEchoToStderr(true);
}

TEST(PlayMapTest, AMapWithoutAPlayerOrAnAnswerThatIsNoProgramIsRefused) {
    tw::Result<PlayRequest> request =
        ReadPlayRequest({{"map", "win.json"}, {"answer", {{"main", "Fwd Loop2{"}}}}, kTestData);
    // The unclosed loop passes here because reading a request does not parse the program; PlayMap
    // is where it is refused.
    ASSERT_TRUE(request.Ok());
    EXPECT_FALSE(PlayMap(request.Value(), {TW_SHIPPED_DIR}).Ok());
    // A valid program goes in first, since PlayMap converts the answer before it looks at the map.
    // The empty player list is then the only cause left.
    request.Value().answer = {{"main", "Fwd"}};
    request.Value().map["players"] = nlohmann::json::array();
    const auto refused = PlayMap(request.Value(), {TW_SHIPPED_DIR});
    ASSERT_FALSE(refused.Ok());
    // The wording shows that the playability check refused the map, not an earlier stage.
    EXPECT_NE(refused.Message().find("no game can be played"), std::string::npos) << refused.Message();
    // The missing map file fails the request before the answer "x", itself a path, is looked at.
    EXPECT_FALSE(ReadPlayRequest({{"map", "missing.json"}, {"answer", "x"}}, kTestData).Ok());
}

}  // namespace
}  // namespace tw::tools
