/*
 * Lets a guest keep their progress by binding it to an account, either an existing one, by
 * username or Google, or a newly signed-up one. Both ways upload the local data first and only
 * then sign in or register, with the loading canvas up until an answer arrives. Success leads to
 * the success panel, by way of the sent-e-mail panel when the new username is an address, and its
 * OK button raises the event that tells listeners which kind of account was bound. Failures are
 * sorted by error type into silence, a warning in the panel, or a popup. Answers are tied to the
 * component through weak references, so one that comes after it is gone is dropped.
 */
#include "screens/kit/LKAccountBindingController.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "account/AccountManager.h"
#include "account/AccountTracking.h"
#include "account/GoogleSignInSetup.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/text/Utf8.h"
#include "screens/kit/ResendEmailTimerController.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace tw::screens {

using device::GoogleSignIn;
using device::GoogleSignInResult;
using engine::Console;
using Tamblewood::Core::GameUtil;
using AlertButton = Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using AlertDetails = Tamblewood::UI::AlertPopup::AlertPopupDetails;
using AlertText = Tamblewood::UI::AlertPopup::AlertPopupTextDetails;
using Style = Tamblewood::UI::StandardUI::StandardUIEnum::StandardButtonStyle;

namespace {

// The pointer leads into the dictionary's own string, so it is good only as long as that entry
// lives. The method must be in the dictionary, as at() throws otherwise.
const char* LoginMethodName(account::AccountManager::LoginMethodType method) {
    return account::AccountManager::LoginMethodTypeNameDict().at(method).c_str();
}

}  // namespace

// The event is fetched by name from per-engine storage instead of being a static of this class.
// Its value is true after binding an existing account and false after signing up a new one.
engine::Event<bool>& LKAccountBindingController::BindAccConfirmedSuccessEvent() {
    return engine::PerEngine<engine::Event<bool>>::Get(
        "LKAccountBindingController.BindAccConfirmedSuccessEvent");
}

// --- Rules -------------------------------------------------------------------------------------

bool LKAccountBindingController::CheckIfNewAccountUsernameIsEmail(const std::string& username) {
    // An '@' anywhere is enough, so "a@" counts as an address too. The answer decides which rule
    // the name is checked by and whether the sent-e-mail panel follows the sign-up.
    return username.find('@') != std::string::npos;
}

// The comparison means "at least the minimum": were inputFieldMiniLength 6, five characters would
// fail and six would pass.
bool LKAccountBindingController::CheckIfInputFieldLongEnough(const std::string& input) {
    // Characters, not bytes: a letter of Thai or Chinese takes three bytes.
    return static_cast<int>(text::DecodeUtf8(input).size()) > inputFieldMiniLength - 1;
}

// The three checks are independent, so the user sees all the problems at once. An empty key means
// the field passed. With both password fields empty only the length error is set, because the two
// texts do match.
LKAccountBindingController::NewAccountCheck LKAccountBindingController::CheckNewAccount(
    const std::string& username, const std::string& password, const std::string& confirmPassword) {
    NewAccountCheck check;
    // An address is checked by its form later; only a plain name has a length rule.
    if (!CheckIfNewAccountUsernameIsEmail(username) && !CheckIfInputFieldLongEnough(username))
        check.usernameError = "USERNAME_LENGTH_AT_LEAST";
    if (!CheckIfInputFieldLongEnough(password)) check.passwordError = "PASSWORD_LENGHT_AT_LEAST";
    if (confirmPassword != password) check.confirmPasswordError = "PASSWORD_NOT_MATCH";
    return check;
}

// An empty result means the error is not about the username. AnswerToSignUpFailure relies on this,
// so a new case here becomes a warning under the field without a change there.
std::string LKAccountBindingController::UsernameWarningKeyOf(ErrorType errorType) {
    switch (errorType) {
        case ErrorType::EmailAlreadyUsed:
            return "EMAIL_ADDRESS_USED";
        case ErrorType::UsernameAlreadyUsed:
            return "USERNAME_ALREADY_USED";
        case ErrorType::UsernameContainsSpaceSpecial:
            return "USERNAME_CONTAINS_SPACE_OR_SPECIAL";
        case ErrorType::UsernameStartWithNumAndSpecial:
            return "USERNAME_CANT_START_WITH_NUM_OR_SPECIAL";
        default:
            return {};
    }
}

