/*
 * Runs a click in the newer settings panel as a fixed sequence: usage record, tracker event,
 * language change through the panel, then SetSelected. The derived button supplies the look by
 * overriding SetSelected. Both reporting hooks are optional and are checked one by one, so an
 * empty one does not hold up the steps after it.
 */
#include "ui/LanguageButtonBase.h"

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "ui/LanguageManager.h"
#include "ui/LocalizedLabel.h"
#include "ui/SettingsLanguageHooks.h"

namespace tw::ui {

void LanguageButtonBase::OnButtonClick() {
    const SettingsClickReporting& hooks = SettingsClickReporting::Hooks();
    if (hooks.addClickSettingLanguageLog) hooks.addClickSettingLanguageLog();
    if (hooks.logEvent) {
        // Thai is reported as "th"; a language that gets no code even with the fallback is sent as
        // an empty value, so the event still goes out.
        hooks.logEvent("tap_settings_select_language", "language",
                       LanguageManager::GetShortLangCode(langType, true).value_or(""));
    }
    if (LanguageChangeTarget* panel = GetSettingsPanel()) {
        panel->ChangeLanguage(langType);
    } else {
        engine::Console::Warning("LanguageButtonBase.OnButtonClick: no settings panel in the scene for '" +
                                 Owner().Name() + "'; the language stays.");
    }
    SetSelected(true);
}

// Empty so that OnButtonClick can call it on a button that has no selection mark.
void LanguageButtonBase::SetSelected(bool) {}

LanguageChangeTarget* LanguageButtonBase::GetSettingsPanel() {
    return LanguageChangeTarget::FindInScene(settingsPanel);
}

// A language added to LangType falls to the default and gets an empty label until it has its own
// case here.
std::string LanguageButtonBase::GetTWLogLanguageLabel(core::LangType lang) {
    switch (lang) {
        case core::LangType::English:
            return "English";
        case core::LangType::TraditionalChinese:
            return "TradChinese";
        case core::LangType::SimplifiedChinese:
            return "SimChinese";
        case core::LangType::Spanish:
            return "Spanish";
        case core::LangType::Thai:
            return "Thai";
        case core::LangType::Korean:
            return "Korean";
        case core::LangType::Arab:
            return "Arab";
        default:
            return "";
    }
}

// The Arabic button names its language in Arabic whatever the current language is.
void LCLanguageButton::Start() {
    // The flag and the label are read only here, so both must be set before Start runs.
    if (isArab && label != nullptr) label->SetRightToLeft(true);
}

void LCLanguageButton::SetSelected(bool isSelected) {
    if (engine::GameObject* mark = indicator.Get()) mark->SetActive(isSelected);
}

}  // namespace tw::ui
