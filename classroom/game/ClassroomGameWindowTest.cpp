// The shared-device game in a real 1280x720 window, for two and four players, by the finger: every
// player joins, drags a block from their own palette into their own main panel (the other players'
// panels stay untouched), taps Ready, and the team walks to its end points together. Each screen
// is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/game/testing/ClassroomGameFixture.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/LCActionBlocks.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"

namespace tw::classroom {
namespace {

using Actions = commands::CommandDetails::CommandActions;

class ClassroomGameWindowTest : public tw::testing::WindowTestOf<testing::ClassroomGameFixture, 1280, 720>,
                                public ::testing::WithParamInterface<int> {};

TEST_P(ClassroomGameWindowTest, TheTeamJoinsPlansAndWalksToItsEndPointsByTheFinger) {
    const int players = GetParam();
    const std::string name = std::to_string(players);
    BuildScene(players);
    // Lanes side by side, so the whole team stands in the stage's middle between the panels.
    std::vector<std::string> rows{"ABCD", "....", "1234"};
    for (std::string& row : rows) row.resize(static_cast<std::size_t>(players));
    StartGame(DrawMap(rows));
    Screenshot("ClassroomJoining" + name);
    // Player 1 lets go too early, then holds the join button long enough.
    const engine::GameObject& join = scene.panels[0].joinButton.Get()->Owner();
    Finger().PressAt(Finger().PointIn(join));
    Frames(15);
    Screenshot("ClassroomHoldingJoin" + name, 0);
    Finger().Release();
    Frames(1);
    EXPECT_FALSE(EditorOf(0).GetHasStartedJoining()) << "half a second is not a join";
    Finger().PressAt(Finger().PointIn(join));
    ASSERT_TRUE(PlayUntil([&] { return EditorOf(0).GetHasStartedJoining(); }, 3));
    Finger().Release();
    Screenshot("ClassroomStandingBy" + name, 30);
    JoinAll();
    Screenshot("ClassroomPlanning" + name);

    for (int i = 0; i < players; ++i) {
        DragIntoMainPanel(i, Actions::Forward);
        DragIntoMainPanel(i, Actions::Forward);
        EXPECT_EQ(EditorOf(i).GetCurrentMainPanelCommandCount(), 2) << "player " << i;
    }
    for (int i = 0; i < players; ++i) {
        EXPECT_EQ(EditorOf(i).GetCurrentMainPanelCommandCount(), 2)
            << "only the player's own panel takes the blocks";
    }
    Screenshot("ClassroomReadyToRun" + name);
    for (int i = 0; i < players; ++i)
        Finger().Tap(ViewOf(i).GetParts().runButtonCollaboration.Get()->Owner());
    ASSERT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    ASSERT_TRUE(PlayUntil([&] { return !turns.empty(); }));
    Screenshot("ClassroomRunning" + name);
    ASSERT_TRUE(PlayOut());
    EXPECT_TRUE(Game().GetIsGameFinished());
    Screenshot("ClassroomWon" + name);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFour, ClassroomGameWindowTest, ::testing::Values(2, 4));

}  // namespace
}  // namespace tw::classroom
