// Test support for the session flows and the uploads: the account server fixture with the real
// game database of a fresh install, peers and a progress store that record what they are asked,
// the home scene for the session popups to return to, and helpers to queue attempt logs and read
// back the queue and what the server stored. Test only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/AccountSession.h"
#include "account/AccountUpload.h"
#include "account/LCLevelManagerBase.h"
#include "account/testing/AccountServerFixture.h"
#include "core/database/DBCommonManager.h"
#include "core/testing/StorageFixture.h"
#include "net/APICallHandler.h"
#include "net/EntireTrial.h"

namespace tw::account::testing {

// The catalogue's progress store is above this layer; this one records what it is asked.
class RecordedProgress : public LCLevelManagerBase {
public:
    void ClearAllStatus(bool, core::LCEnum::ProgramType programType) override {
        calls.push_back("clear " + std::to_string(static_cast<int>(programType)));
    }
    void UpdateStatus(const nlohmann::json& levels, core::LCEnum::ProgramType programType) override {
        calls.push_back("merge " + std::to_string(levels.size()) + " levels into " +
                        std::to_string(static_cast<int>(programType)));
    }
    std::vector<std::string> calls;
};

class AccountFlowFixture : public AccountServerFixture {
protected:
    using Queue = Tamblewood::Networking::APICallHandler;
    using LogType = AccountUpload::LogType;
    using DBCommonManager = Tamblewood::Database::DBCommonManager;
    using DBStatus = Tamblewood::Database::DBEnum::DBStatus;

    void SetUp() override {
        AccountServerFixture::SetUp();
        ASSERT_EQ(tw::testing::InitDatabases(GetEngine()), DBStatus::Ready);
        Queue::Instance()->Init(core::GameConfigEnum::GameMode::LearningCenter);
        GetEngine().Scenes().Register("VerifyAppData", [](engine::Engine&) {});
        AccountSession::Peers peers;
        peers.googleSignOut = [this] { peerCalls.push_back("google sign-out"); };
        peers.startSocketAndLogin = [this] { peerCalls.push_back("socket login"); };
        peers.logoutSocketUser = [this] { peerCalls.push_back("socket logout"); };
        peers.closeSocket = [this] { peerCalls.push_back("socket closed"); };
        Session().SetPeers(std::move(peers));
        Session().SetLevelManager_LC(progress);
    }

    // The facade, as the game's screens reach it; the session and the upload underneath it.
    static AccountManager& Manager() { return *AccountManager::Instance(); }
    static AccountSession& Session() { return *AccountSession::Instance(); }
    static AccountUpload& Upload() { return *AccountUpload::Instance(); }

    // Opens a guest session through the account layer; the guest's user id.
    int LogInAGuest() {
        EXPECT_EQ(Await([](Ended& e) { Session().GuestLogin(Ok(e), Fail(e)); }).successes, 1);
        return AccountStore::UserId();
    }
    // Signs an account up (ending any session first) and ends its session on the device; its id.
    int MakeAccount(const std::string& username, const std::string& password) {
        Session().ForceLogout();
        EXPECT_EQ(Await([&](Ended& e) { Session().Register(username, password, Ok(e), Fail(e)); }).successes,
                  1);
        const int userId = AccountStore::UserId();
        Session().ForceLogout();
        return userId;
    }

    // An attempt log of the user, queued as a failed result send would.
    static void QueueLog(int userId, const std::string& questionId, LogType type = LogType::Normal,
                         const Tamblewood::Networking::EntireTrialLogging::AdditionalInfo* info = nullptr,
                         const std::string& attempts = kAttempts) {
        const Tamblewood::Networking::EntireTrial trial(userId, questionId, -1, "complete", attempts, "easy",
                                                        1700000000);
        ASSERT_TRUE(Queue::Instance()->AddEntireTrialLog(type, trial, info).Ok());
    }
    static constexpr const char* kAttempts =
        R"({"trialsList":[{"answer":[],"starCollected":2,"collectablesCollected":1,"timeSpend":900,"order":1}]})";
    // The queue's rows as "<question>:<user>:<status>" in id order.
    static std::vector<std::string> QueuedRows(const std::string& table = "entire_trial_log") {
        std::vector<std::string> rows;
        auto* db = DBCommonManager::GetSqlDB(Tamblewood::Database::DBEnum::DBType::GameDB);
        const auto result =
            db->Query({"SELECT question_id, user_id, is_sent_to_server FROM " + table + " ORDER BY id;", {}});
        for (const auto& row : result.ValueOr({})) {
            auto text = [&](const char* column) {
                const auto& value = row.at(column);
                if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
                const auto* string = std::get_if<std::string>(&value);
                return string ? *string : std::string();
            };
            rows.push_back(text("question_id") + ":" + text("user_id") + ":" + text("is_sent_to_server"));
        }
        return rows;
    }
    // What the server stored of the queued logs it received, as "<source> <question> for <user>
    // by <sender>": the record's own user id and the user whose token sent it.
    std::vector<std::string> ReceivedLogs() {
        std::vector<std::string> received;
        const nlohmann::ordered_json stored = Stored();
        for (const auto& entry : stored["offline"]) {
            received.push_back(
                std::string(entry["source"]) + " " + std::string(entry["record"]["questionId"]) + " for " +
                std::string(entry["record"]["userId"]) + " by " + std::to_string(int(entry["receivedFor"])));
        }
        return received;
    }
    // The next request to the path is answered as usual, `ms` milliseconds late.
    void AnswerLate(const std::string& path, int ms) {
        nlohmann::json body{{"path", path}, {"mode", "slow"}, {"delayMs", ms}};
        TestRoute("POST", "/test/api/fail", body.dump());
    }
    bool Logged(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Info, fragment);
    }
    int TimesLogged(std::string_view fragment) const {
        const auto entries = console.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.message.find(fragment) != std::string::npos;
        }));
    }

    std::shared_ptr<RecordedProgress> progress = std::make_shared<RecordedProgress>();
    std::vector<std::string> peerCalls;
};

}  // namespace tw::account::testing
