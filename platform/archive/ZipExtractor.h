// Unpacks zip archives (shipped content, downloaded updates) into a folder. All or nothing:
// entries are first written to a temporary folder beside the target and moved into place only
// once every entry has been read whole and checked, so a corrupt or truncated archive leaves
// the target as it was. Entries with an absolute path, a ".." step, a backslash or a symbolic
// link are refused and fail the whole archive. Stateless; any thread, one call per target.
#pragma once

#include <string>

#include "platform/base/Result.h"

namespace tw::archive {

// Extracts every entry of archivePath into folder, creating it when missing, and gives the number
// of files extracted. Files already in the folder stay unless the archive holds the same path,
// which it replaces. Fails NotFound for a missing archive, Invalid for one that is not a zip or
// holds a refused entry, Io when the folder cannot be written.
Result<int> ExtractZip(const std::string& archivePath, const std::string& folder);

}  // namespace tw::archive
