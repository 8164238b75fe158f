// The learning kit's account binding: a guest binds its play to an existing account (user name or
// Google) or signs a new one up, through the chooser, the sign-in form, the sign-up form, the
// confirmation panel and, for an e-mail sign-up, the e-mail panel with its resend countdown.
// Every sign-in and sign-up first uploads the device's queued attempt logs; the account layer's
// session flows then carry the guest token to the server. Confirming the confirmation panel
// raises BindAccConfirmedSuccessEvent. A scene object of the learning-kit scene
// (LKBindingScreens::BuildBindingPanels sets its references); completions that arrive after it
// is gone do nothing. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountReplies.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::account {
class AccountManager;
}  // namespace tw::account
namespace Tamblewood::Networking {
struct GoogleAuthCode;
}
namespace tw::device {
struct GoogleSignInResult;
}
namespace tw::engine {
class GameObject;
class InputField;
class VerticalLayoutGroup;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class ResendEmailTimerController;

class LKAccountBindingController : public engine::Component {
public:
    using ErrorType = account::AccountReplies::ErrorType;
    using CodeAndMessage = std::array<std::string, 2>;  // the server's error code and message

    static constexpr int inputFieldMiniLength = 8;  // a plain user name and a password need more than 7
    static constexpr float ExistingAccObjectSpacing_WithExternalLogin = 30;
    static constexpr float ExistingAccObjectSpacing_WithoutExternalLogin = 60;

    // The three sign-up checks, all evaluated: per input, the warning key, or empty when it passed.
    struct NewAccountCheck {
        std::string usernameError;
        std::string passwordError;
        std::string confirmPasswordError;
        bool AnyFailed() const {
            return !usernameError.empty() || !passwordError.empty() || !confirmPasswordError.empty();
        }
    };
    // What the sign-up form shows for a refused sign-up.
    enum class SignUpFailureAnswer { Nothing, UsernameWarning, ErrorPopup, NetworkPopup };

    // Raised when the player confirms the confirmation panel: true after binding an existing
    // account, false after a sign-up. The current engine's; the learning-kit scene subscribes.
    static engine::Event<bool>& BindAccConfirmedSuccessEvent();

    // --- Rules (pure) --------------------------------------------------------------------------
    static NewAccountCheck CheckNewAccount(const std::string& username, const std::string& password,
                                           const std::string& confirmPassword);
    static bool CheckIfNewAccountUsernameIsEmail(const std::string& username);
    static bool CheckIfInputFieldLongEnough(const std::string& input);
    // The user-name warning's key for the server's sign-up codes 8 to 11; empty for any other.
    static std::string UsernameWarningKeyOf(ErrorType errorType);
    static SignUpFailureAnswer AnswerToSignUpFailure(ErrorType errorType,
                                                     const CodeAndMessage& codeAndMessage);

    // --- Button handlers -------------------------------------------------------------------
    void OnBindingAccountBtnClick();
    void OnBindingAccountPanelCloseBtnClick();
    void OnExistingAccountBtnClick();
    void OnNewAccountBtnClick();
    void OnGoogleLoginBtnClick();
    // Edmodo binding is not offered: the button is never shown and does nothing.
    void OnEdmodoLoginBtnClick() {}
    void OnLoginPanelCloseBtnClick();
    void OnLoginBtnClick();
    void OnForgetPasswordBtnClick();
    void OnNewAccountPanelCloseBtnClick();
    void OnNewAccountPanelSignUpBtnClick();
    void OnBoundSuccessOKBtnClick();
    void OnSentEmailCloseBtnClick();
    void OnSentEmailSendAgainBtnClick();

    // --- Operations --------------------------------------------------------------------------
    // An empty value shows the incorrect-login line and sends nothing.
    void Login(const std::string& username, const std::string& password);
    void GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode);
    // The e-mail form check, the queued-log upload, then the sign-up with the form's values.
    void SignUpNewAccount();
    void SendEmail();
    void AfterSentEmailAction();
    // Shows all three warnings at once; true when a check failed.
    bool CheckAndShowNewAccountError();
    void ShowLoginErrorPopup();
    void CheckConditionAndShowBindAccountBtn();

