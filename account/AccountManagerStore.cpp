// The store's properties: one preference key each, read and written on every access.
#include <charconv>
#include <cstdio>

#include "account/AccountManager.h"
#include "account/AccountPreferences.h"
#include "core/AccountStoreView.h"
#include "platform/engine/Console.h"

using Prefs = AccountPreferences;
using Tamblewood::Core::AccountStoreView;

namespace {

namespace Key {
// Session and identity.
constexpr std::string_view Token = "USER_TOKEN";
constexpr std::string_view UserId = "USER_ID";
constexpr std::string_view ZebId = "ZEB_ID";
constexpr std::string_view IsGuestAccount = "IS_GUEST_ACCOUNT";
constexpr std::string_view IsEdmodoLogin = "IS_EDMODO_LOGIN";
constexpr std::string_view IsGoogleLogin = "IS_GOOGLE_LOGIN";
constexpr std::string_view IsFirstInstall = "IS_FIRST_INSTALL";
constexpr std::string_view UniqueId = "UNIQUE_ID";
constexpr std::string_view UserName = "USER_NAME";
constexpr std::string_view DisplayName = "DISPLAY_NAME";
constexpr std::string_view UserEmail = "USER_EMAIL";
constexpr std::string_view HasVerifiedEmail = "HAS_VERIFIED_EMAIL";
constexpr std::string_view UserGender = "USER_GENDER";
constexpr std::string_view LoginUserRole = "LOGIN_USER_ROLE";
constexpr std::string_view DefaultLevelId = "DEFAULT_USER_LEVEL_ID";
constexpr std::string_view UuId = "UUID";
constexpr std::string_view UserLoginMethod = "USER_LOGIN_METHOD";
// Menu selection.
constexpr std::string_view LCSelectedProgramType = "LC_SELECTED_PROGRAM_TYPE";
constexpr std::string_view ChosenLevelId = "USER_LEVEL_ID";
constexpr std::string_view ChosenLevelKey = "USER_LEVEL";
constexpr std::string_view ChosenLevelName = "LEVEL_NAME";
constexpr std::string_view ChosenChapterId = "USER_CHAPTER_ID";
constexpr std::string_view ChosenChapterName = "CHAPTER_NAME";
constexpr std::string_view ChosenStageId = "USER_STAGE";
constexpr std::string_view ChosenStageNum = "USER_STAGENUM";
constexpr std::string_view ChosenStageName = "STAGE_NAME";
constexpr std::string_view ChosenQuestionId_PBRN = "CHOSEN_QUESTION_ID_PBRN";
// Rooms and games.
constexpr std::string_view RoomId = "ROOM_ID";
constexpr std::string_view DisconnectedStatus = "DC_KEY";
constexpr std::string_view PlayerNumber = "PLAYER_NUMBER";
constexpr std::string_view CollaborationMissionNum = "COLLABORATION_MISSION_NUM";
constexpr std::string_view ResultId = "RESULT_ID";
constexpr std::string_view FastForwardSpeedLevel = "FAST_FORWARD_SPEED_LEVEL";
constexpr std::string_view TutorialState = "TUTORIAL_STATE";
constexpr std::string_view LearningCenterTutorialState = "LC_TUTORIAL_STATE";
// The branded event and the certificates.
constexpr std::string_view IsShowEnrollTinkerweekPanel = "IS_SHOW_ENROLL_TINKERWEEK_KEY_2020";
constexpr std::string_view TinkerweekEnrollSchoolName = "TINKERWEEK_ENROLL_SCHOOL_NAME";
constexpr std::string_view TinkerweekEnrollStudentName = "TINKERWEEK_ENROLL_STUDENT_NAME";
constexpr std::string_view IsNeedToLogGetTWCert = "IS_NEED_TO_LOG_GET_TW_CERT_KEY";
constexpr std::string_view LastSentTinkerweekGADate = "LAST_SENT_TINKERWEEK_GA_DATE_KEY";
constexpr std::string_view LCHasShownCanGetTWCertMessage = "LC_HAS_SHOWN_CAN_GET_TW_CERT_MESSAGE";
constexpr std::string_view LCHasShownCanGetHOCCertMessage = "LC_HAS_SHOWN_CAN_GET_HOC_CERT_MESSAGE";
// Server configuration and installed content.
constexpr std::string_view IsUseIntranetLogin = "IS_USE_INTRANET_LOGIN";
constexpr std::string_view IsShowExternalLink = "IS_SHOW_EXTERNAL_LINK";
constexpr std::string_view CachedTNCPPVersion = "CACHED_TNCPP_VERSION";
constexpr std::string_view UserAcceptedTNCPPVersion = "USER_ACCEPTED_TNCPP_VERSION";
constexpr std::string_view InitialLevelDetailsVersion = "INITIAL_LEVEL_DETAILS_VERSION";
}  // namespace Key

// The layers below read some of these keys, and write the two content versions, through their own
// view of the store.
static_assert(Key::LCSelectedProgramType == AccountStoreView::LCSelectedProgramTypeKey);
static_assert(Key::IsUseIntranetLogin == AccountStoreView::IsUseIntranetLoginKey);
static_assert(Key::Token == AccountStoreView::TokenKey);
static_assert(Key::UniqueId == AccountStoreView::UniqueIdKey);
static_assert(Key::IsFirstInstall == AccountStoreView::IsFirstInstallKey);
static_assert(Key::CachedTNCPPVersion == AccountStoreView::CachedTNCPPVersionKey);
static_assert(Key::InitialLevelDetailsVersion == AccountStoreView::InitialLevelDetailsVersionKey);
static_assert(Key::ChosenLevelId == AccountStoreView::ChosenLevelIdKey);
static_assert(Key::ChosenLevelKey == AccountStoreView::ChosenLevelKeyKey);
static_assert(Key::UserGender == AccountStoreView::UserGenderKey);
static_assert(Key::PlayerNumber == AccountStoreView::PlayerNumberKey);

struct ProgramKeys {
    LCEnum::ProgramType program;
    std::string_view stages;
    std::string_view questions;
};
constexpr ProgramKeys ProgressKeys[] = {
    {LCEnum::ProgramType::FullVersion, "USER_STAGES_STATUS_KEY_FULL_VERSION",
     "USER_QUESTIONS_STATUS_KEY_FULL_VERSION"},
    {LCEnum::ProgramType::Explorer, "USER_STAGES_STATUS_KEY_EP", "USER_QUESTIONS_STATUS_KEY_EP"},
    {LCEnum::ProgramType::HourOfCode, "USER_STAGES_STATUS_KEY_HOC", "USER_QUESTIONS_STATUS_KEY_HOC"},
    {LCEnum::ProgramType::LearningKit, "USER_STAGES_STATUS_KEY_LK", "USER_QUESTIONS_STATUS_KEY_LK"},
    {LCEnum::ProgramType::Tinkerweek, "USER_STAGES_STATUS_KEY_TW", "USER_QUESTIONS_STATUS_KEY_TW"},
    {LCEnum::ProgramType::Pebblerun, "USER_STAGES_STATUS_KEY_PBRN", "USER_QUESTIONS_STATUS_KEY_PBRN"},
};

const ProgramKeys* FindProgressKeys(LCEnum::ProgramType program) {
    for (const ProgramKeys& keys : ProgressKeys) {
        if (keys.program == program) return &keys;
    }
    return nullptr;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDay(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Reads exactly `width` decimal digits at text[offset].
std::optional<int> ReadDigits(std::string_view text, std::size_t offset, std::size_t width) {
    int value = 0;
    const char* first = text.data() + offset;
    auto [end, error] = std::from_chars(first, first + width, value);
    if (error != std::errc() || end != first + width) return std::nullopt;
    return value;
}

// "yyyy-MM-dd"; none for any other text.
std::optional<Tamblewood::Core::DateTime> ParseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    std::optional<int> year = ReadDigits(text, 0, 4), month = ReadDigits(text, 5, 2),
                       day = ReadDigits(text, 8, 2);
    if (!year || !month || !day || !IsValidDay(*year, *month, *day)) return std::nullopt;
    Tamblewood::Core::DateTime date;
    date.year = *year;
    date.month = *month;
    date.day = *day;
    date.kind = Tamblewood::Core::DateTime::Kind::Unspecified;
    return date;
}

}  // namespace

// --- Session and identity ----------------------------------------------------------------------

std::string AccountManager::Token() { return Prefs::GetString(Key::Token, ""); }
void AccountManager::SetToken(std::string_view value) { Prefs::SetString(Key::Token, value); }
int AccountManager::UserId() { return Prefs::GetInt(Key::UserId, 0); }
void AccountManager::SetUserId(int value) { Prefs::SetInt(Key::UserId, value); }
int AccountManager::ZebId() { return Prefs::GetInt(Key::ZebId, 0); }
void AccountManager::SetZebId(int value) { Prefs::SetInt(Key::ZebId, value); }
int AccountManager::IsGuestAccount() { return Prefs::GetInt(Key::IsGuestAccount, 1); }
void AccountManager::SetIsGuestAccount(int value) { Prefs::SetInt(Key::IsGuestAccount, value); }
bool AccountManager::IsEdmodoLogin() { return Prefs::GetBool(Key::IsEdmodoLogin, false); }
void AccountManager::SetIsEdmodoLogin(bool value) { Prefs::SetBool(Key::IsEdmodoLogin, value); }
bool AccountManager::IsGoogleLogin() { return Prefs::GetBool(Key::IsGoogleLogin, false); }
void AccountManager::SetIsGoogleLogin(bool value) { Prefs::SetBool(Key::IsGoogleLogin, value); }
int AccountManager::IsFirstInstall() { return Prefs::GetInt(Key::IsFirstInstall, 1); }
void AccountManager::SetIsFirstInstall(int value) { Prefs::SetInt(Key::IsFirstInstall, value); }
std::optional<std::string> AccountManager::UniqueId() { return Prefs::GetOptionalString(Key::UniqueId); }
void AccountManager::SetUniqueId(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::UniqueId, value);
}
std::string AccountManager::UserName() { return Prefs::GetString(Key::UserName, ""); }
void AccountManager::SetUserName(std::string_view value) { Prefs::SetString(Key::UserName, value); }
std::string AccountManager::DisplayName() { return Prefs::GetString(Key::DisplayName, ""); }
void AccountManager::SetDisplayName(std::string_view value) { Prefs::SetString(Key::DisplayName, value); }
std::string AccountManager::UserEmail() { return Prefs::GetString(Key::UserEmail, ""); }
void AccountManager::SetUserEmail(std::string_view value) { Prefs::SetString(Key::UserEmail, value); }
bool AccountManager::HasVerifiedEmail() { return Prefs::GetBool(Key::HasVerifiedEmail, false); }
void AccountManager::SetHasVerifiedEmail(bool value) { Prefs::SetBool(Key::HasVerifiedEmail, value); }
AccountManager::Gender AccountManager::UserGender() {
    return static_cast<Gender>(Prefs::GetInt(Key::UserGender, static_cast<int>(Gender::Undefined)));
}
void AccountManager::SetUserGender(Gender value) { Prefs::SetInt(Key::UserGender, static_cast<int>(value)); }
AccountManager::UserRole AccountManager::LoginUserRole() {
    return static_cast<UserRole>(Prefs::GetInt(Key::LoginUserRole, static_cast<int>(UserRole::Undefined)));
}
void AccountManager::SetLoginUserRole(UserRole value) {
    Prefs::SetInt(Key::LoginUserRole, static_cast<int>(value));
}
int AccountManager::DefaultLevelId() { return Prefs::GetInt(Key::DefaultLevelId, -1); }
void AccountManager::SetDefaultLevelId(int value) { Prefs::SetInt(Key::DefaultLevelId, value); }
std::string AccountManager::UuId() { return Prefs::GetString(Key::UuId, ""); }
void AccountManager::SetUuId(std::string_view value) { Prefs::SetString(Key::UuId, value); }

