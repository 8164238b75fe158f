// The account store: the account, session, menu-selection, room, progress and small-flag state,
// kept straight in the preference store. Every property reads or writes its key on each access,
// with no copy in memory, so a value written by one screen is seen at once by every other and
// survives a restart. Static and stateless; main thread only. AccountManager offers the same names.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/LCEnum.h"
#include "platform/base/Result.h"

namespace tw::account {

class AccountStore {
public:
    // Stored under "USER_LOGIN_METHOD" by its name in LoginMethodTypeNameDict.
    enum class LoginMethodType { None = 0, Guest = 1, ZEB = 2, Google = 3, Edmodo = 4 };
    enum class Gender { Undefined = -1, Male = 0, Female = 1 };
    // The account's role on the classroom platform.
    using UserRole = core::LCEnum::UserRole;
    using DateTime = Tamblewood::Core::DateTime;
    using ProgramType = core::LCEnum::ProgramType;

    // The date LastSentTinkerweekGADate reads before one was written: 0001-01-01.
    static constexpr DateTime MinDate{1, 1, 1, 0, 0, 0, 0, DateTime::Kind::Unspecified};

    // --- Session and identity ----------------------------------------------------------------
    static std::string Token();  // "" when there is no session
    static void SetToken(std::string_view value);
    // A guest or account session exists.
    static bool GetHasToken();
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
    // The name to show the player: a guest's name as the server gives it ("Guest 1001") reads in
    // the language in use ("GUEST_NAME"); any other name as it is.
    static std::string ShownDisplayName();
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
    // Stores the members of a server's user object that the object carries; a member it lacks
    // leaves its key as it was, so a reply without "userToken" keeps the session. Anything but a
    // JSON object is refused (Invalid) and the store left as it was. Nothing of the object is
    // logged, nor put in the status.
    static tw::Status StoreUserObject(const nlohmann::json& userObject);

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
    // Whether "IS_SHOW_ENROLL_TINKERWEEK_KEY_2020" was ever written: every clear of the event
    // cache writes it, so its absence marks a new install or a new event key.
    static bool IsShowEnrollTinkerweekPanelWritten();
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

protected:
    // Only the facade derives from the store, to offer its names; nothing makes one.
    AccountStore() = default;
};

}  // namespace tw::account
