// What a frame costs in CPU time of the whole process, every thread together (the game's and the
// software renderer's workers), so the figures hold on a loaded machine where wall time swings;
// and the yardstick they are read against: one blended quad over the whole window, drawn and shown
// in the same run. Benchmarks only.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/CpuTime.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::bench {

// An engine's folders on a data folder of its own, emptied first (`name` tells the runs apart).
inline engine::Engine::Options FreshDataOptions(const std::string& name) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tw-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    engine::Engine::Options options;
    options.folders.persistentData = data;
    options.folders.shipped = TW_SHIPPED_DIR;
    options.folders.temporary = data / "tmp";
    return options;
}

// The benchmarks' window on the engine: 1280x720, shown without waiting for the display's refresh,
// no sound card needed. None, and the benchmark skipped, where no display can be opened.
inline std::unique_ptr<desktop::DesktopHost> OpenBenchWindow(benchmark::State& state,
                                                             engine::Engine& engine) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // build machines have no sound card
    desktop::Window::Options window;
    window.width = 1280;
    window.height = 720;
    window.swap = desktop::Window::SwapInterval::Immediate;
    std::unique_ptr<desktop::DesktopHost> host = desktop::DesktopHost::Open(engine, window);
    if (!host) state.SkipWithError("no display can be opened; run under xvfb-run");
    return host;
}

// The CPU cost of a frame that clears the window, blends one half-transparent quad over all of it
// and shows it, averaged over `frames`.
inline double BlendedFullWindowQuadMilliseconds(desktop::DesktopHost& host, int frames = 20) {
    desktop::QuadBatch batch;
    const int width = host.GetWindow().DrawableWidth(), height = host.GetWindow().DrawableHeight();
    const double start = ProcessCpuMilliseconds();
    for (int i = 0; i < frames; ++i) {
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        batch.Begin(width, height, 1);
        batch.Add(nullptr, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 1, 1},
                  {1, 1, 1, 0.5f});
        batch.Submit();
        host.GetWindow().SwapBuffers();
    }
    return (ProcessCpuMilliseconds() - start) / frames;
}

// Times the loop's frames in CPU: construct before the loop, Report after it.
class CpuPerFrame {
public:
    CpuPerFrame() : start(ProcessCpuMilliseconds()) {}
    // cpu_ms_per_frame beside target_cpu_ms (and the yardstick's cost when given).
    void Report(benchmark::State& state, double targetMilliseconds,
                double blendedQuadMilliseconds = 0) const {
        const double frames = static_cast<double>(state.iterations());
        if (frames > 0) state.counters["cpu_ms_per_frame"] = (ProcessCpuMilliseconds() - start) / frames;
        state.counters["target_cpu_ms"] = targetMilliseconds;
        if (blendedQuadMilliseconds > 0) state.counters["blended_quad_cpu_ms"] = blendedQuadMilliseconds;
    }

private:
    double start;
};

// The state's loop of frames, each drawn and shown whether or not it changed, with the fast paths
// off (range 0 is 0) or on, timed and reported beside `targetMilliseconds` and the yardstick. With
// `uiChanging`, a small label counts the frames in a corner, so the UI is drawn anew every frame
// (as while a child drags a block) rather than laid over the stage as one kept picture.
inline void MeasureDrawnFrames(benchmark::State& state, engine::Engine& engine, desktop::DesktopHost& host,
                               double targetMilliseconds, bool uiChanging = false) {
    host.SetFastPaths(state.range(0) != 0);
    const double blendedQuad = BlendedFullWindowQuadMilliseconds(host);
    engine::Text* counter = nullptr;
    if (uiChanging) {
        engine::Canvas& canvas = engine::Canvas::Create("FrameCounter");
        engine::RectTransform& rect = engine::RectTransform::Create("Count", *canvas.Rect());
        rect.Place({0, 0}, {0, 0}, {120, 24}, {4, 4});
        counter = &rect.Owner().AddComponent<engine::Text>("0", 16);
    }
    long frame = 0;
    const CpuPerFrame cpu;
    for (auto _ : state) {
        if (counter) counter->text = std::to_string(++frame);
        host.RedrawNextFrame();
        engine.Step();
    }
    cpu.Report(state, targetMilliseconds, blendedQuad);
    // The UI's last frame drawn straight: draw calls, texture binds, and the calls that draw texts.
    const desktop::QuadBatch::Counts ui = host.Ui().RecordedCounts();
    state.counters["ui_draw_calls"] = ui.drawCalls;
    state.counters["ui_texture_binds"] = ui.textureBinds;
    state.counters["ui_text_draw_calls"] = ui.textDrawCalls;
}

// The variants a frame benchmark measures: the plain way, and the fast way with the UI kept and drawn
// anew (range 1, for MeasureDrawnFrames' `uiChanging`).
inline void DrawnFrameVariants(benchmark::internal::Benchmark* variants) {
    variants->ArgNames({"fast", "ui_changing"})
        ->Args({0, 0})
        ->Args({1, 0})
        ->Args({1, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace tw::bench
