/*
 * Checks a name byte by byte and refuses it at the first forbidden one.
 */
#include "core/util/LocalPaths.h"

namespace Tamblewood::Core {

bool LocalPaths::IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so UTF-8 bytes from 0x80 up are not negative and mistaken for control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace Tamblewood::Core
