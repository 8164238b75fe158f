// The facade's forwarding to its parts, and the one flow of its own that joins two of them.
#include "account/AccountManager.h"

#include <nlohmann/json.hpp>

#include "account/AccountUpload.h"

using tw::account::CallIfGiven;

namespace {

// A part the facade reaches: the one held, else the one found or made now (none while quitting).
template <class Part>
Part* Reach(tw::engine::Ref<Part>& held) {
    // Get() gives null both before the first reach and after the held object was destroyed, so
    // this one test covers an empty and a stale reference.
    if (Part* part = held.Get()) return part;
    Part* part = Part::Instance();
    // The result is stored even when it is null. The next call then finds nothing held and asks
    // Instance() again, so one failed reach does not stick.
    held = tw::engine::Ref<Part>(part);
    return part;
}

// What a call with a failure callback hears when its part is gone: the application is quitting.
template <class Failure, class... Rest>
void FailQuitting(const Failure& onFailure, Rest&&... rest) {
    // The error type goes first and rest fills the remaining parameters of a longer callback.
    // Register passes an array of two empty strings here, while the other callers pass nothing
    // more.
    CallIfGiven(onFailure, AccountReplies::ErrorType::GeneralError, std::forward<Rest>(rest)...);
}

}  // namespace

// Touches each part once so that its reference is held before the application can start quitting.
// The results are ignored, because a part that is null now is asked for again by the next call
// that needs it.
void AccountManager::Awake() {
    SessionPart();
    UploadPart();
    UpdatePart();
}

// Forwarding methods that need an instance go through these accessors and do not read the fields
// directly. A direct read would miss the lookup that replaces a destroyed part.
AccountSession* AccountManager::SessionPart() { return Reach(sessionPart); }
AccountUpload* AccountManager::UploadPart() { return Reach(uploadPart); }
AccountUpdate* AccountManager::UpdatePart() { return Reach(updatePart); }

// --- Session state and flows -------------------------------------------------------------------

void AccountManager::InitAfterLogout(bool isForLoginFromGuest) {
    // With no failure callback and no return value, a caller cannot tell a forwarded call from one
    // dropped for want of a part.
    if (AccountSession* part = SessionPart()) part->InitAfterLogout(isForLoginFromGuest);
}

void AccountManager::CheckAndClearTinkerweekCacheForNewEvent() {
    if (AccountSession* part = SessionPart()) part->CheckAndClearTinkerweekCacheForNewEvent();
}

void AccountManager::ClearTinkerweekCache() {
    if (AccountSession* part = SessionPart()) part->ClearTinkerweekCache();
}

void AccountManager::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket) {
    if (AccountSession* part = SessionPart()) part->UpdateLoggedInUserInfo(userObject, isNeedToLoginSocket);
}

// The two overloads stay apart down to the session part. The shorter one picks no default login
// method here, so what its absence means is decided in one place only.
void AccountManager::UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                            LoginMethodType loginMethodType) {
    if (AccountSession* part = SessionPart())
        part->UpdateLoggedInUserInfo(userObject, isNeedToLoginSocket, loginMethodType);
}

// Static on both sides, so it neither needs nor creates a manager or a session part, and it has no
// fallback for quitting.
std::string_view AccountManager::LoginTypeString() { return AccountSession::LoginTypeString(); }

void AccountManager::GuestLogin(JsonCallback onSuccess, ErrorCallback onFailure) {
    // The return ends the method once the part has the callbacks. Without it the call would go on
    // to FailQuitting with a moved-from onFailure. The moves happen only inside this branch, so
    // the callback is still whole when the branch is not taken.
    if (AccountSession* part = SessionPart())
        return part->GuestLogin(std::move(onSuccess), std::move(onFailure));
    // The failure is reported within this call, before GuestLogin returns, so a caller must have
    // its own state ready before it starts the login.
    FailQuitting(onFailure);
}

