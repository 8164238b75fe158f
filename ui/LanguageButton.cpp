/*
 * Handles a click in the older settings panel in a fixed order: the usage record, the language
 * change through the panel, then the button's own look.
 */
#include "ui/LanguageButton.h"

#include "core/GameDataConstant.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "ui/LocalizedLabel.h"
#include "ui/SettingsLanguageHooks.h"

namespace tw::ui {

void LanguageButton::OnButtonClick() {
    // The hook is optional; when it is empty the click carries on without a record.
    if (const auto& record = SettingsClickReporting::Hooks().addClickSettingLanguageLog) record();
    if (LanguageChangeTarget* panel = GetSettingsPanel()) {
        panel->ChangeLanguage(langType);
    } else {
        engine::Console::Warning("LanguageButton.OnButtonClick: no settings panel in the scene for '" +
                                 Owner().Name() + "'; the language stays.");
    }
    SetAsSelected(true);
}

// Passing false restores the white label and makes the button clickable again. Label and widget
// are checked separately, so a button with only one of them still works.
void LanguageButton::SetAsSelected(bool isHighlight) {
    if (languageText != nullptr)
        languageText->SetColour(isHighlight ? transparentColor : core::GameDataConstant::whiteColor);
    if (languageButton != nullptr) languageButton->SetInteractable(!isHighlight);
}

LanguageChangeTarget* LanguageButton::GetSettingsPanel() {
    return LanguageChangeTarget::FindInScene(settingsPanel);
}

}  // namespace tw::ui
