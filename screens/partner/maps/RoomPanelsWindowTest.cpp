// The teacher's room panels on the partner stage map in a real window, driven by a finger against
// the local game server's room service: the invitation, the waiting room as it fills, the notice
// while the room plays its animation, the round's end, and the offer to go back into a running
// game, whose button loads the game. Each panel is saved as a screenshot named after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "account/AccountStore.h"
#include "core/SceneMapping.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "screens/partner/maps/testing/RoomServerFixture.h"

namespace tw::screens {
namespace {

using desktop::PixelImage;

class RoomPanelsWindowTest : public tw::testing::WindowTestOf<testing::RoomServerFixture> {
protected:
    static std::string Panel(const std::string& name) { return std::string(kPanels) + "/" + name; }
    // Pixels of the box unlike the colour at its top left corner: something is drawn there.
    static int DrawnIn(const PixelImage& image, const Box& box) {
        const Pixel ground = image.At(box.left, box.top);
        return CountIn(image, box, [ground](Pixel p) {
            return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 60;
        });
    }
    void ExpectDrawn(const PixelImage& image, const std::string& path, int atLeast) {
        EXPECT_GT(DrawnIn(image, BoxOf(path)), atLeast) << path;
    }
    void SendStatus(const char* status) {
        ASSERT_TRUE(Rooms("POST", "/room-51/status", {{"status", status}, {"id", AccountStore::UserId()}})
                        .value("success", false));
    }
};

TEST_F(RoomPanelsWindowTest, APilotIsInvitedWaitsForHerTeamAndGoesBackIntoTheRunningGame) {
    GetEngine().Scenes().Load(SceneMapping::GetSceneName(SceneMapping::Scene::StageMap));
    ASSERT_TRUE(WaitFor([&] { return GetEngine().Find(kPanels) != nullptr; }));
    LogInToRooms();

    Invite("room-51", 3);
    ASSERT_TRUE(WaitFor([&] { return Shown(Panel("InvitePanel")); }));
    const PixelImage invitation = Screenshot("RoomInvitation");
    ExpectDrawn(invitation, Panel("InvitePanel/TeacherName"), 100);
    ExpectDrawn(invitation, Panel("InvitePanel/MapName"), 100);
    ExpectDrawn(invitation, Panel("InvitePanel/Mission1"), 100);
    ExpectDrawn(invitation, Panel("InvitePanel/PlayerMarks/Player3"), 800);
    ExpectDrawn(invitation, Panel("InvitePanel/JoinButton"), 100);

    Click(Panel("InvitePanel/JoinButton"));
    AddPlayer("room-51", 9001, "Bo");
    ASSERT_TRUE(WaitFor([&] {
        return Shown(Panel("WaitingRoom/PlayersList/Slot2/Host")) ||
               Shown(Panel("WaitingRoom/PlayersList/Slot2/Avatar"));
    }));
    const PixelImage waiting = Screenshot("RoomWaitingRoom");
    ExpectDrawn(waiting, Panel("WaitingRoom/PlayersList/Slot1/Avatar"), 800);
    ExpectDrawn(waiting, Panel("WaitingRoom/PlayersList/Slot1/Name"), 50);
    ExpectDrawn(waiting, Panel("WaitingRoom/PlayersList/Slot1/Host"), 50);  // the first to join hosts
    ExpectDrawn(waiting, Panel("WaitingRoom/PlayersList/Slot2/Name"), 50);
    EXPECT_TRUE(Shown(Panel("WaitingRoom/PlayersList/Slot3"))) << "a place for the third player";
    EXPECT_FALSE(Shown(Panel("WaitingRoom/PlayersList/Slot3/Avatar")));
    ExpectDrawn(waiting, Panel("WaitingRoom/WaitingText"), 100);

    SendStatus("PLAYING_ANIMATION");
    ASSERT_TRUE(WaitFor([&] { return Shown(Panel("WaitingAnimationPanel")); }));
    ExpectDrawn(Screenshot("RoomWaitingAnimation"), Panel("WaitingAnimationPanel/Board/Text"), 100);
    ASSERT_TRUE(WaitForReceived("get_group_status")) << "asked again three seconds later";

    SendStatus("ROUND_ENDED");
    ASSERT_TRUE(WaitFor([&] { return Shown(Panel("RoundEndPanel")); }));
    EXPECT_FALSE(Shown(Panel("WaitingAnimationPanel")));
    ExpectDrawn(Screenshot("RoomRoundEnded"), Panel("RoundEndPanel/Board/Button"), 100);
    Click(Panel("RoundEndPanel/Board/Button"));
    EXPECT_FALSE(Shown(Panel("RoundEndPanel")));
    EXPECT_FALSE(Shown(Panel("Overlay")));

    SendStatus("IN_GAME");
    ASSERT_TRUE(WaitFor([&] { return Shown(Panel("ReconnectPanel")); }));
    ExpectDrawn(Screenshot("RoomReconnect"), Panel("ReconnectPanel/Board/Button"), 100);
    Click(Panel("ReconnectPanel/Board/Button"));
    ASSERT_TRUE(WaitForScene(SceneMapping::GetSceneName(SceneMapping::Scene::ARGameMode_Single)));
    EXPECT_EQ(AccountStore::DisconnectedStatus(), 2);
    EXPECT_TRUE(WaitForReceived("user_reconnect_to_game"));
}

}  // namespace
}  // namespace tw::screens
