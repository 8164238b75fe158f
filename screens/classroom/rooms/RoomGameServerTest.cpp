// A room of two against the local game server: this device invited by the teacher, joining from
// the stage map, the other player scripted by the server's test routes; the room's question map
// from the server, Ready sending the program, the server gathering both programs and every device
// running them, and the team's win reported to the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "core/SceneMapping.h"
#include "editor/LCCommandManager.h"
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"
#include "screens/partner/maps/testing/RoomServerFixture.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::screens {
namespace {

using nlohmann::json;

constexpr int kTeammate = 9001;  // the scripted player's member id

class RoomGameServerTest : public testing::RoomServerFixture {
protected:
    void SetUp() override {
        RoomServerFixture::SetUp();
        if (HasFatalFailure()) return;
        CollaborationGameSceneScreen::Register(GetEngine().Scenes());
        classroom::LCGameSocket::Links().findCollaborationGame = []() -> classroom::ICollaborationGame* {
            return dynamic_cast<classroom::CollaborationCodingGameManager*>(
                session::CodingGameManagerBase::Instance());
        };
    }

    classroom::CollaborationCodingGameManager* Game() {
        return dynamic_cast<classroom::CollaborationCodingGameManager*>(
            session::CodingGameManagerBase::Instance());
    }
    void InviteToRoom(const std::string& roomId, int questionId) {
        const json body{{"groupId", roomId},
                        {"teacherDisplayName", "Ms Lee"},
                        {"mapName", "Twin Paths"},
                        {"levelName", "Rooms"},
                        {"totalPlayer", "2"},
                        {"total", 2},
                        {"questionId", questionId},
                        {"teamName", "Comets"},
                        {"userIds", json::array({account::AccountStore::UserId()})}};
        ASSERT_TRUE(Rooms("POST", "/invite", body).value("success", false));
    }
    // Two steps up, as the editor writes a program.
    static std::string TwoUps() {
        json answer = json::array();
        for (int order : {1, 2}) {
            answer.push_back({{"id", 0},
                              {"order", order},
                              {"actionId", 1},
                              {"count", 0},
                              {"condition", 0},
                              {"child", json::array()}});
        }
        return json{{"answer", answer}}.dump();
    }
};

TEST_F(RoomGameServerTest, ATeamOfTwoPlaysFromTheInvitationToTheWin) {
    GetEngine().Scenes().Load(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::StageMap));
    ASSERT_TRUE(WaitFor([&] { return GetEngine().Find(kPanels) != nullptr; }));
    LogInToRooms();
    InviteToRoom("room-52", 901);
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kPanels) + "/InvitePanel"); }));
    Click(std::string(kPanels) + "/InvitePanel/JoinButton");
    ASSERT_TRUE(WaitForReceived("join_room"));
    AddPlayer("room-52", kTeammate, "Bo");
    // The sign-in screen keeps the account's room id; this fixture signs in without it.
    const nlohmann::ordered_json room = Rooms("GET", "/room-52")["result"];
    for (const auto& member : room["members"]) {
        if (member["name"] == "pilot") account::AccountStore::SetZebId(member["zebID"].get<int>());
    }
    ASSERT_NE(account::AccountStore::ZebId(), 0);
    ASSERT_TRUE(Rooms("POST", "/room-52/start").value("success", false));
    ASSERT_TRUE(
        WaitForScene(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_Collaboration)));

    // The room's map comes from the server: two seats, this device's character in control.
    ASSERT_TRUE(WaitFor([&] {
        return Game() != nullptr && Game()->GetCurrentInUseCommandManager() != nullptr;
    })) << "the map was not set up";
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
    ASSERT_TRUE(Rooms("POST", "/room-52/ready",
                      {{"ids", {kTeammate}}, {"answers", {{std::to_string(kTeammate), TwoUps()}}}})
                    .value("success", false));
    ASSERT_TRUE(WaitFor([&] { return won; }, 120)) << "the team should reach both end points";
    world::PlayerCtrlBase* own = game.GetPlayerCtrl(account::AccountStore::ZebId());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetCurrentPos().position, (world::Position{0, 2, 0}));
    EXPECT_TRUE(WaitForReceived("mission_complete")) << "the room hears of the win";
    EXPECT_TRUE(Received("mission_fail").empty());
}

}  // namespace
}  // namespace tw::screens
