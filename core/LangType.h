// The languages of the string tables, stored under "SETTING_LANG" as their integer values. The
// localization service's LanguageManager::LangType names this type. Plain type; any thread.
#pragma once

namespace tw::core {

enum class LangType {
    Undefined = -1,
    English = 0,
    TraditionalChinese = 1,
    SimplifiedChinese = 2,
    Spanish = 3,
    Portuguese = 4,  // neither a string table nor language codes
    Thai = 5,
    Korean = 6,
    Arab = 7,
};

}  // namespace tw::core
