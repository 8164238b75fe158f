/*
 * Puts on screen what the login manager decides, and keeps no sign-in state of its own. Calls from
 * the manager switch objects on and off, read or empty the fields, and raise or lower the
 * application's overlay. Widgets are reached through references tested at each use, so a missing
 * one is skipped. Texts are filled in by InitUI and again on each language change.
 */
#include "screens/login/LCLoginUIManager.h"

#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;

void LCLoginUIManager::InitUI() {
    if (!langChangeListener.Listening()) langChangeListener.Listen(*this, &LCLoginUIManager::OnLangChanged);
    // Labels the panel at once instead of waiting for the first language change.
    OnLangChanged();
}

// With (false, true) the area, the separator and the Edmodo button are on and the Google button is
// off.
void LCLoginUIManager::SetExternalLogin(bool isShowGoogle, bool isShowEdmodo) {
    const bool isShowExternal = isShowGoogle || isShowEdmodo;
    SetActive(externalLoginObject, isShowExternal);
    SetActive(orLineObject, isShowExternal);
    SetActive(googleLoginObject, isShowGoogle);
    SetActive(edmodoLoginObject, isShowEdmodo);
}

void LCLoginUIManager::SetLoginPanelActive(bool isActive, bool isClearDisplay) {
    // Without clearing, an incorrect-login line already showing stays as well.
    if (isClearDisplay) {
        if (engine::InputField* field = usernameField.Get()) field->SetText("");
        if (engine::InputField* field = passwordField.Get()) field->SetText("");
        SetLoginFailedMessageActive(false);
    }
    SetActive(loginPanel, isActive);
}

std::string LCLoginUIManager::GetInputUsername() const {
    const engine::InputField* field = usernameField.Get();
    return field ? field->GetText() : std::string();
}

std::string LCLoginUIManager::GetInputPassword() const {
    const engine::InputField* field = passwordField.Get();
    return field ? field->GetText() : std::string();
}

void LCLoginUIManager::ShowLoginInProgress() {
    if (GameUtil* util = GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    SetLoginFailedMessageActive(false);
}

void LCLoginUIManager::ShowLoginProgressFinished() {
    if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

// The overlay blocks touches, so it has to go for the child to correct the fields.
void LCLoginUIManager::ShowLoginFailed() {
    ShowLoginProgressFinished();
    SetLoginFailedMessageActive(true);
}

void LCLoginUIManager::SetLoginFailedMessageActive(bool isActive) {
    SetActive(loginFailedMessageObject, isActive);
}

void LCLoginUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    // Holds pointers to the references, so each label is resolved at the time of the change;
    // absent ones are left out of the list.
    const std::pair<const engine::Ref<ui::TextLabel>*, const char*> keys[] = {
        {&usernamePlaceholder, "LK_LOGIN_USERNAME_FIELD"},
        {&passwordPlaceholder, "PASSWORD"},
        {&loginBtnText, "BTN_LOGIN"},
        {&forgotPasswordText, "FORGOT_PASSWORD"},
        {&loginFailedText, "INCORRECT_LOGIN"},
        {&loginWithText, "LOGIN_WITH"},
    };
    ui::LanguageManager::LabelKeyList labels;
    for (const auto& [label, key] : keys) {
        if (ui::TextLabel* live = label->Get()) labels.emplace_back(live, key);
    }
    language->SetWord(labels);
    // What the child types is shaped in the language's own font and direction too.
    for (const auto* typed : {&usernameText, &passwordText}) {
        if (ui::TextLabel* live = typed->Get()) {
            live->SetFontName(language->GetFont());
            live->SetRightToLeft(language->IsRTL());
        }
    }
}

// Also false when a parent of the panel is inactive, even if the panel itself is switched on.
bool LCLoginUIManager::IsLoginPanelShown() const {
    const engine::GameObject* panel = loginPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

void LCLoginUIManager::SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

}  // namespace tw::screens
