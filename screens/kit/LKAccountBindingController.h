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

class AccountManager;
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
class ResendEmailTimerController;

class LKAccountBindingController : public tw::engine::Component {
public:
    using ErrorType = AccountReplies::ErrorType;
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
    static tw::engine::Event<bool>& BindAccConfirmedSuccessEvent();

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
    tw::engine::Ref<tw::engine::GameObject> bindingAccountPanelObj;
    tw::engine::Ref<tw::engine::GameObject> loginAndBindAccountPanelObj;
    tw::engine::Ref<tw::engine::GameObject> newAccountPanelObj;
    tw::engine::Ref<tw::engine::GameObject> boundSuccessPanelObj;
    tw::engine::Ref<tw::engine::GameObject> sentEmailPanelObj;
    tw::engine::Ref<tw::engine::GameObject> backgroundOverlayObj;
    tw::engine::Ref<tw::engine::GameObject> bindingAndLoginBtn;
    tw::engine::Ref<tw::engine::GameObject> externalLoginObject;
    tw::engine::Ref<tw::engine::VerticalLayoutGroup> existingAccObjectVerticalLayoutGroup;
    tw::engine::Ref<tw::engine::InputField> logingUserName;
    tw::engine::Ref<tw::engine::InputField> logingPassword;
    tw::engine::Ref<tw::engine::GameObject> loginFailObj;
    tw::engine::Ref<tw::engine::InputField> newAccountUserName;
    tw::engine::Ref<tw::engine::InputField> newAccountPassword;
    tw::engine::Ref<tw::engine::InputField> newAccountConfirmPassword;
    tw::engine::Ref<tw::engine::GameObject> newAccountUsernameFailObj;
    tw::engine::Ref<tw::engine::GameObject> newAccountPasswordFailObj;
    tw::engine::Ref<tw::engine::GameObject> newAccountConfirmPasswordFailObj;
    tw::engine::Ref<tw::ui::TextLabel> newAccountUsernameErrorTxt;
    tw::engine::Ref<tw::ui::TextLabel> newAccountPasswordErrorTxt;
    tw::engine::Ref<tw::ui::TextLabel> newAccountConfirmPasswordErrorTxt;
    tw::engine::Ref<tw::ui::TextLabel> userEmailTxt;
    tw::engine::Ref<ResendEmailTimerController> resendEmailTimerController;
    // The fixed labels with their string-table keys, relabelled on every language change.
    std::vector<std::pair<tw::engine::Ref<tw::ui::TextLabel>, std::string>> labelKeys;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Method { UserName, Google };
    // AccountManager::SignInCall, spelt out so that this header needs only the declaration.
    using SignIn =
        std::function<void(AccountManager&, AccountReplies::JsonCallback, AccountReplies::ErrorCallback)>;

    void InitBindingAccPanel();
    void OnLangChange();
    // The queued-log upload, then signIn; both end in OnBindSucceeded or OnBindFailed.
    void UploadThenSignIn(Method method, std::function<void()> retry, SignIn signIn);
    void OnBindSucceeded(Method method);
    void OnBindFailed(Method method, ErrorType errorType, bool hasSynchronizedData,
                      std::function<void()> retry);
    void OnAuthenticationFinished(const tw::device::GoogleSignInResult& result);
    void OnSignUpSucceeded(const std::string& username);
    void OnSignUpFailed(ErrorType errorType, const CodeAndMessage& codeAndMessage);
    void ShowSignUpErrorPopup(const CodeAndMessage& codeAndMessage);
    void ShowNetworkErrorPopup(std::function<void()> retry);
    void SetNewAccountPanelWarningTextDisplay(const NewAccountCheck& check);
    void SetBoundSuccessPanelActive(bool isActive);
    void SetSentEmailPanelActive(bool isActive);
    static void SetActive(const tw::engine::Ref<tw::engine::GameObject>& object, bool isActive);
    static void Clear(const tw::engine::Ref<tw::engine::InputField>& field);
    static std::string TextOf(const tw::engine::Ref<tw::engine::InputField>& field);
    void ShowLoading();
    void HideLoading();

    bool isJustBindedExistingAcc = false;
    std::string signUpUsername;  // the address the e-mail panel shows; never logged
    int langChangeListener = 0;  // the language-change listener's id while subscribed
    bool hasLangChangeListener = false;
};
