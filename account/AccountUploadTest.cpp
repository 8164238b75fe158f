// The logout and the uploads of queued attempt logs, against the local game server with the real
// game database, on the fixed clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/testing/AccountFlowFixture.h"
#include "core/GameConfig.h"
#include "core/database/SqlConnection.h"
#include "platform/engine/testing/PointerDriver.h"

namespace tw::account {
namespace {

using ErrorType = AccountReplies::ErrorType;
using LogType = AccountUpload::LogType;
using account::testing::Ended;
using account::testing::PopupView;
using Tamblewood::Networking::EntireTrialLogging;
using Rows = std::vector<std::string>;

// Turns seconds into counts for Frames, so 299 seconds is 299 * 30 = 8970 frames; the background
// upload's timing checks hold only while the fixed clock runs at this rate.
constexpr int kFramesPerSecond = 30;

// The tests judge the queue by the status in each row: 0 is waiting in the queue, 1 is sent and 2
// is on its way.
class AccountUploadTest : public testing::AccountFlowFixture {
protected:
    // Builds the same text as QueuedRows, so question 111 of user 7 still waiting is "111:7:0";
    // the two formats must change together.
    static std::string Row(const std::string& question, int userId, int status) {
        return question + ":" + std::to_string(userId) + ":" + std::to_string(status);
    }
    // Both flags must be down again after an upload, a logout or a progress request, whether it
    // succeeded or failed. A flag left up would make later calls wait or pass without sending.
    static bool Idle() {
        return !Upload().isSynchronizingDataToServer && !Upload().isAPIWaitingToSyncDataToServer;
    }
    // The game database refuses, as a failing disk would, to give a queued row the status (1 sent,
    // 2 on its way); AcceptStatuses ends that.
    static bool RefuseStatus(int status) {
        // The trigger fires only for updates of the status column to this one value, so inserts,
        // deletes and other statuses still work. ABORT undoes the whole statement and returns an
        // error. The number is joined into the text because SQLite allows no bound parameters in a
        // trigger. A second call before AcceptStatuses fails, as the trigger's name is taken.
        return GameDb()
            .Execute({"CREATE TRIGGER refuse_status BEFORE UPDATE OF is_sent_to_server ON "
                      "entire_trial_log WHEN NEW.is_sent_to_server = " +
                          std::to_string(status) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                      {}})
            .Ok();
    }
    static bool AcceptStatuses() { return GameDb().Execute({"DROP TRIGGER refuse_status;", {}}).Ok(); }
    // Usable only after SetUp has opened the databases, since the pointer is dereferenced
    // unchecked.
    static Tamblewood::Database::SqlConnection& GameDb() {
        return *DBCommonManager::GetSqlDB(Tamblewood::Database::DBEnum::DBType::GameDB);
    }
};

TEST_F(AccountUploadTest, ALogoutSendsTheQueuedLogsAndEndsTheSession) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    QueueLog(guest, "112");
    // A stage other than 0 is chosen first, so that the 0 read after the logout proves a reset.
    AccountStore::SetChosenStageId(57);
    // Drops whatever the guest login recorded, leaving only the calls the logout makes.
    peerCalls.clear();

    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    const std::string g = std::to_string(guest);
    // With guest id 7 the first entry reads "logout 111 for 7 by 7": the request that carried it,
    // the question, the record's user and the user whose token sent it.
    EXPECT_EQ(ReceivedLogs(), (Rows{"logout 111 for " + g + " by " + g, "logout 112 for " + g + " by " + g}));
    // QueuedRows reads rows of every status, so an empty result means the rows were deleted and
    // not just marked as sent.
    EXPECT_EQ(QueuedRows(), Rows{}) << "sent logs leave the queue";
    EXPECT_TRUE(Logged("Logout Success."));
    EXPECT_FALSE(AccountStore::GetHasToken());
    EXPECT_EQ(AccountStore::IsGuestAccount(), 1);
    EXPECT_EQ(AccountStore::ChosenStageId(), 0);
    EXPECT_EQ(peerCalls, Rows{"socket logout"});
    EXPECT_TRUE(Idle());

