#include "platform/engine/Folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Console.h"

namespace tw::engine {

Folders Folders::Defaults(std::string_view appName) {
    Folders folders;
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dataHome = std::filesystem::path(home) / ".local" / "share";
    } else {
        dataHome = std::filesystem::current_path();
    }
    folders.persistentData = dataHome / appName;
    // A fixed name under the shared /tmp could be made first by another user.
    folders.temporary = folders.persistentData / "Temp";
    return folders;
}

bool Folders::EnsureCreated() const {
    bool ok = true;
    for (const auto& folder : {persistentData, temporary}) {
        if (folder.empty()) continue;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        if (error) {
            Console::Error("Folders: cannot create '" + folder.string() + "': " + error.message());
            ok = false;
        }
    }
    return ok;
}

void Folders::MakeNewFilesPrivate() { ::umask(077); }

}  // namespace tw::engine
