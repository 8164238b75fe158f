// The widgets and texts of the learning edition's login panel: the user-name and password fields,
// the incorrect-login line, the login button, the forgotten-password link, and the area of the
// external sign-in buttons with its separator. It shows and hides the panel, clears or keeps what
// was typed, and switches the application's loading overlay around a sign-in. A scene object beside
// LCLoginManager (LoginScreens::BuildLoginPanel sets its references); main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class InputField;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

class LCLoginUIManager : public tw::engine::Component {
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
    tw::engine::Ref<tw::engine::GameObject> loginPanel;
    tw::engine::Ref<tw::engine::GameObject> loginFailedMessageObject;
    tw::engine::Ref<tw::engine::InputField> usernameField;
    tw::engine::Ref<tw::engine::InputField> passwordField;
    tw::engine::Ref<tw::engine::GameObject> externalLoginObject;
    tw::engine::Ref<tw::engine::GameObject> edmodoLoginObject;
    tw::engine::Ref<tw::engine::GameObject> googleLoginObject;
    tw::engine::Ref<tw::engine::GameObject> orLineObject;
    tw::engine::Ref<tw::ui::TextLabel> usernamePlaceholder;
    tw::engine::Ref<tw::ui::TextLabel> passwordPlaceholder;
    tw::engine::Ref<tw::ui::TextLabel> loginBtnText;
    tw::engine::Ref<tw::ui::TextLabel> forgotPasswordText;
    tw::engine::Ref<tw::ui::TextLabel> loginFailedText;
    tw::engine::Ref<tw::ui::TextLabel> loginWithText;
    // The labels that show what is typed, which take the language's font.
    tw::engine::Ref<tw::ui::TextLabel> usernameText;
    tw::engine::Ref<tw::ui::TextLabel> passwordText;

protected:
    void OnDestroy() override;

private:
    static void SetActive(const tw::engine::Ref<tw::engine::GameObject>& object, bool isActive);

    bool hasAddedLangChangeEvent = false;
    int langChangeListener = 0;  // the language-change listener's id while subscribed
};
