// The process-wide account service. Its store keeps the account, session, menu-selection, room,
// progress and small-flag state straight in the preference store: every property reads or writes
// its key on each access, with no copy in memory, so a value written by one screen is seen at once
// by every other and survives a restart. It also resets the session after a logout, turns every
// server reply into one ErrorType, raises the session popups, and wraps the server calls that the
// other subsystems make (the record-building wrappers are in AccountManagerRecords.h). A Singleton
// component on a persistent object, created on first use; main thread only.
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
#include "core/DateTime.h"
#include "core/LCEnum.h"
#include "core/RecordFields.h"
#include "core/Singleton.h"
#include "net/RequestCallbacks.h"

namespace Tamblewood::Networking {
struct EntireTrial;
class APICallHandler;
}  // namespace Tamblewood::Networking
namespace tw::world {
class LCMapDataInfo;
}

// What the account layer needs of the catalogue's progress store (LCLevelManager derives from it):
// emptying one program's progress in memory and, when asked, in the preference store.
class LCLevelManagerBase {
public:
    virtual ~LCLevelManagerBase() = default;
    virtual void ClearAllStatus(bool clearPreferences, LCEnum::ProgramType programType) = 0;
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

    // --- Services held for others --------------------------------------------------------------
    void SetPeers(Peers value) { peers = std::move(value); }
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
    // Empties one program's progress through the catalogue, or straight in the store without one.
    void ClearProgress(ProgramType programType);
    void ReportLoginType();
    static void FailWith(ErrorType errorType, FailureMode mode, const ErrorCallback& onFailure);

    // The factory installed in the current engine; empty until the catalogue installs one.
    static LevelManagerFactory& levelManagerFactory();
    std::shared_ptr<LCLevelManagerBase> levelManager_LC;  // shared with the catalogue's users
    Peers peers;
};
