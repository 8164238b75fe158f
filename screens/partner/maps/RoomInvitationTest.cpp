// The partner edition in a teacher's room against the local game server's room service, over
// polling and over WebSocket: the socket login, the teacher's invitation on the stage map, the join
// button, the waiting room filling, the start of the game loading the room game scene, the server
// killed and restarted with the device rejoining the room, and the loss of the teacher's
// application in single-player intranet mode.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountStore.h"
#include "account/testing/PopupView.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "screens/partner/maps/TeacherInvitation.h"
#include "screens/partner/maps/testing/RoomServerFixture.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using account::testing::PopupView;
using Transport = GameConfigEnum::SocketTransportType;

// Each test below runs once per transport, against the base fixture's room server. The tests act
// on the server and then poll the scene with WaitFor, because an event has to cross the socket
// before the panels change.
class RoomInvitationTest : public testing::RoomServerFixture,
                           public ::testing::WithParamInterface<Transport> {
protected:
    Transport TransportUnderTest() const override { return GetParam(); }

    // Gives an empty string when the slot's name object or its label is missing as well as when
    // the name is empty, so WaitFor can call it before the waiting room is filled. Slots count
    // from 1.
    std::string SlotName(int slot) {
        engine::GameObject* name = GetEngine().Find(std::string(kPanels) + "/WaitingRoom/PlayersList/Slot" +
                                                    std::to_string(slot) + "/Name");
        auto* label = name ? name->GetComponent<ui::TextLabel>() : nullptr;
        return label ? label->GetText().text : std::string();
    }
    void OpenStageMap() {
        GetEngine().Scenes().Load(SceneMapping::GetSceneName(SceneMapping::Scene::StageMap));
        ASSERT_TRUE(WaitFor([&] { return GetEngine().Find(kPanels) != nullptr; }));
    }
};

TEST_P(RoomInvitationTest, AnInvitedPilotJoinsWaitsStartsAndRejoinsAfterTheServerRestarts) {
    OpenStageMap();
    LogInToRooms();
    const nlohmann::ordered_json login = Received("login");
    ASSERT_EQ(login.size(), 1U) << "one login for the one request";
    EXPECT_TRUE(login[0].value("tokenKnown", false)) << "the session's token";
    EXPECT_TRUE(WaitForReceived("connection"));

    // Two places: SetInviteDetails switches on the marks Player1 and Player2 and stops at the
    // third, which the checks on Player2 and Player3 below rely on.
    Invite("room-51", 2);
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kPanels) + "/InvitePanel"); }))
        << "the invitation shows";
    EXPECT_EQ(AccountStore::RoomId(), "room-51");
    EXPECT_EQ(AccountStore::DisconnectedStatus(), 1);
    EXPECT_TRUE(Shown(std::string(kPanels) + "/InvitePanel/PlayerMarks/Player2"));
    EXPECT_FALSE(Shown(std::string(kPanels) + "/InvitePanel/PlayerMarks/Player3"));

    Click(std::string(kPanels) + "/InvitePanel/JoinButton");
    // The click alone opens the room with empty slots; a name appears once SetUsersInRoom has run
    // with the saved user list.
    ASSERT_TRUE(WaitFor([&] { return SlotName(1) == "pilot"; })) << "the waiting room lists the pilot";
    EXPECT_FALSE(Shown(std::string(kPanels) + "/InvitePanel"));
    // The total is 2 and one user is listed, so the counts differ and the text stays until Bo
    // makes them equal.
    EXPECT_TRUE(Shown(std::string(kPanels) + "/WaitingRoom/WaitingText")) << "one of two places is taken";
    EXPECT_EQ(AccountStore::PlayerNumber(), 1);

    AddPlayer("room-51", 9001, "Bo");
    ASSERT_TRUE(WaitFor([&] { return SlotName(2) == "Bo"; })) << "the second player arrives";
    EXPECT_FALSE(Shown(std::string(kPanels) + "/WaitingRoom/WaitingText")) << "the room is full";

    ASSERT_TRUE(Rooms("POST", "/room-51/start").value("success", false));
    ASSERT_TRUE(WaitForScene(SceneMapping::GetSceneName(SceneMapping::Scene::ARGameMode_Collaboration)));
    EXPECT_EQ(AccountStore::DisconnectedStatus(), 2);
    EXPECT_FALSE(GameDataCtx::Current().isSinglePlayer);

    KillServer();
    // Thirty frames pass with no server, so the device runs through the loss before the server is
    // back.
    Frames(30);
    RestartServer();
    ASSERT_TRUE(WaitForReceived("join_room")) << "the device rejoins after the restart";
    EXPECT_TRUE(Received("login")[0].value("tokenKnown", false));
    // The rejoin has to name the same room without another tap on the join button.
    EXPECT_EQ(Received("join_room")[0]["args"][0], "room-51");
    EXPECT_TRUE(WaitForReceived("user_reconnect_to_game")) << "inside the game it says so";
    const nlohmann::ordered_json room = Rooms("GET", "/room-51")["result"];
    EXPECT_EQ(room["members"].size(), 2U) << "still two in the room";
}

TEST_P(RoomInvitationTest, LosingTheTeachersAppInSinglePlayerIntranetModeShowsThePopupUntilItIsBack) {
    OpenStageMap();
    LogInToRooms();
    // Both flags are set after the login and before the server goes, so the loss is met in
    // single-player intranet mode.
    AccountStore::SetIsUseIntranetLogin(true);
    GameDataCtx::Current().isSinglePlayer = true;

    KillServer();
    ASSERT_TRUE(WaitFor([&] { return Socket().HasDisconnectPopup(); })) << "the loss is said";
    EXPECT_EQ(PopupView::Content(), PopupView::Word("CONNECT_TEACHER_APP_FAIL"));
    RestartServer();
    ASSERT_TRUE(WaitFor([&] { return !Socket().HasDisconnectPopup(); }, 120)) << "gone once the app is back";
}

TEST_P(RoomInvitationTest, StartSocketAndLoginCalledOftenWhileOfflineSendsOneLogin) {
    KillServer();
    OpenStageMap();
    // Five calls spread over 100 frames, all while the server is down, must end in one pending
    // login.
    for (int i = 0; i < 5; ++i) {
        Socket().StartSocketAndLogin();
        Frames(20);
    }
    EXPECT_TRUE(Socket().IsLoginPending());
    RestartServer();
    ASSERT_TRUE(WaitForReceived("login"));
    // Sixty more frames leave time for a second login to arrive; counting straight after the first
    // would pass even with others still on the way.
    Frames(60);
    EXPECT_EQ(Received("login").size(), 1U) << "the waiting logins do not pile up";
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomInvitationTest,
                         ::testing::Values(Transport::Polling, Transport::WebSocket),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             // The returned text becomes the suffix of the test's name, so it must
                             // differ for each value and hold only letters, digits or underscores.
                             return info.param == Transport::Polling ? std::string("Polling")
                                                                     : std::string("WebSocket");
                         });

}  // namespace
}  // namespace tw::screens
