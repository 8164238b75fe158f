// Frames per second of the whole single-player game scene in a 1280x720 window: the first shipped
// question's stage with its astronaut, the editor with 30 placed blocks, the top buttons and the
// profile, as the application builds the scene. Target 60 frames a second under Xvfb with Mesa's
// software OpenGL; the game's resident memory in that scene is reported beside a 200 MB target.
// `ui_changing` 1 draws the UI anew every frame (a frame counter in a corner), as while a block is
// dragged.
// Skipped without a display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/FrameCost.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/util/GameUtil.h"
#include "editor/LCCommandManager.h"
#include "learning/LCLevelManager.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Engine.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "session/SingleModeCodingGameManager.h"
#include "ui/UiShell.h"

namespace {

using namespace tw;

// The process's resident set in megabytes, from /proc; 0 where it cannot be read.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

void GameSceneFrame(benchmark::State& state) {
    engine::Engine engine(bench::FreshDataOptions("gamescene"));
    std::unique_ptr<desktop::DesktopHost> host = bench::OpenBenchWindow(state, engine);
    if (!host) return;
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::LearningCenter);
    if (!Tamblewood::Core::GameUtil::Unzip(TW_SHIPPED_DIR "/level_details.zip",
                                           tw::learning::LCLevelManager::GetJSONBaseFolderPath())
             .Ok()) {
        state.SkipWithError("the shipped catalogue should install");
        return;
    }
    tw::learning::LCLevelManager::InstallHooks();
    tw::ui::UiShell::Install();
    tw::screens::SingleModeGameSceneScreen::Register(engine.Scenes());
    if (!tw::screens::SingleModeGameSceneScreen::OpenQuestion(1, 111, 50).Ok()) {
        state.SkipWithError("the first shipped question should open");
        return;
    }
    engine.RunFrames(60);  // the scene, its set-up and the opening flight
    auto* scene = dynamic_cast<tw::screens::SingleModeGameSceneManager*>(
        session::CodingGameSceneManagerBase::Instance());
    tw::editor::LCCommandManager* editor =
        scene != nullptr ? scene->codingGameManager.Get()->GetCurrentInUseCommandManager() : nullptr;
    if (editor == nullptr) {
        state.SkipWithError("the game should be set up");
        return;
    }
    const nlohmann::json blocks = nlohmann::json(30, nlohmann::json{{"type", 1}});
    if (!editor->AddPresetCommands(&blocks).Ok()) {
        state.SkipWithError("the 30 blocks should be placed");
        return;
    }
    engine.RunFrames(2);
    state.counters["placed_blocks"] = editor->GetCurrentMainPanelCommandCount();
    bench::MeasureDrawnFrames(state, engine, *host, 40, state.range(1) != 0);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 60;
    state.counters["resident_mb"] = ResidentMegabytes();
    state.counters["target_resident_mb"] = 200;
    host.reset();
    std::filesystem::remove_all(engine.GetFolders().persistentData);
}
BENCHMARK(GameSceneFrame)->Apply(tw::bench::DrawnFrameVariants);

}  // namespace
