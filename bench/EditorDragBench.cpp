// Frames of a drag over the editor's main panel, as the editor lives them: the finger's move
// delivered to the dragged block, the trigger contacts of that frame (each enter and exit updating
// the editor's drop-target list, its refinement by the block's height and the insertion lines),
// and the drop target resolved from the list. The finger sweeps up and down the panel, so blocks
// are entered and left all the time.
// - Over 100 placed blocks (twenty loops of four): under 100 microseconds a frame.
// - Over 60 placed blocks (twelve loops of four) with the panel laid out again in the frame, as at
//   a pick-up or a drop: under 200 microseconds a frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "editor/testing/EditorTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/ui/EventSystem.h"

namespace {

using namespace tw;
using tw::editor::testing::EditorTestScene;

// `loops` loops of two, each holding a forward, a collect, a turn and a jump.
std::string LoopsOfFour(int loops) {
    std::string presets = "[";
    for (int i = 0; i < loops; ++i) {
        presets += std::string(i ? "," : "") +
                   R"({"type":10,"count":2,"commands":[{"type":7},{"type":8},{"type":6},{"type":9}]})";
    }
    return presets + "]";
}

// A finger that holds a new forward block over the main panel of an editor with `loops` loops of
// four and sweeps it up and down; with isLaidOutEachFrame the panel is laid out in every frame.
void SweepOverPanel(benchmark::State& state, int loops, bool isLaidOutEachFrame) {
    engine::Engine::Options options;
    options.folders.shipped = TW_SHIPPED_DIR;
    engine::Engine engine(options);
    EditorTestScene scene;
    tw::editor::LCCommandManager& editor = scene.Editor();
    editor.InitCommandManager(0, nullptr);
    editor.ShowCommandsForLevel({{commands::CommandDetails::CommandActions::Forward, -1}});
    const nlohmann::json presets = nlohmann::json::parse(LoopsOfFour(loops));
    if (!editor.AddPresetCommands(&presets).Ok()) {
        state.SkipWithError("the presets should read");
        return;
    }
    engine.Step();
    const int blocks = editor.GetCurrentMainPanelCommandCount();

    engine::EventSystem& events = engine::EventSystem::Get(engine);
    events.PointerDown(
        0, scene.ScreenPointOf(
               editor.FindActionBlock(commands::CommandDetails::CommandActions::Forward)->Owner()));
    events.DeliverPending();
    events.PointerMove(0, scene.PanelPoint(300));
    events.DeliverPending();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(engine);
    physics.UpdateTriggers();

    float fromTop = 0;
    float step = 37;
    int targeted = 0;
    for (auto _ : state) {
        fromTop += step;
        if (fromTop > 900 || fromTop < 0) step = -step;
        events.PointerMove(0, scene.PanelPoint(fromTop));
        events.DeliverPending();
        physics.UpdateTriggers();
        if (isLaidOutEachFrame) editor.RefreshCommandPanel();
        const auto drop = editor.GetDropPlace(editor.GetLastHitCollider());
        targeted += drop.parent != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(drop);
    }
    state.counters["blocks"] = blocks;
    state.counters["targeted"] = benchmark::Counter(targeted, benchmark::Counter::kAvgIterations);
    state.counters["target_us"] = isLaidOutEachFrame ? 200 : 100;
    events.PointerUp(0, scene.OutsidePoint());
    events.DeliverPending();
}

void DragFrameOverHundredBlocks(benchmark::State& state) { SweepOverPanel(state, 20, false); }
BENCHMARK(DragFrameOverHundredBlocks)->Unit(benchmark::kMicrosecond);

void DragAndLayoutFrameOverSixtyBlocks(benchmark::State& state) { SweepOverPanel(state, 12, true); }
BENCHMARK(DragAndLayoutFrameOverSixtyBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
