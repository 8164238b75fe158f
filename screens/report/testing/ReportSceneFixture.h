// Test fixture for the progress report scene: a fresh engine on the generated shipped folder
// (string tables, pictures), the UI shell's templates, the fixture content catalogue installed (the
// one the ctest game server's report follows), every scene registered (the report itself,
// stand-ins for the others), and helpers that open the report and read what it shows. Test
// support only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/report/IARManager.h"
#include "screens/report/IARTabController.h"
#include "screens/report/IARUIManager.h"
#include "screens/report/InAppReportScene.h"
#include "screens/start/PlaceholderScene.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace tw::screens::testing {

// A level of a reply.
inline InAppReportJson::LevelTab Level(int levelId, std::string name, bool played = true, int score = 0) {
    InAppReportJson::LevelTab level;
    level.levelId = levelId;
    level.levelName = std::move(name);
    level.played = played;
    level.report.score = score;
    return level;
}

// What the start of a run leaves for the report in the current engine: the shell's templates, the
// fixture content catalogue, English, and every scene registered.
inline void PrepareForReport() {
    ui::UiShell::Install();
    learning::LCLevelManager::InstallHooks();
    learning::testing::InstallFixtureLevelDetails();
    ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    ASSERT_NE(learning::LCLevelManager::OfAccountManager(), nullptr);
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    InAppReportScene::Register(scenes);
    PlaceholderScene::RegisterMissing(scenes);
}

// Reads what the report scene shows, in any fixture with an engine.
class ReportReading {
protected:
    static IARManager& Manager() { return *IARManager::Instance(); }
    static IARUIManager& View() { return *Manager().uiManager.Get(); }
    static engine::GameObject* Find(const std::string& path) { return engine::Engine::Current().Find(path); }
    // The text of the active label named so; "(none)" when there is none.
    static std::string Shown(const std::string& name) {
        engine::GameObject* object = Find(name);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    static bool Active(const std::string& name) { return Find(name) != nullptr; }
    // The tabs in display order: their captions.
    static std::vector<std::string> TabNames() {
        std::vector<std::string> names;
        for (const auto& tab : Manager().iARTabControllers)
            names.push_back(tab.Get()->GetLevelTab().levelName);
        return names;
    }
    static IARTabController& Tab(std::size_t index) { return *Manager().iARTabControllers.at(index).Get(); }
    static const std::string& ShownLevel() { return Manager().showingTab.Get()->GetLevelTab().levelName; }
    static bool Interactable(const engine::Ref<engine::Button>& button) {
        return button.Get() && button.Get()->Interactable();
    }
};

class ReportSceneFixture : public tw::testing::EngineFixture, public ReportReading {
protected:
    using ProgramType = core::LCEnum::ProgramType;
    using Grade = IAREnum::Grade;

    ReportSceneFixture() { StartGame(); }

    // A fresh run on the shipped folder, ready for the report.
    void StartGame() {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        PrepareForReport();
    }

    // Loads the report; with `request` false it shows nothing until a test hands it a reply.
    void OpenReport(bool request) {
        GetEngine().Scenes().Load("InAppReport");
        Frames(1);
        ASSERT_NE(IARManager::Instance(), nullptr);
        Manager().requestOnStart = request;
        Frames(1);
    }
    // Opens the report on `reply` as the server would have sent it.
    void ShowReply(InAppReportJson reply) {
        OpenReport(false);
        Manager().ShowReport(std::move(reply));
        Frames(1);
    }
};

}  // namespace tw::screens::testing
