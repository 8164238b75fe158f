// The three folders the game uses: the persistent data folder (writable, kept across runs), the
// read-only folder of shipped files, and a temporary folder. Plain value; set once at start-up.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw::engine {

struct Folders {
    std::filesystem::path persistentData;  // $XDG_DATA_HOME/<app> or --data-dir
    std::filesystem::path shipped;         // --shipped-dir, default the build's generated folder
    std::filesystem::path temporary;

    // $XDG_DATA_HOME (or ~/.local/share)/<app>, the system temporary folder/<app>; shipped left empty.
    static Folders Defaults(std::string_view appName);
    // Creates the persistent and temporary folders; false (with a logged error) when one can't be made.
    bool EnsureCreated() const;
};

}  // namespace tw::engine
