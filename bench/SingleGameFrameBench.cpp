// Headless frames of the single-player game while a program runs: the whole game scene built in
// code (stage, character, editor, result bookkeeping), a forever loop walking the character round
// a ring of tiles, each frame the engine's step with the game's step loop, holds and the
// character's moves. Target: at least 50,000 frames a second of CPU (a frame under 20 microseconds).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "session/HeadlessGameSceneManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "session/SingleModeGameScene.h"
#include "session/testing/DrawnMap.h"

namespace {

using namespace tw;

void RunningProgramFrames(benchmark::State& state) {
    engine::Engine::Options options;
    options.folders.shipped = TW_SHIPPED_DIR;
    engine::Engine engine(options);
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::LearningCenter);
    session::SingleModeGameScene scene = session::SingleModeGameScene::Build();
    auto& manager =
        engine::GameObject::Create("SceneManager").AddComponent<session::HeadlessGameSceneManager>();
    manager.stageResult = scene.result;
    session::SingleModeCodingGameManager& game = *scene.game.Get();
    manager.Attach(game);
    engine.Step();
    // The end point lies off the ring, so the walk goes on for ever.
    tw::Result<world::LCMapDataInfo> map = session::testing::DrawMap({"    E", "...", ". .", "S.."});
    if (!map.Ok()) {
        state.SkipWithError(map.Message().c_str());
        return;
    }
    game.InitWithMap(map.Value());
    engine.RunFrames(2);
    const nlohmann::json program =
        nlohmann::json::parse(R"([{"type":10,"count":999,"commands":[{"type":7},{"type":7},{"type":6}]}])");
    if (!scene.editor.editor.Get()->AddPresetCommands(&program).Ok()) {
        state.SkipWithError("the program should read");
        return;
    }
    engine.Step();
    int steps = 0;
    game.stepEvent.AddListener([&](const session::SingleModeCodingGameManager::StepReport&) { ++steps; });
    game.OnRunCommandBtnClick();
    for (auto _ : state) engine.Step();
    if (!game.GetIsRunningInControlPlayersCommands() || game.GetIsGameFinished()) {
        state.SkipWithError("the program should still be running");
    }
    state.counters["steps"] = steps;
    state.counters["frames_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_frames_per_cpu_s"] = 50000;
}
BENCHMARK(RunningProgramFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
