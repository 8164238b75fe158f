// The store's properties: one preference key each, read and written on every access, and the
// user object of a server's reply read into them.
#include "account/AccountStore.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "account/AccountPreferences.h"
#include "core/AccountStoreView.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonRead.h"
#include "ui/LanguageManager.h"

namespace tw::account {

using Prefs = AccountPreferences;
using Tamblewood::Core::AccountStoreView;

namespace {

namespace Key {
// Session and identity.
constexpr std::string_view Token = "USER_TOKEN";
// The quoted texts are the names under which values are saved on the device. Changing one leaves
// the old value behind under its old name, and the getter then answers its default as if nothing
// had been stored.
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
// This is a separate entry from the chosen level's "USER_LEVEL_ID"; the two texts differ only by
// their prefix and are easy to mix up.
constexpr std::string_view DefaultLevelId = "DEFAULT_USER_LEVEL_ID";
constexpr std::string_view UuId = "UUID";
constexpr std::string_view UserLoginMethod = "USER_LOGIN_METHOD";
// Menu selection.
constexpr std::string_view LCSelectedProgramType = "LC_SELECTED_PROGRAM_TYPE";
constexpr std::string_view ChosenLevelId = "USER_LEVEL_ID";
// The text "USER_LEVEL" holds the level key, while the level id is under "USER_LEVEL_ID".
// Constants and stored names do not match word for word in this group, so check both before adding
// an entry.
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
// These entries carry no year, unlike the panel flag above. They stay readable when that flag's
// key changes for a new event, so they have to be cleared explicitly.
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
// These comparisons are made on the text at compile time. Renaming a key on one side only stops
// the build, instead of letting the two layers read different entries without notice.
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

// One program with the two preference keys of its progress. The views point at string literals, so
// they stay valid for the whole run and can be handed out freely.
struct ProgramKeys {
    core::LCEnum::ProgramType program;
    std::string_view stages;
    std::string_view questions;
};
// A program without a row here has no stored progress: its getters answer none and its setters
// write nothing. A new program therefore needs a row before its progress can be kept.
constexpr ProgramKeys ProgressKeys[] = {
    {core::LCEnum::ProgramType::FullVersion, "USER_STAGES_STATUS_KEY_FULL_VERSION",
     "USER_QUESTIONS_STATUS_KEY_FULL_VERSION"},
    {core::LCEnum::ProgramType::Explorer, "USER_STAGES_STATUS_KEY_EP", "USER_QUESTIONS_STATUS_KEY_EP"},
    {core::LCEnum::ProgramType::HourOfCode, "USER_STAGES_STATUS_KEY_HOC", "USER_QUESTIONS_STATUS_KEY_HOC"},
    {core::LCEnum::ProgramType::LearningKit, "USER_STAGES_STATUS_KEY_LK", "USER_QUESTIONS_STATUS_KEY_LK"},
    {core::LCEnum::ProgramType::Tinkerweek, "USER_STAGES_STATUS_KEY_TW", "USER_QUESTIONS_STATUS_KEY_TW"},
    {core::LCEnum::ProgramType::Pebblerun, "USER_STAGES_STATUS_KEY_PBRN", "USER_QUESTIONS_STATUS_KEY_PBRN"},
};

// Returns a pointer into the constant table, or null for a program without a row. Callers must
// test it before use.
const ProgramKeys* FindProgressKeys(core::LCEnum::ProgramType program) {
    for (const ProgramKeys& keys : ProgressKeys) {
        if (keys.program == program) return &keys;
    }
    return nullptr;
}

// Every fourth year is a leap year except the centuries that 400 does not divide: 2024 and 2000
// are, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    // Month must be 1 to 12, because month - 1 indexes the table directly. IsValidDay makes sure
    // of that before it calls. February has 28 here, and the next line raises it to 29 in a leap
    // year.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The order of the tests matters: the month's range is settled before DaysInMonth uses it as an
// index. For 2023-02-29 the month passes, but 29 is more than 28 and the day is refused. The upper
// limit of 9999 keeps the year within the four digits that ParseDay reads.
bool IsValidDay(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Reads exactly `width` decimal digits at text[offset].
std::optional<int> ReadDigits(std::string_view text, std::size_t offset, std::size_t width) {
    // The caller must make sure that offset + width lies within the text, as nothing is checked
    // here. ParseDay does so by first requiring exactly ten characters.
    int value = 0;
    const char* first = text.data() + offset;
    // from_chars skips no blanks and takes no plus sign, but it does accept a minus. A field such
    // as "-1" comes back as -1, and the range check in IsValidDay then turns it down.
    auto [end, error] = std::from_chars(first, first + width, value);
    // The end position must match as well, because from_chars stops quietly at the first character
    // that is not a digit. For "2a" it reads 2, ends one character early and is refused.
    if (error != std::errc() || end != first + width) return std::nullopt;
    return value;
}

// "yyyy-MM-dd"; none for any other text.
std::optional<Tamblewood::Core::DateTime> ParseDay(std::string_view text) {
    // The length is tested first, so that positions 4 and 7 exist when they are read. With the
    // dashes in place, the digits sit at 0 to 3, 5 to 6 and 8 to 9.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    std::optional<int> year = ReadDigits(text, 0, 4), month = ReadDigits(text, 5, 2),
                       day = ReadDigits(text, 8, 2);
    // All three numbers must be present before they are dereferenced, and only then are they
    // checked together as a calendar day.
    if (!year || !month || !day || !IsValidDay(*year, *month, *day)) return std::nullopt;
    Tamblewood::Core::DateTime date;
    date.year = *year;
    date.month = *month;
    date.day = *day;
    // The stored text names no time zone, so the date claims none.
    date.kind = Tamblewood::Core::DateTime::Kind::Unspecified;
    return date;
}

// A member the user object carries with a value of the expected kind; none when it lacks it.
std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key) {
    // A missing member gives a null pointer, which has to be tested before the value is converted.
    // The two readers below follow the same pattern for numbers and flags.
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsString(*member) : std::nullopt;
}

std::optional<int> IntMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsInt(*member) : std::nullopt;
}

std::optional<bool> BoolMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = tw::json::FindMember(object, key);
    return member ? tw::json::AsBool(*member) : std::nullopt;
}

// "female" is tested first because every such text also contains "male".
std::optional<AccountStore::Gender> GenderOf(const std::optional<std::string>& text) {
    // No text and an unknown text both give none, and StoreUserObject then keeps the gender it
    // already has.
    if (!text) return std::nullopt;
    if (text->find("female") != std::string::npos) return AccountStore::Gender::Female;
    if (text->find("male") != std::string::npos) return AccountStore::Gender::Male;
    return std::nullopt;
}

std::optional<AccountStore::UserRole> RoleOf(const std::optional<std::string>& text) {
    // An empty optional compares unequal to any text, so a missing role needs no test of its own.
    // Unlike the gender, the role must match the whole word.
    if (text == "teacher") return AccountStore::UserRole::Teacher;
    if (text == "student") return AccountStore::UserRole::Student;
    return std::nullopt;
}

}  // namespace

