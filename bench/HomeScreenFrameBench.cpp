// The home screen in a 1280x720 window under Mesa's software OpenGL, started against the local game
// server up to its main panel, as the application runs it. HomeScreenFrame: CPU time of all threads
// per drawn frame (target 30 ms), with the renderer's fast paths off (0) and on (1), and the UI
// kept or drawn anew every frame (`ui_changing` 1, fast only: a frame counter in a corner), beside one
// blended quad over the whole window measured in the same run; a fresh folder shows the terms over
// the main panel, so the astronaut holds still. HomeScreenFloatingFrame: the same with the terms
// accepted, the astronaut floating, so the stage changes every frame. The idle benchmarks run the game's
// own loop for TW_IDLE_SECONDS (10 s unless set) and report CPU as a share of one core and the
// frames drawn: HomeScreenIdle on the home screen held still (its floating astronaut, which moves
// every frame by design, put away; target 5 %), HomeScreenFloatingIdle as the child sees it
// (no target: every frame changes), HomeScreenBehindPanelIdle with the terms panel open over it (the
// astronaut holds still behind it; target 5 %), HiddenWindowIdle as seen with the window hidden
// (target 1 %).
// Skipped without a display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/FrameCost.h"
#include "bench/HomeStart.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/http/testing/DevServer.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/home/VerifyAppData.h"
#include "screens/home/VerifyAppDataUIManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game on a fresh data folder, in a shown window, at its home screen's main panel.
class HomeWindow {
public:
    HomeWindow() : folder(fs::temp_directory_path() / ("tw-home-frame-bench-" + std::to_string(::getpid()))) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // build machines have no sound card
        fs::remove_all(folder);
        tw::engine::Engine::Options options;
        options.clock = tw::engine::Time::ClockMode::RealTime;
        options.folders.persistentData = folder;
        options.folders.temporary = folder / "tmp";
        options.folders.shipped = TW_SHIPPED_DIR;
        engine = std::make_unique<tw::engine::Engine>(std::move(options));
        tw::desktop::Window::Options window;
        window.width = 1280;
        window.height = 720;
        window.swap = tw::desktop::Window::SwapInterval::Immediate;
        host = tw::desktop::DesktopHost::Open(*engine, window);
    }
    ~HomeWindow() {
        host.reset();
        engine->RequestQuit();
        engine.reset();
        fs::remove_all(folder);
    }

    // An error to skip with, or empty once the main panel shows.
    std::string Start() {
        if (!host) return "no display can be opened; run under xvfb-run";
        tw::bench::LoadHomeScene(*engine, tw::testing::DevServerUrl(), "home-frame-bench");
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            engine->Step();
            const tw::screens::VerifyAppData* home = tw::screens::VerifyAppData::Instance();
            const tw::screens::VerifyAppDataUIManager* view = home ? home->uiManager.Get() : nullptr;
            if (view && view->IsMainPanelShown()) {
                // Its opening tweens come to rest.
                for (int i = 0; i < 120; ++i) engine->Step();
                return "";
            }
        }
        return "the main panel did not show (is the local game server running?)";
    }

    std::unique_ptr<tw::engine::Engine> engine;
    std::unique_ptr<tw::desktop::DesktopHost> host;

private:
    fs::path folder;
};

double IdleSeconds() {
    const char* set = std::getenv("TW_IDLE_SECONDS");
    const double seconds = set ? std::atof(set) : 10;
    return seconds > 0 ? seconds : 10;
}

// A fresh folder opens on the terms: accepted, so the main panel shows alone.
void AcceptTerms() {
    tw::screens::TNCPanelManager* terms = tw::screens::VerifyAppData::Instance()->tncPanelManager.Get();
    tw::screens::TNCPanelManager::ConfirmAccept();
    if (terms) terms->Hide();
}

// `floating`: with the terms accepted, so the astronaut floats and the stage changes every frame.
void MeasureHomeFrames(benchmark::State& state, bool floating) {
    tw::engine::Console::SetEchoToStderr(false);
    HomeWindow home;
    if (const std::string error = home.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (floating) AcceptTerms();
    tw::bench::MeasureDrawnFrames(state, *home.engine, *home.host, 30, state.range(1) != 0);
    tw::engine::Console::SetEchoToStderr(true);
}

void HomeScreenFrame(benchmark::State& state) { MeasureHomeFrames(state, false); }
void HomeScreenFloatingFrame(benchmark::State& state) { MeasureHomeFrames(state, true); }
BENCHMARK(HomeScreenFrame)->Apply(tw::bench::DrawnFrameVariants);
BENCHMARK(HomeScreenFloatingFrame)->Apply(tw::bench::DrawnFrameVariants);

// The game's own loop for the idle time: CPU as a share of one core, and the frames drawn.
enum class Shown { Still, Floating, BehindPanel, Hidden };

void Idle(benchmark::State& state, Shown shown, double targetPercent) {
    tw::engine::Console::SetEchoToStderr(false);
    HomeWindow home;
    if (const std::string error = home.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    AcceptTerms();
    tw::screens::TNCPanelManager* terms = tw::screens::VerifyAppData::Instance()->tncPanelManager.Get();
    if (shown == Shown::Still) {
        if (tw::engine::GameObject* avatar = home.engine->Find("FlyingAvatar")) avatar->SetActive(false);
    } else if (shown == Shown::BehindPanel && terms) {
        terms->Show(false);
    } else if (shown == Shown::Hidden) {
        SDL_HideWindow(home.host->GetWindow().Handle());
    }
    for (int i = 0; i < 10; ++i) home.host->RunFrame();
    const double seconds = IdleSeconds();
    for (auto _ : state) {
        const int drawnBefore = home.host->FramesDrawn();
        const double cpuBefore = tw::bench::ProcessCpuMilliseconds();
        const Clock::time_point start = Clock::now();
        const auto wait = std::chrono::duration<double>(seconds);
        while (Clock::now() - start < wait) home.host->RunFrame();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent_of_core"] =
            100 * (tw::bench::ProcessCpuMilliseconds() - cpuBefore) / 1000 / wall;
        state.counters["frames_drawn"] = home.host->FramesDrawn() - drawnBefore;
    }
    if (targetPercent > 0) state.counters["target_percent"] = targetPercent;
    tw::engine::Console::SetEchoToStderr(true);
}

void HomeScreenIdle(benchmark::State& state) { Idle(state, Shown::Still, 5); }
void HomeScreenFloatingIdle(benchmark::State& state) { Idle(state, Shown::Floating, 0); }
void HomeScreenBehindPanelIdle(benchmark::State& state) { Idle(state, Shown::BehindPanel, 5); }
void HiddenWindowIdle(benchmark::State& state) { Idle(state, Shown::Hidden, 1); }
BENCHMARK(HomeScreenIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HomeScreenFloatingIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HomeScreenBehindPanelIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HiddenWindowIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
