// The application's start-up wiring: hands the core's configuration scene the services of the
// subsystems above it (localization, sound, server requests), installs the UI shell's templates
// and the settings panels' account service and usage records, and registers every scene, the
// configuration scene first and a placeholder for each catalogue scene not built yet. Called once
// by main() before the first frame; main thread only.
#pragma once

namespace tw::engine {
class Engine;
}

namespace tw::app {

struct LaunchOptions;

class GameStartup {
public:
    GameStartup() = delete;

    // The --server address, the hooks the configuration scene calls, the shell and the panels' services.
    static void InstallServices(const LaunchOptions& options);
    static void RegisterScenes(engine::Engine& engine, const LaunchOptions& options);
};

}  // namespace tw::app