const std::map<AccountManager::LoginMethodType, std::string>& AccountManager::LoginMethodTypeNameDict() {
    static const std::map<LoginMethodType, std::string> names{
        {LoginMethodType::None, "none"},     {LoginMethodType::Guest, "guest"},
        {LoginMethodType::ZEB, "zeb"},       {LoginMethodType::Google, "google"},
        {LoginMethodType::Edmodo, "edmodo"},
    };
    return names;
}

AccountManager::LoginMethodType AccountManager::UserLoginMethod() {
    const std::string stored = Prefs::GetString(Key::UserLoginMethod, "none");
    for (const auto& [method, name] : LoginMethodTypeNameDict()) {
        if (name == stored) return method;
    }
    return LoginMethodType::None;
}

void AccountManager::SetUserLoginMethod(LoginMethodType value) {
    auto found = LoginMethodTypeNameDict().find(value);
    Prefs::SetString(Key::UserLoginMethod, found != LoginMethodTypeNameDict().end() ? found->second : "none");
}

// --- Menu selection ------------------------------------------------------------------------------

LCEnum::ProgramType AccountManager::LCSelectedProgramType() {
    return static_cast<ProgramType>(Prefs::GetInt(Key::LCSelectedProgramType, 0));
}
void AccountManager::SetLCSelectedProgramType(ProgramType value) {
    Prefs::SetInt(Key::LCSelectedProgramType, static_cast<int>(value));
}
int AccountManager::ChosenLevelId() { return Prefs::GetInt(Key::ChosenLevelId, -1); }
void AccountManager::SetChosenLevelId(int value) { Prefs::SetInt(Key::ChosenLevelId, value); }
int AccountManager::ChosenLevelKey() { return Prefs::GetInt(Key::ChosenLevelKey, -1); }
void AccountManager::SetChosenLevelKey(int value) { Prefs::SetInt(Key::ChosenLevelKey, value); }
std::string AccountManager::ChosenLevelName() { return Prefs::GetString(Key::ChosenLevelName, ""); }
void AccountManager::SetChosenLevelName(std::string_view value) {
    Prefs::SetString(Key::ChosenLevelName, value);
}
int AccountManager::ChosenChapterId() { return Prefs::GetInt(Key::ChosenChapterId, -1); }
void AccountManager::SetChosenChapterId(int value) { Prefs::SetInt(Key::ChosenChapterId, value); }
std::string AccountManager::ChosenChapterName() { return Prefs::GetString(Key::ChosenChapterName, ""); }
void AccountManager::SetChosenChapterName(std::string_view value) {
    Prefs::SetString(Key::ChosenChapterName, value);
}
int AccountManager::ChosenStageId() { return Prefs::GetInt(Key::ChosenStageId, 1); }
void AccountManager::SetChosenStageId(int value) { Prefs::SetInt(Key::ChosenStageId, value); }
int AccountManager::ChosenStageNum() { return Prefs::GetInt(Key::ChosenStageNum, 1); }
void AccountManager::SetChosenStageNum(int value) { Prefs::SetInt(Key::ChosenStageNum, value); }
std::string AccountManager::ChosenStageName() { return Prefs::GetString(Key::ChosenStageName, ""); }
void AccountManager::SetChosenStageName(std::string_view value) {
    Prefs::SetString(Key::ChosenStageName, value);
}
int AccountManager::ChosenQuestionId_PBRN() { return Prefs::GetInt(Key::ChosenQuestionId_PBRN, -1); }
void AccountManager::SetChosenQuestionId_PBRN(int value) { Prefs::SetInt(Key::ChosenQuestionId_PBRN, value); }