LKAccountBindingController::SignUpFailureAnswer LKAccountBindingController::AnswerToSignUpFailure(
    ErrorType errorType, const CodeAndMessage& codeAndMessage) {
    switch (errorType) {
        // The account layer has shown the session popups already.
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return SignUpFailureAnswer::Nothing;
        case ErrorType::GeneralError:
            // One of the two texts is enough for the popup that quotes them. With both empty, as
            // when no account manager exists, there is nothing to quote and the network popup is
            // used.
            if (!codeAndMessage[0].empty() || !codeAndMessage[1].empty())
                return SignUpFailureAnswer::ErrorPopup;
            return SignUpFailureAnswer::NetworkPopup;
        default:
            // A network error has no username key and so ends in the network popup, as does any
            // type not named in this switch.
            return UsernameWarningKeyOf(errorType).empty() ? SignUpFailureAnswer::NetworkPopup
                                                           : SignUpFailureAnswer::UsernameWarning;
    }
}

// --- Lifecycle ---------------------------------------------------------------------------------

void LKAccountBindingController::Awake() {
    // The kit has no login panel to configure the client, so the binding does it.
    const tw::Status configured = account::GoogleSignInSetup::ConfigureClient();
    // NotFound is passed over without a log line; InitBindingAccPanel asks the client whether it
    // is configured and hides the outside sign-in if not.
    if (!configured.Ok() && configured.GetCode() != tw::Status::Code::NotFound)
        Console::Error("assign config exception :: " + configured.Message());
}

// Runs after Awake, which has had its chance to configure the Google client that
// InitBindingAccPanel asks about. The closing OnLangChange gives the labels their first words; the
// subscription covers later changes.
void LKAccountBindingController::Start() {
    langChangeListener.Listen(*this, &LKAccountBindingController::OnLangChange);
    InitBindingAccPanel();
    CheckConditionAndShowBindAccountBtn();
    if (ResendEmailTimerController* timer = resendEmailTimerController.Get()) timer->Init("LK_SEND_AGAIN");
    OnLangChange();
}

void LKAccountBindingController::InitBindingAccPanel() {
    // Google is the one outside sign-in offered; without a client there is nothing to bind with.
    const bool isShowExternal = core::GameManager::GetIsSupportExternalLogin() &&
                                core::GameManager::GetIsSupportGoogleLogin() &&
                                GoogleSignIn::Client().IsConfigured();
    // All three conditions must hold. The result is taken once per call and not watched, and the
    // layout's spacing has to change together with it.
    SetActive(externalLoginObject, isShowExternal);
    if (engine::VerticalLayoutGroup* layout = existingAccObjectVerticalLayoutGroup.Get())
        layout->spacing = isShowExternal ? ExistingAccObjectSpacing_WithExternalLogin
                                         : ExistingAccObjectSpacing_WithoutExternalLogin;
}

void LKAccountBindingController::CheckConditionAndShowBindAccountBtn() {
    // Read from the account once per call; after a successful binding the button is hidden
    // directly instead of through this check.
    SetActive(bindingAndLoginBtn, account::AccountManager::IsGuestAccount() == 1);
}

void LKAccountBindingController::OnLangChange() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    for (const auto& [label, key] : labelKeys) {
        if (ui::TextLabel* live = label.Get()) labels.emplace_back(live, key);
    }
    language->SetWord(labels);
    // These labels get their text elsewhere, a warning's words or the user's address, so only the
    // font follows the language here.
    for (const auto* text : {&newAccountUsernameErrorTxt, &newAccountPasswordErrorTxt,
                             &newAccountConfirmPasswordErrorTxt, &userEmailTxt}) {
        if (ui::TextLabel* live = text->Get()) live->SetFontName(language->GetFont());
    }
}

// --- Panels ------------------------------------------------------------------------------------

void LKAccountBindingController::OnBindingAccountBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_open");
    SetActive(bindingAccountPanelObj, true);
    // One overlay serves all the panels, so whoever opens or closes a panel has to set the overlay
    // too.
    SetActive(backgroundOverlayObj, true);
}

