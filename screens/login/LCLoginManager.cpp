/*
 * Runs each account sign-in from the button press to its outcome. The user-name, Google and Edmodo
 * routes each gather their credentials, then meet in UploadThenSignIn, which ends in
 * OnSignInSucceeded or OnSignInFailed. A failure first resets the panel's state and then picks a
 * message; the network popup's retry enters the same route again. The routes share
 * isAvailableToLogin, which goes up when the panel opens and down when it closes or when a
 * user-name or Edmodo attempt begins; Google attempts leave it alone. uiManager and ageGateManager
 * must be set before Start, because the gate's answer reaches OpenLoginPanel through the listener
 * added there.
 */
#include "screens/login/LCLoginManager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "account/AccountManager.h"
#include "account/AccountTracking.h"
#include "account/GoogleSignInSetup.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "net/EdmodoConfig.h"
#include "net/WebViewController.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/WeakCallback.h"
#include "screens/gates/AgeGateManager.h"
#include "screens/login/LCLoginUIManager.h"

using Tamblewood::Networking::EdmodoConfig;
using Tamblewood::Networking::WebViewController;
using tw::device::GoogleSignIn;
using tw::device::GoogleSignInResult;
using tw::engine::Console;
using UsageRecord = AccountTracking::UsageRecord;

namespace {

// A popup without title whose one yellow button closes it.
void ShowClosePopup(const std::string& contentKey) {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = Tamblewood::UI::StandardUI::StandardUIEnum::StandardButtonStyle;
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "", contentKey, {AlertPopupButtonDetails("CLOSE", Style::GeneralYellow_LC, true, true)});
    // Without a popup controller there is nothing to show, and the call ends quietly.
    if (Tamblewood::Core::AlertPopupController* popup =
            Tamblewood::Core::GameUtil::CreateAlertPopupInstance(details))
        popup->Show();
}

}  // namespace

// Static and looked up by name, so a subscriber can reach the event without holding a panel.
tw::engine::Event<>& LCLoginManager::LoginSuccessEvent() {
    return tw::engine::PerEngine<tw::engine::Event<>>::Get("LCLoginManager.LoginSuccessEvent");
}

// --- Lifecycle ---------------------------------------------------------------------------------

void LCLoginManager::Awake() {
    // Configured when the panel is made, so the home scene's silent sign-in finds it ready.
    const tw::Status configured = GoogleSignInSetup::ConfigureClient();
    if (configured.Ok()) return;
    const std::string message = "assign config exception :: " + configured.Message();
    // Neither branch stops the panel from working: OpenLoginPanel asks the client whether it is
    // configured and leaves the Google button out if not.
    if (configured.GetCode() == tw::Status::Code::NotFound) {
        Console::Log(message);  // a deployment without Google sign-in
    } else {
        Console::Error(message);
    }
}

// The view is labelled before the gate is checked, so a panel without a gate still has its texts.
void LCLoginManager::Start() {
    if (LCLoginUIManager* view = View()) view->InitUI();
    isAvailableToLogin = false;
    AgeGateManager* gate = ageGateManager.Get();
    if (!gate) {
        Console::Warning("LCLoginManager.Start : the login panel has no age gate; set ageGateManager.");
        return;
    }
    tw::engine::Ref<LCLoginManager> self(this);
    // The listener holds a weak reference, so an answer from a gate that outlives this panel is
    // dropped.
    ageGateListener = gate->ageGateFinishedEvent.AddListener(
        tw::engine::WeakCallback(self, &LCLoginManager::OnAgeGateFinished));
    // ageGateManager is public and may be pointed elsewhere later, while a listener id means
    // something only to the gate that issued it. Keeping that gate lets OnDestroy remove the
    // listener from the right one.
    subscribedGate = ageGateManager;
}

void LCLoginManager::OnDestroy() {
    // Null when Start found no gate or when the gate was destroyed first; in both cases there is
    // no listener left to remove.
    if (AgeGateManager* gate = subscribedGate.Get())
        gate->ageGateFinishedEvent.RemoveListener(ageGateListener);
    subscribedGate.Reset();
}

// Null when the reference is unset or the view is gone, so callers test the result before using
// it.
LCLoginUIManager* LCLoginManager::View() const { return uiManager.Get(); }

// --- For the home scene --------------------------------------------------------------------------

