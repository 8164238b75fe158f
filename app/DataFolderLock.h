// Keeps a second copy of the game off a data folder that one is already using: two copies on the
// same databases would overwrite each other's records. An advisory lock on the file ".lock" in the
// folder, held for the process's life and released by the system when the process ends, however
// it ends. Owned by main(); main thread only.
#pragma once

#include <filesystem>

#include "platform/base/Result.h"

namespace tw::app {

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the folder (made when missing). Fails Refused when another process, or another lock of
    // this one, holds it; Io when the lock file cannot be opened.
    Status Acquire(const std::filesystem::path& folder);

private:
    int fd = -1;
};

}  // namespace tw::app