void LKAccountBindingController::OnBindingAccountPanelCloseBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_close");
    SetActive(bindingAccountPanelObj, false);
    SetActive(backgroundOverlayObj, false);
}

void LKAccountBindingController::OnExistingAccountBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_existing", "acc_type",
                                    LoginMethodName(account::AccountManager::LoginMethodType::ZEB));
    // Cleared before the panel opens, so nothing typed on an earlier visit shows.
    Clear(logingUserName);
    Clear(logingPassword);
    SetActive(loginAndBindAccountPanelObj, true);
    SetActive(backgroundOverlayObj, true);
    SetActive(bindingAccountPanelObj, false);
    // Removes the failure mark that an earlier attempt may have left.
    SetActive(loginFailObj, false);
}

void LKAccountBindingController::OnNewAccountBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_new");
    for (const auto* field : {&newAccountUserName, &newAccountPassword, &newAccountConfirmPassword})
        Clear(*field);
    SetActive(newAccountPanelObj, true);
    SetActive(backgroundOverlayObj, true);
    SetActive(bindingAccountPanelObj, false);
    // An empty check has no keys set, which hides all three warnings.
    SetNewAccountPanelWarningTextDisplay({});
}

void LKAccountBindingController::OnLoginPanelCloseBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_existing_close");
    // The typed name and password are dropped on closing. The user returns to the kit, not to the
    // panel that offers the two kinds of account.
    Clear(logingUserName);
    Clear(logingPassword);
    SetActive(loginAndBindAccountPanelObj, false);
    SetActive(backgroundOverlayObj, false);
}

void LKAccountBindingController::OnNewAccountPanelCloseBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_new_close");
    for (const auto* field : {&newAccountUserName, &newAccountPassword, &newAccountConfirmPassword})
        Clear(*field);
    SetActive(newAccountPanelObj, false);
    SetActive(backgroundOverlayObj, false);
}

void LKAccountBindingController::OnBoundSuccessOKBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_success");
    // The panel and the overlay are down before the listeners run, so whatever they open next is
    // not covered.
    SetBoundSuccessPanelActive(false);
    BindAccConfirmedSuccessEvent().Invoke(isJustBindedExistingAcc);
}

void LKAccountBindingController::OnSentEmailCloseBtnClick() {
    account::AccountTracking::Track("tap_lk_email_close");
    // The order matters: hiding this panel also turns the shared overlay off, and showing the
    // success panel turns it on again. The other way round, the success panel would stand without
    // it.
    SetSentEmailPanelActive(false);
    SetBoundSuccessPanelActive(true);
}

void LKAccountBindingController::OnSentEmailSendAgainBtnClick() {
    account::AccountTracking::Track("tap_lk_email_resend");
    SendEmail();
}

void LKAccountBindingController::OnForgetPasswordBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_existing_forgot_pw");
    // The login panel makes way for the parental gate and the web page, while the overlay stays
    // up. The callback brings the panel back whatever its bool says, with the typed fields
    // untouched.
    SetActive(loginAndBindAccountPanelObj, false);
    engine::Ref<LKAccountBindingController> self(this);
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(
        core::GameDataConstant::ForgotPasswordUrl(), true, false,
        engine::IfAlive(self, [](LKAccountBindingController& controller,
                                 bool) { SetActive(controller.loginAndBindAccountPanelObj, true); }),
        true, "");
}

void LKAccountBindingController::SetBoundSuccessPanelActive(bool isActive) {
    SetActive(boundSuccessPanelObj, isActive);
    SetActive(backgroundOverlayObj, isActive);
}

void LKAccountBindingController::SetSentEmailPanelActive(bool isActive) {
    SetActive(sentEmailPanelObj, isActive);
    SetActive(backgroundOverlayObj, isActive);
    // Takes the name from signUpUsername, so OnSignUpSucceeded must have stored it before this
    // panel is shown.
    if (ui::TextLabel* label = userEmailTxt.Get()) label->SetText(signUpUsername);
}

// --- Binding an existing account -----------------------------------------------------------------

void LKAccountBindingController::OnLoginBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_existing_submit");
    Login(TextOf(logingUserName), TextOf(logingPassword));
}

