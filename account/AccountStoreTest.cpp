/*
 * Pins down the account store's contract against the preference store of a running test engine.
 * Some tests write through the store's setters and look at the raw keys, others plant raw keys and
 * look at the getters, so both the values and their stored form are held fixed. The user-object
 * tests feed parsed JSON to StoreUserObject and read the result back property by property. The
 * tests of defaults need preferences in which nothing has been written yet, while those that need
 * a populated account call WriteSignedInAccount first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/testing/SignedInAccount.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::account {
namespace {

using Gender = AccountStore::Gender;
using LoginMethodType = AccountStore::LoginMethodType;
using ProgramType = core::LCEnum::ProgramType;
using UserRole = AccountStore::UserRole;
using account::testing::WriteSignedInAccount;

using AccountStoreTest = tw::testing::EngineFixture;

TEST_F(AccountStoreTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(AccountStore::Token(), "");
    EXPECT_FALSE(AccountStore::GetHasToken());
    EXPECT_EQ(AccountStore::IsGuestAccount(), 1);
    EXPECT_EQ(AccountStore::IsFirstInstall(), 1);
    EXPECT_EQ(AccountStore::UserId(), 0);
    EXPECT_EQ(AccountStore::ZebId(), 0);
    EXPECT_FALSE(AccountStore::IsEdmodoLogin());
    EXPECT_FALSE(AccountStore::IsGoogleLogin());
    EXPECT_FALSE(AccountStore::HasVerifiedEmail());
    EXPECT_EQ(AccountStore::UserGender(), Gender::Undefined);
    EXPECT_EQ(AccountStore::LoginUserRole(), UserRole::Undefined);
    // Level, chapter and question ids read -1 while nothing is chosen, because 0 could pass for an
    // id; the stage id and number start at 1 instead.
    EXPECT_EQ(AccountStore::DefaultLevelId(), -1);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountStore::LCSelectedProgramType(), ProgramType::Undefined);
    EXPECT_EQ(AccountStore::ChosenLevelId(), -1);
    EXPECT_EQ(AccountStore::ChosenLevelKey(), -1);
    EXPECT_EQ(AccountStore::ChosenChapterId(), -1);
    EXPECT_EQ(AccountStore::ChosenStageId(), 1);
    EXPECT_EQ(AccountStore::ChosenStageNum(), 1);
    EXPECT_EQ(AccountStore::ChosenQuestionId_PBRN(), -1);
    EXPECT_EQ(AccountStore::RoomId(), "null");
    EXPECT_EQ(AccountStore::DisconnectedStatus(), 0);
    EXPECT_EQ(AccountStore::FastForwardSpeedLevel(), 1);
    EXPECT_TRUE(AccountStore::IsShowEnrollTinkerweekPanel());
    EXPECT_TRUE(AccountStore::IsNeedToLogGetTWCert());
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), AccountStore::MinDate);
    EXPECT_FALSE(AccountStore::IsUseIntranetLogin());
    EXPECT_EQ(AccountStore::InitialLevelDetailsVersion(), "");
    // Absent, as opposed to the empty text.
    EXPECT_EQ(AccountStore::UniqueId(), std::nullopt);
    EXPECT_EQ(AccountStore::CachedTNCPPVersion(), std::nullopt);
    EXPECT_EQ(AccountStore::UserAcceptedTNCPPVersion(), std::nullopt);
    EXPECT_EQ(AccountStore::TinkerweekEnrollSchoolName(), std::nullopt);
    // The two progress texts are sampled with different programs, since each program has its own
    // pair of keys.
    EXPECT_EQ(AccountStore::StagesStatus(ProgramType::FullVersion), std::nullopt);
    EXPECT_EQ(AccountStore::QuestionsStatus(ProgramType::Pebblerun), std::nullopt);
}

// The restart between writing and reading is the point: without it the test would show only that a
// value can be read back within one engine. What is checked but not set here, such as stage 57 and
// the date, comes from WriteSignedInAccount.
TEST_F(AccountStoreTest, ValuesWrittenSurviveARestartUnderTheirKeys) {
    WriteSignedInAccount();
    AccountStore::SetLCSelectedProgramType(ProgramType::HourOfCode);
    AccountStore::SetStagesStatus(ProgramType::HourOfCode, "1:3;");
    AccountStore::SetCachedTNCPPVersion("v7");
    RestartEngine();

    EXPECT_EQ(AccountStore::Token(), "tok-1");
    EXPECT_EQ(AccountStore::UserGender(), Gender::Female);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::ZEB);
    EXPECT_EQ(AccountStore::LCSelectedProgramType(), ProgramType::HourOfCode);
    EXPECT_EQ(AccountStore::StagesStatus(ProgramType::HourOfCode), "1:3;");
    EXPECT_EQ(AccountStore::CachedTNCPPVersion(), "v7");
    EXPECT_EQ(AccountStore::ChosenStageId(), 57);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 3, 5}));
    // The keys other readers of the store rely on.
    engine::Preferences& prefs = GetEngine().Prefs();
    EXPECT_EQ(prefs.GetString("USER_TOKEN"), "tok-1");
    // The login method is stored as its dictionary name, whereas gender and program type are
    // stored as their enum numbers (Female as 1, HourOfCode as 3). Renaming a key or renumbering
    // an enum would therefore misread values already on devices.
    EXPECT_EQ(prefs.GetString("USER_LOGIN_METHOD"), "zeb");
    EXPECT_EQ(prefs.GetInt("USER_STAGE"), 57);
    EXPECT_EQ(prefs.GetInt("USER_GENDER"), 1);
    EXPECT_EQ(prefs.GetInt("IS_GOOGLE_LOGIN"), 1);
    EXPECT_EQ(prefs.GetString("USER_STAGES_STATUS_KEY_HOC"), "1:3;");
    EXPECT_EQ(prefs.GetInt("LC_SELECTED_PROGRAM_TYPE"), 3);
}

TEST_F(AccountStoreTest, TheFileHoldingTheTokenIsReadableByTheUserOnly) {
    AccountStore::SetToken("tok-secret");
    // No save call stands between the write and this check, so the file must already be on disk
    // with these permissions when SetToken returns.
    const std::filesystem::perms perms = std::filesystem::status(GetEngine().Prefs().File()).permissions();
    // The mask keeps the nine read, write and execute bits, so the expected value is octal 0600:
    // any group or other access fails, and so does an execute bit.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AccountStoreTest, ValuesWrittenByOthersReadAsTheirRules) {
    engine::Preferences& prefs = GetEngine().Prefs();
    // A flag is not simply "non-zero": 2 reads as false here, while the guest number, planted with
    // the same 2, comes back unchanged.
    prefs.SetInt("IS_GOOGLE_LOGIN", 2);
    prefs.SetInt("IS_GUEST_ACCOUNT", 2);
    prefs.SetString("USER_LOGIN_METHOD", "facebook");
    // A date in another layout is not guessed at; it falls back to MinDate and leaves a warning in
    // the log.
    prefs.SetString("LAST_SENT_TINKERWEEK_GA_DATE_KEY", "3/5/2024");
    EXPECT_FALSE(AccountStore::IsGoogleLogin());
    EXPECT_EQ(AccountStore::IsGuestAccount(), 2);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), AccountStore::MinDate);
    EXPECT_TRUE(LoggedWarning("not a yyyy-MM-dd date"));
}

TEST_F(AccountStoreTest, ADateKeepsOnlyItsDayInALocaleFreeForm) {
    // A leap day with a time of 17:45:12.300 goes in; only "2024-02-29" is stored, so it reads
    // back as midnight of that day.
    AccountStore::SetLastSentTinkerweekGADate(
        {2024, 2, 29, 17, 45, 12, 300, Tamblewood::Core::DateTime::Kind::Local});
    EXPECT_EQ(GetEngine().Prefs().GetString("LAST_SENT_TINKERWEEK_GA_DATE_KEY"), "2024-02-29");
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 2, 29}));

    // 2023 is not a leap year, so this day does not exist. The setter refuses it with a warning
    // and the date stored before stays.
    AccountStore::SetLastSentTinkerweekGADate({2023, 2, 29});
    EXPECT_TRUE(LoggedWarning("refused a date outside the calendar"));
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), (Tamblewood::Core::DateTime{2024, 2, 29}));
}

TEST_F(AccountStoreTest, AUserObjectStoresTheMembersItCarries) {
    // The numeric text "41" for userId must be read as the number 41, just as the plain number 88
    // is for zeb_user_id. ASSERT stops the test here if the object is refused, since the checks
    // below would then mean nothing.
    ASSERT_TRUE(AccountStore::StoreUserObject(nlohmann::json::parse(R"({
        "userToken": "tok-2", "displayName": "Leo", "username": "leo9", "userId": "41",
        "zeb_user_id": 88, "preferredLevel": 2, "uuid": "u-2", "email": "leo@example.org",
        "isEmailVerified": true, "gender": "female", "role": "teacher"})"))
                    .Ok());

    EXPECT_EQ(AccountStore::Token(), "tok-2");
    EXPECT_EQ(AccountStore::DisplayName(), "Leo");
    EXPECT_EQ(AccountStore::UserName(), "leo9");
    EXPECT_EQ(AccountStore::UserId(), 41);
    EXPECT_EQ(AccountStore::ZebId(), 88);
    EXPECT_EQ(AccountStore::DefaultLevelId(), 2);
    EXPECT_EQ(AccountStore::UuId(), "u-2");
    EXPECT_EQ(AccountStore::UserEmail(), "leo@example.org");
    EXPECT_TRUE(AccountStore::HasVerifiedEmail());
    EXPECT_EQ(AccountStore::UserGender(), Gender::Female);
    EXPECT_EQ(AccountStore::LoginUserRole(), UserRole::Teacher);
}

TEST_F(AccountStoreTest, AReplyWithoutAMemberLeavesItsKeyAsItWas) {
    WriteSignedInAccount();
    AccountStore::SetHasVerifiedEmail(true);
    // A progress reply's user object: no token, and a gender and role that match nothing.
    ASSERT_TRUE(AccountStore::StoreUserObject(nlohmann::json::parse(R"({"displayName": "Mia B", "gender": "",
                                                                       "role": "Teacher", "userId": null})"))
                    .Ok());

    EXPECT_EQ(AccountStore::Token(), "tok-1");
    EXPECT_TRUE(AccountStore::GetHasToken());
    EXPECT_EQ(AccountStore::DisplayName(), "Mia B");
    // A null member counts as one that is missing: userId keeps 12 from the signed-in account and
    // does not fall to 0.
    EXPECT_EQ(AccountStore::UserId(), 12);
    EXPECT_EQ(AccountStore::ZebId(), 77);
    EXPECT_EQ(AccountStore::DefaultLevelId(), 3);
    EXPECT_EQ(AccountStore::UuId(), "u-1");
    EXPECT_EQ(AccountStore::UserEmail(), "mia@example.org");
    EXPECT_TRUE(AccountStore::HasVerifiedEmail());
    EXPECT_EQ(AccountStore::UserGender(), Gender::Female);
    // Role names are matched with their case: "teacher" is accepted in the test above, but
    // "Teacher" matches nothing and the stored Student stays.
    EXPECT_EQ(AccountStore::LoginUserRole(), UserRole::Student);

    // A gender that does match replaces the stored one, which shows that the empty text above was
    // skipped and not that the key is fixed once written.
    ASSERT_TRUE(AccountStore::StoreUserObject(nlohmann::json::parse(R"({"gender": "male"})")).Ok());
    EXPECT_EQ(AccountStore::UserGender(), Gender::Male);

    // The array is valid JSON, so parsing succeeds and the refusal comes from StoreUserObject
    // itself, with the session token left in place.
    const tw::Status refused =
        AccountStore::StoreUserObject(nlohmann::json::parse(R"(["not", "an", "object"])"));
    EXPECT_EQ(refused.GetCode(), tw::Status::Code::Invalid);
    EXPECT_NE(refused.Message().find("is not a JSON object"), std::string::npos);
    EXPECT_EQ(AccountStore::Token(), "tok-1");
}

}  // namespace

}  // namespace tw::account
