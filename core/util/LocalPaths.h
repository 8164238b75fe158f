// File-name checks for names that come from outside the program (a server's item, a question
// id): only a bare name may be joined to a local folder, so no name can reach outside it.
// Stateless; any thread.
#pragma once

#include <string_view>

namespace Tamblewood::Core {

class LocalPaths {
public:
    // Non-empty, not "." or "..", and free of "/", "\", NUL and control characters.
    static bool IsBareFileName(std::string_view name);
};

}  // namespace Tamblewood::Core
