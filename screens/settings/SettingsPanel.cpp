/*
 * Drives the settings panel from its buttons and redraws it from stored state. Each time the panel
 * is enabled, InitDisplay reads the account service, the preferences and the language manager
 * again, so changes made while it was hidden show up. Button handlers report the click through the
 * hooks, update the display at once and then tell the sound or language manager. Page changes
 * combine animator states for the main page with switching the other pages' objects. Start also
 * records which menu the panel sits on, which ChangeLanguage later uses to pick the texts to
 * reload.
 */
#include "screens/settings/SettingsPanel.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "screens/settings/SettingsAccountService.h"
#include "screens/settings/SettingsLogout.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;
using Hooks = SettingsPanelHooks;

namespace {

// A handle that resolves to null is skipped, so a panel may leave out objects it does not have.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// With nothing stored under the key, GetInt gives the default 0 and the switch counts as off; any
// non-zero value counts as on.
bool SwitchIsOff(std::string_view key) { return engine::Engine::Current().Prefs().GetInt(key, 0) == 0; }

}  // namespace

void SettingsPanel::Start() {
    if (ui::TextLabel* server = serverText.Get()) {
        server->SetText("v" + GameUtil::GetVersionNumberString(true) + " " + core::GameConfig::BaseURL());
    }
    core::SceneMapping::Scene current = GameUtil::GetCurrentSceneMappingScene();
    // Only these three scenes are remembered. Anywhere else menuScene stays Undefined, and a
    // language change then runs neither reload hook.
    if (current == core::SceneMapping::Scene::LearningCenterLevel ||
        current == core::SceneMapping::Scene::LevelMap || current == core::SceneMapping::Scene::StageMap) {
        menuScene = current;
    }
    SetSupportedLanguageButtons();
}

// Sets every listed button both ways, so one that was inactive in the scene is shown again if its
// language is supported.
void SettingsPanel::SetSupportedLanguageButtons() {
    const std::vector<core::LangType> supported = ui::LanguageManager::GetSupportedLangType();
    for (const auto& handle : languageButtonList) {
        if (ui::LanguageButton* button = handle.Get()) {
            button->Owner().SetActive(std::find(supported.begin(), supported.end(), button->langType) !=
                                      supported.end());
        }
    }
}

void SettingsPanel::InitDisplay() {
    SetAvatarImage();
    SetUsername();
    SetCurrentMusicAndSound();
    SetCurrentLanguage();
    SetLanguageButtonHighlight();
    CheckIfShowLogoutButton();
}

void SettingsPanel::SetAvatarImage() {
    engine::Image* image = avatarImage.Get();
    if (!image) return;
    const int gender = SettingsAccountService::Current().UserGender();
    // Both 0 and the undefined -1 give the boy sprite, so an account without a gender still gets
    // an avatar; 1 gives the girl sprite.
    image->sprite = (gender != 0 && gender != -1) ? avatarSprite_Girl : avatarSprite_Boy;
}

void SettingsPanel::SetUsername() {
    ui::TextLabel* label = usernameText.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!label || !language) return;
    const SettingsAccountService& account = SettingsAccountService::Current();
    std::string name = account.DisplayName();
    // The prefix is added before the line breaking below, so it is part of the text being broken:
    // a guest named "Ann" is passed on as "Guest_Ann".
    if (account.IsGuestAccount() == 1) name = std::string(GuestDisplayNamePrefix) + name;
    label->Owner().SetActive(true);
    label->SetFontName(language->GetFont());
    label->SetText(ui::LanguageManager::AddLineBreakFromString(name));
}

// Reads the saved preferences rather than asking the sound manager, so the switches can be drawn
// even when no manager instance exists.
void SettingsPanel::SetCurrentMusicAndSound() {
    ShowSwitchPair(musicOnButton, musicOffButton, !SwitchIsOff(ui::SoundManager::UseMusicKey));
    ShowSwitchPair(soundOnButton, soundOffButton, !SwitchIsOff(ui::SoundManager::UseSoundKey));
}

// Exactly one of the two is shown: the on button while the setting is on, the off button while it
// is off.
void SettingsPanel::ShowSwitchPair(const Object& onButton, const Object& offButton, bool on) {
    SetShown(onButton, on);
    SetShown(offButton, !on);
}

std::string SettingsPanel::LanguageOwnName(core::LangType lang) {
    switch (lang) {
        case core::LangType::SimplifiedChinese:
            return "简体中文";
        case core::LangType::TraditionalChinese:
            return "繁體中文";
        case core::LangType::Spanish:
            return "Español";
        case core::LangType::Thai:
            return "ภาษาไทย";
        case core::LangType::Arab:
            return "Arabic";
        case core::LangType::Korean:
            return "한국어";
        default:
            return "English";
    }
}

// Takes the language back from the manager instead of a parameter, so after a change it must run
// later than SetLang. The font is set along with the text because both depend on the language.
void SettingsPanel::SetCurrentLanguage() {
    ui::TextLabel* label = languageText.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!label || !language) return;
    label->SetText(LanguageOwnName(language->Lang()));
    label->SetFontName(language->GetFont());
}

