// The largest stage fixture map with its astronaut walking to and fro, as the single-player game
// shows it. StageWindowFrame: frames a second of the whole window frame at 1280x720 (target 60,
// under Xvfb with Mesa's software OpenGL; skipped without a display). StageUpdate: the engine's own
// work on the stage for one frame, headless (animators, routines, trigger contacts, the stage's
// behaviours); target under 200 microseconds a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "bench/FrameCost.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/LCMapDataInfo.h"
#include "world/character/LCPlayerController.h"
#include "world/stage/LCStageMapManager.h"
#include "world/stage/LCStageScene.h"
#include "world/testing/TestSession.h"

namespace {

using namespace tw;
using Actions = commands::CommandDetails::CommandActions;

// The stage fixture map with the most tiles.
world::LCMapDataInfo LargestStageFixture() {
    std::optional<world::LCMapDataInfo> largest;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TW_SOURCE_DIR) + "/data/maps/stages")) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        auto map = world::LCMapDataInfo::FromJsonText(text.str());
        if (map.Ok() && (!largest || map.Value().GetTileDict().Size() > largest->GetTileDict().Size())) {
            largest = std::move(map.Value());
        }
    }
    return std::move(*largest);
}

// The stage, a running game at the normal speed, and the astronaut walking one cell forward and
// back for ever, each step given when the last one called back, as the game manager gives them.
class WalkingStage {
public:
    WalkingStage() {
        auto& game = engine::GameObject::Create("CodingGame").AddComponent<world::testing::TestCodingGame>();
        auto& result =
            engine::GameObject::Create("StageResult").AddComponent<world::testing::TestStageResult>();
        scene = world::LCStageScene::Build();
        scene.LinkSession(&game, &result);
        const world::LCMapDataInfo map = LargestStageFixture();
        scene.LoadMap(map);
        character = scene.characterTemplate().GetComponent<world::LCPlayerController>();
        character->stage = engine::Ref<world::GameMapManagerBase>(scene.stage.Get());
        character->stageResult = world::InterfaceRef<world::IStageResult>(&result);
        character->InitPlayer(&game, 0, map.GetPlayerStartPosList().at(0), false, 0);
        character->InitAdditionalConfig({0, false, true});
        character->ShowPlayer();
        Next();
    }

private:
    void Next() {
        static constexpr Actions kLoop[] = {Actions::Forward, Actions::RotateLeft, Actions::RotateLeft,
                                            Actions::Forward, Actions::RotateLeft, Actions::RotateLeft};
        const Actions command = kLoop[step++ % std::size(kLoop)];
        scene.stage->CheckCommand(command, character->GetCurrentPos(), [this](const auto& outcome) {
            character->PlayCommand(outcome, [this] { Next(); });
        });
    }

    world::LCStageScene scene;
    world::LCPlayerController* character = nullptr;  // a scene object of the bench's engine
    std::size_t step = 0;
};

void StageWindowFrame(benchmark::State& state) {
    engine::Engine engine(engine::Engine::Options{});
    std::unique_ptr<desktop::DesktopHost> host = bench::OpenBenchWindow(state, engine);
    if (!host) return;
    WalkingStage stage;
    engine.Step();
    bench::MeasureDrawnFrames(state, engine, *host, 30);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 60;
    state.counters["shapes"] = host->Scene().LastDrawCount();
}
BENCHMARK(StageWindowFrame)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void StageUpdate(benchmark::State& state) {
    engine::Engine engine(engine::Engine::Options{});
    WalkingStage stage;
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["target_us"] = 200;
}
BENCHMARK(StageUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
