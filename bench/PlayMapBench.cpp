// playmap's batch work, headless on the fixed clock: the hand-worked "win" fixture map played with a
// program of one step and with one of 30 steps (turning on the spot, so it runs them all), each
// request as the batch plays it. Reports CPU time per 30-step run (target 0.5 ms) and per game
// second of play (the 30-step run's share of that target), the slope between the two programs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/CpuTime.h"
#include "platform/engine/Console.h"
#include "platform/engine/SharedReads.h"
#include "tools/playmap/PlayMap.h"

namespace {

using tw::tools::PlayRequest;

PlayRequest Request(const std::string& program) {
    const std::filesystem::path testData = std::filesystem::path(TW_SOURCE_DIR) / "tools/playmap/testdata";
    return tw::tools::ReadPlayRequest({{"map", "win.json"}, {"answer", {{"main", program}}}}, testData)
        .Value();
}

std::string ThirtyTurns() {
    std::string program;
    for (int i = 0; i < 15; ++i) program += "TurnL TurnR ";
    return program;
}

struct Cost {
    double cpuMilliseconds = 0;
    double gameSeconds = 0;
    int steps = 0;
};

// The mean cost of `runs` plays of the request, sharing what the batch's plays share.
Cost Measure(const PlayRequest& request, int runs, const tw::tools::PlayEnvironment& environment) {
    Cost cost;
    const double start = tw::bench::ProcessCpuMilliseconds();
    for (int i = 0; i < runs; ++i) {
        tw::Result<nlohmann::ordered_json> report = tw::tools::PlayMap(request, environment);
        if (!report.Ok()) return {};
        cost.gameSeconds = report.Value()["gameTime"];
        cost.steps = static_cast<int>(report.Value()["steps"].size());
    }
    cost.cpuMilliseconds = (tw::bench::ProcessCpuMilliseconds() - start) / runs;
    return cost;
}

void PlayMapBatch(benchmark::State& state) {
    tw::engine::Console::SetEchoToStderr(false);
    const PlayRequest oneStep = Request("TurnL");
    const PlayRequest thirtySteps = Request(ThirtyTurns());
    const tw::tools::PlayEnvironment environment{TW_SHIPPED_DIR, std::make_shared<tw::engine::SharedReads>()};
    Measure(oneStep, 1, environment);  // the batch's first play reads what the later ones share
    // Enough plays that a busy machine's stray milliseconds spread thin.
    constexpr int kRuns = 20;
    Cost one, thirty;
    for (auto _ : state) {
        one = Measure(oneStep, kRuns, environment);
        thirty = Measure(thirtySteps, kRuns, environment);
    }
    tw::engine::Console::SetEchoToStderr(true);
    if (thirty.steps != 30 || thirty.gameSeconds <= one.gameSeconds) {
        state.SkipWithError("the 30-step program should play its 30 steps");
        return;
    }
    constexpr double kTargetPerRun = 0.5;
    state.counters["steps"] = thirty.steps;
    state.counters["game_seconds"] = thirty.gameSeconds;
    state.counters["cpu_ms_per_run"] = thirty.cpuMilliseconds;
    state.counters["target_cpu_ms_per_run"] = kTargetPerRun;
    state.counters["cpu_ms_per_game_second"] =
        (thirty.cpuMilliseconds - one.cpuMilliseconds) / (thirty.gameSeconds - one.gameSeconds);
    state.counters["target_cpu_ms_per_game_second"] = kTargetPerRun / thirty.gameSeconds;
}
BENCHMARK(PlayMapBatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
