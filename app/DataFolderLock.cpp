/*
 * Holds a data folder for one running game through a non-blocking flock on an open descriptor,
 * which the object keeps until it is destroyed or takes another folder.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tw::app {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}

Status DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / ".lock";
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only data folder ends here, said once: nothing the game does could be kept.
    if (opened < 0) {
        return Status::Io("its data folder " + folder.string() + " cannot be written (" +
                          std::strerror(errno) + "); make it writable, or name another one with --data-dir");
    }
    // The lock belongs to this opening of the file, so a second DataFolderLock in the same process
    // is refused too.
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(opened);
        return held ? Status::Refused("the game is already running on the data folder " + folder.string())
                    : Status::Io("cannot lock " + path.string() + ": " + std::strerror(errno));
    }
    // The earlier lock goes only after the new one is held, so a failed call leaves it in place.
    if (fd >= 0) ::close(fd);
    fd = opened;
    return Status::Success();
}

}  // namespace tw::app
