// Unpacks zip archives (shipped content, downloaded updates) into a folder. All or nothing:
// entries are first written to a temporary folder and moved into place only once every entry
// has been read whole and checked and no path of the archive meets a path of the other kind
// (file or folder) in the target; a move that still fails puts back what was moved, so a
// failed extraction leaves the target as it was. Entries with an absolute path, a ".." step, a
// backslash or a symbolic link are refused and fail the whole archive. Stateless; any thread,
// one call per target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace tw::archive {

// Extracts every entry of archivePath into folder, creating it when missing, and gives the number
// of files extracted. Files already in the folder stay unless the archive holds the same path,
// which it replaces. The work is staged in a fresh ".unzip-*" folder inside stagingRoot (created
// when missing), which must be on the target's file system; the caller clears stagingRoot of what
// a killed run left there. Fails NotFound for a missing archive, Invalid for one that is not a zip
// or holds a refused entry, Io when the folder cannot be written. With `mayWrite`, every entry
// name (a folder's with its trailing "/") must pass it, or the archive is refused whole before
// anything is written.
using EntryFilter = std::function<bool(std::string_view entryName)>;
Result<int> ExtractZip(const std::string& archivePath, const std::string& folder,
                       const std::string& stagingRoot, const EntryFilter& mayWrite = {});

}  // namespace tw::archive
