// The usage-log queue against the local log service: batches, rollbacks, restarts and the
// queue's own limits.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "analytics/usage/TWLogChannel.h"
#include "analytics/usage/TWLogQueueStatements.h"
#include "analytics/usage/UsageRecordText.h"
#include "analytics/usage/testing/UsageLogFixture.h"
#include "core/startup/QuitWait.h"
#include "platform/http/HttpClient.h"
#include "platform/http/testing/DevServer.h"

namespace tw::analytics {
namespace {

using http::HttpClient;
using http::HttpRequest;

// A fatal assertion inside the void helpers below returns from the helper alone, so a test body
// goes on after a failed SetMode or WaitUntilIdle.
class TWLogChannelTest : public testing::UsageLogFixture {
protected:
    // Member initialisers run before this body, so the URL can already be built from server and
    // collector, and it is set before the test stores or sends a record.
    TWLogChannelTest() { core::GameConfig::SetTWLogURL(CollectorUrl()); }
    // The members are still alive while this body runs, so http can send the request. The reply is
    // ignored.
    ~TWLogChannelTest() override {
        HttpRequest forget = HttpRequest::Get(CollectorUrl());
        forget.method = HttpRequest::Method::Delete;
        Call(std::move(forget));
    }

    // This check sits here because a fatal failure in SetUp makes the framework skip the test
    // body, and a constructor cannot use ASSERT.
    void SetUp() override { ASSERT_FALSE(server.empty()) << "the local game server is not running"; }

    std::string CollectorUrl() const { return server + "/logservice/" + collector; }

    // The reply body of a request to the log service's test controls.
    std::string Call(HttpRequest request) {
        std::optional<http::HttpResponse> reply;
        http.Send(std::move(request), [&](const http::HttpResponse& response) { reply = response; });
        http.PollUntil([&] { return reply.has_value(); }, std::chrono::seconds(10));
        // A missing or incomplete reply becomes "". SetMode then fails its assertion, and Received
        // finds no JSON object and returns an empty list.
        return reply && reply->Completed() ? reply->body : std::string();
    }
    // With times 1 the mode covers one batch and the following one is accepted; with 0 it stays
    // until the next SetMode. refuseContaining makes the service refuse a batch whose text
    // contains it, even in "accept" mode.
    void SetMode(const std::string& mode, int times = 0, const std::string& refuseContaining = "") {
        nlohmann::json body = {{"mode", mode}, {"times", times}, {"refuseContaining", refuseContaining}};
        ASSERT_NE(Call(HttpRequest::PostJson(CollectorUrl() + "/mode", body.dump())).find("true"),
                  std::string::npos);
    }
    // The batches the service accepted, as their texts, in arrival order.
    std::vector<std::string> Received() {
        // The last argument turns parse exceptions off: unreadable text gives a discarded value,
        // which the is_object check below filters out.
        nlohmann::json reply =
            nlohmann::json::parse(Call(HttpRequest::Get(CollectorUrl() + "/received")), nullptr, false);
        std::vector<std::string> texts;
        if (reply.is_object()) {
            for (const auto& batch : reply["result"]["batches"])
                texts.push_back(batch["text"].get<std::string>());
        }
        return texts;
    }
    std::vector<int> ReceivedSizes() {
        std::vector<int> sizes;
        for (const std::string& text : Received()) {
            sizes.push_back(static_cast<int>(nlohmann::json::parse(text)["contentList"].size()));
        }
        return sizes;
    }

