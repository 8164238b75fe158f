// The older settings panel, one component driven by its own buttons: the avatar and name of the
// player (guests named "Guest_" + name), the music and sound switches, the language list, the
// help, logout and open-website pages, and the server line. Refreshes its display whenever it
// is shown. A component on the panel's object in a menu scene; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneMapping.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/SettingsLanguageHooks.h"

namespace tw::engine {
class Animator;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class LanguageButton;
}  // namespace tw::ui

class SettingsPanel : public tw::engine::Component, public tw::ui::LanguageChangeTarget {
public:
    using Object = tw::engine::Ref<tw::engine::GameObject>;
    using Label = tw::engine::Ref<tw::ui::TextLabel>;

    static constexpr std::string_view GuestDisplayNamePrefix = "Guest_";

    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void SwitchToMainPanel();
    void SwitchToHelpPanel();
    void SwitchToLogoutPanel();
    void SwitchToOpenURLPanel();
    void TurnMusicOn();
    void TurnMusicOff();
    void TurnSoundOn();
    void TurnSoundOff();
    void OnClickOpenLanguageButton() { ChangeLanguagePanelVisibility(true); }
    void OnClickCloseLanguageButton() { ChangeLanguagePanelVisibility(false); }
    void ChangeLanguagePanelVisibility(bool isActive);
    // From a language button.
    void ChangeLanguage(tw::core::LangType lang) override;
    void LogoutButton();
    void OnAboutUsConfirmBtnClick();

    // The display refresh run whenever the panel is shown.
    void InitDisplay();
    // The language's own name: "简体中文", "繁體中文", "Español", "ภาษาไทย", "Arabic", "한국어", else
    // "English".
    static std::string LanguageOwnName(tw::core::LangType lang);
    tw::core::SceneMapping::Scene MenuScene() const { return menuScene; }

    Object settingsMainPanel, settingsHelpPanel, settingslogoutPanel, settingsOpenURLPanel, languageListPanel;
    tw::engine::Ref<tw::engine::Animator> settingsPanelAnimator;
    Object languagePanelParentTransform;  // the language buttons are its children
    tw::engine::Ref<tw::engine::Image> avatarImage;
    std::string avatarSprite_Boy;
    std::string avatarSprite_Girl;
    Label usernameText;
    Object musicOnButton, musicOffButton, soundOnButton, soundOffButton, logoutButton;
    Label languageText;
    Label serverText;
    std::vector<tw::engine::Ref<tw::ui::LanguageButton>> languageButtonList;

protected:
    void Start() override;
    void OnEnable() override { InitDisplay(); }

private:
    void SetSupportedLanguageButtons();
    void SetAvatarImage();
    void SetUsername();
    void SetCurrentMusicAndSound();
    void SetCurrentLanguage();
    void SetLanguageButtonHighlight();
    void CheckIfShowLogoutButton();
    void ShowSwitchPair(const Object& onButton, const Object& offButton, bool on);
    void PlayPanelState(const char* state);

    tw::core::SceneMapping::Scene menuScene =
        tw::core::SceneMapping::Scene::Undefined;  // the level menu the panel sits on
};
