// A headless frame with 1,000 updating components and 1,000 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using namespace tw::engine;

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

class Sleeper : public Component {
protected:
    void Start() override { StartRoutine(Sleep()); }

private:
    Routine Sleep() {
        for (;;) co_await WaitSeconds{1000};
    }
};

void HeadlessFrame(benchmark::State& state) {
    Engine::Options options;  // no data folder: preferences stay in memory
    Engine engine(std::move(options));
    for (int i = 0; i < 1000; ++i) GameObject::Create("Spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) GameObject::Create("Sleeper").AddComponent<Sleeper>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["target_us_per_frame"] = 100;
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