    // One send attempt and everything it leads to, until the sender is idle again.
    void SendAndWait(bool isNeedToCheckMinBatch) {
        // This covers follow-up batches too: with 65 records waiting and no minimum check it
        // returns after batches of 30, 30 and 5.
        Manager().CheckAndSendLogsToServer(isNeedToCheckMinBatch);
        WaitUntilIdle();
    }
    void WaitUntilIdle() {
        ASSERT_TRUE(WaitFor([] { return !Manager().IsSendingLogsToServer(); }));
    }
    // Lets the engine's clock run past the wait that follows a failed batch.
    void WaitOutBackOff() {
        // The engine's clock moves by frames, 30 to the second here. Rounding up and adding one
        // frame puts it past the end of the wait: 2 s left gives 61 frames, and no wait gives one.
        Frames(static_cast<int>(std::ceil(Manager().SecondsUntilNextAttempt() * 30)) + 1);
    }
    // The minimum check is off, so that a batch cut below ten by halving, or a small remainder,
    // still goes.
    void SendWhenAllowed() {
        WaitOutBackOff();
        SendAndWait(false);
    }
    int DeliveredCount() {
        int delivered = 0;
        for (int size : ReceivedSizes()) delivered += size;
        return delivered;
    }

    std::string server = tw::testing::DevServerUrl();
    std::string collector = tw::testing::DevServerSessionName();  // this test's on the log service
    HttpClient http;
};

TEST_F(TWLogChannelTest, TheTenthRecordSendsTheOldestTenInOrder) {
    // These rows go straight into the table without starting a send, so the record added next is
    // the tenth and triggers the batch by itself.
    StoreWaitingRecords(9);
    Manager().AddClickSettingLog();
    WaitUntilIdle();
    std::vector<std::string> received = Received();
    ASSERT_EQ(received.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // check. It compares the exact text, spaces after commas included, so a body that is equal as
    // JSON but formatted differently fails.
    EXPECT_EQ(received[0].rfind(R"({"contentList":[{"n":"1"}, {"n":"2"}, {"n":"3"}, )", 0), 0u)
        << received[0];
    // The ninth stored record is followed directly by the one just added: the buffered record was
    // written before the batch was selected, and it kept its place at the end.
    EXPECT_NE(received[0].find(R"({"n":"9"}, {"userId":"0", "content":{"timestamp":")"), std::string::npos);
    EXPECT_NE(received[0].find(R"("action":"Click", "action_text":"02_setting"}}]})"), std::string::npos);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(
        console.Contains(engine::Console::Severity::Info, "Succes to sent MicroBehaviour to server."));
    EXPECT_TRUE(
        console.Contains(engine::Console::Severity::Info, "Succes to clear sent MicroBehaviour logs."));
}

TEST_F(TWLogChannelTest, BatchesOfAtLeastTenAndAtMostThirty) {
    struct Case {
        int waiting;
        bool isNeedToCheckMinBatch;
        std::vector<int> batches;
        int left;
    };
    // The last two cases differ in the follow-up batches: after two batches of 30, the remaining 5
    // go when the minimum is not checked and stay when it is. With 0 waiting not even an empty
    // body is posted.
    for (const Case& c : std::vector<Case>{{0, false, {}, 0},
                                           {9, true, {}, 9},
                                           {9, false, {9}, 0},
                                           {10, true, {10}, 0},
                                           {30, true, {30}, 0},
                                           {65, false, {30, 30, 5}, 0},
                                           {65, true, {30, 30}, 5}}) {
        ClearRows();
        RestartGame();  // a fresh service, which counts what an earlier run left waiting
        StoreWaitingRecords(c.waiting);
        // The collector keeps its batches from one case to the next, so each case compares what
        // arrived after this count.
        const std::size_t before = Received().size();
        SendAndWait(c.isNeedToCheckMinBatch);
        std::vector<int> sizes = ReceivedSizes();
        EXPECT_EQ(std::vector<int>(sizes.begin() + static_cast<std::ptrdiff_t>(before), sizes.end()),
                  c.batches)
            << c.waiting << " waiting, minimum check " << c.isNeedToCheckMinBatch;
        EXPECT_EQ(CountRows(Status::NotYetSent), c.left) << c.waiting;
        // Together with the count above, this shows that no row was left behind in another status.
        EXPECT_EQ(static_cast<int>(Rows().size()), c.left) << c.waiting;
    }
}

// The added record makes 36. The first batch takes 30, and the follow-up inherits the minimum
// check from the attempt that started the chain, so the other 6 stay.
TEST_F(TWLogChannelTest, AFollowUpBatchStillWaitsForTheMinimum) {
    StoreWaitingRecords(35);
    Manager().AddClickSettingLog();
    WaitUntilIdle();
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{30});
    EXPECT_EQ(CountRows(Status::NotYetSent), 6);
}

TEST_F(TWLogChannelTest, ARecordStoredWhileABatchIsInFlightWaitsForTheNextAttempt) {
    StoreWaitingRecords(10);
    Manager().CheckAndSendLogsToServer(true);
    ASSERT_TRUE(Manager().IsSendingLogsToServer());
    // No frame has run since the post, so the answer has not been handled yet and the ten rows are
    // still marked.
    EXPECT_EQ(CountRows(Status::InProgress), 10);
    Manager().AddClickSettingLog();
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info,
                                 "Already sending logs to server. Wait for next time."));
    // When the answer comes, the new record is alone, below the minimum of ten, so no follow-up
    // batch takes it.
    WaitUntilIdle();
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{10});
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, static_cast<int>(Status::NotYetSent));
    EXPECT_NE(rows[0].content.find("02_setting"), std::string::npos);
}