// --- Session and identity ----------------------------------------------------------------------

std::string AccountStore::Token() { return Prefs::GetString(Key::Token, ""); }
void AccountStore::SetToken(std::string_view value) { Prefs::SetString(Key::Token, value); }
int AccountStore::UserId() { return Prefs::GetInt(Key::UserId, 0); }
void AccountStore::SetUserId(int value) { Prefs::SetInt(Key::UserId, value); }
int AccountStore::ZebId() { return Prefs::GetInt(Key::ZebId, 0); }
void AccountStore::SetZebId(int value) { Prefs::SetInt(Key::ZebId, value); }
// An empty store counts as a guest, since 1 is the default. The value is a number, and
// ShownDisplayName compares it with exactly 1.
int AccountStore::IsGuestAccount() { return Prefs::GetInt(Key::IsGuestAccount, 1); }
void AccountStore::SetIsGuestAccount(int value) { Prefs::SetInt(Key::IsGuestAccount, value); }
bool AccountStore::IsEdmodoLogin() { return Prefs::GetBool(Key::IsEdmodoLogin, false); }
void AccountStore::SetIsEdmodoLogin(bool value) { Prefs::SetBool(Key::IsEdmodoLogin, value); }
bool AccountStore::IsGoogleLogin() { return Prefs::GetBool(Key::IsGoogleLogin, false); }
void AccountStore::SetIsGoogleLogin(bool value) { Prefs::SetBool(Key::IsGoogleLogin, value); }
// Answers 1 until another value is written, so a device with no entry counts as a first install.
int AccountStore::IsFirstInstall() { return Prefs::GetInt(Key::IsFirstInstall, 1); }
void AccountStore::SetIsFirstInstall(int value) { Prefs::SetInt(Key::IsFirstInstall, value); }
// The optional result keeps "never stored" apart from a stored text, which the getters with a
// default of "" cannot do.
std::optional<std::string> AccountStore::UniqueId() { return Prefs::GetOptionalString(Key::UniqueId); }
void AccountStore::SetUniqueId(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::UniqueId, value);
}
std::string AccountStore::UserName() { return Prefs::GetString(Key::UserName, ""); }
void AccountStore::SetUserName(std::string_view value) { Prefs::SetString(Key::UserName, value); }
std::string AccountStore::DisplayName() { return Prefs::GetString(Key::DisplayName, ""); }
void AccountStore::SetDisplayName(std::string_view value) { Prefs::SetString(Key::DisplayName, value); }
// Gives the name as it should appear on screen, with the server's English guest word replaced by
// the current language's. The stored name is not changed. A name such as "Guest 1234" is split,
// and "1234" is passed into the GUEST_NAME text.
std::string AccountStore::ShownDisplayName() {
    constexpr std::string_view kServersGuestWord = "Guest ";
    std::string name = DisplayName();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // All three conditions are needed for a translation. A signed-in player who happens to be
    // called "Guest 7" keeps that name because the guest flag is not 1, and without a language
    // manager the stored name is shown as it is.
    if (IsGuestAccount() != 1 || !name.starts_with(kServersGuestWord) || !language) return name;
    // The prefix includes its trailing blank, six characters in all, so the part passed on starts
    // directly with what follows it.
    std::string shown = language->GetWord("GUEST_NAME", {name.substr(kServersGuestWord.size())});
    // An empty translation falls back to the server's name, so the player does not see a blank
    // one.
    return shown.empty() ? name : shown;
}
std::string AccountStore::UserEmail() { return Prefs::GetString(Key::UserEmail, ""); }
void AccountStore::SetUserEmail(std::string_view value) { Prefs::SetString(Key::UserEmail, value); }
bool AccountStore::HasVerifiedEmail() { return Prefs::GetBool(Key::HasVerifiedEmail, false); }
void AccountStore::SetHasVerifiedEmail(bool value) { Prefs::SetBool(Key::HasVerifiedEmail, value); }
AccountStore::Gender AccountStore::UserGender() {
    // The enum's number is what is saved. Renumbering the enumerators would give a new meaning to
    // values already on devices; the user role below is kept in the same way.
    return static_cast<Gender>(Prefs::GetInt(Key::UserGender, static_cast<int>(Gender::Undefined)));
}
void AccountStore::SetUserGender(Gender value) { Prefs::SetInt(Key::UserGender, static_cast<int>(value)); }
AccountStore::UserRole AccountStore::LoginUserRole() {
    return static_cast<UserRole>(Prefs::GetInt(Key::LoginUserRole, static_cast<int>(UserRole::Undefined)));
}
void AccountStore::SetLoginUserRole(UserRole value) {
    Prefs::SetInt(Key::LoginUserRole, static_cast<int>(value));
}
// The answer -1 stands for no default level, which leaves 0 usable as an id.
int AccountStore::DefaultLevelId() { return Prefs::GetInt(Key::DefaultLevelId, -1); }
void AccountStore::SetDefaultLevelId(int value) { Prefs::SetInt(Key::DefaultLevelId, value); }
std::string AccountStore::UuId() { return Prefs::GetString(Key::UuId, ""); }
void AccountStore::SetUuId(std::string_view value) { Prefs::SetString(Key::UuId, value); }

