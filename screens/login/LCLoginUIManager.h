// The widgets and texts of the learning edition's login panel: the user-name and password fields,
// the incorrect-login line, the login button, the forgotten-password link, and the area of the
// external sign-in buttons with its separator. It shows and hides the panel, clears or keeps what
// was typed, and switches the application's loading overlay around a sign-in. A scene object beside
// LCLoginManager (LoginScreens::BuildLoginPanel sets its references); main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class InputField;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LCLoginUIManager : public engine::Component {
public:
    // Subscribes to language changes once, then labels the panel.
    void InitUI();
    // The external area and its separator show when either button does.
    void SetExternalLogin(bool isShowGoogle, bool isShowEdmodo);
    // Clearing empties both fields and hides the incorrect-login line.
    void SetLoginPanelActive(bool isActive, bool isClearDisplay);
    void ShowLoginPanel(bool isClearDisplay) { SetLoginPanelActive(true, isClearDisplay); }
    void HideLoginPanel() { SetLoginPanelActive(false, false); }
    std::string GetInputUsername() const;
    std::string GetInputPassword() const;
    // The loading overlay on, blocking touches, and the incorrect-login line off.
    void ShowLoginInProgress();
    void ShowLoginProgressFinished();
    // The overlay off and the incorrect-login line on.
    void ShowLoginFailed();
    void SetLoginFailedMessageActive(bool isActive);
    void OnLangChanged();

    bool IsLoginPanelShown() const;

    // Scene references, set by the builder; they live as long as the panel.
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::GameObject> loginFailedMessageObject;
    engine::Ref<engine::InputField> usernameField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::GameObject> externalLoginObject;
    engine::Ref<engine::GameObject> edmodoLoginObject;
    engine::Ref<engine::GameObject> googleLoginObject;
    engine::Ref<engine::GameObject> orLineObject;
    engine::Ref<ui::TextLabel> usernamePlaceholder;
    engine::Ref<ui::TextLabel> passwordPlaceholder;
    engine::Ref<ui::TextLabel> loginBtnText;
    engine::Ref<ui::TextLabel> forgotPasswordText;
    engine::Ref<ui::TextLabel> loginFailedText;
    engine::Ref<ui::TextLabel> loginWithText;
    // The labels that show what is typed, which take the language's font.
    engine::Ref<ui::TextLabel> usernameText;
    engine::Ref<ui::TextLabel> passwordText;

protected:
private:
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive);

    ui::LanguageListener langChangeListener;
};

}  // namespace tw::screens