// --- Rooms and games ---------------------------------------------------------------------------

std::string AccountManager::RoomId() { return Prefs::GetString(Key::RoomId, "null"); }
void AccountManager::SetRoomId(std::string_view value) { Prefs::SetString(Key::RoomId, value); }
int AccountManager::DisconnectedStatus() { return Prefs::GetInt(Key::DisconnectedStatus, 0); }
void AccountManager::SetDisconnectedStatus(int value) { Prefs::SetInt(Key::DisconnectedStatus, value); }
int AccountManager::PlayerNumber() { return Prefs::GetInt(Key::PlayerNumber, 0); }
void AccountManager::SetPlayerNumber(int value) { Prefs::SetInt(Key::PlayerNumber, value); }
int AccountManager::CollaborationMissionNum() { return Prefs::GetInt(Key::CollaborationMissionNum, 0); }
void AccountManager::SetCollaborationMissionNum(int value) {
    Prefs::SetInt(Key::CollaborationMissionNum, value);
}
int AccountManager::ResultId() { return Prefs::GetInt(Key::ResultId, 0); }
void AccountManager::SetResultId(int value) { Prefs::SetInt(Key::ResultId, value); }
int AccountManager::FastForwardSpeedLevel() { return Prefs::GetInt(Key::FastForwardSpeedLevel, 1); }
void AccountManager::SetFastForwardSpeedLevel(int value) { Prefs::SetInt(Key::FastForwardSpeedLevel, value); }
int AccountManager::TutorialState() { return Prefs::GetInt(Key::TutorialState, 0); }
void AccountManager::SetTutorialState(int value) { Prefs::SetInt(Key::TutorialState, value); }
int AccountManager::LearningCenterTutorialState() {
    return Prefs::GetInt(Key::LearningCenterTutorialState, 0);
}
void AccountManager::SetLearningCenterTutorialState(int value) {
    Prefs::SetInt(Key::LearningCenterTutorialState, value);
}

