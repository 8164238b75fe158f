// The session flows: the guest and account logins, the sign-up, the token check, the profile
// update, the logout and the progress request (both carrying the queued attempt logs), the forced
// logout and the intranet switch; the session reset they share, and the session popups that the
// four session codes of a failed call raise. It holds the services above this subsystem that a
// session change reaches (the peers and the catalogue's progress store). A Singleton component on a
// persistent object, created on first use, for the whole process; the logout and the progress
// request wait their turn on the upload's object (AccountUpload). Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "core/CollaborationCourseDetails.h"
#include "core/Singleton.h"
#include "net/GoogleAuthCode.h"

class LCLevelManagerBase;

class AccountSession : public Tamblewood::Core::Singleton<AccountSession> {
public:
    using LoginMethodType = AccountStore::LoginMethodType;
    using ProgramType = AccountStore::ProgramType;
    using ErrorType = AccountReplies::ErrorType;
    using Action = AccountReplies::Action;
    using ErrorCallback = AccountReplies::ErrorCallback;
    using JsonCallback = AccountReplies::JsonCallback;
    enum class AlertPopupType {
        OtherDeviceLoggedIn = 0,
        TokenExpired = 1,
        TokenInvalid = 2,
        EdmodoStudentLoginBlocked = 3
    };
    // The sign-up's failure: the code and, for a server code the sign-up screen words itself, that
    // code and the server's message as texts (two empty texts otherwise).
    using RegisterErrorCallback = std::function<void(ErrorType, const std::array<std::string, 2>&)>;

    // The services above this subsystem that a session change reaches, handed over at start-up by
    // their owners. An absent one is skipped.
    struct Peers {
        std::function<void()> googleSignOut;                       // the Google sign-in client
        std::function<void(LoginMethodType)> updateUserLoginType;  // the analytics user property
        std::function<void()> startSocketAndLogin;                 // the room socket's login
        std::function<void()> logoutSocketUser;                    // the room socket's logout
        std::function<void()> closeSocket;                         // closes the room socket
    };
    // Makes the catalogue's progress store when the session wakes without one.
    using LevelManagerFactory = std::function<std::shared_ptr<LCLevelManagerBase>()>;

    // --- Services held for others --------------------------------------------------------------
    void SetPeers(Peers value) { peers = std::move(value); }
    // The room socket's start and login, through its owner; nothing before one was handed over.
    void StartSocketAndLogin();
    static void InstallLevelManagerFactory(LevelManagerFactory factory);
    LCLevelManagerBase* GetLevelManager_LC() const { return levelManager_LC.get(); }
    void SetLevelManager_LC(std::shared_ptr<LCLevelManagerBase> levelManager) {
        levelManager_LC = std::move(levelManager);
    }

