// One pointer's ray through a tree of 2,000 widgets (20 panels of 10 rows of 9 images, all catching
// rays), as the event system casts it for every pointer event.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace {

using namespace tw::engine;

// Returns the number of widgets made, the canvas not counted: 20 panels of 1 + 10 * (1 + 9)
// widgets come to 2,020.
int BuildTree(Canvas& canvas) {
    int widgets = 0;
    for (int p = 0; p < 20; ++p) {
        RectTransform& panel = RectTransform::Create("Panel" + std::to_string(p), canvas.Owner());
        panel.Place({0, 0}, {0, 0}, {256, 144},
                    {static_cast<float>(p % 5) * 256, static_cast<float>(p / 5) * 180});
        panel.Owner().AddComponent<Image>();
        ++widgets;
        for (int r = 0; r < 10; ++r) {
            RectTransform& row = RectTransform::Create("Row" + std::to_string(r), panel);
            row.Place({0, 0}, {0, 0}, {256, 14}, {0, static_cast<float>(r) * 14});
            row.Owner().AddComponent<Image>();
            ++widgets;
            for (int c = 0; c < 9; ++c) {
                RectTransform& cell = RectTransform::Create("Cell" + std::to_string(c), row);
                // Cells are 26 wide at steps of 28; the ninth starts at 224 and ends at 250,
                // inside the row's 256.
                cell.Place({0, 0}, {0, 0}, {26, 12}, {static_cast<float>(c) * 28, 1});
                cell.Owner().AddComponent<Image>();
                ++widgets;
            }
        }
    }
    return widgets;
}

void RaycastOnePointer(benchmark::State& state) {
    Engine engine(Engine::Options{});
    Canvas& canvas = Canvas::Create("Canvas");
    int widgets = BuildTree(canvas);
    UiSystem& ui = UiSystem::Get(engine);
    std::vector<UiSystem::RaycastResult> hits;
    // A frame before the loop keeps the first step over the new tree out of the timing.
    engine.Step();
    float x = 0;
    for (auto _ : state) {
        ui.RaycastAll({100 + x, 500}, hits);
        benchmark::DoNotOptimize(hits.data());
        // The pointer sweeps x from 100 to 200 and jumps back, 101 positions in all, so the rays
        // don't all fall on one spot.
        x = x < 100 ? x + 1 : 0;
    }
    state.counters["widgets"] = widgets;
    // The hits of the last ray only, since the one vector is passed to every cast.
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["target_us"] = 50;
}
BENCHMARK(RaycastOnePointer)->Unit(benchmark::kMicrosecond);

// A pointer move delivered through the event system: the ray plus enter and exit handling.
void PointerMoveOverTree(benchmark::State& state) {
    Engine engine(Engine::Options{});
    Canvas& canvas = Canvas::Create("Canvas");
    BuildTree(canvas);
    EventSystem& events = EventSystem::Get(engine);
    engine.Step();
    float x = 0;
    for (auto _ : state) {
        events.PointerMove(EventSystem::kMouse, {100 + x, 500});
        // Delivered within the same iteration, so each timed pass covers one move from start to
        // end without a whole engine step.
        events.DeliverPending();
        x = x < 100 ? x + 1 : 0;
    }
    state.counters["target_us"] = 50;
}
BENCHMARK(PointerMoveOverTree)->Unit(benchmark::kMicrosecond);

}  // namespace
