// The application's start-up wiring: hands the core's configuration scene the services of the
// subsystems above it (localization, server requests) and registers every scene, the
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

    // The --server address, then the hooks the configuration scene calls.
    static void InstallServices(const LaunchOptions& options);
    static void RegisterScenes(engine::Engine& engine, const LaunchOptions& options);
};

}  // namespace tw::app