    // With nothing queued the logout carries no list.
    LogInAGuest();
    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    EXPECT_TRUE(Logged("No entire trial log is needed to sync to server."));
    EXPECT_EQ(Seen("api/user/logout")->fields, Rows{"token"});
}

TEST_F(AccountUploadTest, AFailedLogoutKeepsTheSessionAndPutsTheLogsBack) {
    const int guest = LogInAGuest();
    const std::string token = AccountStore::Token();
    QueueLog(guest, "111");

    // Each case arms one failure and makes one logout. The log has to be back at status 0 after
    // each round, or the next round would have nothing to send.
    const struct {
        std::string mode;
        int code;
        bool isSilent;
        ErrorType error;
    } cases[] = {
        {"envelope", 500, false, ErrorType::GeneralError},
        {"drop", 0, false, ErrorType::NetworkError},
        // A silent logout shows no session popup; the caller hears the code.
        {"envelope", 401, true, ErrorType::TokenExpired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + " " + std::to_string(c.code));
        FailNext("api/user/logout", c.mode, c.code);
        // The callbacks hold a reference to the Ended that Await owns; Await returns a copy once
        // exactly one of them has run.
        const Ended failed = Await([&](Ended& e) { Session().Logout(Ok(e), Fail(e), c.isSilent); });
        EXPECT_EQ(failed.error, c.error);
        EXPECT_TRUE(LoggedWarning("Logout Failed. ErrorType = " + AccountReplies::ErrorTypeName(c.error)));
        EXPECT_EQ(AccountStore::Token(), token);
        // Status 0, not 2: the log taken for the failed request is free to be taken again.
        EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 0)});
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_TRUE(Idle());
    }
    // The failed requests stored nothing on the server, so sending the log again makes no
    // duplicate.
    EXPECT_EQ(ReceivedLogs(), Rows{});

    // The three armed failures are used up by now, so this logout is answered normally.
    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    EXPECT_EQ(ReceivedLogs().size(), 1u) << "the next logout sends them";
}

TEST_F(AccountUploadTest, ASessionPopupEndsTheSessionAndReturnsToTheFirstScene) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    tw::testing::PointerDriver pointer(GetEngine());
    // Code 101 becomes OtherDeviceLoggedIn, which, unlike the errors in the previous test, opens a
    // popup when the logout is not silent.
    FailNext("api/user/logout", "envelope", 101);
    EXPECT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).error,
              ErrorType::OtherDeviceLoggedIn);
    ASSERT_TRUE(PopupView::IsShown());
    EXPECT_EQ(PopupView::Content(), PopupView::Word("OTHER_DEVICE_LOGGED_IN"));
    EXPECT_TRUE(AccountStore::GetHasToken()) << "nothing ends before the child confirms";

    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("CONFIRM")));
    // The scene change and the popup's removal are checked only after frames have run.
    Frames(2);
    EXPECT_FALSE(AccountStore::GetHasToken());
    EXPECT_EQ(AccountStore::UserId(), 0);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "VerifyAppData");
    EXPECT_FALSE(PopupView::IsShown());
    // Ending the session from the popup neither sends nor deletes the log; it is back at status 0
    // under the guest's id.
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 0)}) << "the logs stay queued for their child";
}

TEST_F(AccountUploadTest, LogsOfOneChildAreNeverSentInAnotherChildsSession) {
    // MakeAccount ends the session it opened, so these first rows are queued while nobody is
    // logged in and are older than the guest's.
    const int ana = MakeAccount("ana_a", "password1");
    QueueLog(ana, "111");
    QueueLog(ana, "112");
    QueueLog(0, "113");  // played with no known user: it belongs to no session
    const int guest = LogInAGuest();
    QueueLog(guest, "211");
    QueueLog(guest, "212");
    QueueLog(guest, "213");

    // Every road a queued log leaves by: the upload, the progress request and the logout.
    ASSERT_EQ(Await([](Ended& e) {
                  Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, Ok(e), Fail(e));
              }).successes,
              1);
    // A new row is queued before each further request, because the one before has emptied the
    // guest's part of the queue. The source in ReceivedLogs then shows which request took which
    // row: 211 to 213, then 214, then 215.
    QueueLog(guest, "214");
    ASSERT_EQ(Await([](Ended& e) { Session().UpdateUserProgress(Ok(e), Fail(e)); }).successes, 1);
    QueueLog(guest, "215");
    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    const std::string g = std::to_string(guest);
    EXPECT_EQ(ReceivedLogs(),
              (Rows{"offlineData 211 for " + g + " by " + g, "offlineData 212 for " + g + " by " + g,
                    "offlineData 213 for " + g + " by " + g, "userProgress 214 for " + g + " by " + g,
                    "logout 215 for " + g + " by " + g}));
    // The rows of the other user and of user 0 keep status 0, so they were not even marked as on
    // their way.
    EXPECT_EQ(QueuedRows(), (Rows{Row("111", ana, 0), Row("112", ana, 0), Row("113", 0, 0)}));

    ASSERT_EQ(Await([](Ended& e) { Session().Login("ana_a", "password1", Ok(e), Fail(e)); }).successes, 1);
    ASSERT_EQ(Await([](Ended& e) {
                  Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, Ok(e), Fail(e));
              }).successes,
              1);
    const std::string a = std::to_string(ana);
    // Only the last entry is compared; that 111 left the queue as well shows in the next check,
    // where just the row of user 0 remains.
    EXPECT_EQ(ReceivedLogs().back(), "offlineData 112 for " + a + " by " + a);
    EXPECT_EQ(QueuedRows(), Rows{Row("113", 0, 0)});
}

