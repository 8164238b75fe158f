// Test support for the created missions against the local game server: the converter fixture (a
// server session of the test's own, its waits on the server) in the classroom edition with its
// converter and the UI shell's templates, stand-ins for every scene (so a requested load can be
// seen), and missions submitted and completed through the real requests. Test only.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountRequests.h"
#include "core/GameConfig.h"
#include "net/APICallHandler.h"
#include "net/testing/ConverterServerFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/missions/MissionsScreen.h"
#include "screens/start/PlaceholderScene.h"
#include "ui/GeneralLoadingCanvas.h"

namespace tw::screens::testing {

class MissionsServerFixture : public net::testing::ConverterServerFixture {
protected:
    static constexpr const char* kSubmitPath = "api/classroom/creativeSpace/submitGeneratedMission";
    static constexpr const char* kListPath = "api/classroom/creativeSpace/missionList";
    static constexpr const char* kDetailPath = "api/classroom/creativeSpace/questionDetail";
    static constexpr const char* kPopup2 = "LCGeneralPopupCanvas_Type2";

    void SetUp() override {
        ConverterServerFixture::SetUp();
        if (HasFatalFailure()) return;
        StartEdition(core::GameConfigEnum::GameMode::Classroom);
        PlaceholderScene::RegisterMissing(GetEngine().Scenes());
    }

    std::string TextOf(const std::string& path) {
        const engine::GameObject* object = GetEngine().Find(path);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no label " + path + ">");
    }
    static std::string Word(const std::string& key, const std::vector<std::string>& params = {}) {
        return ui::LanguageManager::Instance()->GetWord(key, params);
    }
    bool LoadingOverlayShown() {
        engine::GameObject* overlay = GetEngine().Find("LCGeneralLoadingCanvas");
        auto* canvas = overlay ? overlay->GetComponent<ui::GeneralLoadingCanvas>() : nullptr;
        return canvas && canvas->IsCanvasEnabled();
    }
    // A small board's map and its solver's program, as the editor hands them over.
    static nlohmann::json MapJson(int crystals) {
        return {{"mapSize", {{"x", 7}, {"y", 7}}},
                {"crystalCount", crystals},
                {"tiles", nlohmann::json::array()}};
    }
    static nlohmann::json AnswerJson(int steps) {
        nlohmann::json answer = nlohmann::json::array();
        for (int i = 1; i <= steps; ++i) answer.push_back({{"actionId", 1}, {"order", i}});
        return {{"answer", answer}};
    }
    // A mission submitted through the account layer; its server record.
    nlohmann::json Submit(const std::string& name, int traps, int crystals, int answerSteps = 2) {
        nlohmann::json record;
        bool failed = false;
        account::AccountRequests::SendUserCreatedMapToServer(
            traps, crystals, name, "", MapJson(crystals), AnswerJson(answerSteps),
            [&](const nlohmann::json& result) { record = result; },
            [&](core::AccountErrorType) { failed = true; });
        EXPECT_TRUE(WaitFor([&] { return failed || !record.is_null(); }));
        EXPECT_FALSE(failed);
        return record;
    }
    // A child completing the mission, as the play scene reports it.
    void Complete(const std::string& uniqueId, const std::string& player, int timeSpend) {
        nlohmann::ordered_json body{
            {"questionUniqueId", uniqueId},
            {"name", player},
            {"status", "complete"},
            {"trialsList", nlohmann::ordered_json::array({{{"timeSpend", std::to_string(timeSpend)}}})}};
        const nlohmann::ordered_json reply =
            TestRoute("POST", "/api/classroom/creativeSpace/submitMissionAnswer?v=2.3.4", body.dump());
        EXPECT_TRUE(reply.is_object() && reply.value("success", false)) << reply.dump();
    }
    int RequestsTo(const std::string& path) {
        const nlohmann::ordered_json reply = TestRoute("GET", "/test/api/last?path=" + path);
        if (!reply.is_object() || !reply.value("success", false)) return 0;
        return reply["result"].value("count", 0);
    }
    void SetNextPageUrl(const nlohmann::json& url) {
        TestRoute("POST", "/test/api/nextPageUrl", nlohmann::json{{"url", url}}.dump());
    }

    // The screen with both lists loaded.
    MissionsScreen& OpenScreen() {
        MissionsScreen& screen = MissionsScreen::Build();
        EXPECT_TRUE(WaitFor([&] {
            return !screen.latestList.Get()->IsDownloading() && !screen.popularList.Get()->IsDownloading();
        }));
        return screen;
    }
};

}  // namespace tw::screens::testing
