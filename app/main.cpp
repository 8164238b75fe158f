// Entry point: reads the flags, sets up the folders and the engine, registers the scenes and
// runs the frame loop, headless (fixed clock) or in a window (real time).
#include <cstdio>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr char kAppName[] = "tamblewood-coding";

tw::engine::Folders MakeFolders(const tw::app::LaunchOptions& options) {
    tw::engine::Folders folders = tw::engine::Folders::Defaults(kAppName);
    if (!options.dataDir.empty()) folders.persistentData = options.dataDir;
    folders.shipped = options.shippedDir.empty() ? std::string(TW_DEFAULT_SHIPPED_DIR) : options.shippedDir;
    return folders;
}

void RegisterScenes(tw::engine::Engine& engine) {
    engine.Scenes().Register("GameConfig", [](tw::engine::Engine&) { tw::engine::GameObject::Create("GameConfig"); });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = tw::app::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), tw::app::LaunchOptions::Usage());
        return 2;
    }
    // The desktop window joins here once it exists; until then every run is headless.
    tw::engine::Engine::Options engineOptions;
    engineOptions.clock = tw::engine::Time::ClockMode::FixedStep;
    engineOptions.folders = MakeFolders(*options);
    tw::engine::Engine engine(std::move(engineOptions));

    RegisterScenes(engine);
    engine.Scenes().Load("GameConfig");
    int frames = options->frames.value_or(300);
    engine.RunFrames(frames);
    tw::engine::Console::Log("Ran " + std::to_string(engine.GetTime().FrameCount()) + " frames; scene '" +
                             engine.Scenes().ActiveScene() + "'.");
    return 0;
}
