// Shared by the fuzz targets: the input as text, a console kept quiet, since the readers log
// every refusal and a fuzzing run makes millions of them (TW_FUZZ_LOG=1 shows them), and a
// scratch folder for targets that read files.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Console.h"

namespace tw::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietConsole() {
    const char* log = std::getenv("TW_FUZZ_LOG");
    if (!log || std::string_view(log) != "1") engine::Console::SetEchoToStderr(false);
}

inline std::filesystem::path& ScratchRoot() {
    static std::filesystem::path root;
    return root;
}

// An empty folder of this process for one input; the last one is removed at exit.
inline const std::filesystem::path& FreshScratch(std::string_view name) {
    std::filesystem::path& root = ScratchRoot();
    if (root.empty()) {
        root = std::filesystem::temp_directory_path() /
               ("tw-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchRoot(), ignored);
        });
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root, ignored);
    return root;
}

}  // namespace tw::fuzz