// The login methods and the texts they are saved as. The texts are part of the stored data, so
// changing one makes an earlier login read as None. The map is built on first use and lives until
// the program ends, so the returned reference stays valid.
const std::map<AccountStore::LoginMethodType, std::string>& AccountStore::LoginMethodTypeNameDict() {
    static const std::map<LoginMethodType, std::string> names{
        {LoginMethodType::None, "none"},     {LoginMethodType::Guest, "guest"},
        {LoginMethodType::ZEB, "zeb"},       {LoginMethodType::Google, "google"},
        {LoginMethodType::Edmodo, "edmodo"},
    };
    return names;
}

// Finds the method by searching the map for the stored text. Nothing stored, or a text that no
// entry has, gives None.
AccountStore::LoginMethodType AccountStore::UserLoginMethod() {
    const std::string stored = Prefs::GetString(Key::UserLoginMethod, "none");
    for (const auto& [method, name] : LoginMethodTypeNameDict()) {
        if (name == stored) return method;
    }
    return LoginMethodType::None;
}

void AccountStore::SetUserLoginMethod(LoginMethodType value) {
    // A method missing from the map is saved as "none" and so does not come back as itself. A new
    // method needs its entry in the map first.
    auto found = LoginMethodTypeNameDict().find(value);
    Prefs::SetString(Key::UserLoginMethod, found != LoginMethodTypeNameDict().end() ? found->second : "none");
}

