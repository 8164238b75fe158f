// The localized texts the game-wide service shows (a word of the string tables, a date, a count of
// minutes, hours or days) and the terms-page code of a language. The localization service owns the
// tables and installs a source at start-up; until then every text is empty and every code none.
// The source belongs to the current engine; main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/LangType.h"

namespace Tamblewood::Core {

class LocalizedTextSource {
public:
    enum class Unit { Minute = 1, Hour = 2, Day = 3 };

    struct Texts {
        // The text of a key in the current language, "{1}", "{2}" ... replaced by the values.
        std::function<std::string(std::string_view key, const std::vector<std::string>& params)> word;
        std::function<std::optional<std::string>(tw::core::LangType lang, bool hasFallback)> langCodeForTNCPP;
        std::function<std::string(const DateTime& dateTime)> localizedDate;
        std::function<std::string(Unit unit, int value, bool isSingularUnitOnly, std::string_view colourCode)>
            dateTimeInUnit;
    };

    LocalizedTextSource() = delete;

    // Replaces the installed source; an empty member gives an empty text (or none).
    static void Install(Texts texts);
    static void Uninstall();

    static std::string GetWord(std::string_view key, const std::vector<std::string>& params = {});
    static std::optional<std::string> GetLangCodeForTNCPP(tw::core::LangType lang, bool hasFallback);
    static std::string GetLocalizedDateString(const DateTime& dateTime);
    static std::string GetLocalizedDateTimeInUnit(Unit unit, int value, bool isSingularUnitOnly,
                                                  std::string_view colourCode);
};

}  // namespace Tamblewood::Core