void LKAccountBindingController::Login(const std::string& username, const std::string& password) {
    SetActive(loginFailObj, false);
    // An empty field is answered like a wrong password, without uploading or asking the server. A
    // missing input widget ends here too, since TextOf gives an empty string for it.
    if (username.empty() || password.empty()) {
        SetActive(loginFailObj, true);
        return;
    }
    ShowLoading();
    engine::Ref<LKAccountBindingController> self(this);
    // The retry carries the name and password that were submitted and does not read the fields
    // again. It goes through Login as a whole, so it shows the loading canvas and uploads once
    // more.
    UploadThenSignIn(Method::UserName,
                     engine::IfAlive(self,
                                     [username, password](LKAccountBindingController& controller) {
                                         controller.Login(username, password);
                                     }),
                     [username, password](account::AccountManager& accounts, auto onSuccess, auto onFailure) {
                         accounts.Login(username, password, std::move(onSuccess), std::move(onFailure));
                     });
}

void LKAccountBindingController::OnGoogleLoginBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_existing", "acc_type",
                                    LoginMethodName(account::AccountManager::LoginMethodType::Google));
    ShowLoading();
    engine::Ref<LKAccountBindingController> self(this);
    // The loading canvas stays up while the user is in Google's dialog; OnAuthenticationFinished
    // or the binding's result takes it down.
    GoogleSignIn::Client().SignIn(
        engine::WeakCallback(self, &LKAccountBindingController::OnAuthenticationFinished));
}

// The failing and cancelled ways out hide the loading canvas. The successful one leaves it up,
// because GoogleLogin goes on to the upload and OnBindSucceeded or OnBindFailed hides it.
void LKAccountBindingController::OnAuthenticationFinished(const GoogleSignInResult& result) {
    switch (result.status) {
        case GoogleSignInResult::Status::Faulted:
            Console::Error("Got Error: " + std::to_string(result.statusCode) + " " + result.message);
            ShowLoginErrorPopup();
            HideLoading();
            return;
        // Cancelling is the user's own choice, so no popup follows.
        case GoogleSignInResult::Status::Cancelled:
            Console::Error("Canceled");
            HideLoading();
            return;
        case GoogleSignInResult::Status::Succeeded:
            break;
    }
    if (!result.user) {
        Console::Error("Got Unexpected Exception?!? the sign-in succeeded without a user");
        ShowLoginErrorPopup();
        HideLoading();
        return;
    }
    // Set before the binding is tried: OnBindFailed looks at this flag to decide whether the
    // Google client has to be signed out again.
    account::AccountManager::SetIsGoogleLogin(true);
    GoogleLogin({result.user->serverAuthCode, result.user->codeVerifier, result.user->redirectUri});
}

void LKAccountBindingController::GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode) {
    engine::Ref<LKAccountBindingController> self(this);
    // The retry starts from Google's dialog and does not send authCode again, since an
    // authorization code can be exchanged only once and OnBindFailed has signed the client out by
    // then.
    UploadThenSignIn(Method::Google,
                     engine::WeakCallback(self, &LKAccountBindingController::OnGoogleLoginBtnClick),
                     [authCode](account::AccountManager& accounts, auto onSuccess, auto onFailure) {
                         accounts.GoogleLogin(authCode, std::move(onSuccess), std::move(onFailure));
                     });
}

// Shared by both methods: signIn is the one step that differs, and the account manager runs it
// with the callbacks it supplies. The caller has already shown the loading canvas.
void LKAccountBindingController::UploadThenSignIn(Method method, std::function<void()> retry, SignIn signIn) {
    engine::Ref<LKAccountBindingController> self(this);
    auto onFailure = engine::IfAlive(self, [method, retry](LKAccountBindingController& controller,
                                                           ErrorType errorType, bool hasSynchronizedData) {
        controller.OnBindFailed(method, errorType, hasSynchronizedData, retry);
    });
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        // Goes through the normal failure path, so the loading canvas is still hidden. With false
        // for the synchronized data, OnBindFailed answers with the network popup.
        onFailure(ErrorType::GeneralError, false);  // the application is quitting
        return;
    }
    accounts->UploadThenSignIn(
        std::move(signIn),
        engine::IfAlive(self, [method](LKAccountBindingController& controller,
                                       const nlohmann::json&) { controller.OnBindSucceeded(method); }),
        std::move(onFailure));
}

