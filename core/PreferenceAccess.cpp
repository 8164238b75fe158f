/*
 * Each call looks up the current engine afresh and passes through to its preference store, so no
 * state is kept here and a new engine is used from the next call on.
 */
#include "core/PreferenceAccess.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace Tamblewood::Core {
namespace {

// The pointer is borrowed from the engine: use it within the call and do not keep it.
tw::engine::Preferences* Store() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    return engine ? &engine->Prefs() : nullptr;
}

// Null tells the caller to skip the write; the warning names the key but not the value.
tw::engine::Preferences* StoreForWrite(std::string_view key) {
    tw::engine::Preferences* store = Store();
    if (!store) {
        tw::engine::Console::Warning("Preferences: no running engine; the value of '" + std::string(key) +
                                     "' is not stored.");
    }
    return store;
}

}  // namespace

int PreferenceAccess::GetInt(std::string_view key, int defaultValue) {
    tw::engine::Preferences* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string PreferenceAccess::GetString(std::string_view key, std::string_view defaultValue) {
    tw::engine::Preferences* store = Store();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PreferenceAccess::HasKey(std::string_view key) {
    tw::engine::Preferences* store = Store();
    // Without an engine each key counts as absent, matching the defaults the reads return.
    return store && store->HasKey(key);
}

void PreferenceAccess::SetInt(std::string_view key, int value) {
    if (tw::engine::Preferences* store = StoreForWrite(key)) store->SetInt(key, value);
}

void PreferenceAccess::SetString(std::string_view key, std::string_view value) {
    if (tw::engine::Preferences* store = StoreForWrite(key)) store->SetString(key, value);
}

}  // namespace Tamblewood::Core
