// Test support for the room collaboration scene against the local game server: on a room server
// fixture (headless or in a window), the scene registered, the device invited by the test routes'
// teacher, joining from the stage map with a scripted teammate, and the room started until its map
// is set up; plus the programs the devices and the test routes submit. Test only.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "core/SceneMapping.h"
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "screens/partner/maps/testing/RoomServerFixture.h"

namespace tw::screens::testing {

template <class Base>
class RoomGameFixtureOf : public Base {
protected:
    static constexpr int kTeammate = 9001;  // the scripted player's member id

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        CollaborationGameSceneScreen::Register(this->GetEngine().Scenes());
        classroom::LCGameSocket::Links().findCollaborationGame = []() -> classroom::ICollaborationGame* {
            return Game();
        };
        classroom::LCGameSocket::Links().findRoomHud = []() -> classroom::IRoomHud* {
            return LCMultiplayerManager::Instance();
        };
    }

    static classroom::CollaborationCodingGameManager* Game() {
        return dynamic_cast<classroom::CollaborationCodingGameManager*>(
            session::CodingGameManagerBase::Instance());
    }
    // From the teacher's invitation to the room's map set up in the collaboration scene.
    void JoinAndStart(const std::string& roomId, int questionId,
                      const std::string& gameType = "collaboration") {
        JoinAndStartWith(roomId, {{"questionId", questionId}}, gameType);
    }
    // The same with the question the server picks for a room of two at that difficulty.
    void JoinAndStartAt(const std::string& roomId, const std::string& difficulty) {
        JoinAndStartWith(roomId, {{"difficulty", difficulty}}, "collaboration");
    }
    void JoinAndStartWith(const std::string& roomId, const nlohmann::json& question,
                          const std::string& gameType) {
        this->GetEngine().Scenes().Load(
            core::SceneMapping::GetSceneName(core::SceneMapping::Scene::StageMap));
        ASSERT_TRUE(this->WaitFor([&] { return this->GetEngine().Find(this->kPanels) != nullptr; }));
        this->LogInToRooms();
        nlohmann::json invite{
            {"groupId", roomId},       {"teacherDisplayName", "Ms Lee"},
            {"mapName", "Twin Paths"}, {"levelName", "Rooms"},
            {"totalPlayer", "2"},      {"total", 2},
            {"gameType", gameType},    {"roomNum", 3},
            {"teamName", "Comets"},    {"userIds", nlohmann::json::array({account::AccountStore::UserId()})}};
        invite.update(question);
        ASSERT_TRUE(this->Rooms("POST", "/invite", invite).value("success", false));
        ASSERT_TRUE(this->WaitFor([&] { return this->Shown(std::string(this->kPanels) + "/InvitePanel"); }));
        this->Click(std::string(this->kPanels) + "/InvitePanel/JoinButton");
        ASSERT_TRUE(this->WaitForReceived("join_room"));
        this->AddPlayer(roomId, kTeammate, "Bo");
        // The sign-in screen keeps the account's room id; these fixtures sign in without it.
        const nlohmann::ordered_json room = this->Rooms("GET", "/" + roomId)["result"];
        for (const auto& member : room["members"]) {
            if (member["name"] == "pilot")
                account::AccountStore::SetZebId(member["zebID"].template get<int>());
        }
        ASSERT_NE(account::AccountStore::ZebId(), 0);
        ASSERT_TRUE(this->Rooms("POST", "/" + roomId + "/start").value("success", false));
        ASSERT_TRUE(this->WaitForScene(
            core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_Collaboration)));
        ASSERT_TRUE(this->WaitFor([&] {
            return Game() != nullptr && Game()->GetCurrentInUseCommandManager() != nullptr;
        })) << "the room's map was not set up";
    }
    // A program of top-level actions as the editor writes it.
    static std::string Program(const std::vector<int>& actions) {
        nlohmann::json answer = nlohmann::json::array();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            answer.push_back({{"id", 0},
                              {"order", i + 1},
                              {"actionId", actions[i]},
                              {"count", 0},
                              {"condition", 0},
                              {"child", nlohmann::json::array()}});
        }
        return nlohmann::json{{"answer", answer}}.dump();
    }
    // The scripted teammate submits its program.
    void TeammateReady(const std::string& roomId, const std::vector<int>& actions) {
        const nlohmann::json body{{"ids", {kTeammate}},
                                  {"answers", {{std::to_string(kTeammate), Program(actions)}}}};
        ASSERT_TRUE(this->Rooms("POST", "/" + roomId + "/ready", body).value("success", false));
    }
};

}  // namespace tw::screens::testing
