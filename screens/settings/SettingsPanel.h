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

namespace tw::screens {

class SettingsPanel : public engine::Component, public ui::LanguageChangeTarget {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<ui::TextLabel>;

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
    void ChangeLanguage(core::LangType lang) override;
    void LogoutButton();
    void OnAboutUsConfirmBtnClick();

    // The display refresh run whenever the panel is shown.
    void InitDisplay();
    // The language's own name: "简体中文", "繁體中文", "Español", "ภาษาไทย", "Arabic", "한국어", else
    // "English".
    static std::string LanguageOwnName(core::LangType lang);
    core::SceneMapping::Scene MenuScene() const { return menuScene; }

    Object settingsMainPanel, settingsHelpPanel, settingslogoutPanel, settingsOpenURLPanel, languageListPanel;
    engine::Ref<engine::Animator> settingsPanelAnimator;
    Object languagePanelParentTransform;  // the language buttons are its children
    engine::Ref<engine::Image> avatarImage;
    std::string avatarSprite_Boy;
    std::string avatarSprite_Girl;
    Label usernameText;
    Object musicOnButton, musicOffButton, soundOnButton, soundOffButton, logoutButton;
    Label languageText;
    Label serverText;
    std::vector<engine::Ref<ui::LanguageButton>> languageButtonList;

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

    core::SceneMapping::Scene menuScene =
        core::SceneMapping::Scene::Undefined;  // the level menu the panel sits on
};

}  // namespace tw::screens
