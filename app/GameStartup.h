// The application's start-up wiring: hands the core's configuration scene the services of the
// subsystems above it (localization, hosted analytics, sound, server requests), installs the UI
// shell's templates, the settings panels' account service, usage records and tracker events, and
// the analytics front once the configuration is written, and registers every scene: the
// configuration scene first, the scenes built so far, and a placeholder for each catalogue scene
// not built yet. What it
// installs belongs to the engine it is given, so main() calls it once the engine exists and before
// the first frame; main thread only.
#pragma once

namespace tw::engine {
class Engine;
}

namespace tw::app {

struct LaunchOptions;

class GameStartup {
public:
    GameStartup() = delete;

    // The --server address, the hooks the configuration scene calls, the shell and the panels'
    // services, into `engine` (which must be the current one).
    static void InstallServices(engine::Engine& engine, const LaunchOptions& options);
    static void RegisterScenes(engine::Engine& engine, const LaunchOptions& options);
};

}  // namespace tw::app
