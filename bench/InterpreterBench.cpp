// Stepping a three-panel program with nested loops, an if and calls of both functions through
// one million interpreter steps. Target: under 100 ns a step (counter ns_per_step).
#include <benchmark/benchmark.h>

#include <chrono>

#include "commands/WholeOperation.h"
#include "commands/testing/TestProgram.h"

namespace {

using namespace tw::commands;

// Answers the if conditions true and false in turn, as a character walking a varied map would.
class AlternatingConditions : public IIfConditionEvaluator {
public:
    bool CheckCurrentIfCondition(CommandDetails::IfTypeEnum) override { return (++asked & 1) != 0; }

private:
    unsigned asked = 0;
};

void SteppingThreePanelProgram(benchmark::State& state) {
    constexpr int stepsPerIteration = 1'000'000;
    // The forever loop keeps the run going; the counted loops restart each time they are entered.
    testing::TestProgram program("Loop*{Fwd Loop3{Fn1 IfBlocked{TurnR Collect}} Fn2 Collect}",
                                 "TurnL Loop2{Fwd Jump}", "Loop5{Loop2{Up} Down} Stop");
    AlternatingConditions conditions;
    CommandOperationModel::WholeOperation operation(&conditions, program.Panels());
    double steps = 0;
    double nanoseconds = 0;
    for (auto _ : state) {
        operation.ResetAndReadyOperation();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < stepsPerIteration; ++i) {
            auto step = operation.GetNextOperationStepDetails();
            benchmark::DoNotOptimize(step);
        }
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        steps += stepsPerIteration;
    }
    if (operation.GetHasDoneAllOperation()) {
        state.SkipWithError("the program ended before a million steps");
    }
    state.counters["ns_per_step"] = steps > 0 ? nanoseconds / steps : 0.0;
    state.counters["target_ns_per_step"] = 100;
}
BENCHMARK(SteppingThreePanelProgram)->Unit(benchmark::kMillisecond);

}  // namespace