// Each case fails one batch of ten and then lets the next attempt through. The received sizes tell
// the outcomes apart: 5 and 5 after a refusal, a full 10 after a failed delivery.
TEST_F(TWLogChannelTest, AnyAnswerButSuccessRollsTheBatchBack) {
    // Only a refusal by the service itself halves the next batch; an HTTP error status, even one
    // carrying {"success":true}, counts as not delivered (that mode's service keeps what it got,
    // so the batch arrives twice rather than never).
    const struct {
        std::string mode;
        std::vector<int> received;
    } cases[] = {{"refuse", {5, 5}},
                 {"no-success", {5, 5}},
                 {"html", {10}},
                 {"error-status-success", {10, 10}},
                 {"unreachable", {10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ClearRows();
        RestartGame();
        StoreWaitingRecords(10);
        if (c.mode == "unreachable") {
            // This is not a mode of the log service: the post goes to a local port where no
            // connection is expected to succeed, so the collector sees nothing of it.
            core::GameConfig::SetTWLogURL("http://127.0.0.1:1");
        } else {
            SetMode(c.mode, 1);
        }
        // The cases log the same warnings, so those of the previous case must go before this one
        // is checked.
        console.Clear();
        const std::size_t before = Received().size();
        SendAndWait(false);
        EXPECT_EQ(CountRows(Status::NotYetSent), 10);
        EXPECT_TRUE(LoggedWarning("Fail to sent  MicroBehaviour log to server."));
        EXPECT_TRUE(LoggedWarning("Rolled back the MicroBehaviour logs to \"NotYetSent\""));
        // The URL must be back before the retry below, or the "unreachable" case would fail a
        // second time.
        core::GameConfig::SetTWLogURL(CollectorUrl());

        // The next attempt after the wait sends them.
        SendWhenAllowed();
        std::vector<int> sizes = ReceivedSizes();
        EXPECT_EQ(std::vector<int>(sizes.begin() + static_cast<std::ptrdiff_t>(before), sizes.end()),
                  c.received);
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_F(TWLogChannelTest, QueuedRecordsSurviveARestartAndGoWithTheNextStart) {
    SignIn(57, 2, 5, 3);
    // Five records stay below the minimum, so adding them starts no send and they are still unsent
    // at the restart.
    for (int i = 0; i < 5; ++i) Manager().AddGeneralActionLog(MicroBehaviourEnum::InGameActionType::Run);
    RestartGame();  // no frame ran: the records were still buffered when the service went
    ASSERT_EQ(CountRows(Status::NotYetSent), 5);
    SendAndWait(false);
    std::vector<std::string> received = Received();
    ASSERT_EQ(received.size(), 1u);
    nlohmann::ordered_json body = *UsageRecordText::Parse(received[0]);
    ASSERT_EQ(body["contentList"].size(), 5u);
    EXPECT_EQ(body["contentList"][4]["content"]["action"], "Run");
    EXPECT_EQ(body["contentList"][4]["userId"], "57");
}

TEST_F(TWLogChannelTest, ABatchInterruptedByTheEndOfTheProcessGoesAgainAfterTheStart) {
    StoreWaitingRecords(10);
    SetMode("silent", 1);
    Manager().CheckAndSendLogsToServer(false);
    // A few frames let the request go out. The silent mode gives no answer, so the rows stay
    // marked as they would if the process ended here.
    Frames(3);
    ASSERT_EQ(CountRows(Status::InProgress), 10);
    RestartGame();
    Manager();  // the service's first use in this run resets the channel
    EXPECT_EQ(CountRows(Status::NotYetSent), 10);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "Reset Log : TWLogType = MicroBehaviour"));
    SendAndWait(false);
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{10});
}

// The text holds both kinds of quote: a single one, which would end an SQL string literal if
// pasted into a statement, and double ones, which must be escaped exactly once in the JSON.
TEST_F(TWLogChannelTest, RecordTextsWithQuotesAreStoredAndSentUnchanged) {
    StoreWaitingRecords(9);
    Manager().AddSelectLCLevelLog(true, core::LCEnum::ProgramType::FullVersion, 2, "l'2 \"x\"");
    WaitUntilIdle();
    std::vector<std::string> received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find(R"("action_text":"02_level_lc_l'2 \"x\"")"), std::string::npos) << received[0];
}

TEST_F(TWLogChannelTest, ALogDatabaseThatRefusesWritesIsSaidOnceAndWrittenOnceItCanBe) {
    using Severity = engine::Console::Severity;
    // The start-up reset is itself a write, so the service has to start before writes are refused.
    Manager();  // started while the database could still be written
    // With this SQLite setting, changes to the data fail while reads still work, so Rows can be
    // checked below.
    ASSERT_TRUE(LogDB().Execute({"PRAGMA query_only = ON;", {}}).Ok());  // as a read-only or full disk
    const int errorsBefore = console.Count(Severity::Error);
    // Twelve rounds of 30 frames make 12 s, longer than WriteRetrySeconds, so a refused retry
    // falls within the loop as well and must add no second error.
    for (int i = 0; i < 12; ++i) {  // past the minimum batch, over a few seconds of frames
        Manager().AddClickSettingLog();
        Frames(30);
    }
    EXPECT_EQ(console.Count(Severity::Error) - errorsBefore, 1);
    EXPECT_TRUE(console.Contains(Severity::Error, "usage records cannot be stored in the log database"));
    EXPECT_TRUE(Rows().empty());

    ASSERT_TRUE(LogDB().Execute({"PRAGMA query_only = OFF;", {}}).Ok());
    // The last refused write may have been a moment ago, so a whole retry interval has to pass,
    // plus two frames for the write itself.
    Frames(static_cast<int>(TWLogChannel::WriteRetrySeconds * 30) + 2);
    // Twelve would be enough for a batch, but the per-frame writer stores records without starting
    // a send, so all of them are still waiting.
    EXPECT_EQ(CountRows(Status::NotYetSent), 12) << "nothing kept in memory was lost";
    EXPECT_TRUE(console.Contains(Severity::Info, "usage records are stored again"));
}

// --- Quitting ----------------------------------------------------------------------------------

TEST_F(TWLogChannelTest, AQuitWaitsForTheAnswerToTheBatchInFlightAndStartsNoOther) {
    StoreWaitingRecords(40);
    // Without the minimum check the 10 left after the first 30 would normally follow at once. That
    // they stay behind shows that the quit stopped the follow-up batch.
    Manager().CheckAndSendLogsToServer(false);
    ASSERT_TRUE(Manager().IsSendingLogsToServer());
    GetEngine().RequestQuit();
    EXPECT_TRUE(core::QuitWait::Run(60, [&] { GetEngine().Step(); }));
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{30});
    EXPECT_EQ(CountRows(Status::InProgress), 0)
        << "the answer removed the batch: the next start does not send it again";
    EXPECT_EQ(CountRows(Status::NotYetSent), 10) << "the rest waits for the next run";
}

TEST_F(TWLogChannelTest, AQuitWaitsNoLongerThanItsBoundForAnAnswerThatDoesNotCome) {
    StoreWaitingRecords(10);
    SetMode("silent", 1);
    Manager().CheckAndSendLogsToServer(false);
    GetEngine().RequestQuit();
    // The result is false because the bound ran out with the batch unanswered. Its rows are not
    // rolled back here; the reset at the next start does that.
    EXPECT_FALSE(core::QuitWait::Run(0.5, [&] { GetEngine().Step(); }));
    EXPECT_EQ(CountRows(Status::InProgress), 10) << "it goes again after the next start";
}

// --- The queue's own limits ---------------------------------------------------------------------

TEST_F(TWLogChannelTest, ABatchWithoutAnswerIsRolledBackAfterTheTimeOut) {
    StoreWaitingRecords(10);
    SetMode("silent", 1);
    Manager().CheckAndSendLogsToServer(false);
    // One second is far below the time-out, so the attempt that follows must leave the batch
    // alone.
    Frames(30);
    Manager().CheckAndSendLogsToServer(false);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "Already sending logs to server."));
    Frames(static_cast<int>(TWLogChannel::SendTimeoutSeconds * 30));
    // A single attempt rolls the lost batch back and sends it again at its full size of 10: a
    // time-out neither halves the batch nor starts a back-off wait.
    SendAndWait(false);
    EXPECT_TRUE(LoggedWarning("had no answer for 60 s; rolled back"));
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{10});
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TWLogChannelTest, AStoreErrorNeverLeavesTheSenderBusy) {
    StoreWaitingRecords(10);
    // The trigger makes each UPDATE of the table fail, so the rows cannot be marked InProgress,
    // while reading and inserting still work.
    ASSERT_TRUE(
        LogDB()
            .Execute({"CREATE TRIGGER frozen BEFORE UPDATE ON micro_behaviour BEGIN SELECT RAISE(ABORT, "
                      "'frozen by the test'); END;",
                      {}})
            .Ok());
    Manager().CheckAndSendLogsToServer(false);
    // This is checked before a frame runs: the failed attempt has to free the sender before it
    // returns.
    EXPECT_FALSE(Manager().IsSendingLogsToServer());
    EXPECT_TRUE(LoggedError("frozen by the test"));
    EXPECT_EQ(CountRows(Status::NotYetSent), 10);
    ASSERT_TRUE(LogDB().Execute({"DROP TRIGGER frozen;", {}}).Ok());
    // There is no back-off to wait out, since a store error is not counted as a failed batch.
    SendAndWait(false);
    EXPECT_EQ(ReceivedSizes(), std::vector<int>{10});
}

