// What a frame costs in CPU time of the whole process, every thread together (the game's and the
// software renderer's workers), so the figures hold on a loaded machine where wall time swings;
// and the yardstick they are read against: one blended quad over the whole window, drawn and shown
// in the same run. Benchmarks only.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/CpuTime.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/engine/Engine.h"

namespace tw::bench {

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
// off (range 0 is 0) or on, timed and reported beside `targetMilliseconds` and the yardstick.
inline void MeasureDrawnFrames(benchmark::State& state, engine::Engine& engine, desktop::DesktopHost& host,
                               double targetMilliseconds) {
    host.SetFastPaths(state.range(0) != 0);
    const double blendedQuad = BlendedFullWindowQuadMilliseconds(host);
    const CpuPerFrame cpu;
    for (auto _ : state) {
        host.RedrawNextFrame();
        engine.Step();
    }
    cpu.Report(state, targetMilliseconds, blendedQuad);
}

}  // namespace tw::bench
