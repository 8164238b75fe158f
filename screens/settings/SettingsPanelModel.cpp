/*
 * Turns the panel's button clicks into log calls, setting changes and page switches on the view.
 * Opening runs through the gate's callback into ShowMainPanel, which reads preferences and account
 * state afresh, so the only value kept here is the menu scene noted in Start. Level reloads and
 * the terms page are reached through SettingsPanelHooks, so the scene supplies them. Work that
 * finishes later holds a Ref or a weak callback, which does nothing to an object that is gone by
 * then.
 */
#include "screens/settings/SettingsPanelModel.h"

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/WeakCallback.h"
#include "screens/settings/SettingsAccountService.h"
#include "screens/settings/SettingsLogout.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;
using Hooks = SettingsPanelHooks;

namespace {

// Only a stored 1 counts as on; a key that was never written reads as the default 0 and shows as
// off.
bool SwitchIsOn(std::string_view key) { return engine::Engine::Current().Prefs().GetInt(key, 0) == 1; }

}  // namespace

// Notes the scene only if it is one of the two level menus; anywhere else menuScene stays
// Undefined and ChangeLanguage reloads nothing. A missing view is reported here, while the
// handlers below just skip their display steps.
void SettingsPanelModel::Start() {
    core::SceneMapping::Scene current = GameUtil::GetCurrentSceneMappingScene();
    if (current == core::SceneMapping::Scene::LevelMap || current == core::SceneMapping::Scene::StageMap)
        menuScene = current;
    if (SettingsPanelViewBase* screen = view.Get()) {
        screen->InitUI(GameUtil::GetVersionNumberString(true), core::GameConfig::BaseURL(),
                       ui::LanguageManager::GetSupportedLangType());
        screen->SetExternalLinkBtnActive(SettingsAccountService::Current().IsShowExternalLink());
    } else {
        engine::Console::Warning("SettingsPanelModel on '" + Owner().Name() +
                                 "' has no view; nothing is shown.");
    }
    if (ResendEmailTimerBase* timer = resendEmailTimer.Get()) timer->Init("RESEND_EMAIL");
}

void SettingsPanelModel::OnSettingsBtnClick() {
    Hooks::Track("tap_settings_open");
    Hooks::Run(Hooks::Hooks().addClickSettingLog);
    // The gate answers through a callback, and this component may be gone by then; the Ref yields
    // null and the answer is dropped. A refusal leaves the panel closed.
    engine::Ref<SettingsPanelModel> self(this);
    core::GameManager::GenerateAndShowParentalGate(true, [self](bool isAllowed) {
        if (SettingsPanelModel* panel = self.Get(); panel && isAllowed) panel->ShowMainPanel();
    });
}

void SettingsPanelModel::ShowMainPanel() {
    SettingsPanelViewBase* screen = view.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!screen || !language) return;
    const SettingsAccountService& account = SettingsAccountService::Current();
    // Only the value 1 means guest. A token with IsGuestAccount() at 0 shows the logout button;
    // without a token it stays hidden whatever the guest flag says.
    const bool isShowLogout = account.GetHasToken() && account.IsGuestAccount() != 1;
    screen->ShowMainPanel(SwitchIsOn(ui::SoundManager::UseMusicKey),
                          SwitchIsOn(ui::SoundManager::UseSoundKey), language->Lang(), isShowLogout,
                          !account.HasVerifiedEmail(), {});
}

void SettingsPanelModel::OnCloseSettingsBtnClick() {
    Hooks::Run(Hooks::Hooks().addClickSettingCrossBtnLog);
    Hooks::Track("tap_settings_close");
    HideAll();
}

void SettingsPanelModel::HideAll() {
    if (SettingsPanelViewBase* screen = view.Get()) screen->HideAll();
}

void SettingsPanelModel::OnLanguageBtnClick() {
    Hooks::Track("tap_settings_language_open");
    if (SettingsPanelViewBase* screen = view.Get()) screen->SwitchPanel(PanelType::Language, true);
}

void SettingsPanelModel::OnCloseLanguagePanelBtnClick() {
    if (SettingsPanelViewBase* screen = view.Get()) screen->SwitchPanel(PanelType::Main, true);
}

// Sets the language first and then displays the manager's own Lang(), not the argument, so the
// screen follows what the manager holds. The reload hooks come after SetLang, so they run with the
// new language in place; at most one runs, since menuScene holds a single scene.
void SettingsPanelModel::ChangeLanguage(core::LangType lang) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    language->SetLang(lang);
    if (SettingsPanelViewBase* screen = view.Get()) {
        screen->SetLanguageDisplay(language->Lang());
        screen->SwitchPanel(PanelType::Main, false);
    }
    if (menuScene == core::SceneMapping::Scene::LevelMap) Hooks::Run(Hooks::Hooks().getAllLevels);
    if (menuScene == core::SceneMapping::Scene::StageMap)
        Hooks::Run(Hooks::Hooks().getStageLevelsForLanguage);
}

void SettingsPanelModel::OnAboutUsBtnClick() {
    Hooks::Track("tap_settings_about_us");
    // The panel itself opened behind the parental gate.
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(core::GameDataConstant::AboutUsUrl(), false,
                                                             false, {}, true, "");
}

void SettingsPanelModel::OnGetSupportBtnClick() {
    Hooks::Track("tap_settings_get_support");
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(core::GameDataConstant::GetSupportUrl(), false,
                                                             false, {}, true, "");
}