// The bad record is stored fourth and so gets id 4, the number in the expected warning. The good
// ones carry n from 1 to 3 and from 5 upwards.
TEST_F(TWLogChannelTest, ARecordRefusedAloneWhileTheOthersGoThroughIsDropped) {
    StoreWaitingRecords(3);
    ASSERT_TRUE(APICallHandler::Instance()
                    ->AddTWLog(LogType::MicroBehaviour, R"({"n":"POISON"})", Status::NotYetSent)
                    .Ok());
    StoreWaitingRecords(6, 5);
    SetMode("accept", 0, "POISON");
    int next = 11;
    // The bound of 60 attempts ends the test with a failure, rather than a hang, if the record is
    // never dropped.
    for (int attempt = 0; attempt < 60 && !Rows().empty(); ++attempt) {
        // Players go on playing: new records come while the bad one waits alone.
        if (Rows().size() == 1) {
            // A refusal counts against the record when others are accepted after it, so with
            // nothing else in the table it would never reach MaxSoloRefusals.
            StoreWaitingRecords(3, next);
            next += 3;
        }
        SendWhenAllowed();
    }
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(
        LoggedWarning("Dropped the MicroBehaviour log 4: the log service refused it alone 3 times "
                      "while it accepted the others."));
    for (const std::string& text : Received()) EXPECT_EQ(text.find("POISON"), std::string::npos);
    // The good records are 1 to 3 and 5 to next - 1. If new ones came once, next is 14 and 3 + 9 =
    // 12 must have arrived, none missing and none twice.
    EXPECT_EQ(DeliveredCount(), 3 + (next - 5));
}