// A row whose attempts text was damaged on the device would make the server refuse the whole list;
// it stays queued, untouched, and the child's other attempts still go.
TEST_F(AccountUploadTest, ADamagedRowStaysQueuedAndDoesNotHoldBackTheOthers) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    // The text breaks off inside the list, so it does not parse as JSON. It sits between two good
    // rows to show that the rows before and after it are both sent.
    QueueLog(guest, "112", LogType::Normal, nullptr, "{\"trialsList\": [trunc");
    QueueLog(guest, "113");

    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    const std::string g = std::to_string(guest);
    EXPECT_EQ(ReceivedLogs(), (Rows{"logout 111 for " + g + " by " + g, "logout 113 for " + g + " by " + g}));
    EXPECT_EQ(QueuedRows(), Rows{Row("112", guest, 0)});
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Error, "Queued record"));
}

// Once the server has the logs, a refused "sent" mark is tried again before anything else touches
// them, so putting back interrupted uploads never sends them a second time.
TEST_F(AccountUploadTest, ARefusedSentMarkIsRetriedSoTheServerGetsTheLogsOnce) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    // Only status 1 is refused. The row can still be marked 2, so the upload does go out and the
    // failure comes after the server has stored the log.
    ASSERT_TRUE(RefuseStatus(1));
    auto upload = [](Ended& e) {
        Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, Ok(e), Fail(e));
    };
    // The upload counts as a success, since the server has the log; the refused mark is only
    // reported as an error.
    EXPECT_EQ(Await(upload).successes, 1);
    EXPECT_TRUE(LoggedError("The queue refused the new status of 1 records"));
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 2)});

    // The home scene starts again while the mark is still refused: nothing goes back to the queue.
    Upload().InitSyncDataToServer();
    EXPECT_TRUE(LoggedWarning("interrupted uploads are not put back"));
    // Succeeds without sending anything: the only row has status 2, and an upload does not take
    // such rows.
    EXPECT_EQ(Await(upload).successes, 1);
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 2)});

    ASSERT_TRUE(AcceptStatuses());
    Upload().InitSyncDataToServer();
    EXPECT_EQ(QueuedRows(), Rows{}) << "marked sent at last, and deleted";
    EXPECT_EQ(Await(upload).successes, 1);
    // Three uploads succeeded in this test, yet the server stored a single log.
    EXPECT_EQ(ReceivedLogs().size(), 1u) << "sent once";
}

// Rows that cannot be marked as on their way could be taken twice; they stay queued instead.
TEST_F(AccountUploadTest, RowsThatCannotBeMarkedOnTheirWayStayQueued) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    ASSERT_TRUE(RefuseStatus(2));
    // The logout still succeeds; it goes out without the logs it could not mark.
    ASSERT_EQ(Await([](Ended& e) { Session().Logout(Ok(e), Fail(e), false); }).successes, 1);
    EXPECT_TRUE(LoggedError("cannot be marked as on their way; they stay queued"));
    EXPECT_EQ(ReceivedLogs(), Rows{});
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 0)});
    EXPECT_TRUE(Idle());
}

