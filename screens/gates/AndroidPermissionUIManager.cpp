#include "screens/gates/AndroidPermissionUIManager.h"

#include <string>

#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

void AndroidPermissionUIManager::Start() {
    tw::engine::Ref<AndroidPermissionUIManager> self(this);
    langListener = tw::ui::LanguageManager::AddLangChangeListener(
        tw::engine::WeakCallback(self, &AndroidPermissionUIManager::SetLocalization));
    isListening = true;
    SetLocalization();
}

void AndroidPermissionUIManager::OnDestroy() {
    if (isListening) tw::ui::LanguageManager::RemoveLangChangeListener(langListener);
    isListening = false;
}

void AndroidPermissionUIManager::SetLocalization() {
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (!language) return;
    const char* appNameKey = tw::core::GameConfig::GameMode() == tw::core::GameConfigEnum::GameMode::DUNRA
                                 ? "APP_NAME_DUNRA"
                                 : "APP_NAME_LC";
    const char* keys[] = {"NO_WRITE_EXTERNAL_PERMISSION_TITLE", "PLEASE_ENABLE_WRITE_SETTINGS", "QUIT",
                          "CONFIRM"};
    tw::ui::LanguageManager::LabelKeyList labels;
    tw::ui::LanguageManager::LabelParamsMap parameters;
    for (std::size_t i = 0; i < localizedLabels.size(); ++i) {
        if (tw::ui::TextLabel* label = localizedLabels[i].Get()) labels.emplace_back(label, keys[i]);
    }
    if (tw::ui::TextLabel* message = localizedLabels[1].Get())
        parameters[message] = {language->GetWord(appNameKey)};
    language->SetWord(labels, &parameters);
}

void AndroidPermissionUIManager::OpenAndroidPermissionPanel() {
    if (tw::engine::GameObject* overlay = permissionOverlay.Get()) overlay->SetActive(true);
    if (tw::engine::GameObject* panel = noPermissionPanel.Get()) panel->SetActive(true);
}

bool AndroidPermissionUIManager::IsPanelShown() const {
    const tw::engine::GameObject* panel = noPermissionPanel.Get();
    return panel && panel->ActiveInHierarchy();
}