    // --- Session state -------------------------------------------------------------------------
    // The session reset of every logout and of a guest becoming an account (isForLoginFromGuest:
    // the menu selection is kept and IsGuestAccount becomes 0). See AccountSession.cpp.
    void InitAfterLogout(bool isForLoginFromGuest);
    // Clears the event cache only when the store has no "IS_SHOW_ENROLL_TINKERWEEK_KEY_2020".
    void CheckAndClearTinkerweekCacheForNewEvent();
    void ClearTinkerweekCache();
    // Stores the user object (AccountStore::StoreUserObject), then the room socket's login when
    // asked. An object the store refuses is warned about, and nothing else happens.
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket);
    // As above, then stores the login method and reports it to analytics.
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                LoginMethodType loginMethodType);

    // --- Session flows: each calls exactly one of its callbacks (either may be absent) -----------
    // Failures go through GeneralErrorAction (the session popups first) unless said otherwise, and
    // undo the operation's own flags. A failed login leaves the previous session's keys as they
    // were: a guest's data is reset only after a good reply. See AccountSessionLogin.cpp.
    // The login type of the user name logins and the sign-up: "dunrapass" in DUNRA, else "qspass".
    static std::string_view LoginTypeString();
    void GuestLogin(JsonCallback onSuccess, ErrorCallback onFailure);
    void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                 Action onSuccess, ErrorCallback onFailure);
    void Login(const std::string& username, const std::string& password, JsonCallback onSuccess,
               ErrorCallback onFailure);
    // The login panel sets IsGoogleLogin before; a failure signs out of Google and clears it.
    void GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode, JsonCallback onSuccess,
                     ErrorCallback onFailure);
    // The login panel sets IsEdmodoLogin before; a failure clears it.
    void EdmodoLogin(const std::string& accessToken, const std::string& edmodoHost, JsonCallback onSuccess,
                     ErrorCallback onFailure);
    // A general error with a server code goes to onFailure directly, without a popup, with the code
    // and message; every other failure goes through GeneralErrorAction with two empty texts.
    void Register(const std::string& username, const std::string& password, JsonCallback onSuccess,
                  RegisterErrorCallback onFailure);
    // Reads the profile with the stored token and stores it, keeping the login method.
    void VerifyToken(Action onSuccess, ErrorCallback onFailure);
    void UpdateUserProfile(const std::string& schoolName, const std::string& studentName, Action onSuccess,
                           ErrorCallback onFailure);
    void RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure);
    // The progress request with the user's queued Normal logs (AccountUpload::SendWithQueuedLogs);
    // stores the reply's user object and merges its levels into the selected program's progress,
    // unless the session changed while the request was out.
    void UpdateUserProgress(Action onSuccess, ErrorCallback onFailure);
    // Waits for a running upload, then sends the logout with the user's queued Normal attempt logs.
    // Success: the logs are deleted and the session reset. Failure: the logs go back to the queue,
    // the session stays, and onFailure hears the code (through GeneralErrorAction unless silent).
    void Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout);
    // Ends the session on the device at once: no request; the queued logs stay queued.
    void ForceLogout();
    void EdmodoLogout();
    // On: needs the classroom (an error and nothing else without one); stores it, closes the room
    // socket and loads the classroom scene. Off: forgets it, closes the socket, loads the home scene.
    void ToggleIntranet(bool isEnable, const std::optional<CollaborationCourseDetails>& selectedDetails);

    // --- Session popups ------------------------------------------------------------------------
    // Logs the code, raises the session popup of the four session codes, then calls onFailure.
    void GeneralErrorAction(ErrorType errorType, const ErrorCallback& onFailure);
    void ShowGeneralAlertPopup(AlertPopupType type);
    void ShowTokenExpiredAlertPopup();
    void ShowOtherDeviceLoggedInPopup();
    void OnConfirmOtherDeviceLoggedInBtnClick();
    void OnConfirmTokenExpiredBtnClick();
    void OnConfirmTokenInvalidBtnClick();
    // Ends the session locally (no request; queued records stay) and returns to the first scene.
    void LogoutBySystemWithoutValidToken();

protected:
    void Awake() override;

private:
    using ReplyHandlers = AccountReplies::ReplyHandlers;

    // Empties one program's progress through the catalogue, or straight in the store without one.
    void ClearProgress(ProgramType programType);
    void ReportLoginType();
    void SignOutOfGoogle();
    // The shared success of the account logins and the sign-up: the guest reset, then the user
    // object with the socket login and the method.
    void StoreAccountLogin(const nlohmann::json& userObject, LoginMethodType method);
    void StartLogin(LoginMethodType method, Action undoFlags, JsonCallback onSuccess, ErrorCallback onFailure,
                    const std::function<void(Tamblewood::Networking::APICallHandler&, ReplyHandlers)>& send);
    // A good progress reply's "result": the user object, then its "levels" into the catalogue.
    void StoreProgressReply(const nlohmann::json& result);

    // The factory installed in the current engine; empty until the catalogue installs one.
    static LevelManagerFactory& levelManagerFactory();
    std::shared_ptr<LCLevelManagerBase> levelManager_LC;  // shared with the catalogue's users
    Peers peers;
};
