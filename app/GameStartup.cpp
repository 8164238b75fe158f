#include "app/GameStartup.h"

#include <functional>
#include <memory>
#include <string>

#include "account/gates/GateScreens.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "app/AccountSettingsBridge.h"
#include "app/LaunchOptions.h"
#include "core/DeploymentSettings.h"
#include "core/startup/GameConfigScene.h"
#include "core/startup/PlaceholderScene.h"
#include "core/startup/StandInPermissionGate.h"
#include "core/startup/StartupServices.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/SettingsLanguageHooks.h"
#include "ui/UiShell.h"
#include "ui/settings/SettingsPanelHooks.h"

namespace tw::app {
namespace {

// The permission the no-permission panel speaks of; the desktop's stand-in device grants it unless
// a test refuses it.
constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

Tamblewood::Core::PermissionGate* AddPermissionGate(engine::GameObject& object) {
    auto& gate = object.AddComponent<Tamblewood::Core::StandInPermissionGate>();
    for (auto* list : {&gate.googlePlayRequiredPermissions_LC, &gate.amazonRequiredPermissions_LC,
                       &gate.googlePlayRequiredPermissions_DUNRA, &gate.amazonRequiredPermissions_DUNRA}) {
        *list = {kWriteExternalStorage};
    }
    return &gate;
}

// A usage record of a settings click, written by the usage-record front.
std::function<void()> UsageRecord(void (tw::analytics::MicroBehaviourManager::*add)()) {
    return [add] {
        if (auto* usage = tw::analytics::MicroBehaviourManager::instance()) (usage->*add)();
    };
}

void InstallSettingsPanelServices() {
    using Usage = tw::analytics::MicroBehaviourManager;
    SettingsAccountService::Install(std::make_shared<AccountSettingsBridge>());
    SettingsPanelHooks& hooks = SettingsPanelHooks::Hooks();
    hooks.addClickSettingLog = UsageRecord(&Usage::AddClickSettingLog);
    hooks.addClickSettingCrossBtnLog = UsageRecord(&Usage::AddClickSettingCrossBtnLog);
    hooks.addClickSettingMusicLog = UsageRecord(&Usage::AddClickSettingMusicLog);
    hooks.addClickSettingSoundLog = UsageRecord(&Usage::AddClickSettingSoundLog);
    hooks.addClickSettingLogoutLog = UsageRecord(&Usage::AddClickSettingLogoutLog);
    SettingsClickReporting::Hooks().addClickSettingLanguageLog =
        UsageRecord(&Usage::AddClickSettingLanguageLog);
}

}  // namespace

void GameStartup::InstallServices(engine::Engine& engine, const LaunchOptions& options) {
    if (&engine != engine::Engine::TryCurrent()) {
        engine::Console::Error(
            "GameStartup.InstallServices: the engine given is not the current one; nothing installed.");
        return;
    }
    // Every step below writes into the current engine's extensions; the order matters only where
    // noted.
    Tamblewood::Core::DeploymentSettings::SetServerOverride(options.server);
    auto& hooks = Tamblewood::Core::StartupServices::Hooks();
    // Its creation loads the tables and the stored language and installs the core's code source.
    hooks.obtainLocalization = [] { LanguageManager::Instance(); };
    hooks.wakeUpAudio = [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->WakeUp();
    };
    hooks.initAPICallHandler = [](GameConfigEnum::GameMode mode) {
        if (auto* requests = Tamblewood::Networking::APICallHandler::Instance()) requests->Init(mode);
    };
    // Before the account manager wakes: it takes the catalogue, and the server layer its level-details
    // reader.
    LCLevelManager::InstallHooks();
    // The popup, overlay and loading-screen templates, and the texts the core's popups show.
    tw::ui::UiShell::Install();
    // The parental gate template that links and the settings panel open, and the settings panel's
    // terms panel.
    GateScreens::Install();
    InstallSettingsPanelServices();
}

void GameStartup::RegisterScenes(engine::Engine& engine, const LaunchOptions& options) {
    GameConfigScene::Settings settings;
    settings.isDebugBuild = options.configChooser;
    settings.configSet = options.configSet;
    settings.addPermissionGate = AddPermissionGate;
    GameConfigScene::Register(engine.Scenes(), std::move(settings));
    Tamblewood::Core::PlaceholderScene::RegisterMissing(engine.Scenes());
}

}  // namespace tw::app
