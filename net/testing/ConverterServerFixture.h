// Test support for everything that talks to the local game server: a fixture that starts the game
// on the shipped string tables, points the API base at a session of its own on the server (so
// parallel tests never share accounts or recorded requests) and resets that session; it switches
// the edition, opens a guest session, sends a won result, reads back what the server received and
// waits for the scene a reply leads to. Test only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/PreferenceAccess.h"
#include "net/APICallHandler.h"
#include "net/APICallRequestConverterBase.h"
#include "net/ConverterHooks.h"
#include "net/testing/CallRecordingFixture.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/http/testing/DevServer.h"
#include "ui/LanguageManager.h"
#include "ui/UiShell.h"

namespace tw::net::testing {

using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::APICallRequestConverterBase;
using Tamblewood::Networking::NetworkManager;

// What the server saw of the last request to one path.
struct SeenRequest {
    std::string method;
    std::string kind;  // "form", "json" or "none"
    std::vector<std::string> fields;
    nlohmann::ordered_json body;
    nlohmann::json query;
    bool hasAuthorization = false;
};

class ConverterServerFixture : public CallRecordingFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.empty()) << "the local game server is not running";
        shippedDir = TW_SHIPPED_DIR;  // the string tables, for the language service
        RestartEngine();
        core::GameConfig::SetBaseURL(root);
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        SetInt(Tamblewood::Core::AccountStoreView::LCSelectedProgramTypeKey, 1);  // FullVersion: product "lc"
        SetInt(Tamblewood::Core::AccountStoreView::ChosenLevelIdKey, 1);
        Tamblewood::Core::PreferenceAccess::SetString(Tamblewood::Core::AccountStoreView::UniqueIdKey,
                                                      "install-57");
        std::ofstream(GetEngine().GetFolders().persistentData / "settings.json")
            << R"({"developer_authorization": "ZGV2ZWxvcGVyOmtleQ==", "level_editor_url": ")" << root
            << R"(/level-editor"})";
        PrepareGameForServer();
        Post(root + "/test/api/reset", "{}");
    }
    // The game as the server's replies expect it, on the current engine (again after a restart):
    // the version and package the test routes name, and English.
    static void PrepareGameForServer() {
        device::DeviceSettings::SetApplication("2.3.4", 57, "org.example.coding");
        ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    }
    // An edition as its start-up chooses it on the developers' servers: its game mode, the Dev
    // environment, its request converter and the UI shell's templates.
    static void StartEdition(core::GameConfigEnum::GameMode mode) {
        core::GameConfig::SetGameMode(mode);
        core::GameConfig::SetEnvironment(core::GameConfigEnum::Environment::Dev);
        APICallHandler::Instance()->Init(mode);
        ui::UiShell::Install();
    }
    static void SetInt(std::string_view key, int value) {
        Tamblewood::Core::PreferenceAccess::SetInt(key, value);
    }

    template <typename Converter>
    Converter& AddConverter() {
        auto& converter = engine::GameObject::Create("Converter").AddComponent<Converter>();
        front = converter.GetNetworkManager();
        return converter;
    }

    // Sends one call and waits for its callback.
    Outcome Run(const std::function<void(OnDownloadSuccess, OnDownloadFailure)>& call) {
        Outcome outcome;
        call(Success(outcome), Failure(outcome));
        RunUntil([&] { return outcome.calls > 0; });
        return outcome;
    }

    // The reply body of a successful envelope, members in their order.
    static nlohmann::ordered_json Reply(const Outcome& outcome) {
        EXPECT_EQ(outcome.calls, 1);
        if (!outcome.response || !outcome.response->serverResponseCode) return {};
        return nlohmann::ordered_json::parse(*outcome.response->serverResponseCode, nullptr, false);
    }

    // A test route of this session, through an HTTP front of its own.
    nlohmann::ordered_json TestRoute(const std::string& method, const std::string& path,
                                     std::optional<std::string> body = std::nullopt) {
        return TestRouteAt(method, root + path, std::move(body));
    }
    // The same for a whole address (another session's test route).
    nlohmann::ordered_json TestRouteAt(const std::string& method, const std::string& url,
                                       std::optional<std::string> body = std::nullopt) {
        NetworkManager& helper = TestFront();
        Outcome outcome;
        helper.Request(false, core::GameDataConstant::ManagerType::Unknown, method, url, std::nullopt,
                       std::move(body), Success(outcome), Failure(outcome), false);
        RunUntil([&] { return outcome.calls > 0; });
        return Reply(outcome);
    }
    void Post(const std::string& url, const std::string& body) {
        NetworkManager& helper = TestFront();
        Outcome outcome;
        helper.PostRequest(core::GameDataConstant::ManagerType::Unknown, url,
                           std::optional<std::string>(body), std::nullopt, Success(outcome), Failure(outcome),
                           false);
        RunUntil([&] { return outcome.calls > 0; });
    }

    std::optional<SeenRequest> Seen(const std::string& path) {
        const nlohmann::ordered_json reply = TestRoute("GET", "/test/api/last?path=" + path);
        if (!reply.is_object() || !reply.value("success", false)) return std::nullopt;
        const nlohmann::ordered_json& r = reply["result"];
        SeenRequest seen;
        seen.method = r["method"];
        seen.kind = r["kind"];
        seen.fields = r["fields"].get<std::vector<std::string>>();
        seen.body = r["body"];
        seen.query = nlohmann::json(r["query"]);
        seen.hasAuthorization = r["hasAuthorization"];
        return seen;
    }
    // The next `count` requests to `path` fail: "envelope" (an error envelope with `code`),
    // "status" (that status), "drop" (the connection closed) or "empty" (a successful envelope
    // with an empty result).
    void FailNext(const std::string& path, const std::string& mode, int code, int count = 1) {
        nlohmann::json body{{"path", path}, {"mode", mode}, {"code", code}, {"count", count}};
        TestRoute("POST", "/test/api/fail", body.dump());
    }
    nlohmann::ordered_json Stored() { return TestRoute("GET", "/test/api/stored")["result"]; }

    // A won result of the question, one attempt with `stars`, sent as the game's result panel sends it.
    void SendWonResult(APICallRequestConverterBase& converter, int questionId, int stars) {
        const std::string trials = R"({"trialsList":[{"answer":[],"starCollected":)" + std::to_string(stars) +
                                   R"(,"collectablesCollected":1,"timeSpend":5000,"order":1}]})";
        const Outcome outcome = Run([&](auto ok, auto fail) {
            converter.SendResultToServer(questionId, "complete", trials, "easy", ok, fail);
        });
        ASSERT_TRUE(outcome.response && outcome.response->success) << "question " << questionId;
    }

    std::string ActiveScene() { return GetEngine().Scenes().ActiveScene(); }
    bool WaitForScene(const std::string& scene) {
        return WaitFor([&] { return ActiveScene() == scene; });
    }
    // Whether an active object has that path.
    static bool Shown(const std::string& path) {
        const engine::GameObject* object = engine::Engine::Current().Find(path);
        return object && object->ActiveInHierarchy();
    }

    // Opens a guest session on the server and stores its token as the account store would.
    void LogInAsGuest(APICallRequestConverterBase& converter) {
        const Outcome outcome = Run([&](auto ok, auto fail) { converter.GuestLogin(ok, fail); });
        const nlohmann::ordered_json reply = Reply(outcome);
        ASSERT_TRUE(reply.is_object() && reply.value("success", false)) << reply.dump();
        Tamblewood::Core::PreferenceAccess::SetString(Tamblewood::Core::AccountStoreView::TokenKey,
                                                      std::string(reply["result"]["userToken"]));
        userId = reply["result"]["userId"];
    }
    static std::string Token() { return Tamblewood::Core::AccountStoreView::Token(); }

    std::string server = tw::testing::DevServerUrl();
    std::string session = tw::testing::DevServerSessionName();  // this test's session on the server
    std::string root = server + "/s/" + session;  // the session's address; the API base is root + "/api/"
    int userId = 0;                               // the guest's user id once logged in
    NetworkManager* front = nullptr;  // the converter's front, on a scene object of this test's engine

private:
    // Made anew when gone: a scene load or an engine restart takes the old one.
    NetworkManager& TestFront() {
        if (NetworkManager* live = testFront.Get()) return *live;
        engine::GameObject& holder = engine::GameObject::Create("TestFront");
        holder.DontDestroyOnLoad();
        NetworkManager& made = holder.AddComponent<NetworkManager>();
        testFront = engine::Ref<NetworkManager>(&made);
        return made;
    }
    engine::Ref<NetworkManager> testFront;
};

}  // namespace tw::net::testing
