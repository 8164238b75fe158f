// Frames per second of the classroom's shared-device game for four players in a 1280x720 window:
// the stage with four characters walking rings of tiles for ever, four editors with their
// palettes and pending lists, every frame drawn and shown. Target 60 frames a second under Xvfb
// with Mesa's software OpenGL. Skipped without a display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/FrameCost.h"
#include "classroom/game/ClassroomCodingGameManager.h"
#include "classroom/game/ClassroomGameScene.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/LCMapDataInfo.h"

namespace {

using namespace tw;

// Four rings of tiles side by side; the end points lie off the rings, so the walks go on.
constexpr const char* kMap = R"({"stageMap":[%TILES%],"additonal":[],"players":[%PLAYERS%],
  "limitation":[{"typeId":6,"limitCount":-1},{"typeId":7,"limitCount":-1},{"typeId":10,"limitCount":-1}],
  "totalNoOfCrystal":0})";

// Builds the map text for four players. Each gets a 3x3 block without its centre, which leaves a
// ring of 8 tiles, 32 in all. Blocks start every 4 columns, so player 1 has columns 4 to 6 and
// column 7 stays empty: no walker can step onto a neighbour's ring.
std::string FourRings() {
    std::string tiles;
    std::string players;
    for (int player = 0; player < 4; ++player) {
        const int x0 = player * 4;
        for (int x = x0; x < x0 + 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                if (x == x0 + 1 && y == 1) continue;
                tiles += (tiles.empty() ? "" : ",") +
                         nlohmann::json{{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", 1}}.dump();
            }
        }
        // The start is a corner of the ring. The end point is in row 4 while the ring's rows stop
        // at 2, so no walk along the ring can reach it and finish the game.
        players += (players.empty() ? "" : ",") + nlohmann::json{{"startPosX", x0},   {"startPosY", 0},
                                                                 {"startPosZ", 0},    {"startRotation", 1},
                                                                 {"endPosX", x0 + 1}, {"endPosY", 4},
                                                                 {"endPosZ", 0}}
                                                      .dump();
    }
    // The numbers below are the lengths of the placeholders, 7 for %TILES% and 9 for %PLAYERS%;
    // they must change with the names, or part of a placeholder stays in the JSON or text after it
    // is lost.
    std::string map = kMap;
    map.replace(map.find("%TILES%"), 7, tiles);
    map.replace(map.find("%PLAYERS%"), 9, players);
    return map;
}

// Brings a whole classroom game to its running state before measuring: build the scene, load the
// map, give every editor its program, join, wait for planning, press Ready and wait for the first
// turn. Each stage depends on the one before, and a stage that fails skips the benchmark with its
// reason instead of timing an idle scene.
void FourPlayerFrame(benchmark::State& state) {
    engine::Engine engine(bench::FreshDataOptions("classroom"));
    std::unique_ptr<desktop::DesktopHost> host = bench::OpenBenchWindow(state, engine);
    if (!host) return;
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    core::GameDataCtx::Current().CurrentInGameGameMode =
        core::GameDataCtx::InGameGameMode::ClassroomMultiplayer;
    classroom::ClassroomGameScene scene = classroom::ClassroomGameScene::Build(4);
    classroom::ClassroomCodingGameManager& game = *scene.game.Get();
    game.SetAnimSpeed(1);
    engine.Step();
    tw::Result<world::LCMapDataInfo> map = world::LCMapDataInfo::FromJsonText(FourRings());
    if (!map.Ok()) {
        state.SkipWithError(map.Message().c_str());
        return;
    }
    game.InitWithMap(map.Value());
    engine.RunFrames(2);
    // One pass of the loop walks two sides of the ring, two steps and a turn for each, so two
    // passes return the character to its start. The count of 999 keeps the programs going while
    // frames are measured.
    const nlohmann::json program = nlohmann::json::parse(
        R"([{"type":10,"count":999,"commands":[{"type":7},{"type":7},{"type":6},{"type":7},{"type":7},{"type":6}]}])");
    for (const auto& panel : scene.panels) {
        if (!panel.editor.Get()->AddPresetCommands(&program).Ok()) {
            state.SkipWithError("the program should read");
            return;
        }
        panel.editor.Get()->JoinClassroomCollaborationGame();
    }
    // The join delay and the count-in, then Ready and the run's count-in, to the first turn.
    const auto stepUntil = [&engine](const auto& condition) {
        // The bound ends the wait if the game never gets there. The condition is read again after
        // the loop, so success in the very last frame still counts.
        for (int frame = 0; frame < 100000 && !condition(); ++frame) engine.Step();
        return condition();
    };
    // True only when every panel has joined and its stand-by object is hidden. A missing stand-by
    // object counts as not ready, so the wait then runs to its bound and the benchmark is skipped.
    const auto planning = [&scene] {
        for (const auto& panel : scene.panels) {
            const editor::ClassroomCommandManager* editor = panel.editor.Get();
            const engine::GameObject* standBy = panel.view.Get()->GetClassroomParts().standByObj.Get();
            if (!editor->GetIsClassroomModeJoined() || standBy == nullptr || standBy->ActiveSelf())
                return false;
        }
        return true;
    };
    // Counts from here through the measured frames. The first turn shows that the run has begun,
    // and the total is reported as a counter.
    int turns = 0;
    game.turnEvent.AddListener(
        [&turns](const classroom::ClassroomCodingGameManager::TurnReport&) { ++turns; });
    if (!stepUntil(planning)) {
        state.SkipWithError("the team should be planning");
        return;
    }
    for (const auto& panel : scene.panels) panel.editor.Get()->OnClassroomModeReadyBtnClick();
    if (!stepUntil([&turns] { return turns > 0; }) || !game.GetIsRunningInControlPlayersCommands()) {
        state.SkipWithError("the team's programs should be running");
        return;
    }
    bench::MeasureDrawnFrames(state, engine, *host, 1000.0 / 60);
    // Checked again after measuring: had the programs ended midway, part of the frames would have
    // shown a still stage and the rate would mean little.
    if (!game.GetIsRunningInControlPlayersCommands() || game.GetIsGameFinished()) {
        state.SkipWithError("the programs should still be running");
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 60;
    state.counters["turns"] = turns;
    // The window is closed first, then the data folder is deleted; its path comes from the engine,
    // which is still alive here.
    host.reset();
    std::filesystem::remove_all(engine.GetFolders().persistentData);
}
// Runs the function once with 0 and once with 1, each with its own engine and window. Real time is
// used so that the fps rate divides by elapsed time and not by CPU time.
BENCHMARK(FourPlayerFrame)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
