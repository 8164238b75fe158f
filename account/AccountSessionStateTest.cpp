// The session state: the reset of every logout, the event cache and a reply's user object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountSession.h"
#include "account/LCLevelManagerBase.h"
#include "account/testing/SignedInAccount.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::account {
namespace {

using Gender = AccountStore::Gender;
using LoginMethodType = AccountStore::LoginMethodType;
using ProgramType = core::LCEnum::ProgramType;
using UserRole = AccountStore::UserRole;
using account::testing::WriteSignedInAccount;

// A few store values at the moment a peer is reached, so the order of the reset shows.
std::string Snapshot() {
    // The store is read when this is called, so a recorded line shows which resets had already
    // happened at that moment. For example, "token= method=3" means the token was gone while the
    // login method was still in place.
    return "token=" + AccountStore::Token() +
           " method=" + std::to_string(static_cast<int>(AccountStore::UserLoginMethod())) +
           " stage=" + std::to_string(AccountStore::ChosenStageId()) +
           " guest=" + std::to_string(AccountStore::IsGuestAccount()) +
           " google=" + std::to_string(AccountStore::IsGoogleLogin()) +
           " edmodo=" + std::to_string(AccountStore::IsEdmodoLogin());
}

// The catalogue's progress store is above this layer; this one records what it is asked.
class RecordingLevelManager : public LCLevelManagerBase {
public:
    // Stands in for the progress store and turns each request into a line of text. It shares one
    // list with the peers' callbacks, which puts the calls of both into a single sequence.
    explicit RecordingLevelManager(std::vector<std::string>& calls) : calls(calls) {}
    // The program number and the preference flag come first and the snapshot last, so a test can
    // compare the whole line or just its beginning.
    void ClearAllStatus(bool clearPreferences, core::LCEnum::ProgramType programType) override {
        calls.push_back("clear " + std::to_string(static_cast<int>(programType)) +
                        (clearPreferences ? " prefs " : " ") + Snapshot());
    }
    // An unexpected update would add a line of its own, so the exact comparisons of the list also
    // prove that a logout asks for none.
    void UpdateStatus(const nlohmann::json&, core::LCEnum::ProgramType programType) override {
        calls.push_back("update " + std::to_string(static_cast<int>(programType)));
    }

private:
    std::vector<std::string>& calls;  // the test's list, which outlives the manager
};

class AccountSessionStateTest : public tw::testing::EngineFixture {
protected:
    static AccountSession& Session() { return *AccountSession::Instance(); }

    // Peers and a progress store that write into `calls`.
    void RecordPeers() {
        // Only the two peers that a logout is expected to reach are filled in here. The callbacks
        // write into the fixture's list through this, so they must not be called after the fixture
        // is gone.
        AccountSession::Peers peers;
        peers.googleSignOut = [this] { calls.push_back("google sign-out " + Snapshot()); };
        peers.updateUserLoginType = [this](LoginMethodType method) {
            calls.push_back("login type " + std::to_string(static_cast<int>(method)) + " " + Snapshot());
        };
        Session().SetPeers(std::move(peers));
        Session().SetLevelManager_LC(std::make_shared<RecordingLevelManager>(calls));
    }

