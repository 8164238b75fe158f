// Test support for the single-player game scene: the usage-record fixture (real databases, a
// signed-in child, a game server that does not answer) with the shipped learning catalogue
// installed from its archive, the popup templates, the scene registered under its names beside
// placeholder menu scenes, and helpers to open a shipped question, put a program into the editor,
// and run frames until the game reaches a state. Header-only, shared by the headless and the
// window tests; main thread only, inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "analytics/usage/testing/UsageLogFixture.h"
#include "core/GameConfig.h"
#include "core/util/GameUtil.h"
#include "editor/LCCommandManager.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/GameObject.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "screens/start/PlaceholderScene.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "ui/UiShell.h"

namespace tw::screens::testing {

// The game scene's classes keep the session layer's namespace.
using namespace tw::session;

class GameSceneFixture : public analytics::testing::UsageLogFixture {
protected:
    // The first shipped question: two cells north of the start; its model answer, two up blocks, wins it.
    static constexpr int kLevel = 1, kStage = 111, kQuestion = 50, kNextQuestion = 86;

    GameSceneFixture() { PrepareGame(); }

    // What start-up does before a menu opens a question, again after each restart.
    void PrepareGame() {
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        // A closed port: no server answers, so every record goes to the queue.
        core::GameConfig::SetBaseURL("http://127.0.0.1:1");
        SignIn(7, kLevel, kStage, kQuestion);
        const auto installed = Tamblewood::Core::GameUtil::Unzip(
            TW_SHIPPED_DIR "/level_details.zip", learning::LCLevelManager::GetJSONBaseFolderPath());
        ASSERT_TRUE(installed.Ok()) << installed.Message();
        learning::LCLevelManager::InstallHooks();
        ui::UiShell::Install();
        SingleModeGameSceneScreen::Register(GetEngine().Scenes());
        PlaceholderScene::RegisterMissing(GetEngine().Scenes());
    }
    void RestartGameAndPrepare() {
        RestartGame();
        PrepareGame();
    }

    // Opens the question through the developer entry and waits for its game to be set up.
    void OpenQuestion(int stage = kStage, int question = kQuestion) {
        ASSERT_TRUE(SingleModeGameSceneScreen::OpenQuestion(kLevel, stage, question).Ok());
        ASSERT_TRUE(FramesUntil(
            [this] { return Manager() != nullptr && Game().GetCurrentInUseCommandManager() != nullptr; },
            120));
        Frames(3);  // the editor's two-frame set-up
    }

    SingleModeGameSceneManager* Manager() const {
        return dynamic_cast<SingleModeGameSceneManager*>(CodingGameSceneManagerBase::Instance());
    }
    SingleModeCodingGameManager& Game() const { return *Manager()->codingGameManager.Get(); }
    SingleModeGameSceneUIManager& View() const { return *Manager()->uiManager.Get(); }
    ResultPanel& Panel() const { return *Manager()->gameResultPanel.Get(); }
    LCStageResult& Result() const { return *Manager()->stageResult.Get(); }
    editor::LCCommandManager& Editor() const { return *Game().GetCurrentInUseCommandManager(); }
    int Attempts() const { return static_cast<int>(Editor().GetEntireGameResult().trialsList.size()); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }

    // Result records of questions waiting in the game database's queue.
    static int QueuedRecords() {
        auto* db = DBCommonManager::GetSqlDB(DBType::GameDB);
        const auto rows = db->Query({"SELECT id FROM entire_trial_log;", {}});
        return static_cast<int>(rows.ValueOr({}).size());
    }

    // The program of the main panel in the stage's preset form.
    void SetProgram(const std::string& presetJson) {
        Editor().RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(presetJson);
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Frames(1);
    }
    // Frames until the condition holds, at most `frames`; whether it held.
    template <class Condition>
    bool FramesUntil(Condition condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
};

}  // namespace tw::screens::testing
