/*
 * Turns a JSON node into a record of per-language texts, then picks one by language code. FromJson
 * runs each member through the same lookup, and GetCurrentLangValue feeds the manager's language
 * to GetValue.
 */
#include "ui/LocalizationJSONClass.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonRead.h"

namespace tw::ui {

LocalizationJSONClass LocalizationJSONClass::FromJson(const nlohmann::json& node) {
    const auto text = [&node](std::string_view key) -> std::optional<std::string> {
        const nlohmann::json* member = tw::json::FindMember(node, key);
        return member ? tw::json::AsString(*member) : std::nullopt;
    };
    LocalizationJSONClass record;
    record.zh_HK = text("zh_HK");
    record.zh_CN = text("zh_CN");
    record.en_US = text("en_US");
    record.es_MX = text("es_MX");
    record.th_TH = text("th_TH");
    record.ko_KR = text("ko_KR");
    record.ar_EG = text("ar_EG");
    return record;
}

// Returns a reference into this record, so it must not outlive it. An absent text is not replaced:
// Thai without th_TH gives none even when en_US is filled.
const std::optional<std::string>& LocalizationJSONClass::GetValue(LanguageManager::LangType lang) const {
    using LangType = LanguageManager::LangType;
    switch (lang) {
        case LangType::TraditionalChinese:
            return zh_HK;
        case LangType::SimplifiedChinese:
            return zh_CN;
        case LangType::Spanish:
            return es_MX;
        case LangType::Thai:
            return th_TH;
        case LangType::Korean:
            return ko_KR;
        default:
            return en_US;
    }
}

const std::optional<std::string>& LocalizationJSONClass::GetCurrentLangValue() const {
    const LanguageManager* manager = LanguageManager::Instance();
    // Without a LanguageManager instance the English text is chosen.
    return GetValue(manager ? manager->Lang() : LanguageManager::LangType::English);
}

}  // namespace tw::ui
