// The queue and batch sender of one usage-log channel: records are stored as NotYetSent rows of
// the channel's table in TWLog.db and posted to the log service in batches (at least the minimum
// unless asked to flush, at most the maximum), marked InProgress while in flight, deleted on
// success and rolled back on failure. Owned through a shared pointer by the channel's service
// (TWLogAnalyticsBase) for the life of its object; request completions hold it weakly. Main thread
// only; the lock guards batch selection and the start-up reset.
//
// Records are buffered and written in one transaction at the start of the next frame, before any
// batch is selected, and when the service goes, so a burst of actions costs one commit.
// The queue's own limits, beyond the minimum and maximum batch:
// - a batch with no answer after SendTimeoutSeconds is rolled back by the next attempt, and its
//   late answer ignored, so a lost request never keeps the sender busy;
// - a batch the service answers without success is retried at half its size. A record refused on
//   its own is set aside while the next batch tests whether the service takes the others: only
//   when it does is that held against the record, and after MaxSoloRefusals such rounds it is
//   dropped, so one bad record never blocks the rest while a service that refuses everything
//   loses nothing;
// - a reply with an HTTP error status counts as not delivered, like a lost connection;
// - after each failed batch the next attempt waits, from BackOffFirstSeconds doubling up to
//   BackOffMaxSeconds, until a batch is accepted again;
// - the table keeps at most MaxStoredLogs waiting records; beyond that the oldest are dropped;
// - a log database that refuses writes is said once and tried again every WriteRetrySeconds, the
//   records kept in memory meanwhile (up to MaxStoredLogs);
// - a quit waits briefly for the batch in flight (core::QuitWait) and starts no new one; a batch
//   still unanswered then stays InProgress and goes again after the next start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "net/TWLogAnalyticsDetails.h"

namespace tw::engine {
class Engine;
}

namespace tw::analytics {

class TWLogChannel : public std::enable_shared_from_this<TWLogChannel> {
public:
    using LogType = Tamblewood::Networking::TWLogAnalyticsDetails::LogType;
    // Why a batch was not accepted: the service answered without success, or gave no usable answer
    // (no connection, no reply, an HTTP error status).
    enum class SendFailure { Refused, NotDelivered };
    using OnSent = std::function<void()>;
    using OnSendFailed = std::function<void(SendFailure)>;

    static constexpr int MaxStoredLogs = 10000;
    static constexpr int MaxSoloRefusals = 3;
    static constexpr int MaxSuspects = 30;  // records set aside at once; more means the service refuses all
    static constexpr double SendTimeoutSeconds = 60;  // unscaled engine time
    static constexpr double BackOffFirstSeconds = 2;  // unscaled engine time, doubled per failure
    static constexpr double BackOffMaxSeconds = 300;
    // Between writes to a log database that refused the last one; unscaled engine time.
    static constexpr double WriteRetrySeconds = 10;

    static const std::map<LogType, int>& APIMinBatchSizeDict();
    static const std::map<LogType, int>& APIMaxBatchSizeDict();
    // The channel's name in messages: "MicroBehaviour".
    static std::string LogTypeName(LogType logType);
    // {"contentList":[record, record]} in the records' text form; "" for no records.
    static std::string ConstructAPIBody(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList);

    // Makes the channel and its per-frame writer; call Start once it is held by a shared pointer.
    explicit TWLogChannel(LogType logType);
    TWLogChannel(const TWLogChannel&) = delete;
    TWLogChannel& operator=(const TWLogChannel&) = delete;
    ~TWLogChannel();

    // The start-up reset: rows left InProgress by an earlier run become NotYetSent.
    void Start();
    // Writes what is buffered and stops the per-frame writer; the service's object is going.
    void Close();

    // Stores the record as NotYetSent, then tries a send that waits for the minimum batch.
    void AddLogAndCheckToSendLogsToServer(std::string logString);
    // One send attempt; without the minimum check everything waiting goes, a batch at a time.
    void CheckAndSendLogsToServer(bool isNeedToCheckMinBatch);
    // Posts the records as one body; exactly one of the two completions is called.
    void SendLogsToServer(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList, OnSent onSuccess,
                          OnSendFailed onFailure);
    // Writes the buffered records now.
    void FlushPendingLogs();

    LogType GetLogType() const { return logType; }
    bool IsSendingLogsToServer() const { return isSendingLogsToServer; }
    int PendingLogCount() const { return static_cast<int>(pendingLogs.size()); }
    // How long attempts are still skipped after a failed batch; 0 when the next one may go.
    double SecondsUntilNextAttempt() const;

private:
    struct Batch {
        int number = 0;  // 0: none in flight
        std::vector<int> ids;
        double startedAt = 0;
        bool isNeedToSendNextBatch = false;
        bool isNeedToCheckMinBatch = true;
        bool isProbe = false;  // it leaves out the records set aside, to test the service with the others
    };
    // A record the service refused on its own.
    struct Suspect {
        int strikes = 0;          // times it was refused alone and then the others were accepted
        bool isSetAside = false;  // left out of the next batch
    };
    class SendingGuard;

    // Reads, cuts and marks the next batch under the lock; false when nothing is to be sent.
    // The buffered records as rows; false when nothing was written.
    bool WritePendingLogs();
    bool SelectBatch(bool isNeedToCheckMinBatch, Batch& batch, std::vector<std::string>& texts);
    void CutBatch(std::vector<int>& ids, Batch& batch);
    std::vector<nlohmann::ordered_json> ParseBatch(const std::vector<std::string>& texts) const;
    void OnBatchSent(int batchNumber);
    void OnBatchFailed(int batchNumber, SendFailure failure);
    void RollBack(const std::vector<int>& ids);
    void ApplyRefusalPolicy(const std::vector<int>& refusedIds);
    void ApplyAcceptance(const Batch& batch);
    void BackOff();
    void ReleaseQuitHold();
    void DropUnreadableBatch(const std::vector<int>& ids);
    void AbandonLostBatch();
    void TrimToBound();
    int KnownWaitingCount() const;
    bool IsCurrent(int batchNumber) const { return isSendingLogsToServer && inFlight.number == batchNumber; }

    LogType logType;
    std::mutex lockObj;
    bool isSendingLogsToServer = false;
    Batch inFlight;
    int nextBatchNumber = 1;
    std::vector<std::string> pendingLogs;      // added, not yet written; oldest first
    int waitingInStore = 0;                    // NotYetSent rows as last read, plus those written since
    int batchLimit = 0;                        // the maximum, halved after each refusal
    std::map<int, Suspect> suspects;           // by record id
    int failureStreak = 0;                     // failed batches since the last accepted one
    double nextAttemptAt = 0;                  // unscaled engine time; no batch goes before it
    tw::engine::Engine* hookEngine = nullptr;  // the engine current at construction, which outlives us
    int frameHookId = -1;
    bool storeRefusesWrites = false;  // the last write was refused; said once until one succeeds
    double nextWriteAt = 0;           // unscaled engine time; no write is tried before it while refused
    int quitHoldId = -1;              // the quit's wait for a batch in flight (core::QuitWait), from Start
};

}  // namespace tw::analytics
