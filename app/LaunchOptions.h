// The game's command-line flags. Parsed once in main(); a plain value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace tw::app {

struct LaunchOptions {
    std::optional<int> configSet;  // --config-set N: pick a configuration set without the chooser
    bool configChooser = false;    // --config-chooser: show the developer's set chooser
    std::string dataDir;           // --data-dir DIR
    std::string shippedDir;        // --shipped-dir DIR
    bool headless = false;         // --headless
    std::optional<int> frames;     // --frames N: run N frames, then quit
    std::string screenshot;        // --screenshot FILE (window only)
    std::string server;            // --server URL: the game server's base address
    int width = 1280;              // --size WxH
    int height = 720;

    // The options, or Invalid with a message naming the offending flag.
    static Result<LaunchOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace tw::app
