// Start-up to the home scene's main panel, headless against the local game server: a new engine
// (the game's process start), the services the start-up installs, the home scene loaded and its
// frames run until the main panel shows. first_run: on an empty data folder, so both databases
// are created and the shipped content installed (target < 1 s); warm_start: on the folder a
// former run left (target < 0.3 s). Both include the version check and the update decision.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/HomeStart.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/http/testing/DevServer.h"
#include "screens/home/VerifyAppData.h"
#include "screens/home/VerifyAppDataUIManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path Root() { return fs::temp_directory_path() / ("tw-home-bench-" + std::to_string(::getpid())); }

// One start of the game on the folder; false when the main panel did not show within 20 s or
// the server did not answer the version check (an offline start would be measured).
bool StartToMainPanel(const fs::path& dataFolder, const std::string& server) {
    tw::engine::ConsoleCapture console;
    tw::engine::Engine::Options options;
    options.folders.persistentData = dataFolder;
    options.folders.temporary = dataFolder / "tmp";
    options.folders.shipped = TW_SHIPPED_DIR;
    tw::engine::Engine engine(std::move(options));
    tw::bench::LoadHomeScene(engine, server, "home-bench");
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        engine.Step();
        const tw::screens::VerifyAppData* home = tw::screens::VerifyAppData::Instance();
        const tw::screens::VerifyAppDataUIManager* view = home ? home->uiManager.Get() : nullptr;
        if (view && view->IsMainPanelShown())
            return !console.Contains(tw::engine::Console::Severity::Warning, "Cannot Version Check");
    }
    return false;
}

void BM_HomeFirstRun(benchmark::State& state) {
    tw::engine::Console::SetEchoToStderr(false);
    const std::string server = tw::testing::DevServerUrl();
    int run = 0;
    for (auto _ : state) {
        if (!StartToMainPanel(Root() / ("first-" + std::to_string(run++)), server)) {
            state.SkipWithError("the main panel did not show (is the local game server running?)");
            break;
        }
    }
    fs::remove_all(Root());
    tw::engine::Console::SetEchoToStderr(true);
}

void BM_HomeWarmStart(benchmark::State& state) {
    tw::engine::Console::SetEchoToStderr(false);
    const std::string server = tw::testing::DevServerUrl();
    const fs::path folder = Root() / "warm";
    if (!StartToMainPanel(folder, server)) {
        state.SkipWithError("the first start did not reach the main panel");
    } else {
        for (auto _ : state) {
            if (!StartToMainPanel(folder, server)) {
                state.SkipWithError("the main panel did not show");
                break;
            }
        }
    }
    fs::remove_all(Root());
    tw::engine::Console::SetEchoToStderr(true);
}

BENCHMARK(BM_HomeFirstRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeWarmStart)->Unit(benchmark::kMillisecond);

}  // namespace
