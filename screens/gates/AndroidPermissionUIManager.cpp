/*
 * Labels the panel that reports a missing permission, and shows it. Start subscribes to language
 * changes and then labels straight away, and each later change runs the same labelling again.
 * Opening switches on overlay and panel separately, so one missing object does not keep the other
 * hidden.
 */
#include "screens/gates/AndroidPermissionUIManager.h"

#include <string>

#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

void AndroidPermissionUIManager::Start() {
    langListener.Listen(*this, &AndroidPermissionUIManager::SetLocalization);
    SetLocalization();
}

void AndroidPermissionUIManager::SetLocalization() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    const char* appNameKey = core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::DUNRA
                                 ? "APP_NAME_DUNRA"
                                 : "APP_NAME_LC";
    // Same order as localizedLabels, as both are read with one index; a reordered or longer label
    // array needs this list changed with it.
    const char* keys[] = {"NO_WRITE_EXTERNAL_PERMISSION_TITLE", "PLEASE_ENABLE_WRITE_SETTINGS", "QUIT",
                          "CONFIRM"};
    ui::LanguageManager::LabelKeyList labels;
    ui::LanguageManager::LabelParamsMap parameters;
    for (std::size_t i = 0; i < localizedLabels.size(); ++i) {
        if (ui::TextLabel* label = localizedLabels[i].Get()) labels.emplace_back(label, keys[i]);
    }
    // Slot 1 is the message. Its parameter is the application name, looked up on each run so that
    // it follows the language.
    if (ui::TextLabel* message = localizedLabels[1].Get())
        parameters[message] = {language->GetWord(appNameKey)};
    language->SetWord(labels, &parameters);
}

void AndroidPermissionUIManager::OpenAndroidPermissionPanel() {
    if (engine::GameObject* overlay = permissionOverlay.Get()) overlay->SetActive(true);
    if (engine::GameObject* panel = noPermissionPanel.Get()) panel->SetActive(true);
}

bool AndroidPermissionUIManager::IsPanelShown() const {
    const engine::GameObject* panel = noPermissionPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

}  // namespace tw::screens