// --- Progress per program ------------------------------------------------------------------------

std::optional<std::string_view> AccountManager::StagesStatusKey(ProgramType programType) {
    const ProgramKeys* keys = FindProgressKeys(programType);
    return keys ? std::optional(keys->stages) : std::nullopt;
}

std::optional<std::string_view> AccountManager::QuestionsStatusKey(ProgramType programType) {
    const ProgramKeys* keys = FindProgressKeys(programType);
    return keys ? std::optional(keys->questions) : std::nullopt;
}

std::optional<std::string> AccountManager::StagesStatus(ProgramType programType) {
    std::optional<std::string_view> key = StagesStatusKey(programType);
    return key ? Prefs::GetOptionalString(*key) : std::nullopt;
}

void AccountManager::SetStagesStatus(ProgramType programType, const std::optional<std::string>& value) {
    if (std::optional<std::string_view> key = StagesStatusKey(programType))
        Prefs::SetOptionalString(*key, value);
}

std::optional<std::string> AccountManager::QuestionsStatus(ProgramType programType) {
    std::optional<std::string_view> key = QuestionsStatusKey(programType);
    return key ? Prefs::GetOptionalString(*key) : std::nullopt;
}

void AccountManager::SetQuestionsStatus(ProgramType programType, const std::optional<std::string>& value) {
    if (std::optional<std::string_view> key = QuestionsStatusKey(programType))
        Prefs::SetOptionalString(*key, value);
}

