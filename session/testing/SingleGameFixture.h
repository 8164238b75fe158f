// Test support for the single-player game played headless: the usage-record fixture (real
// databases, a signed-in child) with the whole single-player scene built in code, its headless
// scene manager, maps written in a test as rows of text, and helpers that put a program into the
// editor, press run and stop, and run frames until the game reaches a state. Header-only so the
// benchmarks and the map runner's tests can use it; main thread only, inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/usage/UsageLogTestSupport.h"
#include "commands/editor/LCCommandManager.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "session/HeadlessGameSceneManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "session/SingleModeGameScene.h"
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

    // A map from rows of cells drawn from the top (the last row is y = 0): '.' a tile, 'S' the
    // start facing up, 'E' the end point, 'g' a good crystal and 'b' a bad one on a tile, ' ' water.
    static world::LCMapDataInfo DrawMap(const std::vector<std::string>& rows) {
        nlohmann::json map{{"stageMap", nlohmann::json::array()},
                           {"additonal", nlohmann::json::array()},
                           {"limitation", nlohmann::json::array()}};
        nlohmann::json player;
        int crystals = 0;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int y = static_cast<int>(rows.size() - 1 - row);
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                const int x = static_cast<int>(column);
                const char cell = rows[row][column];
                if (cell == ' ') continue;
                if (cell == 'E') {
                    player["endPosX"] = x, player["endPosY"] = y, player["endPosZ"] = 0;
                    continue;
                }
                map["stageMap"].push_back({{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", 1}});
                if (cell == 'S') {
                    player["startPosX"] = x, player["startPosY"] = y, player["startPosZ"] = 0;
                    player["startRotation"] = 1;
                } else if (cell == 'g' || cell == 'b') {
                    crystals += cell == 'g' ? 1 : 0;
                    map["additonal"].push_back({{"typeId", cell == 'g' ? 1 : 5},
                                                {"pos1X", x},
                                                {"pos1Y", y},
                                                {"pos1Z", 0},
                                                {"pos2X", 0},
                                                {"pos2Y", 0},
                                                {"pos2Z", 0}});
                }
            }
        }
        map["players"] = nlohmann::json::array({player});
        for (int action : {5, 6, 7, 8, 9, 10, 11, 14, 15}) {
            map["limitation"].push_back({{"typeId", action}, {"limitCount", -1}});
        }
        map["totalNoOfCrystal"] = crystals;
        tw::Result<world::LCMapDataInfo> info = world::LCMapDataInfo::FromJson(map);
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
    double Now() { return GetEngine().GetTime().GameTime(); }
    int Attempts() { return static_cast<int>(Editor().GetEntireGameResult().trialsList.size()); }

    SingleModeGameScene scene;
    HeadlessGameSceneManager* sceneManager = nullptr;
    std::vector<Report> steps;
};

}  // namespace tw::session::testing
