/*
 * Checks how account state is stored, read back and reset, by driving AccountManager's static
 * accessors against a preference store supplied by the engine fixture. SignIn fills the store with
 * a known session, and RecordPeers installs callbacks and a progress store that append to one
 * shared list. A test then runs a logout, an event check or a user-object update and compares the
 * stored values, and in several cases that list, with what is expected. Peers have to be installed
 * before the action under test, since the list holds only calls made after that. Snapshot ties
 * each recorded peer call to the state at that moment, which turns the list into a check of order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"

namespace {

using Gender = AccountManager::Gender;
using LoginMethodType = AccountManager::LoginMethodType;
using ProgramType = LCEnum::ProgramType;
using UserRole = AccountManager::UserRole;

// A few store values at the moment a peer is reached, so the order of the reset shows.
std::string Snapshot() {
    // Values are read when the peer is called, not when the test checks them. For a Google session
    // the text is "token=tok-1 method=3 stage=57 guest=0 google=1 edmodo=1". The full logout test
    // compares these strings literally, so a field added, renamed or moved here changes every
    // expected row there.
    return "token=" + AccountManager::Token() +
           " method=" + std::to_string(static_cast<int>(AccountManager::UserLoginMethod())) +
           " stage=" + std::to_string(AccountManager::ChosenStageId()) +
           " guest=" + std::to_string(AccountManager::IsGuestAccount()) +
           " google=" + std::to_string(AccountManager::IsGoogleLogin()) +
           " edmodo=" + std::to_string(AccountManager::IsEdmodoLogin());
}

// The catalogue's progress store is above this layer; this one records what it is asked.
class RecordingLevelManager : public LCLevelManagerBase {
public:
    explicit RecordingLevelManager(std::vector<std::string>& calls) : calls(calls) {}
    void ClearAllStatus(bool clearPreferences, LCEnum::ProgramType programType) override {
        // The flag is written as the word "prefs" or left out, so a clear that spares the
        // preferences gives "clear 5 token=..." and fails both the full and the prefix comparisons
        // below.
        calls.push_back("clear " + std::to_string(static_cast<int>(programType)) +
                        (clearPreferences ? " prefs " : " ") + Snapshot());
    }
    void UpdateStatus(const nlohmann::json&, LCEnum::ProgramType programType) override {
        // Only the program type is kept and the JSON payload is dropped. A logout that triggered
        // an update would still show up as an extra entry in the list.
        calls.push_back("update " + std::to_string(static_cast<int>(programType)));
    }

private:
    std::vector<std::string>& calls;  // the test's list, which outlives the manager
};

// Googletest builds a new fixture object for each test, so the list of calls starts empty every
// time. The accessors are static and the manager is a single instance, so both reach the same
// account state.
class AccountManagerStoreTest : public tw::testing::EngineFixture {
protected:
    AccountManager& Manager() { return *AccountManager::Instance(); }

    // Peers and a progress store that write into `calls`.
    void RecordPeers() {
        // Only two callbacks are filled in; a test that needs another one builds its own Peers.
        // The lambdas capture the fixture by pointer and may run only while it is alive.
        AccountManager::Peers peers;
        peers.googleSignOut = [this] { calls.push_back("google sign-out " + Snapshot()); };
        peers.updateUserLoginType = [this](LoginMethodType method) {
            calls.push_back("login type " + std::to_string(static_cast<int>(method)) + " " + Snapshot());
        };
        Manager().SetPeers(std::move(peers));
        // The progress store has its own setter, apart from Peers, yet writes to the same list.
        // This lets clears and callbacks be checked as one sequence.
        Manager().SetLevelManager_LC(std::make_shared<RecordingLevelManager>(calls));
    }

    // A signed-in account with a selection, flags and progress of its own.
    void SignIn() {
        // The values differ from what a fresh store or a full logout gives, so a reset key can be
        // told from an untouched one. The stage, for example, is 57 here, 1 in a fresh store and 0
        // after a full logout.
        AccountManager::SetToken("tok-1");
        AccountManager::SetDisplayName("Mia");
        AccountManager::SetUserName("mia01");
        AccountManager::SetUserEmail("mia@example.org");
        AccountManager::SetZebId(77);
        AccountManager::SetUserId(12);
        AccountManager::SetUserGender(Gender::Female);
        AccountManager::SetLoginUserRole(UserRole::Student);
        AccountManager::SetDefaultLevelId(3);
        AccountManager::SetUuId("u-1");
        AccountManager::SetUserLoginMethod(LoginMethodType::ZEB);
        AccountManager::SetIsGuestAccount(0);
        AccountManager::SetIsGoogleLogin(true);
        AccountManager::SetIsEdmodoLogin(true);
        AccountManager::SetChosenLevelId(5);
        AccountManager::SetChosenLevelKey(2);
        AccountManager::SetChosenChapterId(9);
        AccountManager::SetChosenStageId(57);
        AccountManager::SetChosenStageNum(4);
        AccountManager::SetChosenQuestionId_PBRN(8);
        AccountManager::SetRoomId("room-3");
        AccountManager::SetFastForwardSpeedLevel(2);
        AccountManager::SetUniqueId("install-1");
        AccountManager::SetIsShowEnrollTinkerweekPanel(false);
        AccountManager::SetTinkerweekEnrollSchoolName("North School");
        AccountManager::SetIsNeedToLogGetTWCert(false);
        AccountManager::SetLCHasShownCanGetTWCertMessage(true);
        AccountManager::SetLCHasShownCanGetHOCCertMessage(true);
        AccountManager::SetLastSentTinkerweekGADate({2024, 3, 5});
    }

    std::vector<std::string> calls;
};

TEST_F(AccountManagerStoreTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(AccountManager::Token(), "");
    EXPECT_FALSE(AccountManager::GetHasToken());
    // The guest state is read as a number, not a flag, and a fresh store counts as a guest.
    EXPECT_EQ(AccountManager::IsGuestAccount(), 1);
    EXPECT_EQ(AccountManager::IsFirstInstall(), 1);
    EXPECT_EQ(AccountManager::UserId(), 0);
    EXPECT_EQ(AccountManager::ZebId(), 0);
    EXPECT_FALSE(AccountManager::IsEdmodoLogin());
    EXPECT_FALSE(AccountManager::IsGoogleLogin());
    EXPECT_FALSE(AccountManager::HasVerifiedEmail());
    EXPECT_EQ(AccountManager::UserGender(), Gender::Undefined);
    EXPECT_EQ(AccountManager::LoginUserRole(), UserRole::Undefined);
    EXPECT_EQ(AccountManager::DefaultLevelId(), -1);
    EXPECT_EQ(AccountManager::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountManager::LCSelectedProgramType(), ProgramType::Undefined);
    EXPECT_EQ(AccountManager::ChosenLevelId(), -1);
    EXPECT_EQ(AccountManager::ChosenLevelKey(), -1);
    EXPECT_EQ(AccountManager::ChosenChapterId(), -1);
    // The stage id and number default to 1, while the level, chapter and question ids use -1 for
    // no selection. A full logout writes 0 to the stage id, so a fresh store and a logged-out one
    // differ here.
    EXPECT_EQ(AccountManager::ChosenStageId(), 1);
    EXPECT_EQ(AccountManager::ChosenStageNum(), 1);
    EXPECT_EQ(AccountManager::ChosenQuestionId_PBRN(), -1);
    // The default room is the four-letter text "null", so a test for an empty string does not
    // detect a missing room.
    EXPECT_EQ(AccountManager::RoomId(), "null");
    EXPECT_EQ(AccountManager::DisconnectedStatus(), 0);
    EXPECT_EQ(AccountManager::FastForwardSpeedLevel(), 1);
    EXPECT_TRUE(AccountManager::IsShowEnrollTinkerweekPanel());
    EXPECT_TRUE(AccountManager::IsNeedToLogGetTWCert());
    // MinDate stands for no date sent yet. Stored text that cannot be parsed reads the same way.
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), AccountManager::MinDate);
    EXPECT_FALSE(AccountManager::IsUseIntranetLogin());
    EXPECT_EQ(AccountManager::InitialLevelDetailsVersion(), "");
    // Absent, as opposed to the empty text.
    EXPECT_EQ(AccountManager::UniqueId(), std::nullopt);
    EXPECT_EQ(AccountManager::CachedTNCPPVersion(), std::nullopt);
    EXPECT_EQ(AccountManager::UserAcceptedTNCPPVersion(), std::nullopt);
    EXPECT_EQ(AccountManager::TinkerweekEnrollSchoolName(), std::nullopt);
    EXPECT_EQ(AccountManager::StagesStatus(ProgramType::FullVersion), std::nullopt);
    EXPECT_EQ(AccountManager::QuestionsStatus(ProgramType::Pebblerun), std::nullopt);
}

TEST_F(AccountManagerStoreTest, ValuesWrittenSurviveARestartUnderTheirKeys) {
    SignIn();
    AccountManager::SetLCSelectedProgramType(ProgramType::HourOfCode);
    AccountManager::SetStagesStatus(ProgramType::HourOfCode, "1:3;");
    AccountManager::SetCachedTNCPPVersion("v7");
    // The restart makes the checks below depend on what was stored, not on values still held in
    // memory.
    RestartEngine();

    EXPECT_EQ(AccountManager::Token(), "tok-1");
    EXPECT_EQ(AccountManager::UserGender(), Gender::Female);
    EXPECT_EQ(AccountManager::UserLoginMethod(), LoginMethodType::ZEB);
    EXPECT_EQ(AccountManager::LCSelectedProgramType(), ProgramType::HourOfCode);
    EXPECT_EQ(AccountManager::StagesStatus(ProgramType::HourOfCode), "1:3;");
    EXPECT_EQ(AccountManager::CachedTNCPPVersion(), "v7");
    EXPECT_EQ(AccountManager::ChosenStageId(), 57);
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 3, 5}));
    // The keys other readers of the store rely on.
    tw::engine::Preferences& prefs = GetEngine().Prefs();
    // Raw reads pin both key names and encodings. The login method is stored as a word, while
    // gender and program type are stored as numbers, here 1 and 3. Renumbering those enums would
    // change the meaning of values already stored.
    EXPECT_EQ(prefs.GetString("USER_TOKEN"), "tok-1");
    EXPECT_EQ(prefs.GetString("USER_LOGIN_METHOD"), "zeb");
    EXPECT_EQ(prefs.GetInt("USER_STAGE"), 57);
    EXPECT_EQ(prefs.GetInt("USER_GENDER"), 1);
    EXPECT_EQ(prefs.GetInt("IS_GOOGLE_LOGIN"), 1);
    // Progress has one key per program, told apart by a suffix, so one program's status can be
    // removed without touching another's.
    EXPECT_EQ(prefs.GetString("USER_STAGES_STATUS_KEY_HOC"), "1:3;");
    EXPECT_EQ(prefs.GetInt("LC_SELECTED_PROGRAM_TYPE"), 3);
}

TEST_F(AccountManagerStoreTest, TheFileHoldingTheTokenIsReadableByTheUserOnly) {
    // The set has to reach the disk at once. For a missing file, status reports unknown
    // permissions, which become 0777 under the mask below and fail the comparison.
    AccountManager::SetToken("tok-secret");
    const std::filesystem::perms perms = std::filesystem::status(GetEngine().Prefs().File()).permissions();
    // The mask keeps the nine read, write and execute bits and drops special ones such as
    // set-user-id. The result must be exactly 0600, so a missing owner bit fails as surely as an
    // extra group bit.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AccountManagerStoreTest, ValuesWrittenByOthersReadAsTheirRules) {
    tw::engine::Preferences& prefs = GetEngine().Prefs();
    // A 2 separates two ways of reading a number: the Google flag is not a plain non-zero test and
    // reads false, while the guest value is passed through as 2.
    prefs.SetInt("IS_GOOGLE_LOGIN", 2);
    prefs.SetInt("IS_GUEST_ACCOUNT", 2);
    // A word that matches no known method falls back to None, and no error reaches the caller.
    prefs.SetString("USER_LOGIN_METHOD", "facebook");
    prefs.SetString("LAST_SENT_TINKERWEEK_GA_DATE_KEY", "3/5/2024");
    EXPECT_FALSE(AccountManager::IsGoogleLogin());
    EXPECT_EQ(AccountManager::IsGuestAccount(), 2);
    EXPECT_EQ(AccountManager::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), AccountManager::MinDate);
    EXPECT_TRUE(LoggedWarning("not a yyyy-MM-dd date"));
}

TEST_F(AccountManagerStoreTest, ADateKeepsOnlyItsDayInALocaleFreeForm) {
    // 29 February 2024 is a valid leap day, and the time and the Local kind are there to be
    // dropped: 17:45:12 on that day is stored as "2024-02-29" and reads back with no time of day.
    AccountManager::SetLastSentTinkerweekGADate(
        {2024, 2, 29, 17, 45, 12, 300, Tamblewood::Core::DateTime::Kind::Local});
    EXPECT_EQ(GetEngine().Prefs().GetString("LAST_SENT_TINKERWEEK_GA_DATE_KEY"), "2024-02-29");
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 2, 29}));

    // 2023 has no 29 February. The setter logs a warning and writes nothing, so the earlier date
    // survives instead of being cleared or moved to 1 March.
    AccountManager::SetLastSentTinkerweekGADate({2023, 2, 29});
    EXPECT_TRUE(LoggedWarning("refused a date outside the calendar"));
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 2, 29}));
}

TEST_F(AccountManagerStoreTest, FullLogoutResetsTheSessionInOrder) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
    RecordPeers();
    SignIn();
    // This has to follow SignIn, which sets the method to ZEB. The 3 in the first expected row
    // comes from here.
    AccountManager::SetUserLoginMethod(LoginMethodType::Google);

    // False asks for the full logout. True, used in the guest test below, keeps the selection.
    Manager().InitAfterLogout(false);

    const std::vector<std::string> expected{
        // The event cache is cleared once the identity is gone, before the method is reset.
        "clear 5 prefs token= method=3 stage=57 guest=0 google=1 edmodo=1",
        // The Google client signs out while its flag still says so.
        "google sign-out token= method=0 stage=0 guest=1 google=1 edmodo=1",
        "login type 0 token= method=0 stage=0 guest=1 google=1 edmodo=1",
        // Every program's progress, Undefined included, after the sign-in flags are cleared.
        "clear 0 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 1 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 2 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 3 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 4 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 5 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
        "clear 6 prefs token= method=0 stage=0 guest=1 google=0 edmodo=0",
    };
    // Comparing the whole list catches a missing, extra or swapped call. Type 5 is expected twice:
    // first on its own while the stage is still 57, then in the run from 0 to 6 when the stage is
    // already 0.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(AccountManager::DisplayName(), "");
    EXPECT_EQ(AccountManager::UserId(), 0);
    EXPECT_EQ(AccountManager::UserGender(), Gender::Undefined);
    EXPECT_EQ(AccountManager::LoginUserRole(), UserRole::Undefined);
    EXPECT_EQ(AccountManager::DefaultLevelId(), -1);
    EXPECT_EQ(AccountManager::UuId(), "");
    EXPECT_EQ(AccountManager::ChosenLevelId(), -1);
    EXPECT_EQ(AccountManager::ChosenLevelKey(), -1);
    EXPECT_EQ(AccountManager::ChosenChapterId(), -1);
    EXPECT_EQ(AccountManager::ChosenQuestionId_PBRN(), -1);
    EXPECT_TRUE(AccountManager::IsShowEnrollTinkerweekPanel());
    EXPECT_EQ(AccountManager::TinkerweekEnrollSchoolName(), std::nullopt);
    EXPECT_TRUE(AccountManager::IsNeedToLogGetTWCert());
    EXPECT_EQ(AccountManager::LastSentTinkerweekGADate(), AccountManager::MinDate);
    EXPECT_FALSE(AccountManager::LCHasShownCanGetTWCertMessage());
    EXPECT_FALSE(AccountManager::LCHasShownCanGetHOCCertMessage());
    // Kept until the next login overwrites them.
    EXPECT_EQ(AccountManager::UserName(), "mia01");
    EXPECT_EQ(AccountManager::UserEmail(), "mia@example.org");
    EXPECT_EQ(AccountManager::ZebId(), 77);
    EXPECT_EQ(AccountManager::ChosenStageNum(), 4);
    EXPECT_EQ(AccountManager::RoomId(), "room-3");
    EXPECT_EQ(AccountManager::FastForwardSpeedLevel(), 2);
    EXPECT_EQ(AccountManager::UniqueId(), "install-1");
}

// Turning a guest into an account drops the identity but not the place in the course. The guest
// value ends at 0 here, where a full logout sets it to 1.
TEST_F(AccountManagerStoreTest, AGuestBecomingAnAccountKeepsItsSelection) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom);
    RecordPeers();
    SignIn();
    // SignIn describes a full account, so the guest value and the Google flag are changed
    // afterwards to describe a guest.
    AccountManager::SetIsGuestAccount(1);
    AccountManager::SetIsGoogleLogin(false);

    Manager().InitAfterLogout(true);

    // No analytics report and, outside the Rirudadi Zoriva edition, only the event's progress.
    ASSERT_EQ(calls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The snapshot after the prefix is left unchecked.
    EXPECT_EQ(calls[0].rfind("clear 5 prefs", 0), 0u);
    EXPECT_EQ(AccountManager::Token(), "");
    EXPECT_EQ(AccountManager::DisplayName(), "");
    EXPECT_EQ(AccountManager::IsGuestAccount(), 0);
    EXPECT_EQ(AccountManager::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountManager::ChosenLevelId(), 5);
    EXPECT_EQ(AccountManager::ChosenChapterId(), 9);
    EXPECT_EQ(AccountManager::ChosenStageId(), 57);
    EXPECT_EQ(AccountManager::ChosenQuestionId_PBRN(), 8);
    EXPECT_TRUE(AccountManager::LCHasShownCanGetHOCCertMessage());
}

// No progress store is installed here, so no ClearAllStatus call can remove the statuses. The
// logout itself has to delete the keys.
TEST_F(AccountManagerStoreTest, WithoutTheCatalogueTheStoredProgressStillGoes) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
    AccountManager::SetStagesStatus(ProgramType::FullVersion, "1:3;");
    AccountManager::SetQuestionsStatus(ProgramType::Tinkerweek, "9:1;");

    Manager().InitAfterLogout(false);

    EXPECT_EQ(AccountManager::StagesStatus(ProgramType::FullVersion), std::nullopt);
    EXPECT_EQ(AccountManager::QuestionsStatus(ProgramType::Tinkerweek), std::nullopt);
    // The raw key is checked too, because a reset that wrote an empty text would leave the key in
    // place.
    EXPECT_FALSE(GetEngine().Prefs().HasKey("USER_STAGES_STATUS_KEY_FULL_VERSION"));
}

TEST_F(AccountManagerStoreTest, LogoutStopsTheResendEmailCountdown) {
    std::vector<int> ticks;
    // The event is reached through a static accessor and the listener refers to a local vector.
    // The returned id is kept so the listener can be removed before that vector goes out of scope.
    const int listener = GameManager::CounterCountdownEvent().AddListener(
        [&ticks](GameManager::CounterType, int value) { ticks.push_back(value); });
    GameManager::Instance()->StartCounterCoroutine(60, 0, GameManager::CounterType::ResendEmail);
    Frames(2);
    // The count after two frames is the baseline, so the check does not depend on how many ticks
    // those frames gave. Any tick in the 90 frames after the logout makes the sizes differ.
    const std::size_t before = ticks.size();

    Manager().InitAfterLogout(false);
    Frames(90);

    EXPECT_EQ(ticks.size(), before);
    GameManager::CounterCountdownEvent().RemoveListener(listener);
}

TEST_F(AccountManagerStoreTest, TheEventCacheIsClearedOnlyForANewEvent) {
    RecordPeers();
    // With this key stored, even as 0, the event counts as already known, so the student name
    // stays and no progress is cleared.
    GetEngine().Prefs().SetInt("IS_SHOW_ENROLL_TINKERWEEK_KEY_2020", 0);
    AccountManager::SetTinkerweekEnrollStudentName("Ana");
    Manager().CheckAndClearTinkerweekCacheForNewEvent();
    EXPECT_EQ(AccountManager::TinkerweekEnrollStudentName(), "Ana");
    EXPECT_TRUE(calls.empty());

    // Deleting the key makes the event look new. The list was still empty, so its single entry
    // below must come from this second check.
    GetEngine().Prefs().DeleteKey("IS_SHOW_ENROLL_TINKERWEEK_KEY_2020");
    Manager().CheckAndClearTinkerweekCacheForNewEvent();
    EXPECT_EQ(AccountManager::TinkerweekEnrollStudentName(), std::nullopt);
    EXPECT_TRUE(AccountManager::IsShowEnrollTinkerweekPanel());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("clear 5 prefs", 0), 0u);
}

// Member names and types in the reply differ from those of the store: "userId" arrives as the text
// "41" and is stored as the number 41, "zeb_user_id" is already a number, and "preferredLevel"
// becomes the default level. The login method comes from the last argument, not from the object.
TEST_F(AccountManagerStoreTest, AUserObjectStoresTheMembersItCarries) {
    bool socketLogin = false;
    AccountManager::Peers peers;
    peers.startSocketAndLogin = [&socketLogin] { socketLogin = true; };
    Manager().SetPeers(std::move(peers));

    Manager().UpdateLoggedInUserInfo(nlohmann::json::parse(R"({
        "userToken": "tok-2", "displayName": "Leo", "username": "leo9", "userId": "41",
        "zeb_user_id": 88, "preferredLevel": 2, "uuid": "u-2", "email": "leo@example.org",
        "isEmailVerified": true, "gender": "female", "role": "teacher"})"),
                                     true, LoginMethodType::Google);

    EXPECT_EQ(AccountManager::Token(), "tok-2");
    EXPECT_EQ(AccountManager::DisplayName(), "Leo");
    EXPECT_EQ(AccountManager::UserName(), "leo9");
    EXPECT_EQ(AccountManager::UserId(), 41);
    EXPECT_EQ(AccountManager::ZebId(), 88);
    EXPECT_EQ(AccountManager::DefaultLevelId(), 2);
    EXPECT_EQ(AccountManager::UuId(), "u-2");
    EXPECT_EQ(AccountManager::UserEmail(), "leo@example.org");
    EXPECT_TRUE(AccountManager::HasVerifiedEmail());
    EXPECT_EQ(AccountManager::UserGender(), Gender::Female);
    EXPECT_EQ(AccountManager::LoginUserRole(), UserRole::Teacher);
    EXPECT_EQ(AccountManager::UserLoginMethod(), LoginMethodType::Google);
    EXPECT_TRUE(socketLogin);
}

// An absent member, a null one and an unmatched word are handled alike: the old value stays. The
// null "userId" leaves 12, and "Teacher" with a capital does not match the "teacher" accepted
// above, so the role stays Student.
TEST_F(AccountManagerStoreTest, AReplyWithoutAMemberLeavesItsKeyAsItWas) {
    SignIn();
    // Set to true so that a missing "isEmailVerified" treated as false would show.
    AccountManager::SetHasVerifiedEmail(true);
    // A progress reply's user object: no token, and a gender and role that match nothing.
    Manager().UpdateLoggedInUserInfo(nlohmann::json::parse(R"({"displayName": "Mia B", "gender": "",
                                                               "role": "Teacher", "userId": null})"),
                                     false);

    EXPECT_EQ(AccountManager::Token(), "tok-1");
    EXPECT_TRUE(AccountManager::GetHasToken());
    EXPECT_EQ(AccountManager::DisplayName(), "Mia B");
    EXPECT_EQ(AccountManager::UserId(), 12);
    EXPECT_EQ(AccountManager::ZebId(), 77);
    EXPECT_EQ(AccountManager::DefaultLevelId(), 3);
    EXPECT_EQ(AccountManager::UuId(), "u-1");
    EXPECT_EQ(AccountManager::UserEmail(), "mia@example.org");
    EXPECT_TRUE(AccountManager::HasVerifiedEmail());
    EXPECT_EQ(AccountManager::UserGender(), Gender::Female);
    EXPECT_EQ(AccountManager::LoginUserRole(), UserRole::Student);

    // A gender that does match replaces the stored one, so the unchanged value above came from the
    // empty word and not from a setter that writes only once.
    Manager().UpdateLoggedInUserInfo(nlohmann::json::parse(R"({"gender": "male"})"), false);
    EXPECT_EQ(AccountManager::UserGender(), Gender::Male);

    // An array is valid JSON, so parsing succeeds and the update itself has to turn it down. It
    // logs a warning and leaves the token alone.
    Manager().UpdateLoggedInUserInfo(nlohmann::json::parse(R"(["not", "an", "object"])"), false);
    EXPECT_TRUE(LoggedWarning("is not a JSON object"));
    EXPECT_EQ(AccountManager::Token(), "tok-1");
}

}  // namespace