// --- The branded event and the certificates ----------------------------------------------------

bool AccountManager::IsShowEnrollTinkerweekPanel() {
    return Prefs::GetBool(Key::IsShowEnrollTinkerweekPanel, true);
}
void AccountManager::SetIsShowEnrollTinkerweekPanel(bool value) {
    Prefs::SetBool(Key::IsShowEnrollTinkerweekPanel, value);
}
std::optional<std::string> AccountManager::TinkerweekEnrollSchoolName() {
    return Prefs::GetOptionalString(Key::TinkerweekEnrollSchoolName);
}
void AccountManager::SetTinkerweekEnrollSchoolName(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::TinkerweekEnrollSchoolName, value);
}
std::optional<std::string> AccountManager::TinkerweekEnrollStudentName() {
    return Prefs::GetOptionalString(Key::TinkerweekEnrollStudentName);
}
void AccountManager::SetTinkerweekEnrollStudentName(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::TinkerweekEnrollStudentName, value);
}
bool AccountManager::IsNeedToLogGetTWCert() { return Prefs::GetBool(Key::IsNeedToLogGetTWCert, true); }
void AccountManager::SetIsNeedToLogGetTWCert(bool value) { Prefs::SetBool(Key::IsNeedToLogGetTWCert, value); }

Tamblewood::Core::DateTime AccountManager::LastSentTinkerweekGADate() {
    std::optional<std::string> stored = Prefs::GetOptionalString(Key::LastSentTinkerweekGADate);
    if (!stored) return MinDate;
    if (std::optional<DateTime> day = ParseDay(*stored)) return *day;
    tw::engine::Console::Warning(
        "AccountManager: the stored day of the last event tracker event is not a "
        "yyyy-MM-dd date; it counts as never sent.");
    return MinDate;
}