void LCLoginManager::GuestLogin(AccountManager::JsonCallback onSuccess,
                                AccountManager::ErrorCallback onFailure) {
    if (LCLoginUIManager* view = View()) view->ShowLoginInProgress();
    if (AccountManager* accounts = AccountManager::Instance())
        accounts->GuestLogin(std::move(onSuccess), std::move(onFailure));
}

// The completion captures no panel and its handler is static, so it still runs if the panel has
// been destroyed meanwhile. afterwards is called on all three outcomes and gets no result; it can
// read AccountManager's Google flag, which has been updated by then.
void LCLoginManager::GoogleLoginSilently(Action afterwards) {
    GoogleSignIn::Client().SignInSilently(
        [afterwards = std::move(afterwards)](const GoogleSignInResult& result) {
            OnSignInSilentlyFinished(result);
            if (afterwards) afterwards();
        });
}

// Settles the Google flag without starting an account sign-in. A fault signs the client out and
// clears the flag, a success sets it, and a cancellation leaves it as it was.
void LCLoginManager::OnSignInSilentlyFinished(const GoogleSignInResult& result) {
    switch (result.status) {
        case GoogleSignInResult::Status::Faulted:
            Console::Error("SignIn silently Faulted");
            SignOutOfGoogle();
            return;
        case GoogleSignInResult::Status::Cancelled:
            Console::Error("SignIn silently Canceled");
            return;
        case GoogleSignInResult::Status::Succeeded:
            Console::Log("SignIn silently successful");
            AccountManager::SetIsGoogleLogin(true);
            return;
    }
}

// The client's session and the account layer's flag are dropped together, so that the flag does
// not claim a Google login the client no longer has.
void LCLoginManager::SignOutOfGoogle() {
    GoogleSignIn::Client().SignOut();
    AccountManager::SetIsGoogleLogin(false);
}

// --- Opening and closing -----------------------------------------------------------------------

void LCLoginManager::OnOpenLoginPanelBtnClick() {
    AccountTracking::Track("tap_login_open");
    AccountTracking::Record(UsageRecord::ClickLoginGoBtn);
    AgeGateManager* gate = ageGateManager.Get();
    if (!gate) {
        Console::Warning(
            "LCLoginManager.OnOpenLoginPanelBtnClick : no age gate to open the panel through; "
            "set ageGateManager.");
        return;
    }
    // The panel does not open here. The answer comes back through ageGateFinishedEvent to
    // OnAgeGateFinished, and a failed gate still opens the panel, just without Google.
    gate->ShowAgeGate();
}

void LCLoginManager::OnCloseLoginPanelBtnClick() {
    AccountTracking::Track("tap_login_close");
    AccountTracking::Record(UsageRecord::ClickLoginCrossBtn);
    CloseLoginPanel();
}

// Opens the panel with empty fields. With isPassedAgeGate false and Edmodo supported, the view
// gets SetExternalLogin(false, true), so the Edmodo button stands alone. The buttons are set
// before the panel is shown, so it does not appear with those of an earlier opening.
void LCLoginManager::OpenLoginPanel(bool isPassedAgeGate) {
    // A client whose settings were refused could not sign anyone in, so it is not offered either.
    const bool isShowGoogle =
        isPassedAgeGate && GameManager::GetIsSupportGoogleLogin() && GoogleSignIn::Client().IsConfigured();
    if (LCLoginUIManager* view = View()) {
        view->SetExternalLogin(isShowGoogle, GameManager::GetIsSupportEdmodoLogin());
        view->ShowLoginPanel(true);
    }
    isAvailableToLogin = true;
}

// The external buttons stay as the last OpenLoginPanel left them, since the gate's answer is not
// stored and could not be applied again here.
void LCLoginManager::OpenLoginPanelWithCachedDisplay() {
    if (LCLoginUIManager* view = View()) view->ShowLoginPanel(false);
    isAvailableToLogin = true;
}

void LCLoginManager::CloseLoginPanel() {
    if (LCLoginUIManager* view = View()) view->HideLoginPanel();
    isAvailableToLogin = false;
}

