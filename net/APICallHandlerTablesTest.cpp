/*
 * Runs the facade's local-table methods against real database files: the trial and usage log
 * queues, the asset and map checksums and the book flag. The fixture restarts the engine, prepares
 * the databases and clears the captured log before it fetches the facade, and the tests depend on
 * that order. They write through the facade, then read back through it or through Column, whose
 * plain SQL bypasses the facade and shows what was stored. Queue tests take rows from not yet sent
 * through in progress to sent, then reset or clear them. Captured log messages are a second check
 * on what a call did.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/database/DBCommonManager.h"
#include "core/testing/StorageFixture.h"
#include "net/APICallHandler.h"
#include "platform/engine/testing/EngineFixture.h"

namespace Tamblewood::Networking {
namespace {

using Database::DBCommonManager;
using Database::SqlConnection;
using Database::SqlStatement;
using DBType = Database::DBEnum::DBType;
using DBStatus = Database::DBEnum::DBStatus;
using LogType = EntireTrialLogging::LogType;
using Status = APICallHandler::SendToServerStatus;
using Channel = TWLogAnalyticsDetails::LogType;

// A fresh install: the shipped database files copied and checked as at a first start.
class APICallHandlerTablesTest : public tw::testing::EngineFixture {
protected:
    // The engine restarts first because InitDatabases works on the running engine. The log is
    // cleared after both, so start-up messages cannot satisfy a later Logged check, and the facade
    // is fetched last so that the pointer is not one from before the restart.
    void SetUp() override {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches a
        // database that is not Ready.
        ASSERT_EQ(tw::testing::InitDatabases(GetEngine()), DBStatus::Ready);
        VextelLog::Log::Instance().Clear();
        facade = APICallHandler::Instance();
    }

    // Dereferences what the manager returns without a check, so it may be used once SetUp has seen
    // the databases Ready.
    SqlConnection& Db(DBType type) { return *DBCommonManager::GetSqlDB(type); }

    // One column of every row of a query run straight on the file.
    std::vector<std::string> Column(DBType type, const std::string& sql, const std::string& column) {
        std::vector<std::string> values;
        // A failed query becomes an empty list here, just like a query without rows. An
        // expectation that names at least one value therefore also catches a refused statement.
        for (const auto& row : Db(type).Query({sql, {}}).ValueOr({})) {
            // The name must be the one the result carries, which is why computed columns get an
            // alias, such as count(*) AS n.
            const auto& value = row.at(column);
            // Text is kept as it is and integers become decimal text, so one list type serves
            // both. A value of another kind, such as a null, adds nothing, and the list is then
            // shorter than the row count.
            if (const auto* text = std::get_if<std::string>(&value)) values.push_back(*text);
            if (const auto* number = std::get_if<int64_t>(&value)) values.push_back(std::to_string(*number));
        }
        return values;
    }

    // Matches a substring in a message of whatever level. The log is not cleared between steps of
    // a test, so a message from an earlier step counts too.
    static bool Logged(std::string_view fragment) {
        for (const auto& message : VextelLog::Log::Instance().GetAllLogs()) {
            if (message.message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // With the other fields fixed, two trials differ in nothing but the question id and, if given,
    // the timestamp, so a whole-record comparison is repeatable.
    static EntireTrial Trial(std::string questionId, int64_t timestamp = 1700000000) {
        return EntireTrial(42, std::move(questionId), 7, "complete", R"([{"star":"3"}])", "easy", timestamp);
    }

    // Borrowed, not owned: the fixture never deletes it, and SetUp sets it again for each test.
    APICallHandler* facade = nullptr;
};

// A numeric question id is stored as an integer and any other as text, yet both must come back as
// the string that went in: "123" goes in as text, lies in the table as 123 and reads back as
// "123".
TEST_F(APICallHandlerTablesTest, QueuedRecordReadsBackWithNumericOrTextQuestionId) {
    const EntireTrial numeric = Trial("123", 4102444800123);  // past 2^32: the stamp is 64-bit
    const EntireTrial text = Trial("cs-7f3a'b");              // a created mission's id, with a quote
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::Normal, numeric, nullptr).Ok());
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::Normal, text, nullptr).Ok());

    // Asks the database for the storage class directly, because the facade returns question ids as
    // strings and would hide the difference.
    EXPECT_EQ(
        Column(DBType::GameDB, "SELECT typeof(question_id) AS t FROM entire_trial_log ORDER BY id", "t"),
        (std::vector<std::string>{"integer", "text"}));
    const std::vector<int> ids = facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(Logged("No of not yet sent entire trial log : 2"));

    std::vector<EntireTrial> stored = facade->GetEntireTrialLogList(LogType::Normal, ids);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, ids[0]);
    // Reading back fills in the row id, which the locally built records never received. Putting -1
    // in its place lets the comparison turn on the other fields.
    for (EntireTrial& trial : stored) trial.id = -1;
    EXPECT_EQ(stored[0], numeric);
    EXPECT_EQ(stored[1], text);
}

// A special event row needs additional information of the event type. Both ways of leaving it out
// must fail without storing a row, and later selection goes by that event.
TEST_F(APICallHandlerTablesTest, SpecialEventRowsNeedTheirEventAndAreSelectedByIt) {
    EXPECT_FALSE(facade->AddEntireTrialLog(LogType::SpecialEvent, Trial("298"), nullptr).Ok());
    EXPECT_TRUE(LoggedError("SPEventEntireTrialLogAdditionalInfo has not been passed in. Please check."));
    const EntireTrialLogging::AdditionalInfo plain;
    // This object is not null but is of the base type and carries no event, so a null check alone
    // would let it through.
    EXPECT_FALSE(facade->AddEntireTrialLog(LogType::SpecialEvent, Trial("298"), &plain).Ok());
    EXPECT_EQ(Column(DBType::GameDB, "SELECT count(*) AS n FROM entire_trial_log_sp_event", "n"),
              (std::vector<std::string>{"0"}));

    const EntireTrialLogging::SPEventAdditionalInfo tinkerweek("ferql-zw-mokmql-fvyg-4255");
    const EntireTrialLogging::SPEventAdditionalInfo other("another-event");
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::SpecialEvent, Trial("298"), &tinkerweek).Ok());
    // The row of the other event lies between the two wanted ones, so the expected 298, 294 shows
    // both the filter and the stored order.
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::SpecialEvent, Trial("293"), &other).Ok());
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::SpecialEvent, Trial("294"), &tinkerweek).Ok());

    const std::vector<int> ids =
        facade->GetNotYetSentEntireTrialLogIdList(LogType::SpecialEvent, &tinkerweek);
    std::vector<std::string> questions;
    for (const EntireTrial& trial : facade->GetEntireTrialLogList(LogType::SpecialEvent, ids)) {
        questions.push_back(trial.question_id);
    }
    EXPECT_EQ(questions, (std::vector<std::string>{"298", "294"}));
    // Leaving out the event selects nothing rather than all three rows, and the normal queue stays
    // empty because the two log types do not share their rows.
    EXPECT_TRUE(facade->GetNotYetSentEntireTrialLogIdList(LogType::SpecialEvent, nullptr).empty());
    EXPECT_TRUE(facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr).empty());
}

// Takes one large queue through a whole send cycle, with id lists too long for a single statement,
// so the facade has to split them and still keep order and completeness.
TEST_F(APICallHandlerTablesTest, FiveThousandRecordsAreSelectedMarkedResetAndCleared) {
    constexpr int count = 5000;
    ASSERT_TRUE(Db(DBType::GameDB).Execute({"BEGIN;", {}}).Ok());  // one commit for the whole fill
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(facade->AddEntireTrialLog(LogType::Normal, Trial(std::to_string(i)), nullptr).Ok());
    }
    ASSERT_TRUE(Db(DBType::GameDB).Execute({"COMMIT;", {}}).Ok());

    const std::vector<int> ids = facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(count));
    const std::vector<EntireTrial> all = facade->GetEntireTrialLogList(LogType::Normal, ids);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(count));
    // Rows were added as 0 to 4999, so "4999" at the end shows that the order survives the joining
    // of partial results.
    EXPECT_EQ(all.back().question_id, std::to_string(count - 1));
    // Far more ids than one statement may bind on any build (this one allows 250,000).
    std::vector<int> huge = ids;
    // Adds 300,000 ids to the 5,000 real ones, 305,000 in all. The added ids match no row and must
    // neither fail the call nor add a record.
    for (int id = 1'000'000; id < 1'300'000; ++id) huge.push_back(id);
    EXPECT_EQ(facade->GetEntireTrialLogList(LogType::Normal, huge).size(), static_cast<std::size_t>(count));

    // The upload takes every row, the server accepts the first half, the run is interrupted.
    ASSERT_TRUE(facade->UpdateEntireTrialLogsStatus(LogType::Normal, huge, Status::InProgress).Ok());
    EXPECT_TRUE(facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr).empty());
    // Splits the ids at position 2,500. The count must stay even for the two halves to be equal,
    // since the last check expects count / 2 rows to remain.
    const std::vector<int> accepted(ids.begin(), ids.begin() + count / 2);
    const std::vector<int> pending(ids.begin() + count / 2, ids.end());
    ASSERT_TRUE(facade->UpdateEntireTrialLogsStatus(LogType::Normal, accepted, Status::SentToServer).Ok());
    // Clearing deletes the accepted half and must leave rows in progress alone; the reset then
    // returns those to the queue. A clear that also took rows in progress would lose the trials
    // the server never accepted.
    ASSERT_TRUE(facade->ClearSentEntireTrialLogs(LogType::Normal).Ok());
    ASSERT_TRUE(facade->ResetInProgressEntireTrialLogs(LogType::Normal).Ok());

    // Comparing ids, not just their number, shows that the reset keeps the rows themselves and
    // their order.
    EXPECT_EQ(facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr), pending);
    EXPECT_TRUE(facade->GetEntireTrialLogList(LogType::Normal, accepted).empty());  // deleted meanwhile
    EXPECT_EQ(Column(DBType::GameDB, "SELECT count(*) AS n FROM entire_trial_log", "n"),
              (std::vector<std::string>{std::to_string(count / 2)}));
}

// An empty list means no rows, not no filter. The one stored row would be marked or returned if an
// empty list dropped the condition from the statement.
TEST_F(APICallHandlerTablesTest, EmptyIdListsRunNoStatement) {
    ASSERT_TRUE(facade->AddEntireTrialLog(LogType::Normal, Trial("5"), nullptr).Ok());
    EXPECT_TRUE(facade->UpdateEntireTrialLogsStatus(LogType::Normal, {}, Status::SentToServer).Ok());
    EXPECT_TRUE(facade->UpdateTWLogsStatus(Channel::MicroBehaviour, {}, Status::SentToServer).Ok());
    EXPECT_TRUE(Logged("No logs need to be updated status. Return."));
    EXPECT_TRUE(facade->GetEntireTrialLogList(LogType::Normal, {}).empty());
    EXPECT_TRUE(facade->GetTWLogContentJSONStrList(Channel::MicroBehaviour, {}).empty());
    EXPECT_TRUE(Logged("No id is provided for where clause."));
    // The row is still waiting, so the successful update with an empty list changed nothing.
    EXPECT_EQ(facade->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr).size(), 1u);
}

// Puts four rows in three different states, then checks that selecting, resetting and clearing
// each touch the right ones.
TEST_F(APICallHandlerTablesTest, UsageLogQueueFollowsTheSendCycle) {
    EXPECT_EQ(APICallHandler::GetTWLogDBTableName(Channel::MicroBehaviour), "micro_behaviour");
    // Holds single quotes, double quotes and backslashes, which must come back unchanged for the
    // JSON to stay valid.
    const std::string quoted = R"({"action":"01_login_go","note":"it's \"quoted\""})";
    ASSERT_TRUE(facade->AddTWLog(Channel::MicroBehaviour, quoted, Status::NotYetSent).Ok());
    ASSERT_TRUE(facade->AddTWLog(Channel::MicroBehaviour, R"({"n":"2"})", Status::InProgress).Ok());
    ASSERT_TRUE(facade->AddTWLog(Channel::MicroBehaviour, R"({"n":"3"})", Status::SentToServer).Ok());
    ASSERT_TRUE(facade->AddTWLog(Channel::MicroBehaviour, R"({"n":"4"})", Status::NotYetSent).Ok());

    const std::vector<int> waiting = facade->GetNotYetSentTWLogIdList(Channel::MicroBehaviour);
    EXPECT_TRUE(Logged("No of not yet sent micro_behaviour log : 2"));
    EXPECT_EQ(facade->GetTWLogContentJSONStrList(Channel::MicroBehaviour, waiting),
              (std::vector<std::string>{quoted, R"({"n":"4"})"}));

    // The reset moves row 2 back to waiting and the clear removes row 3, so rows 1, 2 and 4
    // remain, all with the stored state 0.
    ASSERT_TRUE(facade->ResetInProgressTWLogs(Channel::MicroBehaviour).Ok());
    ASSERT_TRUE(facade->ClearSentTWLogs(Channel::MicroBehaviour).Ok());
    EXPECT_EQ(Column(DBType::TWLog, "SELECT is_sent_to_server AS s FROM micro_behaviour ORDER BY id", "s"),
              (std::vector<std::string>{"0", "0", "0"}));

    const std::vector<int> all = facade->GetNotYetSentTWLogIdList(Channel::MicroBehaviour);
    // Marks the first and third remaining rows as sent straight from waiting: a row need not pass
    // through in progress first.
    ASSERT_TRUE(
        facade->UpdateTWLogsStatus(Channel::MicroBehaviour, {all[0], all[2]}, Status::SentToServer).Ok());
    ASSERT_TRUE(facade->ClearSentTWLogs(Channel::MicroBehaviour).Ok());
    EXPECT_EQ(facade->GetNotYetSentTWLogIdList(Channel::MicroBehaviour), (std::vector<int>{all[1]}));
}

// Checksums are looked up by kind plus optional additional information, and the kind may be given
// as text or as an enumerator that leads to the same rows.
TEST_F(APICallHandlerTablesTest, AssetChecksumsByKindAndAdditionalInformation) {
    ASSERT_TRUE(facade->AddOrUpdateAssetChecksum("TNCPP", "first", std::nullopt).Ok());
    // The same kind without additional information replaces the first value instead of adding a
    // row, and the quote must survive the update.
    ASSERT_TRUE(facade->AddOrUpdateAssetChecksum("TNCPP", "se'cond", std::nullopt).Ok());
    EXPECT_EQ(
        Column(DBType::GameDB, "SELECT checksum FROM asset_checksum WHERE asset_type = 'TNCPP'", "checksum"),
        (std::vector<std::string>{"se'cond"}));
    EXPECT_TRUE(Logged("Updated asset checksum : assetType = TNCPP, additionalInfo = , checksum = se'cond"));

    // Inserted out of alphabetical order: "first" means the first row stored.
    using Kind = DownloadEnum::DownloadAssetType;
    ASSERT_TRUE(facade->AddOrUpdateAssetChecksum(Kind::LevelDetails, "b-sum", std::string("program-b")).Ok());
    ASSERT_TRUE(facade->AddOrUpdateAssetChecksum(Kind::LevelDetails, "a-sum", std::string("program-a")).Ok());
    EXPECT_EQ(facade->GetAssetChecksum("LevelDetails", std::string("program-a")), "a-sum");
    EXPECT_EQ(facade->GetAssetChecksum(Kind::LevelDetails, std::nullopt), "b-sum");
    // Information that matches no row gives no value; it does not fall back to the first row as a
    // lookup without information does.
    EXPECT_EQ(facade->GetAssetChecksum(Kind::LevelDetails, std::string("program-c")), std::nullopt);
    EXPECT_EQ(facade->GetAssetChecksum(Kind::AssetBundle, std::nullopt), std::nullopt);

    // Without additional information an update rewrites every row of the kind.
    ASSERT_TRUE(facade->UpdateAssetChecksum("LevelDetails", "all", std::nullopt).Ok());
    EXPECT_EQ(facade->GetAssetChecksum("LevelDetails", std::string("program-a")), "all");
    ASSERT_TRUE(facade->DeleteAllChecksum(Kind::LevelDetails).Ok());
    EXPECT_EQ(facade->GetAssetChecksum("LevelDetails", std::nullopt), std::nullopt);

    EXPECT_EQ(facade->GetStageImagesChecksum(), std::nullopt);
    ASSERT_TRUE(facade->AddOrUpdateStageImagesChecksum("img-1").Ok());
    EXPECT_EQ(facade->GetStageImagesChecksum(), "img-1");
    // The value of another kind is untouched by the rewriting and deleting of the LevelDetails
    // rows.
    EXPECT_EQ(facade->GetAssetChecksum("TNCPP", std::nullopt), "se'cond");
}

// The row for 58 is there to show that updating and reading 57 leave other questions out.
TEST_F(APICallHandlerTablesTest, QuestionMapChecksumsAndBookFlag) {
    EXPECT_TRUE(facade->GetChecksumByQuestionId(57).empty());
    EXPECT_TRUE(Logged("AccountManager.instance.ChosenStageId :: 57"));
    ASSERT_TRUE(facade->InsertChecksum(57, "m1").Ok());
    ASSERT_TRUE(facade->InsertChecksum(58, "other").Ok());
    ASSERT_TRUE(facade->UpdateChecksumById(57, "m2").Ok());
    const std::vector<APICallHandler::StageMapChecksum> rows = facade->GetChecksumByQuestionId(57);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].question_id, 57);
    EXPECT_EQ(rows[0].checksum, "m2");

    // The book row is made with plain SQL, since the call under test changes a flag and needs a
    // row to change.
    ASSERT_TRUE(Db(DBType::GameDB).Execute({"INSERT INTO books (id) VALUES (3);", {}}).Ok());
    ASSERT_TRUE(facade->UpdateBookDownloaded(3, true).Ok());
    // The flag is stored as the words True and False, not as 1 and 0, so queries on this column
    // must compare text.
    EXPECT_EQ(Column(DBType::GameDB, "SELECT is_downloaded FROM books", "is_downloaded"),
              (std::vector<std::string>{"True"}));
    ASSERT_TRUE(facade->UpdateBookDownloaded(3, false).Ok());
    EXPECT_EQ(Column(DBType::GameDB, "SELECT is_downloaded FROM books", "is_downloaded"),
              (std::vector<std::string>{"False"}));
}

// With its table dropped, the insert must report failure both in its status and in the log. The
// read returns an empty list, which by itself looks the same as a question without a checksum.
TEST_F(APICallHandlerTablesTest, RefusedStatementIsReportedNotHidden) {
    ASSERT_TRUE(Db(DBType::GameDB).Execute({"DROP TABLE stagemap;", {}}).Ok());
    const auto status = facade->InsertChecksum(57, "m1");
    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(LoggedError("APICallHandler.InsertChecksum: the database refused the statement"));
    EXPECT_TRUE(facade->GetChecksumByQuestionId(57).empty());
}

}  // namespace
}  // namespace Tamblewood::Networking