void LKAccountBindingController::OnBindSucceeded(Method method) {
    HideLoading();
    // The panel to close depends on where the user started: the username form has its own panel,
    // while the Google button belongs to the panel that offers the choices.
    if (method == Method::UserName) {
        Clear(logingUserName);
        Clear(logingPassword);
        SetActive(loginAndBindAccountPanelObj, false);
    } else {
        SetActive(bindingAccountPanelObj, false);
    }
    SetActive(backgroundOverlayObj, false);
    SetActive(bindingAndLoginBtn, false);
    // Has to be set before the success panel appears, because its OK button sends this value to
    // the listeners.
    isJustBindedExistingAcc = true;
    SetBoundSuccessPanelActive(true);
}

void LKAccountBindingController::OnBindFailed(Method method, ErrorType errorType, bool hasSynchronizedData,
                                              std::function<void()> retry) {
    HideLoading();
    // Undoes the Google half of the attempt, so the app is not left marked as signed in with
    // Google while the account is still the guest's. A later attempt then starts afresh.
    if (method == Method::Google && account::AccountManager::IsGoogleLogin()) {
        GoogleSignIn::Client().SignOut();
        account::AccountManager::SetIsGoogleLogin(false);
    }
    switch (errorType) {
        // The account layer has shown the session popups already.
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return;
        case ErrorType::NetworkError:
            ShowNetworkErrorPopup(std::move(retry));
            return;
        case ErrorType::IncorrectUsernameOrPassword:
            // Only the username form has a place to show this error; for Google it falls to the
            // general handling below.
            if (method == Method::UserName) {
                SetActive(loginFailObj, true);
                return;
            }
            break;
        default:
            break;
    }
    // Tells the two stages apart. GeneralError with false means the data never got up, so a retry
    // is offered; GeneralError with true means the sign-in itself was refused, and the popup below
    // has just a close button.
    if (!hasSynchronizedData) {
        ShowNetworkErrorPopup(std::move(retry));  // the upload before the sign-in failed
        return;
    }
    ShowLoginErrorPopup();
    if (method == Method::UserName)
        account::AccountTracking::Record(account::AccountTracking::UsageRecord::ViewLoginError);
}

void LKAccountBindingController::ShowNetworkErrorPopup(std::function<void()> retry) {
    core::GameManager::PopupGeneralNetworkErrorPanel(true, true, std::move(retry));
}

void LKAccountBindingController::ShowLoginErrorPopup() {
    const AlertDetails details = AlertDetails::CreateLocalizedAlertPopupDetails(
        "", "LOGIN_GENERAL_FAIL", {AlertButton("CLOSE", Style::GeneralYellow_LC, true, true)});
    // The factory may return null, in which case no popup appears and the flow goes on.
    if (Tamblewood::Core::AlertPopupController* popup = GameUtil::CreateAlertPopupInstance(details))
        popup->Show();
}

// --- Signing a new account up ------------------------------------------------------------------

void LKAccountBindingController::OnNewAccountPanelSignUpBtnClick() {
    account::AccountTracking::Track("tap_lk_bind_acc_new_submit");
    // The checks that need no server come first; SignUpNewAccount counts on them having passed and
    // adds only the check of an address's form.
    if (CheckAndShowNewAccountError()) return;
    SignUpNewAccount();
}

bool LKAccountBindingController::CheckAndShowNewAccountError() {
    const NewAccountCheck check = CheckNewAccount(TextOf(newAccountUserName), TextOf(newAccountPassword),
                                                  TextOf(newAccountConfirmPassword));
    // Shown even when all is well: a passing check has empty keys, which takes down the warnings
    // of the attempt before.
    SetNewAccountPanelWarningTextDisplay(check);
    return check.AnyFailed();
}

