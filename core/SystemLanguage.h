// The operating system's language, from the locale the platform layer reads (LANGUAGE's first
// entry, else LC_ALL, LC_MESSAGES, LANG) as a language and, for Chinese, its script. Static; any thread.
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
