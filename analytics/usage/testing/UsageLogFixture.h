// Test fixture for usage records: a fresh engine with prepared databases, analytics switched on,
// a single-player game, a signed-in user with a chosen level, chapter and stage, and the request
// facade set up for the Rirudadi Zoriva edition. Helpers read the queue table straight from
// TWLog.db. Test support only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "analytics/usage/MicroBehaviourManager.h"
#include "analytics/usage/UsageAccountIds.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/PreferenceAccess.h"
#include "core/testing/StorageFixture.h"
#include "net/APICallHandler.h"

namespace tw::analytics::testing {

class UsageLogFixture : public tw::testing::StorageFixture {
protected:
    using APICallHandler = Tamblewood::Networking::APICallHandler;
    using Status = APICallHandler::SendToServerStatus;
    using LogType = Tamblewood::Networking::TWLogAnalyticsDetails::LogType;
    using PreferenceAccess = Tamblewood::Core::PreferenceAccess;

    struct Row {
        int id = 0;
        std::string content;
        int status = 0;
    };

    UsageLogFixture() { StartGame(); }

    // What the first scenes of a run do, again after each restart.
    void StartGame() {
        ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
        core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
        APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::LearningCenter);
    }
    void RestartGame() {
        RestartEngine();
        StartGame();
    }

    static MicroBehaviourManager& Manager() { return *MicroBehaviourManager::instance(); }

    static void SignIn(int userId, int levelId, int chapterId, int stageId) {
        PreferenceAccess::SetInt(UsageAccountIds::UserIdKey, userId);
        PreferenceAccess::SetInt(UsageAccountIds::ChosenLevelIdKey, levelId);
        PreferenceAccess::SetInt(UsageAccountIds::ChosenChapterIdKey, chapterId);
        PreferenceAccess::SetInt(UsageAccountIds::ChosenStageIdKey, stageId);
    }

    Tamblewood::Database::SqlConnection& LogDB() { return *DBCommonManager::GetSqlDB(DBType::TWLog); }

    // Every row in id order, as stored now (records still buffered are not rows yet).
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        auto result = LogDB().Query(
            {"SELECT id, content_json, is_sent_to_server FROM micro_behaviour ORDER BY id;", {}});
        EXPECT_TRUE(result.Ok()) << result.Message();
        for (const auto& row : result.ValueOr({})) {
            rows.push_back({static_cast<int>(std::get<int64_t>(row.at("id"))),
                            std::get<std::string>(row.at("content_json")),
                            static_cast<int>(std::get<int64_t>(row.at("is_sent_to_server")))});
        }
        return rows;
    }
    int CountRows(Status status) {
        int count = 0;
        for (const Row& row : Rows()) count += row.status == static_cast<int>(status);
        return count;
    }
    void ClearRows() { ASSERT_TRUE(LogDB().Execute({"DELETE FROM micro_behaviour;", {}}).Ok()); }
    // Rows an earlier run left waiting: "{"n":"<i>"}" for i = first .. first + count - 1.
    void StoreWaitingRecords(int count, int first = 1) {
        for (int i = first; i < first + count; ++i) {
            ASSERT_TRUE(APICallHandler::Instance()
                            ->AddTWLog(LogType::MicroBehaviour, "{\"n\":\"" + std::to_string(i) + "\"}",
                                       Status::NotYetSent)
                            .Ok());
        }
    }

    // The text of the one record `action` queues (and the table emptied again, so the queue never
    // reaches a batch); the timestamp becomes T once checked to be now.
    std::string RecordOf(const std::function<void()>& action) {
        ClearRows();
        const long long before = NowMilliseconds();
        action();
        Manager().FlushPendingLogs();
        const long long after = NowMilliseconds();
        std::vector<Row> rows = Rows();
        ClearRows();
        if (rows.size() != 1) {
            ADD_FAILURE() << rows.size() << " records were queued";
            return {};
        }
        static const std::regex timestamp("\"timestamp\":\"([0-9]+)\"");
        std::smatch match;
        if (!std::regex_search(rows[0].content, match, timestamp)) {
            ADD_FAILURE() << "no timestamp in " << rows[0].content;
            return rows[0].content;
        }
        const long long stamped = std::stoll(match[1].str());
        EXPECT_TRUE(stamped >= before && stamped <= after) << stamped << " is not within the call";
        return std::regex_replace(rows[0].content, timestamp, "\"timestamp\":\"T\"");
    }

    static long long NowMilliseconds() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace tw::analytics::testing
