// One text in several languages, as the server sends level names, chapter objectives and
// textbook descriptions: JSON members "zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR",
// "ar_EG", each a text or absent. Plain value.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "ui/LanguageManager.h"

namespace tw::ui {

struct LocalizationJSONClass {
    std::optional<std::string> zh_HK;
    std::optional<std::string> zh_CN;
    std::optional<std::string> en_US;
    std::optional<std::string> es_MX;
    std::optional<std::string> th_TH;
    std::optional<std::string> ko_KR;
    std::optional<std::string> ar_EG;  // carried, never shown: Arabic shows the English text

    // Members that are missing or not texts (numbers read as their decimal text) stay absent.
    static LocalizationJSONClass FromJson(const nlohmann::json& node);

    // The text for `lang`: Chinese, Spanish, Thai and Korean have their own; every other
    // language shows "en_US". None when that member is absent.
    const std::optional<std::string>& GetValue(LanguageManager::LangType lang) const;
    const std::optional<std::string>& GetCurrentLangValue() const;
};

}  // namespace tw::ui