TEST_F(TWLogChannelTest, AServiceThatRefusesEverythingLosesNoRecord) {
    StoreWaitingRecords(40);
    SetMode("refuse");
    // Long enough to set more records aside than the channel holds against at once.
    for (int attempt = 0; attempt < 45; ++attempt) SendWhenAllowed();
    EXPECT_EQ(CountRows(Status::NotYetSent), 40);
    EXPECT_FALSE(LoggedWarning("Dropped the MicroBehaviour log"));
    EXPECT_TRUE(LoggedWarning("The log service refused 31 MicroBehaviour logs one by one"));
    EXPECT_TRUE(Received().empty());

    SetMode("accept");
    for (int attempt = 0; attempt < 5 && !Rows().empty(); ++attempt) SendWhenAllowed();
    EXPECT_TRUE(Rows().empty());
    // Exactly 40 means that the many rollbacks neither lost a record nor delivered one twice.
    EXPECT_EQ(DeliveredCount(), 40);
}

TEST_F(TWLogChannelTest, AfterEachFailureTheNextAttemptWaitsLonger) {
    StoreWaitingRecords(30);
    SetMode("refuse");
    // The wait doubles from 2 s up to 256 s; the next step would be 512 s and is held at
    // BackOffMaxSeconds, 300.
    for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0, 300.0, 300.0}) {
        SCOPED_TRACE(delay);
        SendAndWait(false);
        // The tolerance covers the frames that may pass between the failure and this reading.
        EXPECT_NEAR(Manager().SecondsUntilNextAttempt(), delay, 0.1);
        // This stops about three frames, 0.1 s, short of the end: the attempt below must still be
        // skipped, and its message shows the remainder as 1 s. The 4 frames at the end of the loop
        // then pass the limit, so the next round really sends.
        Frames(static_cast<int>(delay * 30) - 3);
        console.Clear();
        Manager().CheckAndSendLogsToServer(false);
        EXPECT_FALSE(Manager().IsSendingLogsToServer()) << "no batch goes before the wait is over";
        EXPECT_TRUE(console.Contains(engine::Console::Severity::Info,
                                     "MicroBehaviour log service failed the last batch; the next "
                                     "attempt waits 1 s."));
        Frames(4);
    }
    // An accepted batch ends the wait.
    SetMode("accept");
    SendAndWait(false);
    EXPECT_EQ(Manager().SecondsUntilNextAttempt(), 0);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TWLogChannelTest, TheTableKeepsTheNewestTenThousandWaiting) {
    std::vector<std::string> old(TWLogChannel::MaxStoredLogs, R"({"n":"old"})");
    // The rows are inserted by the statement itself, past the channel, so the bound is not applied
    // yet.
    ASSERT_TRUE(TWLogQueueStatements::InsertNotYetSentLogs(LogType::MicroBehaviour, old).Ok());
    SetMode("silent", 1);
    Manager().CheckAndSendLogsToServer(false);  // 30 in flight
    // With 30 of the 10000 in flight, 9970 are waiting. Forty more make 10010, so 10 must go; rows
    // in flight do not count towards the bound.
    for (int i = 0; i < 40; ++i) Manager().AddClickSettingLog();
    // One flush writes all forty together, which is why the warning names 10 dropped logs at once.
    Manager().FlushPendingLogs();
    EXPECT_TRUE(LoggedWarning("Dropped the 10 oldest MicroBehaviour logs: the queue keeps at most 10000."));
    EXPECT_EQ(CountRows(Status::NotYetSent), TWLogChannel::MaxStoredLogs);
    EXPECT_EQ(CountRows(Status::InProgress), 30);
    std::vector<Row> rows = Rows();
    EXPECT_NE(rows.back().content.find("02_setting"), std::string::npos);
    // Rows 0 to 29 are the batch in flight, ids 1 to 30. Ids 31 to 40 were dropped, so the oldest
    // record still waiting is 41.
    EXPECT_EQ(rows[30].id, 41) << "the oldest waiting records went first";
}

}  // namespace
}  // namespace tw::analytics
