// Test support for the single-player game played headless: an engine fixture underneath (by
// default the usage-record fixture: real databases, a signed-in child) with the whole
// single-player scene built in code at set-up, its headless scene manager, maps written in a test as rows of
// text, and helpers that put a program into the editor, press run and stop, and run frames until the game
// reaches a state. Header-only so the benchmarks and the map runner's tests can use it; main thread only,
// inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/usage/testing/UsageLogFixture.h"
#include "core/GameConfig.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "session/HeadlessGameSceneManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "session/SingleModeGameScene.h"
#include "session/testing/DrawnMap.h"
#include "world/LCMapDataInfo.h"

namespace tw::session::testing {

template <class Base>
class SingleGameFixtureOf : public Base {
protected:
    using Report = SingleModeCodingGameManager::StepReport;
    using Actions = SingleModeCodingGameManager::CommandActions;
    using Situation = SingleModeCodingGameManager::PlayerActionSituation;

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        scene = SingleModeGameScene::Build();
        sceneManager = &engine::GameObject::Create("SceneManager").AddComponent<HeadlessGameSceneManager>();
        sceneManager->stageResult = scene.result;
        sceneManager->Attach(Game());
        Game().stepEvent.AddListener([this](const Report& report) { steps.push_back(report); });
        this->Frames(1);
    }

    SingleModeCodingGameManager& Game() { return *scene.game.Get(); }
    LCStageResult& Result() { return *scene.result.Get(); }
    editor::LCCommandManager& Editor() { return *scene.editor.editor.Get(); }

    // A map drawn as rows of text (testing::DrawMap); fails the test when it does not read.
    static world::LCMapDataInfo DrawMap(const std::vector<std::string>& rows) {
        tw::Result<world::LCMapDataInfo> info = testing::DrawMap(rows);
        EXPECT_TRUE(info.Ok()) << info.Message();
        return info.Ok() ? std::move(info.Value()) : world::LCMapDataInfo::FromTables({}).Value();
    }

    // Sets the game up on the map and waits out the editor's two-frame set-up.
    void StartGame(const world::LCMapDataInfo& map) {
        Game().InitWithMap(map);
        this->Frames(2);
    }
    // The program of the main panel (and the function panels) in the stage's preset form, e.g.
    // R"([{"type":7},{"type":10,"count":2,"commands":[{"type":7}]}])".
    void SetProgram(const std::string& presetJson) {
        Editor().RemoveAllCommandsFromAllPanel(true);
        this->Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(presetJson);
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Editor().SetStartButton(false);  // as the stage set-up does after its preset blocks
        this->Frames(1);
    }
    // Runs frames until the condition holds or the game time runs out; whether it held.
    template <class Condition>
    bool PlayUntil(Condition condition, double seconds = 60) {
        const double end = Now() + seconds;
        while (!condition()) {
            if (Now() >= end) return false;
            this->Frames(1);
        }
        return true;
    }
    bool LoggedInfo(std::string_view fragment) const {
        return this->console.Contains(engine::Console::Severity::Info, fragment);
    }
    double Now() { return this->GetEngine().GetTime().GameTime(); }
    // Sets the game up on the map and plays the program to the end of the win's finish wait.
    void Win(const world::LCMapDataInfo& map, const std::string& presetJson) {
        StartGame(map);
        SetProgram(presetJson);
        bool finished = false;
        const int listener = Game().gameFinishedEvent.AddListener([&] { finished = true; });
        Game().OnRunCommandBtnClick();
        EXPECT_TRUE(PlayUntil([&] { return finished; })) << "the program should win";
        Game().gameFinishedEvent.RemoveListener(listener);
    }
    int Attempts() { return static_cast<int>(Editor().GetEntireGameResult().trialsList.size()); }

    SingleModeGameScene scene;
    HeadlessGameSceneManager* sceneManager = nullptr;
    std::vector<Report> steps;
};

// On the usage-record fixture, with a child signed in on level 1, chapter 1, question 1.
class SingleGameFixture : public SingleGameFixtureOf<analytics::testing::UsageLogFixture> {
protected:
    void SetUp() override {
        SignIn(7, 1, 1, 1);
        SingleGameFixtureOf::SetUp();
    }
};

}  // namespace tw::session::testing
