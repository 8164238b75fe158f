// The result record of a question against the local game server, with the real game database and
// catalogue, on the fixed clock: a won question marked completed and sent, an unfinished one sent
// as such, each failure of the send with what is queued and whether the game goes on, and a queued
// record reaching the server through the queue's upload once the server answers again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "account/testing/AccountFlowFixture.h"
#include "core/GameDataCtx.h"
#include "core/GameUtilConversions.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "session/testing/SingleGameFixture.h"
#include "session/testing/TestResultPanel.h"

namespace tw::session {
namespace {

using ErrorType = AccountReplies::ErrorType;
using account::testing::Ended;
using account::testing::PopupView;
using Rows = std::vector<std::string>;

// Plays or quits a small game so that the editor holds a record, sends it through the result
// bookkeeping, then compares what the local server stored, what stayed queued and whether the
// finished action ran. SetUp picks question 101 for a logged-in guest and shares one catalogue
// with the manager, so a test can read back the progress a send wrote. The order matters: edition
// and question are chosen first, a win or a quit comes before the send, and a failure is arranged
// before the request it is to hit. Requests need real time, so tests wait on a condition rather
// than a frame count.
class ResultSendingTest : public testing::SingleGameFixtureOf<account::testing::AccountFlowFixture> {
protected:
    void SetUp() override {
        SingleGameFixtureOf::SetUp();
        // A fatal assertion leaves only the function it is in, so a failed base set-up would
        // otherwise carry on into the login below.
        if (HasFatalFailure()) return;
        tw::learning::testing::InstallFixtureLevelDetails();
        catalogue = std::make_shared<LCLevelManager>();
        // The manager and the test hold the same object, so the progress written by a send is
        // visible through `catalogue` without a reload.
        Manager().SetLevelManager_LC(catalogue);
        AccountStore::SetLCSelectedProgramType(LCEnum::ProgramType::FullVersion);
        // Kept because the queued rows carry the guest's id, as in "101:<guest>:0".
        guest = LogInAGuest();
        // The first question of the fixture catalogue's first stage.
        AccountStore::SetChosenLevelId(1);
        AccountStore::SetChosenChapterId(12);
        AccountStore::SetChosenStageId(101);
    }

    void WinTheLane() {
        Win(DrawMap({"E", ".", "g", "S"}), R"([{"type":7},{"type":8},{"type":7},{"type":7}])");
    }
    // Sends the record and runs frames spaced in real time until the finished action has run or
    // `ended` holds: whether the finished action ran.
    bool Send(const std::function<bool()>& ended = [] { return false; }) {
        bool finished = false;
        Result().SendEntireTrialsToServer(false, [&] { finished = true; });
        // A send that ends in a popup may not run the finished action at all; `ended` stops the
        // wait then, and the result is false.
        RunUntil([&] { return finished || ended(); });
        return finished;
    }
    // The records the server stored from this session's result requests, as "<question> <status>
    // <difficulty> <attempts>".
    Rows ReceivedResults() {
        Rows rows;
        // The copy has to outlive the loop: iterating straight over a member of a temporary would
        // leave the loop with a dangling reference.
        const nlohmann::ordered_json stored = Stored();
        for (const auto& entry : stored["results"]) {
            const auto& body = entry["body"];
            // A missing field shows as "?" and fails the comparison readably, while a field of
            // another type than string throws. A row reads like "101 complete unknown".
            rows.push_back(std::string(body.value("questionId", "?")) + " " +
                           std::string(body.value("status", "?")) + " " +
                           std::string(body.value("difficulty", "?")));
        }
        return rows;
    }

    // The program on screen given up on: quit without a win.
    void Quit() {
        StartGame(DrawMap({"E", ".", "g", "S"}));
        // The program is set but not run, so the game is left with no win on record.
        SetProgram(R"([{"type":7}])");
        bool left = false;
        Game().LeaveGameBeforeGameFinished([&] { left = true; });
        // No frame runs in between, so leaving has to call its action before it returns.
        ASSERT_TRUE(left);
    }