    bool IsJustBindedExistingAcc() const { return isJustBindedExistingAcc; }

    // Scene references, set by the builder; they live as long as this component.
    engine::Ref<engine::GameObject> bindingAccountPanelObj;
    engine::Ref<engine::GameObject> loginAndBindAccountPanelObj;
    engine::Ref<engine::GameObject> newAccountPanelObj;
    engine::Ref<engine::GameObject> boundSuccessPanelObj;
    engine::Ref<engine::GameObject> sentEmailPanelObj;
    engine::Ref<engine::GameObject> backgroundOverlayObj;
    engine::Ref<engine::GameObject> bindingAndLoginBtn;
    engine::Ref<engine::GameObject> externalLoginObject;
    engine::Ref<engine::VerticalLayoutGroup> existingAccObjectVerticalLayoutGroup;
    engine::Ref<engine::InputField> logingUserName;
    engine::Ref<engine::InputField> logingPassword;
    engine::Ref<engine::GameObject> loginFailObj;
    engine::Ref<engine::InputField> newAccountUserName;
    engine::Ref<engine::InputField> newAccountPassword;
    engine::Ref<engine::InputField> newAccountConfirmPassword;
    engine::Ref<engine::GameObject> newAccountUsernameFailObj;
    engine::Ref<engine::GameObject> newAccountPasswordFailObj;
    engine::Ref<engine::GameObject> newAccountConfirmPasswordFailObj;
    engine::Ref<ui::TextLabel> newAccountUsernameErrorTxt;
    engine::Ref<ui::TextLabel> newAccountPasswordErrorTxt;
    engine::Ref<ui::TextLabel> newAccountConfirmPasswordErrorTxt;
    engine::Ref<ui::TextLabel> userEmailTxt;
    engine::Ref<ResendEmailTimerController> resendEmailTimerController;
    // The fixed labels with their string-table keys, relabelled on every language change.
    std::vector<std::pair<engine::Ref<ui::TextLabel>, std::string>> labelKeys;

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Method { UserName, Google };
    // AccountManager::SignInCall, spelt out so that this header needs only the declaration.
    using SignIn = std::function<void(account::AccountManager&, account::AccountReplies::JsonCallback,
                                      account::AccountReplies::ErrorCallback)>;

    void InitBindingAccPanel();
    void OnLangChange();
    // The queued-log upload, then signIn; both end in OnBindSucceeded or OnBindFailed.
    void UploadThenSignIn(Method method, std::function<void()> retry, SignIn signIn);
    void OnBindSucceeded(Method method);
    void OnBindFailed(Method method, ErrorType errorType, bool hasSynchronizedData,
                      std::function<void()> retry);
    void OnAuthenticationFinished(const device::GoogleSignInResult& result);
    void OnSignUpSucceeded(const std::string& username);
    void OnSignUpFailed(ErrorType errorType, const CodeAndMessage& codeAndMessage);
    void ShowSignUpErrorPopup(const CodeAndMessage& codeAndMessage);
    void ShowNetworkErrorPopup(std::function<void()> retry);
    void SetNewAccountPanelWarningTextDisplay(const NewAccountCheck& check);
    void SetBoundSuccessPanelActive(bool isActive);
    void SetSentEmailPanelActive(bool isActive);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive);
    static void Clear(const engine::Ref<engine::InputField>& field);
    static std::string TextOf(const engine::Ref<engine::InputField>& field);
    void ShowLoading();
    void HideLoading();

    bool isJustBindedExistingAcc = false;
    std::string signUpUsername;  // the address the e-mail panel shows; never logged
    ui::LanguageListener langChangeListener;
};

}  // namespace tw::screens
