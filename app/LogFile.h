// The game's log file: every console message, with its time and severity, appended to
// "game.log" in the given folder, so a parent can find what went wrong (the error screen names
// the file). The previous run's file is kept beside it as "game.previous.log"; a file that
// reaches MaxBytes stops growing with a last line that says so. Owned by main() for the run; the
// console may call it from any thread, under the console's lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/engine/Console.h"

namespace tw::app {

class LogFile {
public:
    static constexpr std::uintmax_t MaxBytes = 4 * 1024 * 1024;

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Starts the file in `folder` (made when missing); its path, or why it cannot be written.
    Result<std::filesystem::path> Open(const std::filesystem::path& folder);

private:
    struct Sink {
        std::mutex lock;
        std::ofstream out;
        std::uintmax_t written = 0;
        bool full = false;
        void Write(engine::Console::Severity severity, std::string_view message);
    };

    std::shared_ptr<Sink> sink;  // shared with the console's listener
    int listenerId = -1;
};

}  // namespace tw::app
