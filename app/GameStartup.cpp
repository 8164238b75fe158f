#include "app/GameStartup.h"

#include <string>

#include "app/LaunchOptions.h"
#include "core/DeploymentSettings.h"
#include "core/startup/GameConfigScene.h"
#include "core/startup/PlaceholderScene.h"
#include "core/startup/StandInPermissionGate.h"
#include "core/startup/StartupServices.h"
#include "net/APICallHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/LanguageManager.h"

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

}  // namespace

void GameStartup::InstallServices(const LaunchOptions& options) {
    Tamblewood::Core::DeploymentSettings::SetServerOverride(options.server);
    auto& hooks = Tamblewood::Core::StartupServices::Hooks();
    // Its creation loads the tables and the stored language and installs the core's code source.
    hooks.obtainLocalization = [] { LanguageManager::Instance(); };
    hooks.initAPICallHandler = [](GameConfigEnum::GameMode mode) {
        if (auto* requests = Tamblewood::Networking::APICallHandler::Instance()) requests->Init(mode);
    };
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
