// The process-wide account service. Its store keeps the account, session, menu-selection, room,
// progress and small-flag state straight in the preference store: every property reads or writes
// its key on each access, with no copy in memory, so a value written by one screen is seen at once
// by every other and survives a restart. It runs the session flows (logins, sign-up, token check,
// logout, intranet switch), turns every server reply into one ErrorType, raises the session
// popups, decides on app and content updates, uploads the attempt logs queued in the game database
// (only ever those of the signed-in user), and wraps the server calls that the other subsystems
// make (the record-building wrappers are in AccountManagerRecords.h). A Singleton component on a
// persistent object, created on first use; its routines run on that object for the whole process.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AccountErrorType.h"
#include "core/CollaborationCourseDetails.h"
#include "core/DateTime.h"
#include "core/LCEnum.h"
#include "core/RecordFields.h"
#include "core/Singleton.h"
#include "net/EntireTrialLogging.h"
#include "net/RequestCallbacks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Tamblewood::Networking {
struct EntireTrial;
class APICallHandler;
class DownloadAssetManager;
}  // namespace Tamblewood::Networking
namespace tw::world {
class LCMapDataInfo;
}

// What the account layer needs of the catalogue's progress store (LCLevelManager derives from it):
// emptying one program's progress in memory and, when asked, in the preference store, and merging
// the "levels" of the server's progress reply.
class LCLevelManagerBase {
public:
    virtual ~LCLevelManagerBase() = default;
    virtual void ClearAllStatus(bool clearPreferences, LCEnum::ProgramType programType) = 0;
    virtual void UpdateStatus(const nlohmann::json& levelsNode, LCEnum::ProgramType programType) = 0;
};

class AccountManager : public Tamblewood::Core::Singleton<AccountManager> {
public:
    // Stored under "USER_LOGIN_METHOD" by its name in LoginMethodTypeNameDict.
    enum class LoginMethodType { None = 0, Guest = 1, ZEB = 2, Google = 3, Edmodo = 4 };
    enum class Gender { Undefined = -1, Male = 0, Female = 1 };
    // The account's role on the classroom platform.
    using UserRole = LCEnum::UserRole;
    // The one failure code of every server call.
    using ErrorType = AccountErrorType;
    enum class AlertPopupType {
        OtherDeviceLoggedIn = 0,
        TokenExpired = 1,
        TokenInvalid = 2,
        EdmodoStudentLoginBlocked = 3
    };

