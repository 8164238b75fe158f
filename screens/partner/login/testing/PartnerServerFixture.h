// Test support for the partner edition's scenes against the local game server: the converter
// fixture (a server session of the test's own, its waits on the server) switched to the partner
// edition with its converter and the UI shell's templates, every scene registered (stand-ins for
// the scenes not built, so a requested load can be seen), and accounts made on the server. Test
// only.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "net/APICallHandler.h"
#include "net/testing/ConverterServerFixture.h"
#include "screens/start/PlaceholderScene.h"

namespace tw::screens::testing {

class PartnerServerFixture : public net::testing::ConverterServerFixture {
protected:
    // The login scene's form and gender panel, the level map's planets and the stage map's pages.
    static constexpr const char* kForm = "LoginCanvas/LoginUI";
    static constexpr const char* kGender = "LoginCanvas/ChooseGenderUI";
    static constexpr const char* kLevels = "LevelMapCanvas/ChooseLevelCanvas/LevelsParent";
    static constexpr const char* kPageOne = "StageMapCanvas/LevelOneScrollView/LevelOneStageContainer/Page1";
    static constexpr const char* kPageTwo = "StageMapCanvas/LevelOneScrollView/LevelOneStageContainer/Page2";

    void SetUp() override {
        ConverterServerFixture::SetUp();
        if (HasFatalFailure()) return;
        StartEdition(core::GameConfigEnum::GameMode::DUNRA);
    }
    // Stand-ins for every scene without a builder, once the test has registered its own.
    void RegisterStandIns() { PlaceholderScene::RegisterMissing(GetEngine().Scenes()); }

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
        const net::testing::Outcome outcome = Run([&](auto ok, auto fail) {
            Tamblewood::Networking::APICallHandler::Instance()->UserLogin(username, password, "dunrapass", ok,
                                                                          fail);
        });
        const nlohmann::ordered_json reply = Reply(outcome);
        ASSERT_TRUE(reply.value("success", false)) << reply.dump();
        account::AccountStore::SetToken(std::string(reply["result"]["userToken"]));
        account::AccountStore::SetIsGuestAccount(0);
    }
    // The update offer of this session's version replies.
    void OfferUpdate(bool isForce, const std::string& appUrl) {
        nlohmann::json body{{"neeedToUpdate", true}, {"isForce", isForce ? 1 : 0}, {"appUrl", appUrl}};
        TestRoute("POST", "/test/api/version", body.dump());
    }
};

}  // namespace tw::screens::testing
