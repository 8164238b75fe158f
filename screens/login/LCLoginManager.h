// The logic of the learning edition's login panel: it opens only through the age gate (whose answer
// decides whether Google is offered), signs a child in with a user name and password, with Google
// or with Edmodo, first uploading the device's queued attempt logs, and turns each failure into
// the incorrect-login line, the network popup with its retry or the general login popup. It also
// runs the guest login and the silent Google sign-in for the home scene, and the forgotten-password
// page behind the parental gate. A successful account sign-in hides the panel and raises
// LoginSuccessEvent. A scene object beside LCLoginUIManager (LoginScreens::BuildLoginPanel);
// completions that arrive after it is gone do nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/AccountReplies.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace tw::device {
struct GoogleSignInResult;
}
namespace Tamblewood::Networking {
struct GoogleAuthCode;
class WebViewController;
}  // namespace Tamblewood::Networking
class AccountManager;
class AgeGateManager;
class LCLoginUIManager;

class LCLoginManager : public tw::engine::Component {
public:
    using ErrorType = AccountReplies::ErrorType;
    using Action = std::function<void()>;

    // Raised once for each successful account sign-in of a login panel, never for the guest login.
    // The current engine's; the home scene subscribes when it starts and unsubscribes when it ends.
    static tw::engine::Event<>& LoginSuccessEvent();

    // --- For the home scene ----------------------------------------------------------------
    // The loading overlay, then the account layer's guest login with the callbacks unchanged; the
    // caller hides the overlay.
    void GuestLogin(AccountReplies::JsonCallback onSuccess, AccountReplies::ErrorCallback onFailure);
    // A silent Google sign-in; when it has finished, OnSignInSilentlyFinished and then afterwards.
    void GoogleLoginSilently(Action afterwards = {});

    // --- Button handlers ---------------------------------------------------------------------
    void OnOpenLoginPanelBtnClick();  // the age gate first
    void OnCloseLoginPanelBtnClick();
    void OnLoginBtnClick();
    void OnGoogleLoginBtnClick();
    void OnEdmodoLoginBtnClick();
    // Hides the panel and opens the page behind the parental gate; the panel comes back with what
    // was typed, whatever the gate's answer.
    void OnForgotPasswordBtnClick();
    void ShowInstallGooglePlayPopup();
    // For a host page that signs in to Edmodo itself: refused with a warning unless the panel is
    // open and no sign-in runs.
    void OnWebglEdmodoLoginSuccess(const std::string& token, const std::string& host);
    void OnWebglEdmodoLoginFail();

    // --- Panel operations ----------------------------------------------------------------------
    void OpenLoginPanel(bool isPassedAgeGate);
    void OpenLoginPanelWithCachedDisplay();
    void CloseLoginPanel();
    // The user-name sign-in with the typed fields; an empty one shows the incorrect-login line and
    // sends nothing.
    void Login();
    // The Edmodo sign-in with the token and host the callback gave.
    void EdmodoLogin();
    void GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode);
    void ShowLoginErrorPopup();
    void OnAgeGateFinished(bool isPassedAgeGate) { OpenLoginPanel(isPassedAgeGate); }

    // The panel is open and no user-name or Edmodo sign-in runs.
    bool IsAvailableToLogin() const { return isAvailableToLogin; }

    // Scene references, set by the builder; they live as long as the panel.
    tw::engine::Ref<LCLoginUIManager> uiManager;
    tw::engine::Ref<AgeGateManager> ageGateManager;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Method { UserName, Google, Edmodo };
    // AccountManager::SignInCall, spelt out so that this header needs only the declaration.
    using SignIn =
        std::function<void(AccountManager&, AccountReplies::JsonCallback, AccountReplies::ErrorCallback)>;

    // The queued-log upload, then signIn; both end in OnSignInSucceeded or OnSignInFailed.
    void UploadThenSignIn(Method method, SignIn signIn);
    void OnSignInSucceeded();
    void OnSignInFailed(Method method, ErrorType errorType, bool hasSynchronizedData);
    // The failure table: what the child is shown for the code.
    void ShowSignInFailure(Method method, ErrorType errorType, bool hasSynchronizedData);
    void ShowNetworkErrorPopup(Method method);
    void OnAuthenticationFinished(const tw::device::GoogleSignInResult& result);
    static void OnSignInSilentlyFinished(const tw::device::GoogleSignInResult& result);
    static void SignOutOfGoogle();
    void OnEdmodoPageFinished(const std::string& url, Tamblewood::Networking::WebViewController& webView);
    static void AbortEdmodoLogin(const std::string& reason = {});
    LCLoginUIManager* View() const;

    std::string edmodoAccessToken;  // never logged
    std::string edmodoHost;
    bool isAvailableToLogin = false;
    int ageGateListener = 0;                         // the finished event's listener id while subscribed
    tw::engine::Ref<AgeGateManager> subscribedGate;  // the gate that id belongs to
};
