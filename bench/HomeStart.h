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
    core::GameConfig::SetBaseURL(server + "/s/" + session + "-" + std::to_string(::getpid()));
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    ui::LanguageManager::Instance();
    learning::LCLevelManager::InstallHooks();
    ui::UiShell::Install();
    screens::GateScreens::Install();
    Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::LearningCenter);
    screens::HomeScene::Register(engine.Scenes());
    engine.Scenes().Load("VerifyAppData");
}

}  // namespace tw::bench