void LCLoginManager::OnForgotPasswordBtnClick() {
    // Hiding does not clear the fields, which is what lets the typed text come back. It also
    // lowers isAvailableToLogin, so an Edmodo token reported by a host page is refused while the
    // page is open.
    CloseLoginPanel();
    tw::engine::Ref<LCLoginManager> self(this);
    GameManager::TryOpenURLWithWebViewWithParentalGate(
        GameDataConstant::ForgotPasswordUrl(), true, true,
        tw::engine::IfAlive(self,
                            [](LCLoginManager& manager, bool) { manager.OpenLoginPanelWithCachedDisplay(); }),
        true, "");
}

// --- Account sign-ins ----------------------------------------------------------------------------

void LCLoginManager::OnLoginBtnClick() {
    AccountTracking::Track("tap_login_zeb");
    AccountTracking::Record(UsageRecord::ClickLogin);
    Login();
}

// Also the target of the network popup's retry. It reads the fields afresh on each attempt, so
// nothing is kept from the failed one, and a retry does not count as another button tap because
// the tracking sits in OnLoginBtnClick.
void LCLoginManager::Login() {
    LCLoginUIManager* view = View();
    if (!view) {
        Console::Warning(
            "LCLoginManager.Login : the panel has no view to read the fields from; set uiManager.");
        return;
    }
    // Lowered before any request, so a host page's Edmodo token arriving during the attempt is
    // refused. OnSignInFailed raises it again; after a success it stays down along with the hidden
    // panel.
    isAvailableToLogin = false;
    std::string username = view->GetInputUsername();
    std::string password = view->GetInputPassword();
    if (username.empty() || password.empty()) {
        view->ShowLoginFailed();
        // No request was made, so OnSignInFailed will not run to restore the flag; it has to be
        // done here.
        isAvailableToLogin = true;
        return;
    }
    view->ShowLoginInProgress();
    // The closure owns both strings because it runs after the upload, by which time these locals
    // are gone.
    UploadThenSignIn(Method::UserName, [username = std::move(username), password = std::move(password)](
                                           AccountManager& accounts, auto onSuccess, auto onFailure) {
        accounts.Login(username, password, std::move(onSuccess), std::move(onFailure));
    });
}

// Expects the loading overlay to be up already, from OnGoogleLoginBtnClick. The code is copied
// into the closure, since the sign-in result it came from need not outlive the upload.
void LCLoginManager::GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode) {
    UploadThenSignIn(Method::Google, [authCode](AccountManager& accounts, auto onSuccess, auto onFailure) {
        accounts.GoogleLogin(authCode, std::move(onSuccess), std::move(onFailure));
    });
}

// Takes its token and host from the members, so a retry after a network failure can run without
// sending the child through the Edmodo page again. The Edmodo flag is set on each attempt because
// OnSignInFailed logs out of Edmodo in between.
void LCLoginManager::EdmodoLogin() {
    isAvailableToLogin = false;
    AccountManager::SetIsEdmodoLogin(true);
    if (LCLoginUIManager* view = View()) view->ShowLoginInProgress();
    // Copies, so that a later callback overwriting the members cannot change an attempt under way.
    UploadThenSignIn(Method::Edmodo, [token = edmodoAccessToken, host = edmodoHost](
                                         AccountManager& accounts, auto onSuccess, auto onFailure) {
        accounts.EdmodoLogin(token, host, std::move(onSuccess), std::move(onFailure));
    });
}

// The common middle of the three routes. method is bound into the failure callback, because the
// account layer reports just a code and the handling differs by route. Both callbacks hold the
// panel weakly.
void LCLoginManager::UploadThenSignIn(Method method, SignIn signIn) {
    tw::engine::Ref<LCLoginManager> self(this);
    auto onFailure = tw::engine::IfAlive(
        self, [method](LCLoginManager& manager, ErrorType errorType, bool hasSynchronizedData) {
            manager.OnSignInFailed(method, errorType, hasSynchronizedData);
        });
    AccountManager* accounts = AccountManager::Instance();
    if (!accounts) {
        // Ends through the normal failure path, so the overlay and flag are still reset.
        // GeneralError with hasSynchronizedData false comes out of ShowSignInFailure as the
        // network popup.
        onFailure(ErrorType::GeneralError, false);  // the application is quitting
        return;
    }
    accounts->UploadThenSignIn(
        std::move(signIn),
        tw::engine::IfAlive(
            self, [](LCLoginManager& manager, const nlohmann::json&) { manager.OnSignInSucceeded(); }),
        std::move(onFailure));
}

