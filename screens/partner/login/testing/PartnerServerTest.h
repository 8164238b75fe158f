// Test support for the partner edition's scenes against the local game server: the converter
// fixture (a server session of the test's own) switched to the partner edition with its converter,
// the UI shell's templates, every scene registered (stand-ins for the scenes not built, so a
// requested load can be seen), accounts made on the server, and waits that give a loaded machine a
// minute. Test only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "net/APICallHandler.h"
#include "net/testing/ConverterTestSupport.h"
#include "platform/engine/GameObject.h"
#include "screens/start/PlaceholderScene.h"
#include "ui/UiShell.h"

namespace tw::partner::testing {

class PartnerServerTest : public Tamblewood::Networking::testing::ConverterServerTest {
protected:
    void SetUp() override {
        ConverterServerTest::SetUp();
        if (HasFatalFailure()) return;
        GameConfig::SetGameMode(GameConfigEnum::GameMode::DUNRA);
        GameConfig::SetEnvironment(GameConfigEnum::Environment::Dev);
        Tamblewood::Networking::APICallHandler::Instance()->Init(GameConfigEnum::GameMode::DUNRA);
        tw::ui::UiShell::Install();
        // The fixture's own HTTP front must outlive the scene loads the tests cause.
        TestRoute("GET", "/test/api/stored");
        if (engine::GameObject* front = GetEngine().Find("TestFront")) front->DontDestroyOnLoad();
    }
    // Stand-ins for every scene without a builder, once the test has registered its own.
    void RegisterStandIns() { Tamblewood::Core::PlaceholderScene::RegisterMissing(GetEngine().Scenes()); }

    // Runs frames until `done` holds, for at most a minute of a loaded machine's time.
    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::string ActiveScene() { return GetEngine().Scenes().ActiveScene(); }
    bool WaitForScene(const std::string& scene) {
        return WaitFor([&] { return ActiveScene() == scene; });
    }
    bool Shown(const std::string& path) {
        const engine::GameObject* object = GetEngine().Find(path);
        return object && object->ActiveInHierarchy();
    }

    // An account on this test's server session; the server's answer.
    nlohmann::ordered_json MakeAccount(const std::string& username, const std::string& password,
                                       const std::string& gender = "", bool partnerAccess = true) {
        nlohmann::json body{{"username", username},
                            {"password", password},
                            {"displayName", username},
                            {"gender", gender},
                            {"partnerAccess", partnerAccess}};
        return TestRoute("POST", "/test/api/user", body.dump());
    }
    // Signs the account in through the partner converter and keeps its token as the scene would.
    void SignIn(const std::string& username, const std::string& password) {
        const Tamblewood::Networking::testing::Outcome outcome = Run([&](auto ok, auto fail) {
            Tamblewood::Networking::APICallHandler::Instance()->UserLogin(username, password, "dunrapass", ok,
                                                                          fail);
        });
        const nlohmann::ordered_json reply = Reply(outcome);
        ASSERT_TRUE(reply.value("success", false)) << reply.dump();
        AccountStore::SetToken(std::string(reply["result"]["userToken"]));
        AccountStore::SetIsGuestAccount(0);
    }
    // The update offer of this session's version replies.
    void OfferUpdate(bool isForce, const std::string& appUrl) {
        nlohmann::json body{{"neeedToUpdate", true}, {"isForce", isForce ? 1 : 0}, {"appUrl", appUrl}};
        TestRoute("POST", "/test/api/version", body.dump());
    }
};

}  // namespace tw::partner::testing