// --- Menu selection ------------------------------------------------------------------------------

core::LCEnum::ProgramType AccountStore::LCSelectedProgramType() {
    // Saved as the enum's number, with 0 as the answer when no program has been selected.
    return static_cast<ProgramType>(Prefs::GetInt(Key::LCSelectedProgramType, 0));
}
void AccountStore::SetLCSelectedProgramType(ProgramType value) {
    Prefs::SetInt(Key::LCSelectedProgramType, static_cast<int>(value));
}
// An unset level, level key, chapter or question reads as -1, unlike the stage id and number
// below, which read as 1.
int AccountStore::ChosenLevelId() { return Prefs::GetInt(Key::ChosenLevelId, -1); }
void AccountStore::SetChosenLevelId(int value) { Prefs::SetInt(Key::ChosenLevelId, value); }
int AccountStore::ChosenLevelKey() { return Prefs::GetInt(Key::ChosenLevelKey, -1); }
void AccountStore::SetChosenLevelKey(int value) { Prefs::SetInt(Key::ChosenLevelKey, value); }
std::string AccountStore::ChosenLevelName() { return Prefs::GetString(Key::ChosenLevelName, ""); }
void AccountStore::SetChosenLevelName(std::string_view value) {
    Prefs::SetString(Key::ChosenLevelName, value);
}
int AccountStore::ChosenChapterId() { return Prefs::GetInt(Key::ChosenChapterId, -1); }
void AccountStore::SetChosenChapterId(int value) { Prefs::SetInt(Key::ChosenChapterId, value); }
std::string AccountStore::ChosenChapterName() { return Prefs::GetString(Key::ChosenChapterName, ""); }
void AccountStore::SetChosenChapterName(std::string_view value) {
    Prefs::SetString(Key::ChosenChapterName, value);
}
// The default is 1, so a missing entry and a stored 0 read differently. The logout relies on that
// difference when it writes 0 instead of deleting the key.
int AccountStore::ChosenStageId() { return Prefs::GetInt(Key::ChosenStageId, 1); }
void AccountStore::SetChosenStageId(int value) { Prefs::SetInt(Key::ChosenStageId, value); }
int AccountStore::ChosenStageNum() { return Prefs::GetInt(Key::ChosenStageNum, 1); }
void AccountStore::SetChosenStageNum(int value) { Prefs::SetInt(Key::ChosenStageNum, value); }
std::string AccountStore::ChosenStageName() { return Prefs::GetString(Key::ChosenStageName, ""); }
void AccountStore::SetChosenStageName(std::string_view value) {
    Prefs::SetString(Key::ChosenStageName, value);
}
int AccountStore::ChosenQuestionId_PBRN() { return Prefs::GetInt(Key::ChosenQuestionId_PBRN, -1); }
void AccountStore::SetChosenQuestionId_PBRN(int value) { Prefs::SetInt(Key::ChosenQuestionId_PBRN, value); }

// --- Rooms and games ---------------------------------------------------------------------------

