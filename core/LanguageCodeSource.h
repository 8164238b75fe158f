// The language codes of the current language that the core's address builders need. The
// localization service owns the code tables and installs a source at start-up; until then, and
// for a language without a code, the codes are none. The source belongs to the current engine;
// main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tamblewood::Core {

class LanguageCodeSource {
public:
    struct Codes {
        // Each gives the code of the current language, with the root-language fallback when asked.
        std::function<std::optional<std::string>(bool hasFallback)> currentLangCodeForWeb;
        std::function<std::optional<std::string>(bool hasFallback)> currentLangCodeForForgetPassword;
    };

    LanguageCodeSource() = delete;

    // Replaces the installed source; an empty member leaves that code none.
    static void Install(Codes codes);
    static void Uninstall();

    static std::optional<std::string> GetCurrentLangCodeForWeb(bool hasFallback);
    static std::optional<std::string> GetCurrentLangCodeForForgetPassword(bool hasFallback);
};

}  // namespace Tamblewood::Core
