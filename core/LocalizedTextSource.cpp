/*
 * Forwards each text request to a callback in a set held per engine, and answers with an empty
 * text or none while that callback is not installed.
 */
#include "core/LocalizedTextSource.h"

#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {
namespace {

// The reference lets Install and Uninstall overwrite the set in place, so the next request already
// sees the change.
LocalizedTextSource::Texts& Installed() {
    return tw::engine::PerEngine<LocalizedTextSource::Texts>::Get("LocalizedTextSource");
}

}  // namespace

void LocalizedTextSource::Install(Texts texts) { Installed() = std::move(texts); }

// Assigning an empty set clears all four callbacks at once.
void LocalizedTextSource::Uninstall() { Installed() = {}; }

std::string LocalizedTextSource::GetWord(std::string_view key, const std::vector<std::string>& params) {
    // Each callback is checked on its own, because a source may fill in only some of them and
    // calling an empty std::function throws.
    return Installed().word ? Installed().word(key, params) : std::string();
}

std::optional<std::string> LocalizedTextSource::GetLangCodeForTNCPP(tw::core::LangType lang,
                                                                    bool hasFallback) {
    if (!Installed().langCodeForTNCPP) return std::nullopt;
    return Installed().langCodeForTNCPP(lang, hasFallback);
}

std::string LocalizedTextSource::GetLocalizedDateString(const DateTime& dateTime) {
    return Installed().localizedDate ? Installed().localizedDate(dateTime) : std::string();
}

std::string LocalizedTextSource::GetLocalizedDateTimeInUnit(Unit unit, int value, bool isSingularUnitOnly,
                                                            std::string_view colourCode) {
    if (!Installed().dateTimeInUnit) return {};
    return Installed().dateTimeInUnit(unit, value, isSingularUnitOnly, colourCode);
}

}  // namespace Tamblewood::Core
