// The account store's typed access to the running engine's preference store: booleans as the
// integers 1 and 0 (only 1 reads as true), texts that may be absent (no key), and deletion. A
// read without a running engine gives the default; a write without one is dropped with a warning.
// Static; main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::account {

class AccountPreferences {
public:
    AccountPreferences() = delete;

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    // None when the key was never written (or was deleted).
    static std::optional<std::string> GetOptionalString(std::string_view key);
    // None deletes the key, so the next read gives none again.
    static void SetOptionalString(std::string_view key, const std::optional<std::string>& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

}  // namespace tw::account
