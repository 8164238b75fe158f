// Test support for content delivery: a fresh engine on a private copy of the shipped folder with
// the real databases, the catalogue's start-up hooks and the language service's codes installed,
// the Rirudadi Zoriva edition chosen, and helpers that run the shipped-content installer as an
// entry scene would. Test support only.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/files/FrameworkConstant.h"
#include "core/testing/StorageFixture.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "net/ContentCatalogueHooks.h"
#include "net/ConverterHooks.h"
#include "net/StreamingAssetsHandler.h"
#include "platform/engine/GameObject.h"
#include "ui/UiShell.h"

namespace tw::learning::testing {

class ContentFixture : public tw::testing::StorageFixture {
protected:
    ContentFixture() { StartGame(); }

    // What the start-up and the configuration scene have done in a new engine before an entry
    // scene starts.
    static void StartGame() {
        LCLevelManager::InstallHooks();
        ui::UiShell::Install();  // the terms files are named by the language service's codes
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    }

    // One start of an entry scene: its installer runs to its end; the reported outcome.
    std::optional<bool> RunInstaller() {
        auto& installer = engine::GameObject::Create("Entry")
                              .AddComponent<Tamblewood::Networking::StreamingAssetsHandler>();
        std::optional<bool> outcome;
        installer.HandleStreamingAssets([&](bool ok) { outcome = ok; });
        for (int frame = 0; frame < 300 && !outcome; ++frame) Frames(1);
        return outcome;
    }
    // A later start of the game: a new engine on the same folders.
    std::optional<bool> RestartAndRunInstaller() {
        RestartEngine();
        StartGame();
        console.Clear();
        return RunInstaller();
    }

    static Tamblewood::Networking::APICallHandler& Facade() {
        return *Tamblewood::Networking::APICallHandler::Instance();
    }
    const LCLevelManager& Catalogue() { return *LCLevelManager::OfAccountManager(); }
    static std::filesystem::path W() { return Tamblewood::Core::FrameworkConstant::PersistentDataPath(); }
    static std::filesystem::path LevelDetails() { return W() / "JSON" / "LevelDetails"; }
    // The question map of every question in the program's loaded catalogue, in play order, relative
    // to the level-details folder ("" for a question that names none); empty without a catalogue.
    std::vector<std::string> MapsOf(core::LCEnum::ProgramType program) {
        std::vector<std::string> maps;
        const LCLevelManager::LevelDetailsListRef levels = Catalogue().GetLevelDetailsList(program);
        if (!levels) return maps;
        for (const LCLevelDetails& level : *levels) {
            for (const LCStageDetails& stage : level.stages) {
                for (const QuestionInLCStageDetails& question : stage.questions)
                    maps.push_back(question.fileName);
            }
        }
        return maps;
    }
    // The first stage of the program's loaded catalogue; the program must have one.
    LCStageDetails FirstStageOf(core::LCEnum::ProgramType program) {
        return Catalogue().GetLevelDetailsList(program)->front().stages.front();
    }
    bool Logged(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Info, fragment) ||
               console.Contains(engine::Console::Severity::Error, fragment);
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The value after "<key>||" in a shipped list; none when no line has that key.
    std::optional<std::string> ShippedListValue(const std::string& list, const std::string& key) const {
        std::ifstream in(shippedDir / list);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(key + "||")) return line.substr(key.size() + 2);
        }
        return std::nullopt;
    }
};

}  // namespace tw::learning::testing