TEST_F(AccountUploadTest, ALogoutWaitsForTheRunningUploadAndIsSentAfterIt) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    // The late answer keeps the upload running long enough for the calls below to meet it.
    AnswerLate("api/result/offlineData", 1500);
    // The callbacks refer to this object, and to logout below, so both must outlive the RunUntil
    // that lets them fire.
    Ended upload;
    Upload().TrySyncDataToServer(false, LogType::Normal, nullptr, Ok(upload), Fail(upload));
    // One frame gets the upload under way before the flag is checked.
    Frames(1);
    ASSERT_TRUE(Upload().isSynchronizingDataToServer);
    QueueLog(guest, "112");  // played while the upload is out

    Ended logout;
    Session().Logout(Ok(logout), Fail(logout), false);
    EXPECT_TRUE(Logged("Synchronizing Data. Wait until sync finished in order to do the logout function."));
    EXPECT_TRUE(Upload().isAPIWaitingToSyncDataToServer);

    // An upload that does not queue never waits: it reports success and sends nothing.
    Ended notQueued;
    Upload().TrySyncDataToServer(false, LogType::Normal, nullptr, Ok(notQueued), Fail(notQueued));
    EXPECT_EQ(notQueued.successes, 1);
    EXPECT_TRUE(Logged("Already synchronizing data to server. Do not queue and return onSuccess."));
    EXPECT_FALSE(Seen("api/user/logout").has_value()) << "the logout waits";
    // The upload is still out and the logout still waiting, so the immediate success above came
    // from neither.
    EXPECT_EQ(upload.successes + logout.successes, 0);

    RunUntil([&] { return logout.successes + logout.failures > 0; });
    EXPECT_EQ(upload.successes, 1);
    EXPECT_EQ(logout.successes, 1);
    const std::string g = std::to_string(guest);
    // Log 112 was queued after the upload had taken its rows, so it travels with the logout, which
    // collects its logs when it is sent.
    EXPECT_EQ(ReceivedLogs(),
              (Rows{"offlineData 111 for " + g + " by " + g, "logout 112 for " + g + " by " + g}));
    EXPECT_EQ(QueuedRows(), Rows{});
    EXPECT_TRUE(Idle());
}

TEST_F(AccountUploadTest, AQueuedUploadYieldsToAWaitingProgressRequest) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    AnswerLate("api/result/offlineData", 1500);
    // Empty callbacks are accepted here; this upload only has to occupy the line.
    Upload().TrySyncDataToServer(false, LogType::Normal, nullptr, {}, {});
    Frames(1);
    QueueLog(guest, "112");

    std::vector<std::string> finished;
    // Asked for while the upload runs, so it waits; the queued upload below joins the wait after
    // it.
    Session().UpdateUserProgress([&] { finished.push_back("progress"); }, {});
    EXPECT_TRUE(Logged("Wait until sync finished in order to do the UpdateUserProgress function."));
    Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, [&] { finished.push_back("queued upload"); },
                                 {});
    RunUntil([&] { return finished.size() == 2; });

    EXPECT_EQ(finished, (Rows{"progress", "queued upload"}));
    const std::string g = std::to_string(guest);
    // The progress request took 112, so the queued upload finished without a second offlineData
    // entry.
    EXPECT_EQ(ReceivedLogs(),
              (Rows{"offlineData 111 for " + g + " by " + g, "userProgress 112 for " + g + " by " + g}));
    EXPECT_EQ(progress->calls, Rows{"merge 2 levels into 1"})
        << "the reply's levels, into the chosen program";
    EXPECT_TRUE(Idle());
}

TEST_F(AccountUploadTest, WhileASlowLogoutSendsItsLogsOtherUploadsWaitOrPassAtOnce) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    AnswerLate("api/user/logout", 1000);
    std::vector<std::string> finished;
    Session().Logout([&] { finished.push_back("logout"); }, {}, false);
    // The same call with false and then with true: the first reports success at once and sends
    // nothing, the second waits for the logout.
    Upload().TrySyncDataToServer(false, LogType::Normal, nullptr, [&] { finished.push_back("passed"); }, {});
    Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, [&] { finished.push_back("queued"); }, {});
    // Checked before any frame runs, so "passed" was reported inside the call itself.
    EXPECT_EQ(finished, Rows{"passed"});
    RunUntil([&] { return finished.size() == 3; });

    EXPECT_EQ(finished, (Rows{"passed", "logout", "queued"}));
    EXPECT_TRUE(Logged("No token. Do not sync data and return onSuccess.")) << "the queued one came after";
    EXPECT_EQ(ReceivedLogs().size(), 1u);
    // By the time the queued upload had its turn the logout had removed the token, so it ended as
    // a success without a request.
    EXPECT_FALSE(Seen("api/result/offlineData").has_value());
    EXPECT_TRUE(Idle());
}

