// The current settings panel's screen: the base panel with its main, language and logout pages,
// the account details with the e-mail masked, the music and sound switches, the language buttons,
// the sent-e-mail panel and the about-us links; relabelled on every language change. A component
// of the panel's scene; its objects are set by the scene's builder. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "screens/settings/SettingsPanelViewBase.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class LanguageButtonBase;
}  // namespace tw::ui

namespace tw::screens {

class LCSettingsPanelView : public SettingsPanelViewBase {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<ui::TextLabel>;

    // "v" + the version + a blank; the server address is not shown.
    static constexpr std::string_view VersionAndBaseURLDisplayFormat = "v{1} {2}";

    void InitUI(const std::string& versionString, const std::string& baseURLString,
                const std::vector<core::LangType>& supportedLangTypes) override;
    void ShowMainPanel(bool isBGMOn, bool isSFXOn, core::LangType currentLang, bool isShowLogout,
                       bool isShowEmailNotVerified, const std::vector<std::any>& additionalInfo) override;
    void SwitchPanel(PanelType targetPanel, bool isWithAnim) override;
    void HideAll() override;
    void SetBGMDisplay(bool isCurrentOn) override;
    void SetSFXDisplay(bool isCurrentOn) override;
    void SetLanguageDisplay(core::LangType selectedLangType) override;
    void SetUserDetailsDisplay(const std::string& username, const std::string& userId,
                               const std::string& userEmail) override;
    void ShowSentEmailPanel() override;
    void HideSentEmailPanel() override;
    void SetExternalLinkBtnActive(bool isActive) override;

    // An e-mail address keeps its "@" and domain; the part before keeps its first three
    // characters (none when shorter than four) followed by "***". Other texts stay as they are.
    static std::string HideEmail(const std::string& email);

    Object settingsBasePanel, settingsMainPanel, settingsLanguagePanel, settingsLogoutPanel;
    Label serverText;
    std::vector<engine::Ref<ui::LanguageButtonBase>> languageButtonList;
    Object bgmOnButton, bgmOffButton, sfxOnButton, sfxOffButton;
    Object logoutButtonObject, userDetailsObject, emailNotVerifiedObject;
    Label usernameText, userEmailText, userIdText;
    Object sentEmailPanelObj, aboutUsParentObj;
    // The rows under the signed-in account's rows: raised into their room when no account shows,
    // so a guest's page has no empty band under its title.
    std::vector<engine::Ref<engine::RectTransform>> rowsUnderAccount;
    static constexpr float kRaiseWithoutAccount = 70;
    // Relabelled on every language change.
    Label mainPanelTitleText, usernameTitleText, userIdTitleText, userEmailTitleText, bgmTitleText,
        sfxTitleText, languageTitleText, languageBtnText, aboutUsBtnText, getSupportBtnText,
        languagePanelTitleText, logoutPanelTitleText, logoutPanelContentText, logoutPanelComfirmBtnText,
        logoutPanelCancelBtnText, emailNotVerifiedText, tncBtnText, sentEmailTitleText, sentEmailContentText,
        sentEmailBtnText;

protected:
private:
    void OnLangChanged();
    void RaiseRowsUnderAccount(bool raised);
    bool rowsRaised = false;

    ui::LanguageListener langChangeListener;
};

}  // namespace tw::screens