std::string AccountStore::RoomId() { return Prefs::GetString(Key::RoomId, "null"); }
// While no room is stored, the getter above answers the word "null", not an empty text. Testing
// the result for emptiness does not detect a missing room.
void AccountStore::SetRoomId(std::string_view value) { Prefs::SetString(Key::RoomId, value); }
int AccountStore::DisconnectedStatus() { return Prefs::GetInt(Key::DisconnectedStatus, 0); }
void AccountStore::SetDisconnectedStatus(int value) { Prefs::SetInt(Key::DisconnectedStatus, value); }
int AccountStore::PlayerNumber() { return Prefs::GetInt(Key::PlayerNumber, 0); }
void AccountStore::SetPlayerNumber(int value) { Prefs::SetInt(Key::PlayerNumber, value); }
int AccountStore::CollaborationMissionNum() { return Prefs::GetInt(Key::CollaborationMissionNum, 0); }
void AccountStore::SetCollaborationMissionNum(int value) {
    Prefs::SetInt(Key::CollaborationMissionNum, value);
}
int AccountStore::ResultId() { return Prefs::GetInt(Key::ResultId, 0); }
void AccountStore::SetResultId(int value) { Prefs::SetInt(Key::ResultId, value); }
// The level starts at 1, unlike the other numbers in this group, which start at 0.
int AccountStore::FastForwardSpeedLevel() { return Prefs::GetInt(Key::FastForwardSpeedLevel, 1); }
void AccountStore::SetFastForwardSpeedLevel(int value) { Prefs::SetInt(Key::FastForwardSpeedLevel, value); }
int AccountStore::TutorialState() { return Prefs::GetInt(Key::TutorialState, 0); }
void AccountStore::SetTutorialState(int value) { Prefs::SetInt(Key::TutorialState, value); }
int AccountStore::LearningCenterTutorialState() { return Prefs::GetInt(Key::LearningCenterTutorialState, 0); }
void AccountStore::SetLearningCenterTutorialState(int value) {
    Prefs::SetInt(Key::LearningCenterTutorialState, value);
}

// --- Progress per program ------------------------------------------------------------------------

std::optional<std::string_view> AccountStore::StagesStatusKey(ProgramType programType) {
    // The view returned from here points into the constant key table, so it can be kept without
    // copying.
    const ProgramKeys* keys = FindProgressKeys(programType);
    // Wrapping the key in an optional gives both branches a common type; a plain string_view next
    // to nullopt would not compile.
    return keys ? std::optional(keys->stages) : std::nullopt;
}

std::optional<std::string_view> AccountStore::QuestionsStatusKey(ProgramType programType) {
    // The same lookup as for the stages, taken from the other column of the row.
    const ProgramKeys* keys = FindProgressKeys(programType);
    return keys ? std::optional(keys->questions) : std::nullopt;
}

// None has two causes here: the program has no keys, or nothing is stored under its key. A caller
// that must tell them apart can ask StagesStatusKey.
std::optional<std::string> AccountStore::StagesStatus(ProgramType programType) {
    std::optional<std::string_view> key = StagesStatusKey(programType);
    return key ? Prefs::GetOptionalString(*key) : std::nullopt;
}

void AccountStore::SetStagesStatus(ProgramType programType, const std::optional<std::string>& value) {
    // A program without a key is passed over silently, so callers may loop over all programs
    // without leaving one out.
    if (std::optional<std::string_view> key = StagesStatusKey(programType))
        Prefs::SetOptionalString(*key, value);
}

std::optional<std::string> AccountStore::QuestionsStatus(ProgramType programType) {
    std::optional<std::string_view> key = QuestionsStatusKey(programType);
    return key ? Prefs::GetOptionalString(*key) : std::nullopt;
}

void AccountStore::SetQuestionsStatus(ProgramType programType, const std::optional<std::string>& value) {
    // The same rule as for the stages: without a key, nothing is written and nothing is reported.
    if (std::optional<std::string_view> key = QuestionsStatusKey(programType))
        Prefs::SetOptionalString(*key, value);
}

// --- The branded event and the certificates ----------------------------------------------------

