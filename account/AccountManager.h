// The process-wide account service as the game calls it: a thin facade over the account layer's
// parts, each of one concern with its own header. The stateless ones it derives from, only to keep
// their names under AccountManager: the store (AccountStore.h), the reply mapping and handlers
// (AccountReplies.h) and the request wrappers (AccountRequests.h, with AccountRequestRecords.h).
// The ones with state it forwards to: the session flows and popups (AccountSession.h), the upload
// of the queued attempt logs (AccountUpload.h) and the update decision (AccountUpdate.h). A caller
// that needs only one part includes that part's header. A Singleton component on a persistent
// object, created on first use, which makes its parts at once; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "account/AccountRequests.h"
#include "account/AccountSession.h"
#include "account/AccountStore.h"
#include "account/AccountUpdate.h"
#include "core/CollaborationCourseDetails.h"
#include "core/Singleton.h"
#include "net/EntireTrialLogging.h"
#include "platform/engine/Ref.h"

class AccountUpload;
namespace tw::world {
class LCMapDataInfo;
}

class AccountManager : public Tamblewood::Core::Singleton<AccountManager>,
                       public AccountStore,
                       public AccountRequests {
public:
    using AlertPopupType = AccountSession::AlertPopupType;
    using RegisterErrorCallback = AccountSession::RegisterErrorCallback;
    using Peers = AccountSession::Peers;
    using LevelManagerFactory = AccountSession::LevelManagerFactory;
    using UpdateFinished = AccountUpdate::UpdateFinished;
    using LogType = Tamblewood::Networking::EntireTrialLogging::LogType;
    using AdditionalInfo = Tamblewood::Networking::EntireTrialLogging::AdditionalInfo;

    // --- Session state and flows (AccountSession) -----------------------------------------------
    void InitAfterLogout(bool isForLoginFromGuest);
    void CheckAndClearTinkerweekCacheForNewEvent();
    void ClearTinkerweekCache();
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket);
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                LoginMethodType loginMethodType);
    static std::string_view LoginTypeString();
    void GuestLogin(JsonCallback onSuccess, ErrorCallback onFailure);
    void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                 Action onSuccess, ErrorCallback onFailure);
    void Login(const std::string& username, const std::string& password, JsonCallback onSuccess,
               ErrorCallback onFailure);
    void GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode, JsonCallback onSuccess,
                     ErrorCallback onFailure);
    void EdmodoLogin(const std::string& accessToken, const std::string& edmodoHost, JsonCallback onSuccess,
                     ErrorCallback onFailure);
    void Register(const std::string& username, const std::string& password, JsonCallback onSuccess,
                  RegisterErrorCallback onFailure);
    void VerifyToken(Action onSuccess, ErrorCallback onFailure);
    void UpdateUserProfile(const std::string& schoolName, const std::string& studentName, Action onSuccess,
                           ErrorCallback onFailure);
    void RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure);
    void UpdateUserProgress(Action onSuccess, ErrorCallback onFailure);
    void Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout);
    void ForceLogout();
    void EdmodoLogout();
    void ToggleIntranet(bool isEnable, const std::optional<CollaborationCourseDetails>& selectedDetails);
    void GeneralErrorAction(ErrorType errorType, const ErrorCallback& onFailure);
    void ShowGeneralAlertPopup(AlertPopupType type);
    void ShowTokenExpiredAlertPopup();
    void ShowOtherDeviceLoggedInPopup();
    void OnConfirmOtherDeviceLoggedInBtnClick();
    void OnConfirmTokenExpiredBtnClick();
    void OnConfirmTokenInvalidBtnClick();
    void LogoutBySystemWithoutValidToken();
    void SetPeers(Peers value);
    void StartSocketAndLogin();
    static void InstallLevelManagerFactory(LevelManagerFactory factory);
    LCLevelManagerBase* GetLevelManager_LC();
    void SetLevelManager_LC(std::shared_ptr<LCLevelManagerBase> levelManager);

    // --- Queued attempt-log upload (AccountUpload) ---------------------------------------------
    void InitSyncDataToServer();
    void TrySyncDataToServer(bool isQueueToCallAPI, LogType logType,
                             std::shared_ptr<const AdditionalInfo> additionalInfo, Action onSuccess,
                             ErrorCallback onFailure);
    // What a login panel runs before every account sign-in: the upload of the queued Normal logs
    // (queued behind a running one), then signIn with the live manager. onFailure hears the first
    // failure and whether the upload had succeeded before it, which tells a failed upload from a
    // refused sign-in.
    using SignInCall = std::function<void(AccountManager&, JsonCallback, ErrorCallback)>;
    using SignInFailure = std::function<void(ErrorType errorType, bool hasSynchronizedData)>;
    void UploadThenSignIn(SignInCall signIn, JsonCallback onSuccess, SignInFailure onFailure);

    // --- Update decision (AccountUpdate) -------------------------------------------------------
    void UpdateContentAndApp(const nlohmann::json& resultData, UpdateFinished actionAfterUpdateItems);
    void StartUpdateNeedUpdateItems(UpdateFinished actionAfterUpdateItems);
    void ShowUpdateAlertPopup(bool isForceAppUpdate, const std::optional<std::string>& appUpdateURL,
                              UpdateFinished actionAfterUpdateItems);
    static void ApplyEdmodoSettings(const nlohmann::json& resultData);
    void ResetNeedUpdateItemList(const nlohmann::json* contentNode);
    int GetNeedUpdateItemsCount();
    void UpdateNeedUpdateItems(UpdateFinished onFinished);
    float GetCurrentDownloadProgress();
    int GetCurrentUpdatingItemIndex();
    int GetTotalUpdateItemSize();
    Tamblewood::Networking::DownloadAssetManager* downloadAssetManager();

    // The shared-device classroom game's choice, kept here for the classroom scenes: the values
    // of the classroom's PlayMode (players, 2 or 4) and Difficulty enumerations, and the map.
    int ClassroomCollabChosenPlayMode = 0;
    int ClassroomCollabChosenDifficulty = 0;
    std::shared_ptr<tw::world::LCMapDataInfo> classroomCollabMapDataInfo;

protected:
    void Awake() override;

private:
    // The parts, held from Awake so that the facade reaches them for as long as it lives (their
    // accessors refuse once the application quits); found again if one was destroyed. None only
    // when the part is gone and cannot be made: a call with a failure callback then fails with a
    // GeneralError, any other does nothing.
    AccountSession* SessionPart();
    AccountUpload* UploadPart();
    AccountUpdate* UpdatePart();

    tw::engine::Ref<AccountSession> sessionPart;
    tw::engine::Ref<AccountUpload> uploadPart;
    tw::engine::Ref<AccountUpdate> updatePart;
};
