// The services the game's start-up installs before the home scene, against the local game server
// under a session of its own, and the home scene loaded, as the home benchmarks start it.
// Benchmarks only; main thread.
#pragma once

#include <unistd.h>

#include <string>

#include "core/GameConfig.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "platform/engine/Engine.h"
#include "screens/gates/GateScreens.h"
#include "screens/home/HomeScene.h"
#include "ui/LanguageManager.h"
#include "ui/UiShell.h"

namespace tw::bench {

inline void LoadHomeScene(engine::Engine& engine, const std::string& server, const std::string& session) {
    GameConfig::SetBaseURL(server + "/s/" + session + "-" + std::to_string(::getpid()));
    GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
    LanguageManager::Instance();
    LCLevelManager::InstallHooks();
    tw::ui::UiShell::Install();
    GateScreens::Install();
    Tamblewood::Networking::APICallHandler::Instance()->Init(GameConfigEnum::GameMode::LearningCenter);
    HomeScene::Register(engine.Scenes());
    engine.Scenes().Load("VerifyAppData");
}

}  // namespace tw::bench