    using Action = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorType)>;
    // The sign-up's failure: the code and, for a server code the sign-up screen words itself, that
    // code and the server's message as texts (two empty texts otherwise).
    using RegisterErrorCallback = std::function<void(ErrorType, const std::array<std::string, 2>&)>;
    using UpdateFinished = std::function<void(bool isSuccess)>;
    using LogType = Tamblewood::Networking::EntireTrialLogging::LogType;
    using AdditionalInfo = Tamblewood::Networking::EntireTrialLogging::AdditionalInfo;
    using JsonCallback = std::function<void(const nlohmann::json&)>;
    using TextCallback = std::function<void(const std::string&)>;
    using ServerResponse = Tamblewood::Networking::ServerResponse;
    using EntireTrial = Tamblewood::Networking::EntireTrial;
    using DateTime = Tamblewood::Core::DateTime;
    using ProgramType = LCEnum::ProgramType;

    // The services above this subsystem that a session change reaches, handed over at start-up by
    // their owners. An absent one is skipped.
    struct Peers {
        std::function<void()> googleSignOut;                       // the Google sign-in client
        std::function<void(LoginMethodType)> updateUserLoginType;  // the analytics user property
        std::function<void()> startSocketAndLogin;                 // the room socket's login
        std::function<void()> logoutSocketUser;                    // the room socket's logout
        std::function<void()> closeSocket;                         // closes the room socket
    };
    // Makes the catalogue's progress store when the account manager wakes without one.
    using LevelManagerFactory = std::function<std::shared_ptr<LCLevelManagerBase>()>;

    // One page of a Zizozuro Dedaz mission list. A URL the server sent as null reads "null", a
    // missing one ""; the list screen takes both as the end of the list.
    template <class QuestionDetails>
    struct CreativeLevelContent {
        int totalPageNum = 0;
        int perPageNum = 0;
        int currentPage = 0;
        int lastPage = 0;
        int currPageStart = 0;
        int currPageEnd = 0;
        std::vector<QuestionDetails> levelDatas;
        std::string previousPageUrl;
        std::string nextPageUrl;
    };

    // The date LastSentTinkerweekGADate reads before one was written: 0001-01-01.
    static constexpr DateTime MinDate{1, 1, 1, 0, 0, 0, 0, DateTime::Kind::Unspecified};

    // --- Session and identity ----------------------------------------------------------------
    static std::string Token();  // "" when there is no session
    static void SetToken(std::string_view value);
    static int UserId();
    static void SetUserId(int value);
    static int ZebId();
    static void SetZebId(int value);
    // The stored number itself, 1 by default; readers compare it with 1.
    static int IsGuestAccount();
    static void SetIsGuestAccount(int value);
    static bool IsEdmodoLogin();
    static void SetIsEdmodoLogin(bool value);
    static bool IsGoogleLogin();
    static void SetIsGoogleLogin(bool value);
    // The stored number itself, 1 until the first successful version check.
    static int IsFirstInstall();
    static void SetIsFirstInstall(int value);
    static std::optional<std::string> UniqueId();  // none before the server issued one
    static void SetUniqueId(const std::optional<std::string>& value);
    static std::string UserName();
    static void SetUserName(std::string_view value);
    static std::string DisplayName();
    static void SetDisplayName(std::string_view value);
    static std::string UserEmail();
    static void SetUserEmail(std::string_view value);
    static bool HasVerifiedEmail();
    static void SetHasVerifiedEmail(bool value);
    static Gender UserGender();
    static void SetUserGender(Gender value);
    static UserRole LoginUserRole();
    static void SetLoginUserRole(UserRole value);
    static int DefaultLevelId();
    static void SetDefaultLevelId(int value);
    static std::string UuId();
    static void SetUuId(std::string_view value);
    // None for a stored name that matches no method.
    static LoginMethodType UserLoginMethod();
    static void SetUserLoginMethod(LoginMethodType value);
    static const std::map<LoginMethodType, std::string>& LoginMethodTypeNameDict();

    // --- Menu selection: a "chapter" is a stage of a level, a "stage" is a question -----------
    static ProgramType LCSelectedProgramType();
    static void SetLCSelectedProgramType(ProgramType value);
    static int ChosenLevelId();
    static void SetChosenLevelId(int value);
    static int ChosenLevelKey();
    static void SetChosenLevelKey(int value);
    static std::string ChosenLevelName();
    static void SetChosenLevelName(std::string_view value);
    static int ChosenChapterId();
    static void SetChosenChapterId(int value);
    static std::string ChosenChapterName();
    static void SetChosenChapterName(std::string_view value);
    static int ChosenStageId();
    static void SetChosenStageId(int value);
    static int ChosenStageNum();
    static void SetChosenStageNum(int value);
    static std::string ChosenStageName();
    static void SetChosenStageName(std::string_view value);
    static int ChosenQuestionId_PBRN();
    static void SetChosenQuestionId_PBRN(int value);

    // --- Rooms and games ---------------------------------------------------------------------
    static std::string RoomId();  // the text "null" when there is no room
    static void SetRoomId(std::string_view value);
    // 0 no room, 1 invited or between games, 2 inside a room game.
    static int DisconnectedStatus();
    static void SetDisconnectedStatus(int value);
    static int PlayerNumber();
    static void SetPlayerNumber(int value);
    static int CollaborationMissionNum();
    static void SetCollaborationMissionNum(int value);
    static int ResultId();
    static void SetResultId(int value);
    static int FastForwardSpeedLevel();
    static void SetFastForwardSpeedLevel(int value);
    static int TutorialState();
    static void SetTutorialState(int value);
    static int LearningCenterTutorialState();
    static void SetLearningCenterTutorialState(int value);

    // --- Progress per program, in the catalogue's text form; only the catalogue uses them -----
    // The keys of the six programs; none for Undefined.
    static std::optional<std::string_view> StagesStatusKey(ProgramType programType);
    static std::optional<std::string_view> QuestionsStatusKey(ProgramType programType);
    // None when never written (and always for Undefined).
    static std::optional<std::string> StagesStatus(ProgramType programType);
    static void SetStagesStatus(ProgramType programType, const std::optional<std::string>& value);
    static std::optional<std::string> QuestionsStatus(ProgramType programType);
    static void SetQuestionsStatus(ProgramType programType, const std::optional<std::string>& value);

    // --- The branded event's cache and the certificate messages -------------------------------
    static bool IsShowEnrollTinkerweekPanel();
    static void SetIsShowEnrollTinkerweekPanel(bool value);
    static std::optional<std::string> TinkerweekEnrollSchoolName();
    static void SetTinkerweekEnrollSchoolName(const std::optional<std::string>& value);
    static std::optional<std::string> TinkerweekEnrollStudentName();
    static void SetTinkerweekEnrollStudentName(const std::optional<std::string>& value);
    static bool IsNeedToLogGetTWCert();
    static void SetIsNeedToLogGetTWCert(bool value);
    // Only the day is kept, as "yyyy-MM-dd" whatever the device's locale; it reads back at
    // midnight, and as MinDate when never written or unreadable.
    static DateTime LastSentTinkerweekGADate();
    static void SetLastSentTinkerweekGADate(const DateTime& value);
    static bool LCHasShownCanGetTWCertMessage();
    static void SetLCHasShownCanGetTWCertMessage(bool value);
    static bool LCHasShownCanGetHOCCertMessage();
    static void SetLCHasShownCanGetHOCCertMessage(bool value);

    // --- Server configuration and installed content -------------------------------------------
    static bool IsUseIntranetLogin();
    static void SetIsUseIntranetLogin(bool value);
    static bool IsShowExternalLink();
    static void SetIsShowExternalLink(bool value);
    static std::optional<std::string> CachedTNCPPVersion();
    static void SetCachedTNCPPVersion(const std::optional<std::string>& value);
    static std::optional<std::string> UserAcceptedTNCPPVersion();
    static void SetUserAcceptedTNCPPVersion(const std::optional<std::string>& value);
    static std::string InitialLevelDetailsVersion();
    static void SetInitialLevelDetailsVersion(std::string_view value);

    // --- Session state -------------------------------------------------------------------------
    // A guest or account session exists.
    static bool GetHasToken();
    // The session reset of every logout and of a guest becoming an account (isForLoginFromGuest:
    // the menu selection is kept and IsGuestAccount becomes 0). See AccountManagerSession.cpp.
    void InitAfterLogout(bool isForLoginFromGuest);
    // Clears the event cache only when the store has no "IS_SHOW_ENROLL_TINKERWEEK_KEY_2020".
    void CheckAndClearTinkerweekCacheForNewEvent();
    void ClearTinkerweekCache();
    // Stores the members of a user object that the object carries; a member it lacks leaves its
    // key as it was, so a reply without "userToken" keeps the session. Then the room socket's
    // login when asked. Nothing of the object is logged.
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket);
    // As above, then stores the login method and reports it to analytics.
    void UpdateLoggedInUserInfo(const nlohmann::json& userObject, bool isNeedToLoginSocket,
                                LoginMethodType loginMethodType);

    // --- Session flows: each calls exactly one of its callbacks (either may be absent) -----------
    // Failures go through GeneralErrorAction (the session popups first) unless said otherwise, and
    // undo the operation's own flags. A failed login leaves the previous session's keys as they
    // were: a guest's data is reset only after a good reply. See AccountManagerLogin.cpp.
    // The login type of the user name logins and the sign-up: "dunrapass" in DUNRA, else "qspass".
    static std::string_view LoginTypeString();
    void GuestLogin(JsonCallback onSuccess, ErrorCallback onFailure);
    void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                 Action onSuccess, ErrorCallback onFailure);
    void Login(const std::string& username, const std::string& password, JsonCallback onSuccess,
               ErrorCallback onFailure);
    // The login panel sets IsGoogleLogin before; a failure signs out of Google and clears it.
    void GoogleLogin(const std::string& authCode, JsonCallback onSuccess, ErrorCallback onFailure);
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

    // --- Update decision (AccountManagerUpdate.cpp) --------------------------------------------
    // From the version reply's "result": applies the Edmodo sign-in settings, rebuilds the
    // need-update list from "content", then either runs the content update (no app update) or shows
    // the update popup. actionAfterUpdateItems hears the content update's outcome at most once; a
    // forced update never lets the start-up go on.
    void UpdateContentAndApp(const nlohmann::json& resultData, UpdateFinished actionAfterUpdateItems);
    // Downloads the listed items, then the outcome; with none, true at once.
    void StartUpdateNeedUpdateItems(UpdateFinished actionAfterUpdateItems);
    // "UPDATE" opens the store page (tracked, no parental gate) and keeps the popup; "SKIP", offered
    // only when not forced, runs the content update. An absent address, or one that is not http or
    // https, opens nothing: an optional update is then skipped with a warning, a forced one shows
    // the update-needed popup whose only button closes the application.
    void ShowUpdateAlertPopup(bool isForceAppUpdate, const std::optional<std::string>& appUpdateURL,
                              UpdateFinished actionAfterUpdateItems);
    // Applies "externalLogin"."edmodo" of the version reply; without that object nothing changes.
    static void ApplyEdmodoSettings(const nlohmann::json& resultData);
    void ResetNeedUpdateItemList(const nlohmann::json* contentNode);
    int GetNeedUpdateItemsCount();
    // With the engine already downloading, onFinished hears false at once.
    void UpdateNeedUpdateItems(UpdateFinished onFinished);
    float GetCurrentDownloadProgress();
    int GetCurrentUpdatingItemIndex();
    // Whole megabytes of the listed items, fraction dropped.
    int GetTotalUpdateItemSize();
    // The content update engine on this object, made on first use; none while quitting.
    Tamblewood::Networking::DownloadAssetManager* downloadAssetManager();

    // --- Queued attempt-log upload (AccountManagerSync.cpp) ------------------------------------
    static constexpr double SyncDataToServerRepeatTime = 300.0;  // seconds of unscaled time
    // Rirudadi Zoriva only: puts rows an interrupted upload left InProgress back in the queue (not
    // while an upload of this process runs) and starts the periodic upload, once per process; its
    // first upload comes one period after the first call.
    void InitSyncDataToServer();
    // One upload of the signed-in user's not-yet-sent logs of the type (of the event given in
    // additionalInfo for SpecialEvent). While another upload runs: without queueing onSuccess at
    // once, with queueing after it and after any waiting logout or progress request. No token, no
    // user id, intranet mode or nothing queued count as success.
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
    // The progress request with the user's queued Normal logs (Rirudadi Zoriva); stores the reply's
    // user object and merges its levels into the selected program's progress, unless the session
    // changed while the request was out.
    void UpdateUserProgress(Action onSuccess, ErrorCallback onFailure);

    // --- Server errors and session popups ------------------------------------------------------
    // None for a reply whose "success" is true; the code of "errors"."code" by the server's table;
    // GeneralError for anything else (no envelope, no body, not JSON, no or an unknown code).
    static ErrorType CheckError(const ServerResponse* serverResponse);
    // Code and message of "errors" as texts for the sign-up screen; two empty texts on success.
    static std::array<std::string, 2> GetErrorCodeAndMessage(const ServerResponse* serverResponse);
    // "TokenExpired", ...; the number for a value outside the enumeration.
    static std::string ErrorTypeName(ErrorType errorType);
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

    // --- Request wrappers: exactly one of the two callbacks runs, either may be absent ---------
    static void GetQuestionDetails(int questionId, JsonCallback onSuccess, ErrorCallback onFailure);
    static void GetTeacherAssignedQuestions(const std::string& roomId, TextCallback onSuccess,
                                            ErrorCallback onFailure);
    // The three result sends store "result"."resultId" in ResultId before onSuccess.
    static void SendResultToServer(const EntireTrial& entireTrial, Action onSuccess, ErrorCallback onFailure);
    static void SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                        const EntireTrial& entireTrial, Action onSuccess,
                                                        ErrorCallback onFailure);
    static void SendClassroomResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                            ErrorCallback onFailure);
    static void SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                  const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                  Action onSuccess, ErrorCallback onFailure);
    // Sets ResultId to 0 before onSuccess.
    static void SendDifficultyToServer(int resultId, const std::string& difficulty, Action onSuccess,
                                       ErrorCallback onFailure);
    // The caller shows the loading overlay; every outcome hides it before any callback runs.
    static void SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                           const std::string& creatorName, const std::string& creatorEmail,
                                           const nlohmann::json& mapJson, const nlohmann::json& answerJson,
                                           JsonCallback onSuccess, ErrorCallback onFailure);
    // These three fail without a session popup, as do the record wrappers below but the first.
    static void GetCreativeSpaceQuestionDetail(const std::string& uniqueId, JsonCallback onSuccess,
                                               ErrorCallback onFailure);
    static void GetClassroomMaterialDetailJson(const std::string& uuid, JsonCallback onSuccess,
                                               ErrorCallback onFailure);
    static void GetClassroomQuestionDetail(const std::string& uuid, JsonCallback onSuccess,
                                           ErrorCallback onFailure);

    // Wrappers whose result is a record of a subsystem above this one, read by its field list.
    // Defined in AccountManagerRecords.h, which their callers include.
    template <Tamblewood::Core::DescribedRecord Student>  // fails with the session popups
    static void GetCollabClassroomStudentList(std::function<void(std::vector<Student>)> onSuccess,
                                              ErrorCallback onFailure);
    template <class Report>  // Report::LevelTab is a described record; Report has AddLevelTab
    static void GetStudentGameReportList(std::function<void(Report)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetCreativeSpaceQuestionList(
        std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure,
        const std::optional<std::string>& pageUrl);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetCreativeSpacePopularQuestionList(
        std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord LevelAndChapterList>
    static void GetClassroomLevelAndChapterJson(
        std::function<void(std::shared_ptr<LevelAndChapterList>)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetClassroomQuestionList(const std::string& uuid,
                                         std::function<void(std::vector<QuestionDetails>)> onSuccess,
                                         ErrorCallback onFailure);

    // --- Building blocks of the wrappers (also used by AccountManagerRecords.h) ---------------
    enum class FailureMode { WithPopups, Direct };
    // The wrapper's two log texts: written on success and, as a warning, on an error reply.
    struct WrapperLogTexts {
        std::string_view onSuccess;
        std::string_view onError;
    };
    struct ReplyHandlers {
        Tamblewood::Networking::OnDownloadSuccess onSuccess;
        Tamblewood::Networking::OnDownloadFailure onFailure;
    };
    // The facade's two handlers for one call: a good reply runs onGoodReply with the parsed body;
    // an error reply, no response ("Server error", NetworkError) or a refused call (GeneralError)
    // fails by the mode. beforeOutcome runs first on every outcome.
    using GoodReplyHandler = std::function<void(const ServerResponse& reply, const nlohmann::json& body)>;
    // The request facade, or none after handlers.onFailure heard a refusal (the application quits).
    static Tamblewood::Networking::APICallHandler* FacadeOrFail(ReplyHandlers& handlers);
    static ReplyHandlers MakeReplyHandlers(WrapperLogTexts texts, FailureMode mode,
                                           GoodReplyHandler onGoodReply, ErrorCallback onFailure,
                                           Action beforeOutcome = {});
    // The handlers under MakeReplyHandlers, for callers that treat failures themselves: an error
    // reply runs onBadOutcome with its type and the reply; no response logs "Server error" and runs
    // it with NetworkError and no reply; a refused call with GeneralError and no reply.
    using BadOutcomeHandler = std::function<void(ErrorType errorType, const ServerResponse* reply)>;
    static ReplyHandlers MakeOutcomeHandlers(GoodReplyHandler onGoodReply, BadOutcomeHandler onBadOutcome);
    // WithPopups: through GeneralErrorAction; Direct: straight to onFailure (when given).
    static void FailWith(ErrorType errorType, FailureMode mode, const ErrorCallback& onFailure);

    // --- Services held for others --------------------------------------------------------------
    void SetPeers(Peers value) { peers = std::move(value); }
    // The room socket's start and login, through its owner; nothing before one was handed over.
    void StartSocketAndLogin();
    static void InstallLevelManagerFactory(LevelManagerFactory factory);
    LCLevelManagerBase* GetLevelManager_LC() const { return levelManager_LC.get(); }
    void SetLevelManager_LC(std::shared_ptr<LCLevelManagerBase> levelManager) {
        levelManager_LC = std::move(levelManager);
    }

    // Upload flags shared by the logout, the queued-record upload and the progress request.
    bool isSynchronizingDataToServer = false;     // one of them is sending
    bool isAPIWaitingToSyncDataToServer = false;  // a logout or progress request waits for it
    // The shared-device classroom game's choice, kept here for the classroom scenes: the values
    // of the classroom's PlayMode (players, 2 or 4) and Difficulty enumerations, and the map.
    int ClassroomCollabChosenPlayMode = 0;
    int ClassroomCollabChosenDifficulty = 0;
    std::shared_ptr<tw::world::LCMapDataInfo> classroomCollabMapDataInfo;

protected:
    void Awake() override;

private:
    using EntireTrialList = std::vector<EntireTrial>;
    // Queued rows taken for one send: read and marked InProgress.
    struct QueuedRows {
        LogType logType = LogType::Normal;
        std::vector<int> ids;
        EntireTrialList trials;
    };
    enum class SendOutcome { Sent, NotSent };

    // Empties one program's progress through the catalogue, or straight in the store without one.
    void ClearProgress(ProgramType programType);
    void ReportLoginType();
    // The shared success of the account logins and the sign-up: the guest reset, then the user
    // object with the socket login and the method.
    void StoreAccountLogin(const nlohmann::json& userObject, LoginMethodType method);
    void StartLogin(LoginMethodType method, Action undoFlags, JsonCallback onSuccess, ErrorCallback onFailure,
                    const std::function<void(Tamblewood::Networking::APICallHandler&, ReplyHandlers)>& send);
    void ShowUpdateRequiredPopup();
    // The signed-in user's not-yet-sent rows of the type, read and marked InProgress; empty (with
    // "No entire trial log is needed to sync to server.") when there are none.
    QueuedRows TakeQueuedRows(LogType logType, const AdditionalInfo* additionalInfo);
    // Takes out the rows that cannot be sent (their attempts are not a JSON object), with an error
    // logged for each; they stay in the queue untouched.
    static void LeaveOutUnsendableRows(QueuedRows& rows);
    // Sent: the rows are marked sent and the type's sent rows deleted. NotSent: back in the queue.
    static void FinishQueuedRows(const QueuedRows& rows, SendOutcome outcome);
    // What a logout or progress request awaits: the end of the running upload, checked once a
    // frame (at once when none runs). With one running it logs the wait and marks it, so queued
    // uploads let the waiting request go first.
    tw::engine::WaitUntil WaitForRunningUpload(std::string_view function);
    void SignOutOfGoogle();
    // After that wait: marks the upload as running and takes the user's Normal rows.
    QueuedRows BeginWaitedUpload();
    // Ends an upload: the rows by the outcome, then the running flag cleared. Without queued logs
    // (another edition) it does nothing, as nothing was begun.
    std::function<void(SendOutcome)> UploadFinisher(QueuedRows rows, bool withQueuedLogs);
    // The routines below run on this object: the engine's scheduler resumes them once a frame when
    // their wait is over, and they stop only with the object, which lives for the process. A reply
    // that arrives after the object is gone still settles its queued rows and its caller's
    // callback, and touches no flag.
    tw::engine::Routine LogoutRoutine(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout);
    tw::engine::Routine TrySyncDataToServerRoutine(bool isQueueToCallAPI, LogType logType,
                                                   std::shared_ptr<const AdditionalInfo> additionalInfo,
                                                   Action onSuccess, ErrorCallback onFailure);
    tw::engine::Routine UpdateUserProgressRoutine(Action onSuccess, ErrorCallback onFailure);
    tw::engine::Routine SyncDataToServerLoop();

    // The factory installed in the current engine; empty until the catalogue installs one.
    static LevelManagerFactory& levelManagerFactory();
    std::shared_ptr<LCLevelManagerBase> levelManager_LC;  // shared with the catalogue's users
    Peers peers;
    // On this object; made by downloadAssetManager() on first use.
    tw::engine::Ref<Tamblewood::Networking::DownloadAssetManager> downloadAssetManagerInstance;
    tw::engine::RoutineHandle syncDataToServerLoop;  // the periodic upload; none until started
};
