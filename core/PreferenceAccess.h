// Reads and writes of the current engine's preference store for the static configuration classes:
// a read without a running engine gives the default, a write without one is dropped with a warning.
// Static; main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Tamblewood::Core {

class PreferenceAccess {
public:
    PreferenceAccess() = delete;

    static int GetInt(std::string_view key, int defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace Tamblewood::Core