bool AccountStore::IsShowEnrollTinkerweekPanel() {
    // Reads as true until a value is written. This getter therefore cannot tell a new event from
    // one whose panel is still to be shown, and IsShowEnrollTinkerweekPanelWritten exists for that
    // question.
    return Prefs::GetBool(Key::IsShowEnrollTinkerweekPanel, true);
}
void AccountStore::SetIsShowEnrollTinkerweekPanel(bool value) {
    Prefs::SetBool(Key::IsShowEnrollTinkerweekPanel, value);
}
std::optional<std::string> AccountStore::TinkerweekEnrollSchoolName() {
    return Prefs::GetOptionalString(Key::TinkerweekEnrollSchoolName);
}
void AccountStore::SetTinkerweekEnrollSchoolName(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::TinkerweekEnrollSchoolName, value);
}
std::optional<std::string> AccountStore::TinkerweekEnrollStudentName() {
    return Prefs::GetOptionalString(Key::TinkerweekEnrollStudentName);
}
void AccountStore::SetTinkerweekEnrollStudentName(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::TinkerweekEnrollStudentName, value);
}
// The default is true, so an empty store still has the certificate event to log; writing false
// marks it as done.
bool AccountStore::IsNeedToLogGetTWCert() { return Prefs::GetBool(Key::IsNeedToLogGetTWCert, true); }
void AccountStore::SetIsNeedToLogGetTWCert(bool value) { Prefs::SetBool(Key::IsNeedToLogGetTWCert, value); }

// Gives the stored day, or MinDate when there is none or its text cannot be read. MinDate thus
// means "never sent" to the caller in both cases.
Tamblewood::Core::DateTime AccountStore::LastSentTinkerweekGADate() {
    std::optional<std::string> stored = Prefs::GetOptionalString(Key::LastSentTinkerweekGADate);
    if (!stored) return MinDate;
    if (std::optional<DateTime> day = ParseDay(*stored)) return *day;
    // The unreadable text is left in the store, so this warning comes back on every read until a
    // valid day is written.
    engine::Console::Warning(
        "AccountManager: the stored day of the last event tracker event is not a "
        "yyyy-MM-dd date; it counts as never sent.");
    return MinDate;
}

// Keeps just the calendar day; any time of day in the value is lost. Reading it back gives a date
// of unspecified kind, even if the value passed in had another.
void AccountStore::SetLastSentTinkerweekGADate(const DateTime& value) {
    // The check comes before the write, so a refused date cannot replace a good one. It is the
    // same test that ParseDay applies, which means that whatever is stored here can be read again.
    if (!IsValidDay(value.year, value.month, value.day)) {
        engine::Console::Warning(
            "AccountManager: SetLastSentTinkerweekGADate refused a date outside the "
            "calendar; the stored day stays as it was.");
        return;
    }
    char text[40];  // room for any int, though the day was checked above
    // The zero padding is what makes the text readable for ParseDay. Year 987, month 3 and day 5
    // become "0987-03-05", exactly ten characters with the dashes at positions 4 and 7.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    Prefs::SetString(Key::LastSentTinkerweekGADate, text);
}

bool AccountStore::LCHasShownCanGetTWCertMessage() {
    return Prefs::GetBool(Key::LCHasShownCanGetTWCertMessage, false);
}
void AccountStore::SetLCHasShownCanGetTWCertMessage(bool value) {
    Prefs::SetBool(Key::LCHasShownCanGetTWCertMessage, value);
}
bool AccountStore::LCHasShownCanGetHOCCertMessage() {
    return Prefs::GetBool(Key::LCHasShownCanGetHOCCertMessage, false);
}
void AccountStore::SetLCHasShownCanGetHOCCertMessage(bool value) {
    Prefs::SetBool(Key::LCHasShownCanGetHOCCertMessage, value);
}

// --- Server configuration and installed content ----------------------------------------------

