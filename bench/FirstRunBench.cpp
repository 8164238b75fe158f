// First start on an empty data folder: both databases copied from the shipped folder and stamped
// (database_ms), then the game's shipped-content installer as the home scene runs it on a first
// start in the Rirudadi Zoriva edition (installation_ms): the three shipped archives unpacked
// (stage images and terms pages into the data folder, level details beside their folder and
// swapped in) and the checksum rows and content versions stored. The installation is measured
// against the unzip command-line tool unpacking the same three archives (one process per archive,
// as a shell script would) in the same run; ratio_vs_unzip_cli is their ratio (target <= 1.5).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/database/DBCommonManager.h"
#include "net/StreamingAssetsHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/UiShell.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Archive {
    const char* name;
    const char* folder;  // relative to the data folder
};
constexpr Archive kArchives[] = {
    {"stage_images.zip", ""}, {"tncpp.zip", ""}, {"level_details.zip", "JSON/LevelDetails"}};

std::unique_ptr<tw::engine::Engine> StartEngine(const fs::path& dataFolder) {
    tw::engine::Engine::Options options;
    options.folders.persistentData = dataFolder;
    options.folders.temporary = dataFolder / "tmp";
    options.folders.shipped = TW_SHIPPED_DIR;
    return std::make_unique<tw::engine::Engine>(std::move(options));
}

bool PrepareDatabases(tw::engine::Engine& engine) {
    using Tamblewood::Database::DBCommonManager;
    DBCommonManager::InitDB();
    for (int frame = 0; frame < 1000 && DBCommonManager::GetCurrentDBStatus() ==
                                            Tamblewood::Database::DBEnum::DBStatus::NotReady;
         ++frame) {
        engine.Step();
    }
    return DBCommonManager::GetCurrentDBStatus() == Tamblewood::Database::DBEnum::DBStatus::Ready;
}

bool RunInstaller(tw::engine::Engine& engine) {
    auto& installer = tw::engine::GameObject::Create("Entry")
                          .AddComponent<Tamblewood::Networking::StreamingAssetsHandler>();
    std::optional<bool> result;
    installer.HandleStreamingAssets([&](bool ok) { result = ok; });
    for (int frame = 0; frame < 1000 && !result; ++frame) engine.Step();
    return result.value_or(false);
}

bool RunUnzip(const fs::path& dataFolder) {
    for (const Archive& archive : kArchives) {
        std::string source = std::string(TW_SHIPPED_DIR) + "/" + archive.name;
        std::string target = (dataFolder / archive.folder).string();
        std::vector<char*> argv = {const_cast<char*>("unzip"),
                                   const_cast<char*>("-qo"),
                                   source.data(),
                                   const_cast<char*>("-d"),
                                   target.data(),
                                   nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv.data(), environ) != 0) return false;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    }
    return true;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_FirstRunPreparation(benchmark::State& state) {
    tw::engine::Console::SetEchoToStderr(false);
    tw::ui::UiShell::Install();  // the language service's codes name the terms files
    const fs::path root = fs::temp_directory_path() / ("tw-firstrun-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Clock::duration databaseTime{};
    Clock::duration installationTime{};
    Clock::duration unzipTime{};
    int run = 0;
    for (auto _ : state) {
        // A new folder each run: a first start never finds files (or open connections) of a former one.
        const fs::path ours = root / ("game-" + std::to_string(run));
        const fs::path theirs = root / ("unzip-" + std::to_string(run++));
        fs::create_directories(theirs / "JSON");  // unzip makes only the last folder of its target
        std::unique_ptr<tw::engine::Engine> engine = StartEngine(ours);  // the game has started already
        tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::LearningCenter);
        const Clock::time_point start = Clock::now();
        if (!PrepareDatabases(*engine)) {
            state.SkipWithError("the databases could not be prepared");
            break;
        }
        const Clock::time_point prepared = Clock::now();
        if (!RunInstaller(*engine)) {
            state.SkipWithError("the shipped-content installation failed");
            break;
        }
        const Clock::time_point installed = Clock::now();
        if (!RunUnzip(theirs)) {
            state.SkipWithError("the unzip command-line tool failed or is missing");
            break;
        }
        databaseTime += prepared - start;
        installationTime += installed - prepared;
        unzipTime += Clock::now() - installed;
        state.PauseTiming();
        engine.reset();
        fs::remove_all(root);
        state.ResumeTiming();
    }
    fs::remove_all(root);
    tw::engine::Console::SetEchoToStderr(true);
    tw::ui::UiShell::Uninstall();
    if (state.iterations() == 0 || unzipTime.count() == 0) return;
    const double runs = static_cast<double>(state.iterations());
    state.counters["database_ms"] = Seconds(databaseTime) * 1000 / runs;
    state.counters["installation_ms"] = Seconds(installationTime) * 1000 / runs;
    state.counters["unzip_cli_ms"] = Seconds(unzipTime) * 1000 / runs;
    state.counters["ratio_vs_unzip_cli"] = Seconds(installationTime) / Seconds(unzipTime);
}

BENCHMARK(BM_FirstRunPreparation)->Unit(benchmark::kMillisecond);

}  // namespace