// The account reply's JSON is not used here. The overlay and panel are taken down before the
// event, so listeners find the screen clear, and nothing in this object is touched after Invoke.
void LCLoginManager::OnSignInSucceeded() {
    if (LCLoginUIManager* view = View()) {
        view->ShowLoginProgressFinished();
        view->HideLoginPanel();
    }
    LoginSuccessEvent().Invoke();
}

// State first, message second: the popup's retry starts a new attempt, and resetting after it
// could undo what that attempt has set.
void LCLoginManager::OnSignInFailed(Method method, ErrorType errorType, bool hasSynchronizedData) {
    LCLoginUIManager* view = View();
    switch (method) {
        case Method::UserName:
            if (view) view->ShowLoginProgressFinished();
            isAvailableToLogin = true;
            break;
        case Method::Google:
            // A failed upload never reached the account layer, which signs out on its own failures.
            if (AccountManager::IsGoogleLogin()) SignOutOfGoogle();
            if (view) view->ShowLoginProgressFinished();
            break;
        case Method::Edmodo:
            if (view) view->ShowLoginProgressFinished();
            if (AccountManager* accounts = AccountManager::Instance()) accounts->EdmodoLogout();
            isAvailableToLogin = true;
            break;
    }
    ShowSignInFailure(method, errorType, hasSynchronizedData);
}

// In this table return means the code is fully dealt with, while break goes on to the
// hasSynchronizedData test below. For example, IncorrectUsernameOrPassword from a Google attempt
// breaks: with synchronized data it gives the general login popup, without it the network popup.
void LCLoginManager::ShowSignInFailure(Method method, ErrorType errorType, bool hasSynchronizedData) {
    switch (errorType) {
        // The account layer has shown the session popups already.
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return;
        case ErrorType::EdmodoStudentLoginBlocked:
            if (method == Method::Edmodo) return;
            break;
        case ErrorType::IncorrectUsernameOrPassword:
            // The incorrect-login line speaks of the typed fields, so it is kept for the route
            // that uses them.
            if (method == Method::UserName) {
                if (LCLoginUIManager* view = View()) view->ShowLoginFailed();
                return;
            }
            break;
        case ErrorType::NetworkError:
            ShowNetworkErrorPopup(method);
            return;
        default:
            break;
    }
    if (!hasSynchronizedData) {
        ShowNetworkErrorPopup(method);  // the upload before the sign-in failed
        return;
    }
    ShowLoginErrorPopup();
    // Recorded for account-layer failures alone; a fault reported by the Google client shows the
    // same popup from OnAuthenticationFinished without this record.
    AccountTracking::Record(UsageRecord::ViewLoginError);
}

// The retry restarts the route at its own entry point. Google goes back to the button handler for
// a new sign-in, because OnSignInFailed has signed the client out and an authorization code can be
// redeemed just once.
void LCLoginManager::ShowNetworkErrorPopup(Method method) {
    tw::engine::Ref<LCLoginManager> self(this);
    GameManager::PopupGeneralNetworkErrorPanel(true, true, [self, method] {
        // The popup can outlast the panel, so the reference is resolved when retry is pressed, not
        // when the popup is made.
        LCLoginManager* manager = self.Get();
        if (!manager) return;
        switch (method) {
            case Method::UserName:
                manager->Login();
                return;
            case Method::Google:
                manager->OnGoogleLoginBtnClick();
                return;
            case Method::Edmodo:
                manager->EdmodoLogin();
                return;
        }
    });
}

void LCLoginManager::ShowLoginErrorPopup() { ShowClosePopup("LOGIN_GENERAL_FAIL"); }

void LCLoginManager::ShowInstallGooglePlayPopup() { ShowClosePopup("LOGIN_FAIL_NEED_GOOLE_PLAY"); }

// --- Google --------------------------------------------------------------------------------------

void LCLoginManager::OnGoogleLoginBtnClick() {
    AccountTracking::Track("tap_login_google");
    // The overlay stays up across both halves of the route, the Google client's and the account
    // layer's. Each way out of either half has to take it down.
    if (LCLoginUIManager* view = View()) view->ShowLoginInProgress();
    tw::engine::Ref<LCLoginManager> self(this);
    GoogleSignIn::Client().SignIn(tw::engine::WeakCallback(self, &LCLoginManager::OnAuthenticationFinished));
}

