// A room of two against the local game server: this device invited by the teacher, joining from
// the stage map, the other player scripted by the server's test routes; the room's question map
// from the server, Ready sending the program, the server gathering both programs and every device
// running them, and the team's win reported to the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "editor/LCCommandManager.h"
#include "screens/classroom/rooms/testing/RoomGameFixture.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::screens {
namespace {

using nlohmann::json;

class RoomGameServerTest : public testing::RoomGameFixtureOf<testing::RoomServerFixture> {};

TEST_F(RoomGameServerTest, ATeamOfTwoPlaysFromTheInvitationToTheWin) {
    JoinAndStart("room-52", 901);
    classroom::CollaborationCodingGameManager& game = *Game();
    EXPECT_EQ(game.GetCurrentInGamePlayerNo(), 2);
    EXPECT_EQ(game.GetInControlPlayerId(), account::AccountStore::ZebId());
    bool won = false;
    game.gameFinishedEvent.AddListener([&] { won = true; });

    editor::LCCommandManager& editor = *game.GetCurrentInUseCommandManager();
    const json program = json::parse(R"([{"type":1},{"type":1}])");
    ASSERT_TRUE(editor.AddPresetCommands(&program).Ok());
    game.OnReadyBtnClick();
    ASSERT_TRUE(WaitForReceived("submit_cmd"));
    const json submitted = Received("submit_cmd")[0]["args"];
    EXPECT_EQ(submitted[0], 901);
    EXPECT_EQ(json::parse(submitted[2].get<std::string>())["answer"].size(), 2U);

    // The teammate submits: the server sends both programs and the run plays on this device.
    TeammateReady("room-52", {1, 1});
    ASSERT_TRUE(WaitFor([&] { return won; }, 120)) << "the team should reach both end points";
    world::PlayerCtrlBase* own = game.GetPlayerCtrl(account::AccountStore::ZebId());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetCurrentPos().position, (world::Position{0, 2, 0}));
    EXPECT_TRUE(WaitForReceived("mission_complete")) << "the room hears of the win";
    EXPECT_TRUE(Received("mission_fail").empty());
}

TEST_F(RoomGameServerTest, ARoomAskedForAnEasyQuestionPlaysTheServersTeamQuestionAndEachSeatsOwnProgramWins) {
    JoinAndStartAt("room-59", "easy");
    classroom::CollaborationCodingGameManager& game = *Game();
    EXPECT_EQ(game.GetCurrentInGamePlayerNo(), 2);
    bool won = false;
    game.gameFinishedEvent.AddListener([&] { won = true; });

    // The model answers of the two-player easy question (data/classroom/team_questions.json): the
    // first seat goes up, left and up; the second up, right and up.
    editor::LCCommandManager& editor = *game.GetCurrentInUseCommandManager();
    const json program = json::parse(R"([{"type":7},{"type":5},{"type":7},{"type":6},{"type":7}])");
    ASSERT_TRUE(editor.AddPresetCommands(&program).Ok());
    game.OnReadyBtnClick();
    ASSERT_TRUE(WaitForReceived("submit_cmd"));
    EXPECT_EQ(Received("submit_cmd")[0]["args"][0], 911) << "the room plays the team question it was given";
    TeammateReady("room-59", {7, 6, 7, 5, 7});
    ASSERT_TRUE(WaitFor([&] { return won; }, 120)) << "both seats should reach their end points";
    const world::PlayerCtrlBase* own = game.GetPlayerCtrl(account::AccountStore::ZebId());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetCurrentPos().position, (world::Position{0, 2, 0}));
    EXPECT_TRUE(WaitForReceived("mission_complete"));
}

}  // namespace
}  // namespace tw::screens
