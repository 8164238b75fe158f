// The single-player game headless on the fixed clock: a question played to a win through the real
// stage, character and editor.
#include <gtest/gtest.h>

#include "session/testing/SingleGameFixture.h"

namespace tw::session {
namespace {

class SingleModeGameTest : public testing::SingleGameFixture {};

TEST_F(SingleModeGameTest, AProgramReachingTheEndPointWinsAndTheGameFinishesAfterTheWait) {
    StartGame(DrawMap({"E", ".", "g", "S"}));
    ASSERT_EQ(sceneManager->GetGamesReady(), 1);
    SetProgram(R"([{"type":7},{"type":8},{"type":7},{"type":7}])");
    bool finished = false;
    double finishedAt = 0;
    Game().gameFinishedEvent.AddListener([&] {
        finished = true;
        finishedAt = Now();
    });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    ASSERT_TRUE(RunUntil([&] { return Game().GetIsGameFinished(); }));
    const double wonAt = Now();
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    EXPECT_NEAR(finishedAt - wonAt, Game().GetCheckGameFinishedWaitingTime(), 1.0 / 30 + 1e-6);
    EXPECT_EQ(Result().GetTotalStars(), 1);
    EXPECT_EQ(Attempts(), 1) << "the winning attempt";
}

}  // namespace
}  // namespace tw::session
