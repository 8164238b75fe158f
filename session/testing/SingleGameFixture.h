// Test support for the single-player game played headless: the usage-record fixture (real
// databases, a signed-in child) with the whole single-player scene built in code, its headless
// scene manager, maps written in a test as rows of text, and helpers that put a program into the
// editor, press run and stop, and run frames until the game reaches a state. Header-only so the
// benchmarks and the map runner's tests can use it; main thread only, inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/usage/UsageLogTestSupport.h"
#include "commands/editor/LCCommandManager.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "session/HeadlessGameSceneManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "session/SingleModeGameScene.h"
#include "session/testing/DrawnMap.h"
#include "world/LCMapDataInfo.h"

namespace tw::session::testing {

class SingleGameFixture : public analytics::testing::UsageLogFixture {
protected:
    using Report = SingleModeCodingGameManager::StepReport;
    using Actions = SingleModeCodingGameManager::CommandActions;
    using Situation = SingleModeCodingGameManager::PlayerActionSituation;

    SingleGameFixture() {
        GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
        SignIn(7, 1, 1, 1);
        scene = SingleModeGameScene::Build();
        sceneManager = &engine::GameObject::Create("SceneManager").AddComponent<HeadlessGameSceneManager>();
        sceneManager->stageResult = scene.result;
        sceneManager->Attach(Game());
        Game().stepEvent.AddListener([this](const Report& report) { steps.push_back(report); });
        Frames(1);
    }

    SingleModeCodingGameManager& Game() { return *scene.game.Get(); }
    LCStageResult& Result() { return *scene.result.Get(); }
    commands::LCCommandManager& Editor() { return *scene.editor.editor.Get(); }

    // A map drawn as rows of text (testing::DrawMap); fails the test when it does not read.
    static world::LCMapDataInfo DrawMap(const std::vector<std::string>& rows) {
        tw::Result<world::LCMapDataInfo> info = testing::DrawMap(rows);
        EXPECT_TRUE(info.Ok()) << info.Message();
        return info.Ok() ? std::move(info.Value()) : world::LCMapDataInfo::FromTables({}).Value();
    }

    // Sets the game up on the map and waits out the editor's two-frame set-up.
    void StartGame(const world::LCMapDataInfo& map) {
        Game().InitWithMap(map);
        Frames(2);
    }
    // The program of the main panel (and the function panels) in the stage's preset form, e.g.
    // R"([{"type":7},{"type":10,"count":2,"commands":[{"type":7}]}])".
    void SetProgram(const std::string& presetJson) {
        Editor().RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(presetJson);
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Frames(1);
    }
    // Runs frames until the condition holds or the game time runs out; whether it held.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds = 60) {
        const double end = GetEngine().GetTime().GameTime() + seconds;
        while (!condition()) {
            if (GetEngine().GetTime().GameTime() >= end) return false;
            Frames(1);
        }
        return true;
    }
    bool LoggedInfo(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Info, fragment);
    }
    double Now() { return GetEngine().GetTime().GameTime(); }
    int Attempts() { return static_cast<int>(Editor().GetEntireGameResult().trialsList.size()); }

    SingleModeGameScene scene;
    HeadlessGameSceneManager* sceneManager = nullptr;
    std::vector<Report> steps;
};

}  // namespace tw::session::testing
