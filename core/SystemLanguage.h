// The operating system's language, read from the locale environment (LC_ALL, LC_MESSAGES, LANG;
// LANGUAGE's first entry wins when set) as a language and, for Chinese, its script. Static; any thread.
#pragma once

#include <string_view>

class SystemLanguage {
public:
    enum class Language {
        Unknown,
        English,
        Chinese,  // no simplified or traditional mark
        ChineseSimplified,
        ChineseTraditional,
        Arabic,
        Korean,
        Spanish,
        Thai,
        Portuguese,
        Other,
    };

    SystemLanguage() = delete;

    static Language Current();
    // "zh_TW.UTF-8" -> ChineseTraditional, "zh-Hans" -> ChineseSimplified, "zh" -> Chinese, "fr_FR" -> Other;
    // "", "C" and "POSIX" -> Unknown.
    static Language FromLocaleName(std::string_view locale);
};