    std::vector<std::string> calls;
};

TEST_F(AccountSessionStateTest, FullLogoutResetsTheSessionInOrder) {
    // This edition is chosen because its logout clears the progress of every program, which gives
    // the seven closing lines, 0 to 6, in the expected list.
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    RecordPeers();
    WriteSignedInAccount();
    // Google is the method=3 of the first expected line; the next line already shows method=0.
    AccountStore::SetUserLoginMethod(LoginMethodType::Google);

    Session().InitAfterLogout(false);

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
    // The exact comparison fixes both the order and the number of calls: one clear for the event,
    // the Google sign-out, the login type report and seven program clears, ten in all. Program 5
    // appears twice, first for the event cache and again in the run over all programs.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(AccountStore::DisplayName(), "");
    EXPECT_EQ(AccountStore::UserId(), 0);
    EXPECT_EQ(AccountStore::UserGender(), Gender::Undefined);
    EXPECT_EQ(AccountStore::LoginUserRole(), UserRole::Undefined);
    // The value -1 is also what the store answers when no level is stored, so this check does not
    // tell a deleted key from a written -1.
    EXPECT_EQ(AccountStore::DefaultLevelId(), -1);
    EXPECT_EQ(AccountStore::UuId(), "");
    EXPECT_EQ(AccountStore::ChosenLevelId(), -1);
    EXPECT_EQ(AccountStore::ChosenLevelKey(), -1);
    EXPECT_EQ(AccountStore::ChosenChapterId(), -1);
    EXPECT_EQ(AccountStore::ChosenQuestionId_PBRN(), -1);
    EXPECT_TRUE(AccountStore::IsShowEnrollTinkerweekPanel());
    // The school name has to be absent, not merely empty.
    EXPECT_EQ(AccountStore::TinkerweekEnrollSchoolName(), std::nullopt);
    EXPECT_TRUE(AccountStore::IsNeedToLogGetTWCert());
    // MinDate is the store's answer when no day is kept, so the event counts as never sent for the
    // next user.
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate(), AccountStore::MinDate);
    EXPECT_FALSE(AccountStore::LCHasShownCanGetTWCertMessage());
    EXPECT_FALSE(AccountStore::LCHasShownCanGetHOCCertMessage());
    // Kept until the next login overwrites them.
    EXPECT_EQ(AccountStore::UserName(), "mia01");
    EXPECT_EQ(AccountStore::UserEmail(), "mia@example.org");
    EXPECT_EQ(AccountStore::ZebId(), 77);
    EXPECT_EQ(AccountStore::ChosenStageNum(), 4);
    EXPECT_EQ(AccountStore::RoomId(), "room-3");
    EXPECT_EQ(AccountStore::FastForwardSpeedLevel(), 2);
    EXPECT_EQ(AccountStore::UniqueId(), "install-1");
}

TEST_F(AccountSessionStateTest, AGuestBecomingAnAccountKeepsItsSelection) {
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    RecordPeers();
    WriteSignedInAccount();
    // The account is turned into a guest first, because the case under test is a guest signing in
    // and not a member signing out.
    AccountStore::SetIsGuestAccount(1);
    // The seeded account has its Google flag set, as the full logout's snapshots show. Clearing it
    // here means that no Google sign-out is expected among the calls.
    AccountStore::SetIsGoogleLogin(false);

    // The argument true marks the guest's change into an account. The checks below show what
    // differs from a plain logout: the guest flag ends at 0 instead of 1, and the selection stays.
    Session().InitAfterLogout(true);

    // No analytics report and, outside the Rirudadi Zoriva edition, only the event's progress.
    ASSERT_EQ(calls.size(), 1u);
    // A result of 0 from rfind with start position 0 means the line begins with this text. Only
    // the program and the preference flag are compared, not the snapshot behind them.
    EXPECT_EQ(calls[0].rfind("clear 5 prefs", 0), 0u);
    EXPECT_EQ(AccountStore::Token(), "");
    EXPECT_EQ(AccountStore::DisplayName(), "");
    EXPECT_EQ(AccountStore::IsGuestAccount(), 0);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::None);
    EXPECT_EQ(AccountStore::ChosenLevelId(), 5);
    EXPECT_EQ(AccountStore::ChosenChapterId(), 9);
    // A plain logout would have set this to 0, as the snapshots of the full reset show.
    EXPECT_EQ(AccountStore::ChosenStageId(), 57);
    EXPECT_EQ(AccountStore::ChosenQuestionId_PBRN(), 8);
    // This flag also survives here, whereas the full logout sets it back to false.
    EXPECT_TRUE(AccountStore::LCHasShownCanGetHOCCertMessage());
}

