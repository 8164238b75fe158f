// The view half of the current settings panel: what SettingsPanelModel asks of the screen. A
// component of the panel's scene, implemented by LCSettingsPanelView; main thread only.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/LangType.h"
#include "platform/engine/Component.h"

namespace tw::screens {

class SettingsPanelViewBase : public engine::Component {
public:
    enum class PanelType { None = 0, Main = 1, Language = 2, Logout = 3 };

    virtual void InitUI(const std::string& versionString, const std::string& baseURLString,
                        const std::vector<core::LangType>& supportedLangTypes) = 0;
    virtual void ShowMainPanel(bool isBGMOn, bool isSFXOn, core::LangType currentLang, bool isShowLogout,
                               bool isShowEmailNotVerified, const std::vector<std::any>& additionalInfo) = 0;
    // The animation flag is accepted and not used.
    virtual void SwitchPanel(PanelType targetPanel, bool isWithAnim) = 0;
    virtual void HideAll() = 0;
    virtual void SetBGMDisplay(bool isCurrentOn) = 0;
    virtual void SetSFXDisplay(bool isCurrentOn) = 0;
    virtual void SetLanguageDisplay(core::LangType selectedLangType) = 0;
    virtual void SetUserDetailsDisplay(const std::string& username, const std::string& userId,
                                       const std::string& userEmail) = 0;
    virtual void ShowSentEmailPanel() = 0;
    virtual void HideSentEmailPanel() = 0;
    virtual void SetExternalLinkBtnActive(bool isActive) = 0;
};

}  // namespace tw::screens