    std::shared_ptr<LCLevelManager> catalogue;
    int guest = 0;
};

TEST_F(ResultSendingTest, AWonQuestionIsMarkedCompletedWithItsBestStarsAndSentAsComplete) {
    WinTheLane();
    ASSERT_EQ(Attempts(), 1);
    EXPECT_TRUE(Send());
    EXPECT_EQ(ReceivedResults(), Rows{"101 complete unknown"});
    EXPECT_EQ(Seen("api/result/entireRoundAnswer")->body["qiqg_id"], "1101");
    EXPECT_EQ(QueuedRows(), Rows{});
    const auto status = catalogue->GetQuestionStatus(101, LCEnum::ProgramType::FullVersion);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isCompleted);
    // The stars must match the best of the whole record. The check above zero below keeps two
    // zeros from passing as a match.
    EXPECT_EQ(status->collectedStars, Editor().GetEntireGameResult().GetMaxStarCollected());
    EXPECT_GT(status->collectedStars, 0);
}

TEST_F(ResultSendingTest, AQuitQuestionIsSentIncompleteAndLeavesTheProgressAlone) {
    Quit();
    EXPECT_TRUE(Send());
    EXPECT_EQ(ReceivedResults(), Rows{"101 incomplete unknown"});
    const auto status = catalogue->GetQuestionStatus(101, LCEnum::ProgramType::FullVersion);
    // A quit may leave no status entry or an uncompleted one; both mean that no progress was
    // granted.
    EXPECT_TRUE(status == nullptr || !status->isCompleted);
}

TEST_F(ResultSendingTest, AFailedSendQueuesTheRecordAndTheQueueDeliversItOnceTheServerAnswers) {
    const struct {
        std::string name, mode;
        int code;
        bool goesOn;  // the finished action runs
    } cases[] = {
        {"the server refuses", "envelope", 500, true},
        {"the server cannot be reached", "drop", 0, true},
        // The session popup takes over; the child's attempts wait for the next login.
        {"the session has expired", "envelope", 401, false},
    };
    // One quit serves all the cases: the same record is sent three times, and each failure adds a
    // row instead of replacing the last, so the queue grows 1, 2, 3.
    Quit();
    int queued = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailNext("api/result/entireRoundAnswer", c.mode, c.code);
        // Only the expired session is expected to stop at the popup; in the other two cases the
        // finished action ends the wait.
        EXPECT_EQ(Send([&] { return Popup() != nullptr; }), c.goesOn);
        EXPECT_EQ(QueuedRows().size(), static_cast<std::size_t>(++queued)) << "the record is kept";
        EXPECT_EQ(ReceivedResults(), Rows{});
        // A popup left open would satisfy the next case's wait at once, before its send had ended.
        ClosePopup();
    }
    EXPECT_EQ(QueuedRows().front(), "101:" + std::to_string(guest) + ":0");
    // The queued record as built: the quit's status and difficulty, a time stamp in seconds.
    const auto row = DBCommonManager::GetSqlDB(Tamblewood::Database::DBEnum::DBType::GameDB)
                         ->Query({"SELECT status, difficulty, timestamp FROM entire_trial_log LIMIT 1;", {}})
                         .ValueOr({});
    // A failed query becomes an empty result, which stops here before the first row is read.
    ASSERT_EQ(row.size(), 1u);
    // Columns come back as variants: an integer is turned into text, a string is taken as it is,
    // and anything else gives an empty string.
    const auto text = [&](const char* column) {
        const auto& value = row[0].at(column);
        if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
        const auto* string = std::get_if<std::string>(&value);
        return string ? *string : std::string();
    };
    EXPECT_EQ(text("status"), "incomplete");
    EXPECT_EQ(text("difficulty"), "unknown");
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The stamp comes from the real clock, not the fixed one of the frames, hence the two minutes
    // of tolerance. A stamp in milliseconds would be about a thousand times too large and fail.
    EXPECT_NEAR(std::stod(text("timestamp")), static_cast<double>(now), 120);

    Ended upload = Await(
        [](Ended& e) { Manager().TrySyncDataToServer(false, LogType::Normal, nullptr, Ok(e), Fail(e)); });
    EXPECT_EQ(upload.successes, 1);
    // One upload carries all three queued rows, and they arrive as logs rather than as results.
    EXPECT_EQ(ReceivedLogs().size(), 3u);
    EXPECT_EQ(QueuedRows(), Rows{}) << "sent records leave the queue";
}

TEST_F(ResultSendingTest, TheChosenDifficultyUpdatesTheSentResultAndARefusalOffersOnlyTryAgain) {
    auto& panel = engine::GameObject::Create("ResultPanel").AddComponent<testing::TestResultPanel>();
    Result().resultPanel = engine::Ref<ResultPanelBase>(&panel);
    tw::testing::PointerDriver pointer(GetEngine());
    WinTheLane();
    ASSERT_TRUE(Send());
    // Read before the update, because a successful update sets the stored id back to 0.
    const int resultId = AccountStore::ResultId();
    ASSERT_GT(resultId, 0) << "the server's result id is kept for the update";

    // Set after the send, so the choice can reach the server only through the separate update.
    panel.difficulty = 3;  // the slider moved to hard on the result panel
    FailNext("api/result/updateDifficulty", "envelope", 500);
    bool finished = false;
    Result().SendDifficultyToServer([&] { finished = true; });
    RunUntil([] { return PopupView::IsShown(); });
    EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_TRY_AGAIN"});
    EXPECT_FALSE(finished);
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    // The failure is used up by the first request, so the retry from the popup gets through and
    // only then does the finished action run.
    RunUntil([&] { return finished; });
    const nlohmann::ordered_json stored = Stored();
    ASSERT_EQ(stored["difficulties"].size(), 1u);
    EXPECT_EQ(stored["difficulties"][0]["resultId"], resultId);
    EXPECT_EQ(stored["difficulties"][0]["difficulty"], "hard");
    EXPECT_EQ(AccountStore::ResultId(), 0);
}

