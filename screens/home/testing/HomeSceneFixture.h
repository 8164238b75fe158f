// Test support for the home scene against the local game server: the account server fixture with
// the services the configuration scene would have started (the catalogue's hooks, the request
// facade of the learning edition), the home scene registered with stand-ins for the scenes it
// leads to, and helpers that start the scene, wait for where it ends and read what it shows.
// Test only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/testing/AccountServerFixture.h"
#include "core/GameConfig.h"
#include "core/database/DBCommonManager.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "platform/engine/GameObject.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/home/HomeScene.h"
#include "screens/home/VerifyAppData.h"
#include "screens/home/VerifyAppDataUIManager.h"

namespace tw::screens::testing {

class HomeSceneFixture : public account::testing::AccountServerFixture {
protected:
    using Ended = account::testing::Ended;
    using PopupView = account::testing::PopupView;

    // Where a start of the home scene came to rest.
    enum class Outcome { MainPanel, NetworkPopup, UpdatePopup, PreparationFailure, Nothing };

    void SetUp() override {
        AccountServerFixture::SetUp();
        if (HasFatalFailure()) return;
        InstallServices();
    }

    // What the game's start-up installs before the first scene, for this engine.
    void InstallServices() {
        LCLevelManager::InstallHooks();
        GateScreens::Install();
        Tamblewood::Networking::APICallHandler::Instance()->Init(GameConfigEnum::GameMode::LearningCenter);
        HomeScene::Register(GetEngine().Scenes());
        for (const char* scene : {"LearningCenterLevel", "LearningKit", "InAppReport"}) {
            GetEngine().Scenes().Register(scene,
                                          [this, scene](engine::Engine&) { loadedScenes.push_back(scene); });
        }
    }
    // A new process on the same data folder: the engine and its services anew.
    void RestartGame() {
        RestartEngine();
        PrepareGameForServer();
        tw::ui::UiShell::Install();
        InstallServices();
    }

    // Loads the home scene and runs until it rests on the main panel, a popup or the error screen.
    Outcome StartHome() {
        GetEngine().Scenes().Load("VerifyAppData");
        Frames(1);
        return AwaitRest();
    }
    // Runs until the scene rests (on `awaited` when given); where it rests then.
    Outcome AwaitRest(Outcome awaited = Outcome::Nothing) {
        WaitFor(
            [awaited] {
                const Outcome now = Rest();
                return awaited == Outcome::Nothing ? now != Outcome::Nothing : now == awaited;
            },
            20);
        Frames(3);
        return Rest();
    }
    static Outcome Rest() {
        VerifyAppData* home = VerifyAppData::Instance();
        VerifyAppDataUIManager* view = home ? home->uiManager.Get() : nullptr;
        if (!view) return Outcome::Nothing;
        if (view->IsPreparationFailureShown()) return Outcome::PreparationFailure;
        const std::vector<std::string> buttons = PopupView::Buttons();
        for (const std::string& button : buttons) {
            if (button == "GeneralYellowButton_UPDATE") return Outcome::UpdatePopup;
            if (button == "GeneralYellowButton_TRY_AGAIN") return Outcome::NetworkPopup;
        }
        if (view->IsMainPanelShown()) return Outcome::MainPanel;
        return Outcome::Nothing;
    }

    static VerifyAppData& Home() { return *VerifyAppData::Instance(); }
    // Whether the terms panel stands over the scene, and forced.
    static bool TermsForced() {
        TNCPanelManager* terms = Home().tncPanelManager.Get();
        return terms && Shown(std::string(GateScreens::TNCPanelRootName) + "/TNCPanel") &&
               terms->IsForceAccept();
    }

    // A shipped folder with the string tables and pictures only: the databases and archives
    // are missing, so the preparation fails. Link the rest in to mend it.
    std::filesystem::path PartlyShippedFolder() {
        namespace fs = std::filesystem;
        const fs::path shipped = DataDir() / "partly-shipped";
        fs::create_directories(shipped);
        for (const char* folder : {"Localization", "Images"})
            fs::create_directory_symlink(fs::path(TW_SHIPPED_DIR) / folder, shipped / folder);
        return shipped;
    }

    // A shipped folder whose last update script of the game database is broken, with the game
    // database one version behind it: the next preparation ends Outdated, keeping the file.
    std::filesystem::path ShippedFolderWithABrokenUpdate() {
        namespace fs = std::filesystem;
        using Tamblewood::Database::DBCommonManager;
        using Tamblewood::Database::DBEnum;
        const int latest = DBCommonManager::GetLatestVersion(DBEnum::DBType::GameDB);
        EXPECT_TRUE(DBCommonManager::SetDBVersion(DBEnum::DBType::GameDB, latest - 1).Ok());
        const fs::path shipped = DataDir() / "broken-update";
        const fs::path scripts = shipped / "LocalDBUpdateSql";
        fs::create_directories(scripts);
        for (const auto& entry : fs::directory_iterator(TW_SHIPPED_DIR)) {
            if (entry.path().filename() != "LocalDBUpdateSql")
                fs::create_symlink(entry.path(), shipped / entry.path().filename());
        }
        const fs::path gameScripts =
            fs::path(DBCommonManager::GetDBUpdateSqlFolderPath(DBEnum::DBType::GameDB)).filename();
        fs::copy(fs::path(TW_SHIPPED_DIR) / "LocalDBUpdateSql", scripts, fs::copy_options::recursive);
        std::ofstream(
            scripts / gameScripts /
            ("update_from_" + std::to_string(latest - 1) + "_to_" + std::to_string(latest) + ".sql"))
            << "THIS IS NOT SQL;";
        return shipped;
    }

    // An account signed up through the account layer under a name of this process; it stays
    // signed in.
    void SignUp(const std::string& namePrefix) {
        const std::string name = namePrefix + std::to_string(::getpid());
        ASSERT_EQ(Await([&](Ended& e) {
                      AccountManager::Instance()->Register(name, "secret12", Ok(e), Fail(e));
                  }).successes,
                  1);
    }

    // Members of the session's version reply replaced by the test's (null leaves one out).
    void ReplaceVersionReply(const nlohmann::json& members) {
        TestRoute("PUT", "/test/versionreply", members.dump());
    }
    // No server answers at the API base from now on; Online() points it back.
    static void Offline() { GameConfig::SetBaseURL("http://127.0.0.1:9"); }
    void Online() { GameConfig::SetBaseURL(root); }

    std::vector<std::string> loadedScenes;  // the stand-in scenes loaded, in order
};

}  // namespace tw::screens::testing
