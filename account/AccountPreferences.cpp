/*
 * Passes typed reads and writes on to PreferenceAccess, adding an integer form for booleans and an
 * absent state for texts. Deletion takes a different path: it goes straight to the running
 * engine's preferences and so makes its own check that there is an engine.
 */
#include "account/AccountPreferences.h"

#include "core/PreferenceAccess.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace tw::account {

using Tamblewood::Core::PreferenceAccess;

int AccountPreferences::GetInt(std::string_view key, int defaultValue) {
    return PreferenceAccess::GetInt(key, defaultValue);
}

void AccountPreferences::SetInt(std::string_view key, int value) { PreferenceAccess::SetInt(key, value); }

// The default is turned into 1 or 0 and compared like a stored value, so a stored 2 reads as false
// even with a default of true.
bool AccountPreferences::GetBool(std::string_view key, bool defaultValue) {
    return PreferenceAccess::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void AccountPreferences::SetBool(std::string_view key, bool value) {
    PreferenceAccess::SetInt(key, value ? 1 : 0);
}

std::string AccountPreferences::GetString(std::string_view key, std::string_view defaultValue) {
    return PreferenceAccess::GetString(key, defaultValue);
}

void AccountPreferences::SetString(std::string_view key, std::string_view value) {
    PreferenceAccess::SetString(key, value);
}

std::optional<std::string> AccountPreferences::GetOptionalString(std::string_view key) {
    // An empty text can be a stored value, so the key is looked up first; the "" default alone
    // could not tell the two apart.
    if (!PreferenceAccess::HasKey(key)) return std::nullopt;
    return PreferenceAccess::GetString(key, "");
}

void AccountPreferences::SetOptionalString(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        PreferenceAccess::SetString(key, *value);
    } else {
        DeleteKey(key);
    }
}

bool AccountPreferences::HasKey(std::string_view key) { return PreferenceAccess::HasKey(key); }

void AccountPreferences::DeleteKey(std::string_view key) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Console::Warning("Preferences: no running engine; the key '" + std::string(key) +
                                 "' is not deleted.");
        return;
    }
    engine->Prefs().DeleteKey(key);
}

}  // namespace tw::account