TEST_F(ResultSendingTest, AnEditionWithoutAResultRequestGoesOnWithoutTheDifficultyUpdate) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::Brisklark);
    WinTheLane();
    EXPECT_TRUE(Send()) << "nothing to send: the game goes on";
    bool finished = false;
    Result().SendDifficultyToServer([&] { finished = true; });
    // There is no wait before this check, so the action must run inside the call itself.
    EXPECT_TRUE(finished) << "at once, with no request";
    EXPECT_FALSE(Seen("api/result/updateDifficulty").has_value());
    EXPECT_EQ(ReceivedResults(), Rows{});
    EXPECT_EQ(QueuedRows(), Rows{});
}

TEST_F(ResultSendingTest, TheBrandedEventKeepsItsRecordsInItsOwnTableAndTwoQuestionsUploadThem) {
    AccountStore::SetLCSelectedProgramType(LCEnum::ProgramType::Tinkerweek);
    const std::string g = std::to_string(guest);
    Quit();
    // Chosen after the quit, yet the row below says 290 and not 101: the record takes the question
    // chosen when it is sent.
    AccountStore::SetChosenStageId(290);
    EXPECT_TRUE(Send()) << "no upload: the game goes on at once";
    EXPECT_EQ(QueuedRows("entire_trial_log_sp_event"), Rows{"290:" + g + ":0"});
    EXPECT_EQ(AccountStore::LastSentTinkerweekGADate().year,
              Tamblewood::Core::GameUtilConversions::Now().year)
        << "the day's play is tracked";

    AccountStore::SetChosenStageId(298);
    EXPECT_TRUE(Send());
    // The finished action may run before the upload is done, so the emptied table is awaited
    // separately.
    RunUntil([&] { return QueuedRows("entire_trial_log_sp_event").empty(); });
    // The row of 290 and the row of 298: the second is stored first and then goes up with the
    // other.
    EXPECT_EQ(ReceivedLogs().size(), 2u) << "the event's stored rows, this one's included";
    EXPECT_EQ(ReceivedResults(), Rows{}) << "never sent as a result of its own";
    EXPECT_EQ(QueuedRows(), Rows{});
}

TEST_F(ResultSendingTest, InTheClassroomThreeRefusalsOfferOnlyTryAgainAndTheFourthAlsoLetsTheChildGoOn) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom);
    Tamblewood::Networking::APICallHandler::Instance()->Init(GameConfigEnum::GameMode::Classroom);
    GameDataCtx::Current().CurrentInGameGameMode = GameDataCtx::InGameGameMode::ClassroomQuestion;
    tw::testing::PointerDriver pointer(GetEngine());
    Quit();
    // Five refusals cover the whole test: the first send, three retries from the plain popup and
    // one from the fuller popup.
    FailNext("api/classroom/result/entireRoundAnswer", "envelope", 500, 5);
    bool finished = false;
    // Called directly because the popups have to be answered while the send is still open.
    Result().SendEntireTrialsToServer(false, [&] { finished = true; });
    for (int refusal = 1; refusal <= 3; ++refusal) {
        SCOPED_TRACE(refusal);
        RunUntil([] { return PopupView::IsShown(); });
        EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_TRY_AGAIN"});
        EXPECT_EQ(Result().GetClassroomSendErrorCount(), refusal);
        ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    }
    RunUntil([] { return PopupView::IsShown(); });
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PopupView::Buttons(), (Rows{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    RunUntil([] { return PopupView::IsShown(); });
    EXPECT_EQ(Result().GetClassroomSendErrorCount(), 3) << "a retry from the fuller popup keeps the count";
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("CLOSE")));
    EXPECT_TRUE(finished) << "the child goes on without the upload";
    // Going on clears the count, so a later send starts again with the plain popup.
    EXPECT_EQ(Result().GetClassroomSendErrorCount(), 0);
    EXPECT_EQ(QueuedRows(), Rows{}) << "this edition keeps no queue";
    EXPECT_TRUE(Stored()["classroomResults"].empty());
}

}  // namespace
}  // namespace tw::session
