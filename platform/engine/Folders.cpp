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

namespace {

// Older versions left the data folder's files readable by every user (0644, folders 0755): what
// group or others may do is taken away, the owner's rights kept. Links are left alone, and so is
// what they point at, which may lie outside the folder.
void MakeOlderFilesPrivate(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    constexpr fs::perms kShared = fs::perms::group_all | fs::perms::others_all;
    std::error_code error;
    int tightened = 0;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || fs::is_symlink(status) || (status.permissions() & kShared) == fs::perms::none) continue;
        fs::permissions(it->path(), kShared, fs::perm_options::remove, error);
        if (!error) ++tightened;
    }
    if (tightened > 0) {
        Console::Log("Folders: made " + std::to_string(tightened) + " files and folders of '" +
                     folder.string() + "' private to their user.");
    }
}

}  // namespace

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
    if (ok && !persistentData.empty()) MakeOlderFilesPrivate(persistentData);
    return ok;
}

void Folders::MakeNewFilesPrivate() { ::umask(077); }

}  // namespace tw::engine
