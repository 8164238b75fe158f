// The room collaboration scene in a real window against the local game server, driven by the
// pointer: planning, Ready and the wait for the teammate, the run, the teacher's pause, the team's
// win; and an e-sports room whose rankings arrive out of order, ending in the team report. Each
// screen is saved as a screenshot named after it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "editor/LCCommandManager.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "screens/classroom/rooms/testing/RoomGameFixture.h"
#include "session/CodingGameSceneManagerBase.h"
#include "world/character/PlayerCtrlBase.h"
#include "world/stage/LCStageScene.h"

namespace tw::screens {
namespace {

using nlohmann::json;

// Plays two room games through what a user sees: each step acts on the window or on a server
// route, then waits until the expected canvas or message appears, because the server's answers
// arrive some frames later. This device is driven by placed commands and a pointer click, while
// the teammate, the teacher's pause, the rankings and the report come from the server's routes. A
// test has to join its room before it uses the game, and the first one has to place a program
// before it clicks Ready.
class RoomGameWindowTest
    : public tw::testing::WindowTestOf<testing::RoomGameFixtureOf<testing::RoomServerFixture>, 1280, 720> {
protected:
    static std::string Canvas(const std::string& name) { return "RoomCanvas/" + name; }
    // A failed ASSERT in this helper ends the helper and not the calling test, which then goes on
    // to its own checks with no program placed.
    void PlaceProgram() {
        editor::LCCommandManager& editor = *Game()->GetCurrentInUseCommandManager();
        const json program = json::parse(R"([{"type":1},{"type":1}])");
        ASSERT_TRUE(editor.AddPresetCommands(&program).Ok());
        editor.SetStartButton(false);
        Frames(2);
    }
    // The editor's run button of a room game: Ready.
    std::string ReadyButton() {
        // The object is looked up by name and returned as its full path, which is what Shown and
        // Click are given. A missing button gives an empty string, so the test can stop before it
        // clicks.
        const engine::GameObject* ready = GetEngine().Find("RunButton_Collaboration");
        return ready != nullptr ? ready->PathName() : std::string();
    }
};

TEST_F(RoomGameWindowTest, ATeamOfTwoPlansWaitsRunsIsPausedAndWins) {
    JoinAndStart("room-52", 901);
    bool won = false;
    Game()->gameFinishedEvent.AddListener([&] { won = true; });
    PlaceProgram();
    const std::string ready = ReadyButton();
    ASSERT_FALSE(ready.empty());
    ASSERT_TRUE(WaitFor([&] { return Shown(ready); }));
    Screenshot("RoomPlanning");
    // Every seat's character stands clear of the palette and the program panel.
    const engine::Camera* camera = session::CodingGameSceneManagerBase::Instance()->perspectiveCamera.Get();
    ASSERT_NE(camera, nullptr);
    const std::vector<world::PlayerCtrlBase*> characters =
        GetEngine().FindObjectsOfType<world::PlayerCtrlBase>();
    // A room of two has one character a seat; the count also keeps the loop below from passing
    // with no character to check.
    ASSERT_EQ(characters.size(), 2U);
    for (const world::PlayerCtrlBase* character : characters) {
        // The world position is projected into the view, where x must lie within half of
        // kClearWidth on either side of kClearCentre, both borders included.
        const engine::Vec3 seen = camera->WorldToViewportPoint(character->Owner().GetTransform().Position());
        EXPECT_GE(seen.x, world::LCStageScene::kClearCentre - world::LCStageScene::kClearWidth / 2);
        EXPECT_LE(seen.x, world::LCStageScene::kClearCentre + world::LCStageScene::kClearWidth / 2);
    }

    Click(ready);
    // The message is awaited before the overlay, so a missing overlay can be told apart from a
    // Ready that was not sent.
    ASSERT_TRUE(WaitForReceived("submit_cmd"));
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("WaitingOverlay")); }));
    Screenshot("RoomWaiting");

    // The run needs both programs, so the waiting overlay stays until this second one is
    // submitted.
    TeammateReady("room-52", {1, 1});
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("ReadyGoCanvas")); }));
    Screenshot("RoomReadyGo");
    // The run starts after the ready-go, so the next screenshot must wait until that canvas is
    // gone.
    ASSERT_TRUE(WaitFor([&] { return !Shown(Canvas("ReadyGoCanvas")); }));
    Screenshot("RoomRunning");

    ASSERT_TRUE(Rooms("POST", "/room-52/pause", {{"paused", true}}).value("success", false));
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("PauseOverlay")); }));
    Screenshot("RoomPause");
    // The pause has to be lifted before the wait for the win, since game time stands still under
    // the overlay and the run could not finish.
    ASSERT_TRUE(Rooms("POST", "/room-52/pause", {{"paused", false}}).value("success", false));
    ASSERT_TRUE(WaitFor([&] { return !Shown(Canvas("PauseOverlay")); }));

    ASSERT_TRUE(WaitFor([&] { return won; }, 120));
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("RoomResult")); }));
    Screenshot("RoomWin");
    EXPECT_TRUE(WaitForReceived("mission_complete"));
}

TEST_F(RoomGameWindowTest, AnESportsRoomShowsOnlyTheNewestRankAndTheTeamReport) {
    JoinAndStart("room-53", 901, "esports");
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("ESportsPanel")); }));
    const auto* view = GetEngine().FindObjectOfType<CollaborationGameSceneUIManager>();
    ASSERT_NE(view, nullptr);
    // Ranks count from 1 and sprites from 0, so rank 2 shows sprite 1. Version 5 is now the newest
    // one seen.
    ASSERT_TRUE(Rooms("POST", "/room-53/ranking", {{"ranking", 2}, {"version", 5}}).value("success", false));
    ASSERT_TRUE(WaitFor([&] { return view->GetShownRankingSprite() == 1; }));
    // Version 3 is older than 5 and must be dropped. Version 6 follows as a marker: the first
    // change away from sprite 1 should be rank 3's sprite 2, whereas an accepted version 3 could
    // show up as sprite 0.
    ASSERT_TRUE(Rooms("POST", "/room-53/ranking", {{"ranking", 1}, {"version", 3}}).value("success", false));
    ASSERT_TRUE(Rooms("POST", "/room-53/ranking", {{"ranking", 3}, {"version", 6}}).value("success", false));
    ASSERT_TRUE(WaitFor([&] { return view->GetShownRankingSprite() != 1; }));
    EXPECT_EQ(view->GetShownRankingSprite(), 2) << "the older ranking (version 3) is never shown";
    Screenshot("RoomESportsRanking");

    // The teams come by rank and not by room number, and the last one has an empty name, rank 0
    // and no finished mission, so the report also has to draw a team without a result.
    const json teams = json::array({{{"roomNum", 1},
                                     {"teamName", "Rockets"},
                                     {"ranking", 1},
                                     {"noOfCompletedMission", 3},
                                     {"completedMissionUsedTime", 65500}},
                                    {{"roomNum", 3},
                                     {"teamName", "Comets"},
                                     {"ranking", 2},
                                     {"noOfCompletedMission", 2},
                                     {"completedMissionUsedTime", 59999}},
                                    {{"roomNum", 2},
                                     {"teamName", ""},
                                     {"ranking", 0},
                                     {"noOfCompletedMission", 0},
                                     {"completedMissionUsedTime", 0}}});
    ASSERT_TRUE(Rooms("POST", "/room-53/report", {{"teams", teams}}).value("success", false));
    ASSERT_TRUE(WaitFor([&] { return Shown(Canvas("ESportsReport")); }));
    Screenshot("RoomESportsReport");
}

}  // namespace
}  // namespace tw::screens