TEST_F(AccountUploadTest, TheBackgroundUploadStartsAfterFiveMinutesOncePerProcess) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    QueueLog(guest, "112");
    // A log an upload of an ended process left on its way.
    const std::vector<int> ids =
        Queue::Instance()->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr);
    // One of the two rows is set to status 2 by hand, so that the start below has something to put
    // back.
    ASSERT_TRUE(Queue::Instance()
                    ->UpdateEntireTrialLogsStatus(LogType::Normal, {ids.back()},
                                                  Queue::SendToServerStatus::InProgress)
                    .Ok());
    // TimesLogged counts over the whole console, so earlier entries must go before the counting
    // starts.
    console.Clear();

    Upload().InitSyncDataToServer();
    Upload().InitSyncDataToServer();  // the home scene starts again
    EXPECT_EQ(TimesLogged("Started to sync data to server in background. Sync period = 300s"), 1);
    // Both rows show status 0 straight after the start, long before the first upload is due.
    EXPECT_EQ(QueuedRows(), (Rows{Row("111", guest, 0), Row("112", guest, 0)}));

    // Stops one second short of the 300 second period; the two seconds after it cross to 301.
    Frames(299 * kFramesPerSecond);
    EXPECT_FALSE(Logged("TrySyncDataToServer"));
    Frames(2 * kFramesPerSecond);
    EXPECT_TRUE(Logged("TrySyncDataToServer"));
    RunUntil([] { return QueuedRows().empty(); });
    EXPECT_EQ(ReceivedLogs().size(), 2u);

    Frames(300 * kFramesPerSecond);
    // At about 601 seconds the periods at 300 and 600 have passed and the one at 900 has not,
    // which gives two. A second loop from the repeated start would double the count.
    EXPECT_EQ(TimesLogged("TrySyncDataToServer"), 2) << "one loop, one upload a period";
}

TEST_F(AccountUploadTest, IntranetAndNoTokenCountAsSuccessAndAFailedUploadKeepsItsLogs) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    auto upload = [](Ended& e) {
        Upload().TrySyncDataToServer(true, LogType::Normal, nullptr, Ok(e), Fail(e));
    };

    AccountStore::SetIsUseIntranetLogin(true);
    EXPECT_EQ(Await(upload).successes, 1);
    EXPECT_TRUE(Logged("Using intranet. Do not sync data and return onSuccess."));
    AccountStore::SetIsUseIntranetLogin(false);
    // Kept so that the same session can be put back below; the later uploads need its token.
    const std::string token = AccountStore::Token();
    AccountStore::SetToken("");
    EXPECT_EQ(Await(upload).successes, 1);
    EXPECT_TRUE(Logged("No token. Do not sync data and return onSuccess."));
    EXPECT_FALSE(Seen("api/result/offlineData").has_value()) << "nothing left the device";
    AccountStore::SetToken(token);

    FailNext("api/result/offlineData", "envelope", 500);
    EXPECT_EQ(Await(upload).error, ErrorType::GeneralError);
    EXPECT_TRUE(LoggedWarning("SyncDataToServer Failed"));
    // The failed upload returned its row to status 0, which lets the next upload take it and
    // succeed.
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 0)});
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Await(upload).successes, 1);
    EXPECT_TRUE(Logged("SyncDataToServer Success."));
    EXPECT_EQ(QueuedRows(), Rows{});

    // The event's upload takes only that event's logs.
    const EntireTrialLogging::SPEventAdditionalInfo thisEvent("event-1"), otherEvent("event-2");
    QueueLog(guest, "311", LogType::SpecialEvent, &thisEvent);
    QueueLog(guest, "312", LogType::SpecialEvent, &otherEvent);
    // The upload gets a new object that merely holds the same event id, so logs are matched by the
    // event's content and not by its address.
    EXPECT_EQ(Await([](Ended& e) {
                  Upload().TrySyncDataToServer(
                      true, LogType::SpecialEvent,
                      std::make_shared<EntireTrialLogging::SPEventAdditionalInfo>("event-1"), Ok(e), Fail(e));
              }).successes,
              1);
    EXPECT_EQ(QueuedRows("entire_trial_log_sp_event"), Rows{Row("312", guest, 0)});
}

TEST_F(AccountUploadTest, OutsideTheOwnEditionTheProgressRequestCarriesNoLogs) {
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    // Raised by hand with nothing running that would lower it; a request that honoured the flag
    // would never finish, and Await would not see its one callback.
    Upload().isSynchronizingDataToServer = true;  // an upload of its own would not hold it up
    ASSERT_EQ(Await([](Ended& e) { Session().UpdateUserProgress(Ok(e), Fail(e)); }).successes, 1);
    EXPECT_EQ(Seen("api/global/userProgress")->fields, (Rows{"token", "product"}));
    EXPECT_TRUE(Upload().isSynchronizingDataToServer) << "the flags are not its own";
    // The log was neither sent nor marked, so it still waits at status 0.
    EXPECT_EQ(QueuedRows(), Rows{Row("111", guest, 0)});
}

}  // namespace

}  // namespace tw::account
