// Test support for the partner maps' room panels against a room server: a game server of the
// test's own (so a test may kill and restart it on its port, keeping its state file), the partner
// edition signed in there, the room socket pointed at it over the transport the test names, and
// the test routes that play the teacher and the other players. Test only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "platform/socketio/testing/SocketServerProcess.h"
#include "screens/partner/login/LoginScene.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "screens/partner/maps/PartnerMapScenes.h"
#include "screens/partner/maps/TeacherInvitation.h"

namespace tw::screens::testing {

class RoomServerFixture : public PartnerServerFixture {
protected:
    using Transport = GameConfigEnum::SocketTransportType;
    static constexpr const char* kPanels = "StageMapCanvas/TeacherInvitation";

    // The transport the room socket uses; WebSocket, or polling that moves to WebSocket.
    virtual Transport TransportUnderTest() const { return Transport::Polling; }

    void SetUp() override {
        port = tw::testing::FreeLoopbackPort();
        stateFile = std::filesystem::temp_directory_path() / ("rooms-state-" + session + ".json");
        std::filesystem::remove(stateFile);
        ASSERT_TRUE(StartServerProcess()) << "the room server did not start; see " << process.LogPath();
        server = process.Url();
        root = server + "/s/" + session;
        PartnerServerFixture::SetUp();
        if (HasFatalFailure()) return;
        LoginScene::Register(GetEngine().Scenes());
        PartnerMapScenes::Register(GetEngine().Scenes());
        RegisterStandIns();
        classroom::LCGameSocket::Links().findTeacherInvitation = []() -> classroom::ITeacherInvitation* {
            return TeacherInvitation::Instance();
        };
        GameConfig::SetSocketURL(server + "/socket.io/?session=" + session);
        GameConfig::SetSocketTransportType(TransportUnderTest());
        MakeAccount("pilot", "secret-pw");
        SignIn("pilot", "secret-pw");
        AccountStore::SetDisplayName("pilot");
    }
    void TearDown() override {
        PartnerServerFixture::TearDown();
        process.Kill();
        std::filesystem::remove(stateFile);
    }

    // The server killed as a crash would, and started again on the same port with its state.
    void KillServer() { process.Kill(); }
    void RestartServer() { ASSERT_TRUE(StartServerProcess()) << "no restart; see " << process.LogPath(); }

    classroom::LCGameSocket& Socket() { return *classroom::LCGameSocket::Instance(); }
    // Signs the device in to the room server and waits for its user id.
    void LogInToRooms() {
        AccountStore::SetUserId(0);
        Socket().StartSocketAndLogin();
        ASSERT_TRUE(WaitFor([] { return AccountStore::UserId() != 0; }, 120)) << "no login_callback";
    }

    nlohmann::ordered_json Rooms(const std::string& method, const std::string& path,
                                 const nlohmann::json& body = nlohmann::json::object()) {
        return TestRoute(method, "/test/rooms" + path,
                         method == "GET" ? std::nullopt : std::optional(body.dump()));
    }
    // The events of that name the devices sent, oldest first.
    nlohmann::ordered_json Received(const std::string& event) {
        return Rooms("GET", "/received?event=" + event)["result"];
    }
    bool WaitForReceived(const std::string& event, std::size_t count = 1) {
        return WaitFor([&] { return Received(event).size() >= count; }, 120);
    }
    // A teacher's invitation of this device to a room of `total` players.
    void Invite(const std::string& roomId, int total) {
        nlohmann::json body{{"groupId", roomId},
                            {"teacherDisplayName", "Ms Lee"},
                            {"mapName", "Moon Base"},
                            {"levelName", "Level 1"},
                            {"totalPlayer", std::to_string(total)},
                            {"mission", nlohmann::json::array({"Collect every crystal", "Meet at the flag"})},
                            {"total", total},
                            {"questionId", 305},
                            {"userIds", nlohmann::json::array({AccountStore::UserId()})}};
        const nlohmann::ordered_json reply = Rooms("POST", "/invite", body);
        ASSERT_TRUE(reply.value("success", false)) << reply.dump();
    }
    // A scripted player joins the room.
    void AddPlayer(const std::string& roomId, int id, const std::string& name) {
        nlohmann::json player{{"id", id}, {"name", name}};
        const nlohmann::ordered_json reply =
            Rooms("POST", "/" + roomId + "/players", {{"players", nlohmann::json::array({player})}});
        ASSERT_TRUE(reply.value("success", false)) << reply.dump();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = GetEngine().Find(path);
        return object && object->ActiveInHierarchy();
    }

private:
    bool StartServerProcess() {
        const std::string source = TW_SOURCE_DIR;
        return process.Start(source + "/tools/devserver/server.js",
                             {"--port", std::to_string(port), "--state", stateFile.string(),
                              "--level-details", source + "/learning/testdata/LevelDetails"});
    }

    tw::testing::SocketServerProcess process;
    int port = 0;
    std::filesystem::path stateFile;
};

}  // namespace tw::screens::testing