TEST_F(AccountSessionStateTest, WithoutTheCatalogueTheStoredProgressStillGoes) {
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    // No level manager is set in this test, so the logout itself has to remove the stored texts.
    // Two programs and both kinds of progress are covered.
    AccountStore::SetStagesStatus(ProgramType::FullVersion, "1:3;");
    AccountStore::SetQuestionsStatus(ProgramType::Tinkerweek, "9:1;");

    Session().InitAfterLogout(false);

    EXPECT_EQ(AccountStore::StagesStatus(ProgramType::FullVersion), std::nullopt);
    EXPECT_EQ(AccountStore::QuestionsStatus(ProgramType::Tinkerweek), std::nullopt);
    // The raw key is checked as well, which proves that the entry was deleted and not just
    // emptied.
    EXPECT_FALSE(GetEngine().Prefs().HasKey("USER_STAGES_STATUS_KEY_FULL_VERSION"));
}

TEST_F(AccountSessionStateTest, LogoutStopsTheResendEmailCountdown) {
    std::vector<int> ticks;
    const int listener = core::GameManager::CounterCountdownEvent().AddListener(
        [&ticks](core::GameManager::CounterType, int value) { ticks.push_back(value); });
    core::GameManager::Instance()->StartCounterCoroutine(60, 0, core::GameManager::CounterType::ResendEmail);
    // The countdown gets these frames to start before its ticks are counted.
    Frames(2);
    const std::size_t before = ticks.size();

    Session().InitAfterLogout(false);
    // A countdown that was still running would have these frames to add ticks, and the count would
    // then differ from the one taken before the logout.
    Frames(90);

    EXPECT_EQ(ticks.size(), before);
    // The listener refers to the local vector, while the event is reached through a static
    // accessor and can outlive this test. Left registered, it would write into a vector that no
    // longer exists.
    core::GameManager::CounterCountdownEvent().RemoveListener(listener);
}

TEST_F(AccountSessionStateTest, TheEventCacheIsClearedOnlyForANewEvent) {
    RecordPeers();
    // It is the presence of this key that marks the event as known, not its value. A stored 0
    // therefore keeps the cache, and the student name survives the first call.
    GetEngine().Prefs().SetInt("IS_SHOW_ENROLL_TINKERWEEK_KEY_2020", 0);
    AccountStore::SetTinkerweekEnrollStudentName("Ana");
    Session().CheckAndClearTinkerweekCacheForNewEvent();
    EXPECT_EQ(AccountStore::TinkerweekEnrollStudentName(), "Ana");
    EXPECT_TRUE(calls.empty());

    // Deleting the key puts the store in the state of a new event, whose flag has not been written
    // yet.
    GetEngine().Prefs().DeleteKey("IS_SHOW_ENROLL_TINKERWEEK_KEY_2020");
    Session().CheckAndClearTinkerweekCacheForNewEvent();
    EXPECT_EQ(AccountStore::TinkerweekEnrollStudentName(), std::nullopt);
    EXPECT_TRUE(AccountStore::IsShowEnrollTinkerweekPanel());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("clear 5 prefs", 0), 0u);
}

TEST_F(AccountSessionStateTest, AUserObjectIsStoredWithItsMethodAndTheSocketLogin) {
    AccountSession::Peers peers;
    bool socketLogin = false;
    // The flag is set only by the peer, so it shows whether the socket login was requested.
    peers.startSocketAndLogin = [&socketLogin] { socketLogin = true; };
    Session().SetPeers(std::move(peers));

    Session().UpdateLoggedInUserInfo(nlohmann::json::parse(R"({"userToken": "tok-2", "displayName": "Leo"})"),
                                     true, LoginMethodType::Google);
    EXPECT_EQ(AccountStore::Token(), "tok-2");
    EXPECT_EQ(AccountStore::DisplayName(), "Leo");
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Google);
    EXPECT_TRUE(socketLogin);

    // A refused object: a warning, and no socket login.
    socketLogin = false;
    // The array is valid JSON but not an object. The store refuses it before writing anything,
    // which is why the earlier token is still there at the end.
    Session().UpdateLoggedInUserInfo(nlohmann::json::parse(R"(["not", "an", "object"])"), true);
    EXPECT_TRUE(
        LoggedWarning("AccountManager.UpdateLoggedInUserInfo: the reply's user object is not a JSON object"));
    EXPECT_FALSE(socketLogin);
    EXPECT_EQ(AccountStore::Token(), "tok-2");
}

}  // namespace

}  // namespace tw::account