void LKAccountBindingController::SetNewAccountPanelWarningTextDisplay(const NewAccountCheck& check) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Pairs each error key with its warning object and its label, so one loop handles the three
    // fields alike. The pointers refer to the caller's check and are used only within this call.
    const std::pair<const std::string*,
                    std::pair<const engine::Ref<engine::GameObject>*, const engine::Ref<ui::TextLabel>*>>
        warnings[] = {
            {&check.usernameError, {&newAccountUsernameFailObj, &newAccountUsernameErrorTxt}},
            {&check.passwordError, {&newAccountPasswordFailObj, &newAccountPasswordErrorTxt}},
            {&check.confirmPasswordError,
             {&newAccountConfirmPasswordFailObj, &newAccountConfirmPasswordErrorTxt}},
        };
    for (const auto& [key, parts] : warnings) {
        SetActive(*parts.first, !key->empty());
        // A warning keeps its last text unless a new one is given.
        ui::TextLabel* text = parts.second->Get();
        // Without a language manager the warning object still appears, with the text it last had.
        if (text && language && !key->empty()) text->SetText(language->GetWord(*key));
    }
}

void LKAccountBindingController::SignUpNewAccount() {
    // The fields are read anew on each run, so a retry from a popup sends what they hold at that
    // moment, unlike Login, which repeats the submitted values.
    const std::string username = TextOf(newAccountUserName);
    const std::string password = TextOf(newAccountPassword);
    core::GameManager* manager = core::GameManager::Instance();
    // The form of the address is tested before the loading canvas goes up, so this early return
    // has nothing to take down. Without a game manager the test is skipped.
    if (CheckIfNewAccountUsernameIsEmail(username) && manager && !manager->CheckIfEmailInputValid(username)) {
        NewAccountCheck check;
        check.usernameError = "EMAIL_ADDRESS_INVALID";
        SetNewAccountPanelWarningTextDisplay(check);
        return;
    }
    ShowLoading();
    engine::Ref<LKAccountBindingController> self(this);
    auto onFailure = engine::WeakCallback(self, &LKAccountBindingController::OnSignUpFailed);
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        // GeneralError with empty texts is answered by the network popup, and OnSignUpFailed hides
        // the loading canvas on the way.
        onFailure(ErrorType::GeneralError, {});
        return;
    }
    // The guest's progress goes up before the account is registered. If the upload fails, Register
    // is not called and the error goes to OnSignUpFailed with empty texts, so it cannot lead to
    // the popup that quotes the server.
    accounts->TrySyncDataToServer(
        true, account::AccountManager::LogType::Normal, nullptr,
        [self, username, password, onFailure] {
            // Fetched again, because the manager may have gone while the upload was running. This
            // step is not tied to the component: the sign-up goes on even if the controller is
            // gone by then, and just its answers are dropped.
            account::AccountManager* live = account::AccountManager::Instance();
            if (!live) {
                onFailure(ErrorType::GeneralError, {});
                return;
            }
            live->Register(
                username, password,
                engine::IfAlive(self,
                                [username](LKAccountBindingController& controller, const nlohmann::json&) {
                                    controller.OnSignUpSucceeded(username);
                                }),
                onFailure);
        },
        [onFailure](ErrorType errorType) { onFailure(errorType, {}); });
}

void LKAccountBindingController::OnSignUpSucceeded(const std::string& username) {
    HideLoading();
    SetActive(newAccountPanelObj, false);
    SetActive(backgroundOverlayObj, false);
    SetActive(bindingAndLoginBtn, false);
    Clear(logingUserName);
    Clear(logingPassword);
    // Set before either panel opens, for the event that the success panel's OK button raises.
    isJustBindedExistingAcc = false;
    signUpUsername = username;
    // A plain name has no mailbox to verify, so it goes straight to the success panel. With an
    // address, that panel comes after the sent-e-mail panel is closed.
    if (!CheckIfNewAccountUsernameIsEmail(username)) {
        SetBoundSuccessPanelActive(true);
        return;
    }
    // The address is stored first, then the sent-e-mail panel opens. No mail is requested at this
    // point; RequestVerifyEmail is called from SendEmail, when the user asks for another one.
    account::AccountManager::SetUserEmail(username);
    AfterSentEmailAction();
}

