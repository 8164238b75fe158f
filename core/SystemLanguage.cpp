/*
 * Reduces a locale name to lower-case language and region or script parts, then matches them
 * against fixed codes; only Chinese looks at the second part.
 */
#include "core/SystemLanguage.h"

#include <cctype>
#include <string>

#include "platform/device/DeviceInfo.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

}  // namespace

SystemLanguage::Language SystemLanguage::FromLocaleName(std::string_view locale) {
    // Drops encoding and modifier, so "C.UTF-8" becomes "c" and gives Unknown.
    std::string name = Lower(locale.substr(0, locale.find_first_of(".@:")));
    if (name.empty() || name == "c" || name == "posix") return Language::Unknown;
    std::string language = name.substr(0, name.find_first_of("_-"));
    std::string rest = language.size() < name.size() ? name.substr(language.size() + 1) : std::string();
    if (language == "en") return Language::English;
    if (language == "zh") {
        if (rest.empty()) return Language::Chinese;
        // Scripts match by prefix because a region may follow: "zh-Hans-HK" leaves "hans-hk" and
        // is simplified, while "zh_HK" is traditional.
        if (rest == "cn" || rest == "sg" || rest.starts_with("hans")) return Language::ChineseSimplified;
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant")) {
            return Language::ChineseTraditional;
        }
        return Language::Chinese;
    }
    if (language == "ar") return Language::Arabic;
    if (language == "ko") return Language::Korean;
    if (language == "es") return Language::Spanish;
    if (language == "th") return Language::Thai;
    if (language == "pt") return Language::Portuguese;
    return Language::Other;
}

SystemLanguage::Language SystemLanguage::Current() {
    return FromLocaleName(tw::device::DeviceInfo::MessagesLocale());
}
