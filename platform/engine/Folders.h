// The three folders the game uses: the persistent data folder (writable, kept across runs), the
// read-only folder of shipped files, and a temporary folder. Plain value; set once at start-up.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw::engine {

struct Folders {
    std::filesystem::path persistentData;  // $XDG_DATA_HOME/<app> or --data-dir
    std::filesystem::path shipped;         // --shipped-dir, default the build's generated folder
    std::filesystem::path temporary;       // inside the persistent folder, never a shared one

    // $XDG_DATA_HOME (or ~/.local/share)/<app>, and its folder "Temp"; shipped left empty.
    static Folders Defaults(std::string_view appName);
    // Creates the persistent and temporary folders, readable by their user only (0700, also when
    // they were there); false (with a logged error) when one can't be made.
    bool EnsureCreated() const;
    // From now on the process creates files and folders for its user only (0600, 0700): they hold
    // a child's records. For the program's start.
    static void MakeNewFilesPrivate();
};

}  // namespace tw::engine