void SettingsPanelModel::OnTurnBGMOnBtnClick() { SwitchMusic(true); }
void SettingsPanelModel::OnTurnBGMOffBtnClick() { SwitchMusic(false); }
void SettingsPanelModel::OnTurnSFXOnBtnClick() { SwitchSound(true); }
void SettingsPanelModel::OnTurnSFXOffBtnClick() { SwitchSound(false); }

// `on` is the state wanted after the click, yet ToggleMusic takes no argument, so the outcome
// depends on the clicked face agreeing with the stored setting. ShowMainPanel hands the stored
// values to the view and so brings the two into step at each opening.
void SettingsPanelModel::SwitchMusic(bool on) {
    Hooks::Run(Hooks::Hooks().addClickSettingMusicLog);
    Hooks::Track("tap_settings_music", "on_off", on ? "on" : "off");
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleMusic();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance()) {
        if (on) {
            music->PlayBackgroundMusic();
        } else {
            music->StopMusic();
        }
    }
    if (SettingsPanelViewBase* screen = view.Get()) screen->SetBGMDisplay(on);
}

void SettingsPanelModel::SwitchSound(bool on) {
    Hooks::Run(Hooks::Hooks().addClickSettingSoundLog);
    Hooks::Track("tap_settings_sound", "on_off", on ? "on" : "off");
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->ToggleSound();
    if (SettingsPanelViewBase* screen = view.Get()) screen->SetSFXDisplay(on);
}

void SettingsPanelModel::OnLogoutBtnClick() {
    Hooks::Track("tap_settings_logout");
    if (SettingsPanelViewBase* screen = view.Get()) screen->SwitchPanel(PanelType::Logout, true);
}

void SettingsPanelModel::OnLogoutCancelBtnClick() {
    Hooks::Track("tap_settings_logout_cancel");
    if (SettingsPanelViewBase* screen = view.Get()) screen->SwitchPanel(PanelType::Main, true);
}

void SettingsPanelModel::OnLogoutConfirmBtnClick() {
    Hooks::Run(Hooks::Hooks().addClickSettingLogoutLog);
    Hooks::Track("tap_settings_logout_confirm");
    Logout();
}

void SettingsPanelModel::Logout() { SettingsLogout::Logout(); }

void SettingsPanelModel::OnResendEmailBtnClick() {
    Hooks::Track("tap_settings_resend_email");
    HideAll();
    // The panel is already hidden, and the sent-mail page appears only on success. The callback is
    // tied to the view rather than to this model, because the view is what it acts on.
    engine::Ref<SettingsPanelViewBase> screen = view;
    SendEmail(engine::WeakCallback(screen, &SettingsPanelViewBase::ShowSentEmailPanel));
}

void SettingsPanelModel::OnSentEmailOKBtnClick() {
    Hooks::Track("tap_settings_resend_email_ok");
    if (SettingsPanelViewBase* screen = view.Get()) screen->HideSentEmailPanel();
}

void SettingsPanelModel::OnTNCBtnClick() {
    if (SettingsPanelViewBase* screen = view.Get()) screen->SwitchPanel(PanelType::None, true);
    const auto& show = Hooks::Hooks().showTermsPanel;
    if (!show) {
        engine::Console::Warning("OnTNCBtnClick: there is no terms panel in this build.");
        return;
    }
    // SwitchPanel(None) above took the page away; the callback given to the hook brings the main
    // page back, unless the view is gone by then.
    engine::Ref<SettingsPanelViewBase> screen = view;
    show(engine::IfAlive(screen,
                         [](SettingsPanelViewBase& shown) { shown.SwitchPanel(PanelType::Main, true); }));
}

// Each attempt raises the overlay, and both answers lower it before any other step, so an early
// return cannot leave it up. A network failure followed by a successful retry shows and hides it
// twice and runs onSuccess once.
void SettingsPanelModel::SendEmail(std::function<void()> onSuccess) {
    using ErrorType = SettingsAccountService::ErrorType;
    SettingsLogout::SetLoadingShown(true);
    engine::Ref<SettingsPanelModel> self(this);
    SettingsAccountService::Current().RequestVerifyEmail(
        [self, onSuccess] {
            SettingsLogout::SetLoadingShown(false);
            // Only the timer needs the panel: if either is absent, counting is skipped but
            // onSuccess still runs. An empty onSuccess is allowed.
            SettingsPanelModel* panel = self.Get();
            if (ResendEmailTimerBase* timer = panel ? panel->resendEmailTimer.Get() : nullptr)
                timer->StartCounting();
            if (onSuccess) onSuccess();
        },
        [self, onSuccess](ErrorType errorType) {
            SettingsLogout::SetLoadingShown(false);
            // The account popups already answer these.
            if (errorType == ErrorType::TokenExpired || errorType == ErrorType::OtherDeviceLoggedIn ||
                errorType == ErrorType::TokenInvalid || errorType == ErrorType::None) {
                return;
            }
            // The retry starts SendEmail over with the same onSuccess, so it can be repeated after
            // further failures; IfAlive drops it once the panel is gone.
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, engine::IfAlive(self, [onSuccess](SettingsPanelModel& panel) {
                    panel.SendEmail(onSuccess);
                }));
        });
}

}  // namespace tw::screens
