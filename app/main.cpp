// Entry point: reads the flags, sets up the folders, the log file and the engine, registers the
// scenes and runs the frame loop, headless (fixed clock) or in a window (real time).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "app/LogFile.h"
#include "core/startup/ApplicationFocus.h"
#include "core/startup/QuitWait.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "screens/home/HomeSceneLinks.h"

namespace {

constexpr char kAppName[] = "tamblewood-coding";

tw::engine::Folders MakeFolders(const tw::app::LaunchOptions& options) {
    tw::engine::Folders folders = tw::engine::Folders::Defaults(kAppName);
    if (!options.dataDir.empty()) {
        folders.persistentData = options.dataDir;
        folders.temporary = folders.persistentData / "Temp";
    }
    folders.shipped = options.shippedDir.empty() ? std::string(TW_DEFAULT_SHIPPED_DIR) : options.shippedDir;
    return folders;
}

// Opens the window unless --headless; null when there is no display, and the game runs headless.
std::unique_ptr<tw::desktop::Window> OpenWindow(const tw::app::LaunchOptions& options) {
    if (options.headless) return nullptr;
    tw::desktop::Window::Options window;
    window.width = options.width;
    window.height = options.height;
    return tw::desktop::Window::Open(window);
}

// The window runs until it is closed, or for --frames frames; then --screenshot keeps the last one.
void RunInWindow(tw::engine::Engine& engine, tw::desktop::DesktopHost& host,
                 const tw::app::LaunchOptions& options) {
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else {
        while (!engine.QuitRequested()) host.RunFrame();
    }
    if (!options.screenshot.empty() && host.SaveScreenshot(options.screenshot)) {
        tw::engine::Console::Log("Screenshot written to '" + options.screenshot + "'.");
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto options = tw::app::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fprintf(stderr, "%s\n%s", options.Message().c_str(), tw::app::LaunchOptions::Usage());
        return 2;
    }
    // A child's records are private to the user; set before anything is written.
    tw::engine::Folders::MakeNewFilesPrivate();
    tw::engine::Folders folders = MakeFolders(options.Value());
    tw::app::DataFolderLock dataLock;
    if (tw::Status locked = dataLock.Acquire(folders.persistentData); !locked.Ok()) {
        std::fprintf(stderr, "The game cannot start: %s.\n", locked.Message().c_str());
        return 1;
    }
    std::unique_ptr<tw::desktop::Window> window = OpenWindow(options.Value());
    tw::engine::Engine::Options engineOptions;
    engineOptions.clock =
        window ? tw::engine::Time::ClockMode::RealTime : tw::engine::Time::ClockMode::FixedStep;
    engineOptions.folders = std::move(folders);
    // Before the engine, so it hears the engine's last words too.
    tw::app::LogFile logFile;
    tw::Result<std::filesystem::path> logPath = logFile.Open(engineOptions.folders.persistentData / "Logs");
    tw::engine::Engine engine(std::move(engineOptions));
    // The services live in the engine, so they are installed once it exists and before any scene.
    tw::app::GameStartup::InstallServices(engine, options.Value());
    if (logPath) {
        tw::screens::HomeSceneLinks::Hooks().logFilePath = logPath->string();
    } else {
        tw::engine::Console::Warning("No log file this run: " + logPath.Message() + ".");
    }
    std::unique_ptr<tw::desktop::DesktopHost> host;
    if (window) {
        host = std::make_unique<tw::desktop::DesktopHost>(engine, std::move(window));
        // A window regaining focus is the desktop's "back in the foreground" (the permission re-check).
        host->SetFocusListener([](bool hasFocus) { Tamblewood::Core::ApplicationFocus::Notify(hasFocus); });
    }

    tw::app::GameStartup::RegisterScenes(engine, options.Value());
    engine.Scenes().Load("GameConfig");
    if (host) {
        RunInWindow(engine, *host, options.Value());
    } else {
        if (!options->screenshot.empty())
            tw::engine::Console::Warning("--screenshot needs a window; ignored.");
        engine.RunFrames(options->frames.value_or(300));
    }
    tw::engine::Console::Log("Ran " + std::to_string(engine.GetTime().FrameCount()) + " frames; scene '" +
                             engine.Scenes().ActiveScene() + "'.");
    // Quitting first keeps the services from being created again while the engine tears down.
    engine.RequestQuit();
    // A usage-log batch in flight gets a moment for its answer; one still unanswered after it goes
    // again at the next start.
    if (!tw::core::QuitWait::Run(tw::core::QuitWait::DefaultSeconds, [&] {
            if (host) {
                host->RunFrame();
            } else {
                engine.Step();
            }
        })) {
        tw::engine::Console::Log(
            "Quit without the answer to the usage records in flight; they go again next time.");
    }
    return 0;
}