bool AccountStore::IsUseIntranetLogin() { return Prefs::GetBool(Key::IsUseIntranetLogin, false); }
void AccountStore::SetIsUseIntranetLogin(bool value) { Prefs::SetBool(Key::IsUseIntranetLogin, value); }
bool AccountStore::IsShowExternalLink() { return Prefs::GetBool(Key::IsShowExternalLink, false); }
void AccountStore::SetIsShowExternalLink(bool value) { Prefs::SetBool(Key::IsShowExternalLink, value); }
// None means that no version has been stored. The key is shared with the view of the layers below,
// which also write it.
std::optional<std::string> AccountStore::CachedTNCPPVersion() {
    return Prefs::GetOptionalString(Key::CachedTNCPPVersion);
}
void AccountStore::SetCachedTNCPPVersion(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::CachedTNCPPVersion, value);
}
std::optional<std::string> AccountStore::UserAcceptedTNCPPVersion() {
    return Prefs::GetOptionalString(Key::UserAcceptedTNCPPVersion);
}
void AccountStore::SetUserAcceptedTNCPPVersion(const std::optional<std::string>& value) {
    Prefs::SetOptionalString(Key::UserAcceptedTNCPPVersion, value);
}
// Answers an empty text instead of none when no version is stored, unlike the two versions above.
std::string AccountStore::InitialLevelDetailsVersion() {
    return Prefs::GetString(Key::InitialLevelDetailsVersion, "");
}
void AccountStore::SetInitialLevelDetailsVersion(std::string_view value) {
    Prefs::SetString(Key::InitialLevelDetailsVersion, value);
}

// Tells only whether a token is stored. A token that has expired still counts until the session is
// reset.
bool AccountStore::GetHasToken() { return !Token().empty(); }

// Looks for the key itself, because the getter's default of true hides whether anything was
// written. The key's text carries the event's year, so a new text makes every device look
// unwritten again, and the session then clears the old event's cache.
bool AccountStore::IsShowEnrollTinkerweekPanelWritten() {
    return Prefs::HasKey(Key::IsShowEnrollTinkerweekPanel);
}

// Merges a reply's user object into the store. A member that is missing or has the wrong kind
// leaves its stored value alone: {"userToken": "tok-2", "displayName": "Leo"} changes the token
// and the name and nothing else. To empty a value left by an earlier user, the session has to be
// reset first.
tw::Status AccountStore::StoreUserObject(const nlohmann::json& userObject) {
    // Arrays, texts and null are refused before any member is looked up. The returned status lets
    // the caller skip the steps that should follow only a stored login.
    if (!userObject.is_object())
        return tw::Status::Invalid(
            "the reply's user object is not a JSON object; the account store is left as it was.");
    // Read everything first, then write, so the store never holds half of one object.
    const std::optional<std::string> token = TextMember(userObject, "userToken");
    const std::optional<std::string> displayName = TextMember(userObject, "displayName");
    const std::optional<std::string> userName = TextMember(userObject, "username");
    const std::optional<int> userId = IntMember(userObject, "userId");
    // The member names must be spelled as the server sends them, and they follow no single style:
    // "zeb_user_id" stands beside "userId" and "username". A misspelt one would go unnoticed,
    // since it looks just like a missing member.
    const std::optional<int> zebId = IntMember(userObject, "zeb_user_id");
    // The preferred level becomes the default level; the level chosen in the menu is not touched.
    const std::optional<int> preferredLevel = IntMember(userObject, "preferredLevel");
    const std::optional<std::string> uuid = TextMember(userObject, "uuid");
    const std::optional<std::string> email = TextMember(userObject, "email");
    const std::optional<bool> isEmailVerified = BoolMember(userObject, "isEmailVerified");
    // Gender and role are turned into their enums while reading. An unknown word becomes none at
    // this point and cannot overwrite a known value later.
    const std::optional<Gender> gender = GenderOf(TextMember(userObject, "gender"));
    const std::optional<UserRole> role = RoleOf(TextMember(userObject, "role"));

    // Each test asks whether a value was read, not what it is, so a user id of 0 is written like
    // any other number.
    if (token) SetToken(*token);
    if (displayName) SetDisplayName(*displayName);
    if (userName) SetUserName(*userName);
    if (userId) SetUserId(*userId);
    if (zebId) SetZebId(*zebId);
    if (preferredLevel) SetDefaultLevelId(*preferredLevel);
    if (uuid) SetUuId(*uuid);
    if (email) SetUserEmail(*email);
    // The optional is tested here, not the flag inside it. A reply that says false must be written
    // too, or an address that is no longer verified would keep its old true.
    if (isEmailVerified) SetHasVerifiedEmail(*isEmailVerified);
    if (gender) SetUserGender(*gender);
    if (role) SetLoginUserRole(*role);
    // Success means that the object was accepted, not that anything changed; an empty object ends
    // here as well. The guest flag, the login method and the Google and Edmodo flags are not
    // written by this method and remain the caller's task.
    return tw::Status::Success();
}

}  // namespace tw::account
