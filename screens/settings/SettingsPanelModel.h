// The logic of the current settings panel: opens behind the parental gate, shows the account
// details and the music, sound and language settings, switches them, changes the language (the
// level menus then reload their server texts), opens the about-us, support and terms pages, resends
// the verification e-mail and logs out. Talks to its screen only through SettingsPanelViewBase.
// A component of a menu scene beside its view; main thread only.
#pragma once

#include <functional>

#include "core/SceneMapping.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "screens/settings/SettingsPanelViewBase.h"
#include "ui/SettingsLanguageHooks.h"

namespace tw::screens {

class SettingsPanelModel : public engine::Component, public ui::LanguageChangeTarget {
public:
    using PanelType = SettingsPanelViewBase::PanelType;

    void OnSettingsBtnClick();
    void ShowMainPanel();
    void OnCloseSettingsBtnClick();
    void HideAll();
    void OnLanguageBtnClick();
    void OnCloseLanguagePanelBtnClick();
    // From a language button.
    void ChangeLanguage(core::LangType lang) override;
    void OnAboutUsBtnClick();
    void OnGetSupportBtnClick();
    void OnTurnBGMOnBtnClick();
    void OnTurnBGMOffBtnClick();
    void OnTurnSFXOnBtnClick();
    void OnTurnSFXOffBtnClick();
    void OnLogoutBtnClick();
    void OnLogoutCancelBtnClick();
    void OnLogoutConfirmBtnClick();
    void OnResendEmailBtnClick();
    void OnSentEmailOKBtnClick();
    void OnTNCBtnClick();

    // Behind the loading overlay; a failure other than the account popups' own offers a retry.
    void SendEmail(std::function<void()> onSuccess);
    void Logout();

    // The level menu of the scene the panel started in: LevelMap, StageMap or Undefined.
    core::SceneMapping::Scene MenuScene() const { return menuScene; }

    engine::Ref<SettingsPanelViewBase> view;
    engine::Ref<ResendEmailTimerBase> resendEmailTimer;  // may be absent

protected:
    void Start() override;

private:
    void SwitchMusic(bool on);
    void SwitchSound(bool on);

    core::SceneMapping::Scene menuScene = core::SceneMapping::Scene::Undefined;
};

}  // namespace tw::screens