void AccountManager::SetLastSentTinkerweekGADate(const DateTime& value) {
    if (!IsValidDay(value.year, value.month, value.day)) {
        tw::engine::Console::Warning(
            "AccountManager: SetLastSentTinkerweekGADate refused a date outside the "
            "calendar; the stored day stays as it was.");
        return;
    }
    char text[40];  // room for any int, though the day was checked above
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    Prefs::SetString(Key::LastSentTinkerweekGADate, text);
}

bool AccountManager::LCHasShownCanGetTWCertMessage() {
    return Prefs::GetBool(Key::LCHasShownCanGetTWCertMessage, false);
}
void AccountManager::SetLCHasShownCanGetTWCertMessage(bool value) {
    Prefs::SetBool(Key::LCHasShownCanGetTWCertMessage, value);
}
bool AccountManager::LCHasShownCanGetHOCCertMessage() {
    return Prefs::GetBool(Key::LCHasShownCanGetHOCCertMessage, false);
}
void AccountManager::SetLCHasShownCanGetHOCCertMessage(bool value) {
    Prefs::SetBool(Key::LCHasShownCanGetHOCCertMessage, value);
}

// --- Server configuration and installed content ----------------------------------------------

bool AccountManager::IsUseIntranetLogin() { return Prefs::GetBool(Key::IsUseIntranetLogin, false); }
void AccountManager::SetIsUseIntranetLogin(bool value) { Prefs::SetBool(Key::IsUseIntranetLogin, value); }
bool AccountManager::IsShowExternalLink() { return Prefs::GetBool(Key::IsShowExternalLink, false); }
void AccountManager::SetIsShowExternalLink(bool value) { Prefs::SetBool(Key::IsShowExternalLink, value); }
std::optional<std::string> AccountManager::CachedTNCPPVersion() {
    return Prefs::GetOptionalString(Key::CachedTNCPPVersion);
}
void AccountManager::SetCachedTNCPPVersion(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::CachedTNCPPVersion, value);
}
std::optional<std::string> AccountManager::UserAcceptedTNCPPVersion() {
    return Prefs::GetOptionalString(Key::UserAcceptedTNCPPVersion);
}
void AccountManager::SetUserAcceptedTNCPPVersion(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::UserAcceptedTNCPPVersion, value);
}
std::string AccountManager::InitialLevelDetailsVersion() {
    return Prefs::GetString(Key::InitialLevelDetailsVersion, "");
}
void AccountManager::SetInitialLevelDetailsVersion(std::string_view value) {
    Prefs::SetString(Key::InitialLevelDetailsVersion, value);
}

bool AccountManager::GetHasToken() { return !Token().empty(); }

void AccountManager::CheckAndClearTinkerweekCacheForNewEvent() {
    // The key is written by every clear, so its absence marks a new install or a new event key.
    if (!Prefs::HasKey(Key::IsShowEnrollTinkerweekPanel)) ClearTinkerweekCache();
}