void AccountManager::SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                             Action onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->SchoolStudentGuestLogin(schoolName, studentName, std::move(onSuccess),
                                             std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::Login(const std::string& username, const std::string& password, JsonCallback onSuccess,
                           ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->Login(username, password, std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode,
                                 JsonCallback onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->GoogleLogin(authCode, std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::EdmodoLogin(const std::string& accessToken, const std::string& edmodoHost,
                                 JsonCallback onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->EdmodoLogin(accessToken, edmodoHost, std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::Register(const std::string& username, const std::string& password,
                              JsonCallback onSuccess, RegisterErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->Register(username, password, std::move(onSuccess), std::move(onFailure));
    // This callback also takes a pair of strings, the server's code and message. No reply exists
    // here, so both are empty, the same shape GetErrorCodeAndMessage gives when it has nothing to
    // tell.
    FailQuitting(onFailure, std::array<std::string, 2>{});
}

void AccountManager::VerifyToken(Action onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->VerifyToken(std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                                       Action onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->UpdateUserProfile(schoolName, studentName, std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->RequestVerifyEmail(std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::UpdateUserProgress(Action onSuccess, ErrorCallback onFailure) {
    if (AccountSession* part = SessionPart())
        return part->UpdateUserProgress(std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

void AccountManager::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    if (AccountSession* part = SessionPart())
        return part->Logout(std::move(onSuccess), std::move(onFailure), isSilentLogout);
    // A logout without a session part counts as failed even when isSilentLogout is true, so work
    // that a caller puts in onSuccess does not run in that case.
    FailQuitting(onFailure);
}

void AccountManager::ForceLogout() {
    if (AccountSession* part = SessionPart()) part->ForceLogout();
}

void AccountManager::EdmodoLogout() {
    if (AccountSession* part = SessionPart()) part->EdmodoLogout();
}

void AccountManager::ToggleIntranet(bool isEnable,
                                    const std::optional<CollaborationCourseDetails>& selectedDetails) {
    if (AccountSession* part = SessionPart()) part->ToggleIntranet(isEnable, selectedDetails);
}

void AccountManager::GeneralErrorAction(ErrorType errorType, const ErrorCallback& onFailure) {
    if (AccountSession* part = SessionPart()) return part->GeneralErrorAction(errorType, onFailure);
    // Unlike the calls that end in FailQuitting, this one already has an error to report. The
    // callback hears that type, for example TokenExpired, and not GeneralError.
    CallIfGiven(onFailure, errorType);
}

void AccountManager::ShowGeneralAlertPopup(AlertPopupType type) {
    if (AccountSession* part = SessionPart()) part->ShowGeneralAlertPopup(type);
}

void AccountManager::ShowTokenExpiredAlertPopup() {
    if (AccountSession* part = SessionPart()) part->ShowTokenExpiredAlertPopup();
}

void AccountManager::ShowOtherDeviceLoggedInPopup() {
    if (AccountSession* part = SessionPart()) part->ShowOtherDeviceLoggedInPopup();
}

void AccountManager::OnConfirmOtherDeviceLoggedInBtnClick() {
    if (AccountSession* part = SessionPart()) part->OnConfirmOtherDeviceLoggedInBtnClick();
}

void AccountManager::OnConfirmTokenExpiredBtnClick() {
    if (AccountSession* part = SessionPart()) part->OnConfirmTokenExpiredBtnClick();
}

void AccountManager::OnConfirmTokenInvalidBtnClick() {
    if (AccountSession* part = SessionPart()) part->OnConfirmTokenInvalidBtnClick();
}

void AccountManager::LogoutBySystemWithoutValidToken() {
    if (AccountSession* part = SessionPart()) part->LogoutBySystemWithoutValidToken();
}

void AccountManager::SetPeers(Peers value) {
    if (AccountSession* part = SessionPart()) part->SetPeers(std::move(value));
}

void AccountManager::StartSocketAndLogin() {
    if (AccountSession* part = SessionPart()) part->StartSocketAndLogin();
}

// Static, so a factory can be installed before the manager or its session part exists.
void AccountManager::InstallLevelManagerFactory(LevelManagerFactory factory) {
    AccountSession::InstallLevelManagerFactory(std::move(factory));
}

LCLevelManagerBase* AccountManager::GetLevelManager_LC() {
    AccountSession* part = SessionPart();
    // Null when there is no session part, so callers must test the result. The raw pointer keeps
    // nothing alive, whereas SetLevelManager_LC hands over a shared_ptr.
    return part ? part->GetLevelManager_LC() : nullptr;
}

void AccountManager::SetLevelManager_LC(std::shared_ptr<LCLevelManagerBase> levelManager) {
    if (AccountSession* part = SessionPart()) part->SetLevelManager_LC(std::move(levelManager));
}

// --- Queued attempt-log upload -------------------------------------------------------------------

void AccountManager::InitSyncDataToServer() {
    if (AccountUpload* part = UploadPart()) part->InitSyncDataToServer();
}

void AccountManager::TrySyncDataToServer(bool isQueueToCallAPI, LogType logType,
                                         std::shared_ptr<const AdditionalInfo> additionalInfo,
                                         Action onSuccess, ErrorCallback onFailure) {
    if (AccountUpload* part = UploadPart())
        return part->TrySyncDataToServer(isQueueToCallAPI, logType, std::move(additionalInfo),
                                         std::move(onSuccess), std::move(onFailure));
    FailQuitting(onFailure);
}

// Chains two asynchronous steps through one failure path. If the upload fails with NetworkError,
// onFailure hears (NetworkError, false). If the upload succeeds and the sign-in is refused, it
// hears for example (IncorrectUsernameOrPassword, true).
void AccountManager::UploadThenSignIn(SignInCall signIn, JsonCallback onSuccess, SignInFailure onFailure) {
    // The flag is shared on the heap because failed is copied into several places and can outlive
    // this call. A plain bool captured by value would be a separate copy in each closure and would
    // stay false.
    auto hasSynchronizedData = std::make_shared<bool>(false);
    // Adapts the two-argument onFailure to the one-argument ErrorCallback that both the upload and
    // signIn expect. onFailure is moved in here, so from now on it is reached only through failed.
    ErrorCallback failed = [hasSynchronizedData, onFailure = std::move(onFailure)](ErrorType errorType) {
        // The flag is read when the failure arrives, not when the closure is built, so the same
        // closure serves both steps.
        if (onFailure) onFailure(errorType, *hasSynchronizedData);
    };
    // failed is copied into the success closure and again as the last argument. Moving it into
    // either would be wrong, since C++ does not fix the order in which arguments are evaluated and
    // the other could receive an empty function.
    TrySyncDataToServer(
        true, LogType::Normal, nullptr,
        [hasSynchronizedData, signIn = std::move(signIn), onSuccess = std::move(onSuccess), failed] {
            *hasSynchronizedData = true;
            // The closure does not capture this, because the upload may finish after the manager
            // is gone, so the live one is looked up again. The flag is already set by then, and a
            // failure here therefore arrives as (GeneralError, true).
            if (AccountManager* live = Instance()) {
                // signIn is called without a test, so it must hold a callable: an empty
                // std::function throws. onSuccess is passed on untested, and as a copy, because
                // the closure is not mutable.
                signIn(*live, onSuccess, failed);
            } else {
                failed(ErrorType::GeneralError);  // the application is quitting
            }
        },
        failed);
}

// --- Update decision -----------------------------------------------------------------------------

void AccountManager::UpdateContentAndApp(const nlohmann::json& resultData,
                                         UpdateFinished actionAfterUpdateItems) {
    if (AccountUpdate* part = UpdatePart())
        return part->UpdateContentAndApp(resultData, std::move(actionAfterUpdateItems));
    // The callback still runs when there is no update part, so a flow that waits for the update to
    // end is not left hanging. It was moved only in the branch that returns, so it is intact here.
    CallIfGiven(actionAfterUpdateItems, false);
}

void AccountManager::StartUpdateNeedUpdateItems(UpdateFinished actionAfterUpdateItems) {
    if (AccountUpdate* part = UpdatePart())
        return part->StartUpdateNeedUpdateItems(std::move(actionAfterUpdateItems));
    CallIfGiven(actionAfterUpdateItems, false);
}

void AccountManager::ShowUpdateAlertPopup(bool isForceAppUpdate,
                                          const std::optional<std::string>& appUpdateURL,
                                          UpdateFinished actionAfterUpdateItems) {
    if (AccountUpdate* part = UpdatePart())
        return part->ShowUpdateAlertPopup(isForceAppUpdate, appUpdateURL, std::move(actionAfterUpdateItems));
    // Without the part no popup is shown and the callback hears false at once, whatever
    // isForceAppUpdate and appUpdateURL say.
    CallIfGiven(actionAfterUpdateItems, false);
}

void AccountManager::ApplyEdmodoSettings(const nlohmann::json& resultData) {
    // Needs no update part, so unlike its neighbours it is not dropped when the part is gone.
    AccountUpdate::ApplyEdmodoSettings(resultData);
}

void AccountManager::ResetNeedUpdateItemList(const nlohmann::json* contentNode) {
    // contentNode is passed on as it is, null included, so the update part decides what a missing
    // node means.
    if (AccountUpdate* part = UpdatePart()) part->ResetNeedUpdateItemList(contentNode);
}

int AccountManager::GetNeedUpdateItemsCount() {
    AccountUpdate* part = UpdatePart();
    // Zero also stands for a missing part, so this count alone does not prove that an update check
    // took place.
    return part ? part->GetNeedUpdateItemsCount() : 0;
}

void AccountManager::UpdateNeedUpdateItems(UpdateFinished onFinished) {
    if (AccountUpdate* part = UpdatePart()) return part->UpdateNeedUpdateItems(std::move(onFinished));
    CallIfGiven(onFinished, false);
}

float AccountManager::GetCurrentDownloadProgress() {
    AccountUpdate* part = UpdatePart();
    // The progress, index and size getters fall back to zero in the same way, so a screen that
    // polls them needs no test of its own for a missing part.
    return part ? part->GetCurrentDownloadProgress() : 0.0f;
}

int AccountManager::GetCurrentUpdatingItemIndex() {
    AccountUpdate* part = UpdatePart();
    return part ? part->GetCurrentUpdatingItemIndex() : 0;
}

int AccountManager::GetTotalUpdateItemSize() {
    AccountUpdate* part = UpdatePart();
    return part ? part->GetTotalUpdateItemSize() : 0;
}

Tamblewood::Networking::DownloadAssetManager* AccountManager::downloadAssetManager() {
    AccountUpdate* part = UpdatePart();
    return part ? part->downloadAssetManager() : nullptr;
}