// The first half of the Google route. A success does not log the child in yet; it yields the code
// that GoogleLogin passes to the account layer. The other outcomes end here and lower the overlay
// themselves. A cancellation shows no popup, being the user's own choice.
void LCLoginManager::OnAuthenticationFinished(const GoogleSignInResult& result) {
    LCLoginUIManager* view = View();
    switch (result.status) {
        case GoogleSignInResult::Status::Faulted:
            Console::Error("Got Error: " + std::to_string(result.statusCode) + " " + result.message);
            ShowLoginErrorPopup();
            if (view) view->ShowLoginProgressFinished();
            return;
        case GoogleSignInResult::Status::Cancelled:
            Console::Log("Canceled");
            if (view) view->ShowLoginProgressFinished();
            return;
        case GoogleSignInResult::Status::Succeeded:
            break;
    }
    // A success may still lack a user, and the lines below dereference it, so this is handled like
    // a fault.
    if (!result.user) {
        Console::Error("Got Unexpected Exception?!? the sign-in succeeded without a user");
        ShowLoginErrorPopup();
        if (view) view->ShowLoginProgressFinished();
        return;
    }
    // Set before the upload starts: if that fails, OnSignInFailed looks at this flag to decide
    // whether to sign out of Google.
    AccountManager::SetIsGoogleLogin(true);
    // The three values belong to one request: exchanging the code takes the verifier and redirect
    // address it was issued for.
    GoogleLogin({result.user->serverAuthCode, result.user->codeVerifier, result.user->redirectUri});
}

// --- Edmodo --------------------------------------------------------------------------------------

void LCLoginManager::OnEdmodoLoginBtnClick() {
    AccountTracking::Track("tap_login_edmodo");
    const std::optional<std::string> loginUrl = EdmodoConfig::GetLoginURL();
    if (!loginUrl || loginUrl->empty()) {
        Console::Error("edmodoLoginURL is null. Cannot do edmodo login.");
        return;
    }
    // A null result and a controller of another type both come out of the cast as null.
    auto* webView = dynamic_cast<WebViewController*>(
        GameManager::TryOpenURLWithWebView(*loginUrl, true, false, {}, false, ""));
    if (!webView) return;  // the page went to the system browser behind the parental gate
    WebViewController::ClearWebViewCookies();
    tw::engine::Ref<LCLoginManager> self(this);
    tw::engine::Ref<WebViewController> controller(webView);
    // The panel and the web view can each disappear before a page reports, so both are held weakly
    // and both must be alive for the call.
    webView->AddActionToWebViewPageChanged([self, controller](const std::string& url) {
        LCLoginManager* manager = self.Get();
        WebViewController* live = controller.Get();
        if (manager && live) manager->OnEdmodoPageFinished(url, *live);
    });
}

// Runs for each page change. Pages that are not the callback return early and leave the web view
// open; the callback itself closes it, whether the child signed in or not.
void LCLoginManager::OnEdmodoPageFinished(const std::string& url, WebViewController& webView) {
    const std::optional<EdmodoConfig::LoginCallback> callback = EdmodoConfig::ParseLoginCallback(url);
    if (!callback) return;  // a page of the sign-in itself
    if (callback->outcome == EdmodoConfig::LoginCallback::Outcome::SignedIn) {
        edmodoAccessToken = callback->accessToken;
        edmodoHost = callback->host;
        EdmodoLogin();
    } else {
        AbortEdmodoLogin(callback->reason);
    }
    webView.CloseWebView();
}

// Tokens are refused before being stored. If a user-name attempt is running, isAvailableToLogin is
// false, so the running attempt goes on and the members keep their values.
void LCLoginManager::OnWebglEdmodoLoginSuccess(const std::string& token, const std::string& host) {
    if (!isAvailableToLogin) {
        Console::Warning("Cancel edmodo login, currently is not availble to login");
        AbortEdmodoLogin();
        return;
    }
    edmodoAccessToken = token;
    edmodoHost = host;
    EdmodoLogin();
}

void LCLoginManager::OnWebglEdmodoLoginFail() { AbortEdmodoLogin(); }

// Just logs, since no attempt has begun when it is called. It leaves the overlay and flag alone,
// which matters when a host page's token is refused during another sign-in.
void LCLoginManager::AbortEdmodoLogin(const std::string& reason) {
    Console::Log(reason.empty() ? std::string("EdmodoLoginAborted") : "EdmodoLoginAborted : " + reason);
}