// Only adds the highlight to the matching button and clears none; ChangeLanguage does the
// clearing. It walks the parent's children, not languageButtonList, so a child without a
// LanguageButton is passed over.
void SettingsPanel::SetLanguageButtonHighlight() {
    engine::GameObject* parent = languagePanelParentTransform.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!parent || !language) return;
    for (engine::GameObject* child : parent->Children()) {
        ui::LanguageButton* button = child->GetComponent<ui::LanguageButton>();
        if (button && button->langType == language->Lang()) button->SetAsSelected(true);
    }
}

void SettingsPanel::CheckIfShowLogoutButton() {
    SetShown(logoutButton, SettingsAccountService::Current().IsGuestAccount() != 1);
}

void SettingsPanel::OpenSettingsPanel() {
    Hooks::Run(Hooks::Hooks().addClickSettingLog);
    Owner().SetActive(true);
}

// Closes the language list and the other pages too, so the next opening does not start with one of
// them still active.
void SettingsPanel::CloseSettingsPanel() {
    Hooks::Run(Hooks::Hooks().addClickSettingCrossBtnLog);
    Owner().SetActive(false);
    SetShown(languageListPanel, false);
    SwitchToMainPanel();
}

void SettingsPanel::PlayPanelState(const char* state) {
    if (engine::Animator* animator = settingsPanelAnimator.Get()) animator->Play(state);
}

// The main page is brought in by its animator state alone; settingsMainPanel is not switched here.
// The three other pages are switched as objects, whichever of them was open.
void SettingsPanel::SwitchToMainPanel() {
    PlayPanelState("SettingsPanelShowMain");
    SetShown(settingsHelpPanel, false);
    SetShown(settingslogoutPanel, false);
    SetShown(settingsOpenURLPanel, false);
}

// Hides no other page, so it counts on being called from the main page. Going from help straight
// to logout would leave both active; SwitchToMainPanel in between clears them.
void SettingsPanel::SwitchToHelpPanel() {
    PlayPanelState("SettingsPanelHideMain");
    SetShown(settingsHelpPanel, true);
}

void SettingsPanel::SwitchToLogoutPanel() {
    PlayPanelState("SettingsPanelHideMain");
    SetShown(settingslogoutPanel, true);
}

void SettingsPanel::SwitchToOpenURLPanel() {
    PlayPanelState("SettingsPanelHideMain");
    SetShown(settingsOpenURLPanel, true);
}

// The button pair is set to on outright, but ToggleMusic is given no target state, so this relies
// on the music being off beforehand. TurnMusicOff relies on the reverse, and the two sound methods
// work the same way.
void SettingsPanel::TurnMusicOn() {
    Hooks::Run(Hooks::Hooks().addClickSettingMusicLog);
    ShowSwitchPair(musicOnButton, musicOffButton, true);
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleMusic();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance())
        music->PlayBackgroundMusic();
}

void SettingsPanel::TurnMusicOff() {
    Hooks::Run(Hooks::Hooks().addClickSettingMusicLog);
    ShowSwitchPair(musicOnButton, musicOffButton, false);
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleMusic();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance()) music->StopMusic();
}

void SettingsPanel::TurnSoundOn() {
    Hooks::Run(Hooks::Hooks().addClickSettingSoundLog);
    ShowSwitchPair(soundOnButton, soundOffButton, true);
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleSound();
}

void SettingsPanel::TurnSoundOff() {
    Hooks::Run(Hooks::Hooks().addClickSettingSoundLog);
    ShowSwitchPair(soundOnButton, soundOffButton, false);
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleSound();
}

void SettingsPanel::ChangeLanguagePanelVisibility(bool isActive) {
    engine::Animator* animator = settingsPanelAnimator.Get();
    // Cleared on both paths and set again only for opening, so closing needs no reset of its own.
    if (animator) animator->SetBool("OpenLanguagePanel", false);
    if (isActive) {
        if (animator) {
            animator->SetBool("OpenLanguagePanel", true);
            animator->Play("PopOut");
        }
    } else if (animator) {
        animator->Play("LanguagePanelPopOut");
    }
    // The states move the list in and out of view; without their clips the list is switched.
    SetShown(languageListPanel, isActive);
}

void SettingsPanel::ChangeLanguage(core::LangType lang) {
    for (const auto& handle : languageButtonList) {
        if (ui::LanguageButton* button = handle.Get()) button->SetAsSelected(false);
    }
    // Must come before the steps below: the label reads the language back from the manager, and
    // the reload hooks fetch texts for the new language. On LevelMap only getAllLevels runs, on
    // StageMap only getStageLevelsForLanguage.
    if (ui::LanguageManager* language = ui::LanguageManager::Instance()) language->SetLang(lang);
    SetCurrentLanguage();
    if (menuScene == core::SceneMapping::Scene::LevelMap) Hooks::Run(Hooks::Hooks().getAllLevels);
    if (menuScene == core::SceneMapping::Scene::StageMap)
        Hooks::Run(Hooks::Hooks().getStageLevelsForLanguage);
}

void SettingsPanel::LogoutButton() {
    SettingsLogout::SetLoadingShown(true);
    Hooks::Run(Hooks::Hooks().addClickSettingLogoutLog);
    SettingsLogout::Logout();
}

void SettingsPanel::OnAboutUsConfirmBtnClick() {
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(core::GameDataConstant::AboutUsUrl(), true,
                                                             false, {}, true, "");
}

}  // namespace tw::screens