void LKAccountBindingController::OnSignUpFailed(ErrorType errorType, const CodeAndMessage& codeAndMessage) {
    HideLoading();
    engine::Ref<LKAccountBindingController> self(this);
    switch (AnswerToSignUpFailure(errorType, codeAndMessage)) {
        case SignUpFailureAnswer::Nothing:
            return;
        case SignUpFailureAnswer::UsernameWarning: {
            // A fresh check with only the username's key, so warnings on the two password fields
            // are hidden at the same time.
            NewAccountCheck check;
            check.usernameError = UsernameWarningKeyOf(errorType);
            SetNewAccountPanelWarningTextDisplay(check);
            return;
        }
        case SignUpFailureAnswer::ErrorPopup:
            ShowSignUpErrorPopup(codeAndMessage);
            return;
        case SignUpFailureAnswer::NetworkPopup:
            // The retry goes back to the upload, not just to the registration.
            ShowNetworkErrorPopup(engine::WeakCallback(self, &LKAccountBindingController::SignUpNewAccount));
            return;
    }
}

void LKAccountBindingController::ShowSignUpErrorPopup(const CodeAndMessage& codeAndMessage) {
    engine::Ref<LKAccountBindingController> self(this);
    // The texts come with the error and have no key in the string table, so they are shown as they
    // are and marked as English: a code "12" and a message "Name refused" read "12 Name refused".
    // The title and the buttons are still localized.
    AlertDetails details(
        AlertText::CreateAlertPopupTextDetails_Localized("ERROR_MESSAGE"),
        AlertText::CreateAlertPopupTextDetails_NonLocalized(codeAndMessage[0] + " " + codeAndMessage[1],
                                                            core::LangType::English),
        {AlertButton("CLOSE", Style::GeneralYellow_LC, true, true),
         AlertButton("RETRY", Style::GeneralYellow_LC, true, true,
                     engine::WeakCallback(self, &LKAccountBindingController::SignUpNewAccount))});
    if (auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path)) popup->Show();
}

// --- The verification e-mail ---------------------------------------------------------------------

void LKAccountBindingController::AfterSentEmailAction() {
    // Used after a sign-up and after each successful resend, so the wait before the next mail
    // starts over both times.
    if (ResendEmailTimerController* timer = resendEmailTimerController.Get()) timer->StartCounting();
    SetSentEmailPanelActive(true);
}

void LKAccountBindingController::SendEmail() {
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) return;  // the application is quitting
    ShowLoading();
    engine::Ref<LKAccountBindingController> self(this);
    accounts->RequestVerifyEmail(
        engine::IfAlive(self,
                        [](LKAccountBindingController& controller) {
                            // Both answers hide the loading canvas first, so it does not cover the
                            // panel or the popup that follows.
                            controller.HideLoading();
                            controller.AfterSentEmailAction();
                        }),
        engine::IfAlive(self, [](LKAccountBindingController& controller, ErrorType errorType) {
            controller.HideLoading();
            switch (errorType) {
                // These types end without a popup, as in the other failure handlers.
                case ErrorType::None:
                case ErrorType::TokenExpired:
                case ErrorType::OtherDeviceLoggedIn:
                case ErrorType::TokenInvalid:
                    return;
                default:
                    // The retry asks for the mail again. The timer is left alone here, because no
                    // new mail has gone out.
                    controller.ShowNetworkErrorPopup(
                        engine::WeakCallback(controller, &LKAccountBindingController::SendEmail));
            }
        }));
}

// --- Helpers -------------------------------------------------------------------------------------

void LKAccountBindingController::ShowLoading() {
    // Without a GameUtil instance this does nothing, and HideLoading likewise, so both can be
    // called while the game shuts down.
    if (GameUtil* util = GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
}

void LKAccountBindingController::HideLoading() {
    if (GameUtil* util = GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

void LKAccountBindingController::SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    // Widgets that are unset or gone are skipped, which lets the panel methods run on a partly
    // built scene.
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

void LKAccountBindingController::Clear(const engine::Ref<engine::InputField>& field) {
    if (engine::InputField* live = field.Get()) live->SetText("");
}

std::string LKAccountBindingController::TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* live = field.Get();
    // A missing field reads as empty, so it fails the checks for empty or short input instead of
    // stopping the flow.
    return live ? live->GetText() : std::string();
}

}  // namespace tw::screens
