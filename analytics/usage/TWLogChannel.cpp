/*
 * Keeps usage records in memory, writes them to a table and sends them to the log service in
 * batches, one at a time. A batch is marked InProgress before it goes out; the answer then deletes
 * its rows or sets them back to waiting. The sending flag, the batch in flight and the count of
 * waiting rows are shared by all these steps and must change together. Failures lead to growing
 * pauses, and refusals to smaller batches until a bad record stands alone. The object must be
 * owned by a shared_ptr before Start, and Close must come before the engine's end for a last
 * write.
 */
#include "analytics/usage/TWLogChannel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "analytics/usage/TWLogQueueStatements.h"
#include "analytics/usage/TWLogRecordEnvelope.h"
#include "analytics/usage/UsageRecordText.h"
#include "core/startup/QuitWait.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::analytics {
namespace {

using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::ErrorResponse;
using Tamblewood::Networking::ServerResponse;
using Status = APICallHandler::SendToServerStatus;
using tw::engine::Console;

// Unscaled time, so pausing or slowing the game does not stretch the timeouts and retry waits.
// Without an engine the clock stands at 0.
double Now() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    return engine ? engine->GetTime().UnscaledTime() : 0;
}

// Fetched afresh for each use and not kept, because the handler can be missing; callers check for
// null and skip their work.
APICallHandler* Store() { return APICallHandler::Instance(); }

// Does nothing for a good status, so a result can be passed in directly without a check.
void ReportStoreError(const tw::Status& status, const std::string& what) {
    if (!status.Ok()) Console::Error("TWLogChannel: " + what + ": " + status.Message());
}

}  // namespace

// Clears the sending flag on every way out of a send attempt unless the batch was handed over.
class TWLogChannel::SendingGuard {
public:
    explicit SendingGuard(TWLogChannel& channel) : channel(channel) { channel.isSendingLogsToServer = true; }
    // A copy would clear the flag a second time when it is destroyed, possibly while a batch is in
    // flight.
    SendingGuard(const SendingGuard&) = delete;
    SendingGuard& operator=(const SendingGuard&) = delete;
    ~SendingGuard() {
        // After HandOver the flag belongs to the batch, and it is cleared by the answer or by
        // AbandonLostBatch instead.
        if (!handedOver) channel.isSendingLogsToServer = false;
    }
    void HandOver() { handedOver = true; }

private:
    TWLogChannel& channel;  // the channel running the attempt
    bool handedOver = false;
};

// The smallest number of waiting records that starts a send when the minimum is checked. Lookups
// use at(), which throws for a missing key, so a new log type needs an entry here and in the
// maximum sizes.
const std::map<TWLogChannel::LogType, int>& TWLogChannel::APIMinBatchSizeDict() {
    static const std::map<LogType, int> sizes = {{LogType::MicroBehaviour, 10}};
    return sizes;
}

const std::map<TWLogChannel::LogType, int>& TWLogChannel::APIMaxBatchSizeDict() {
    static const std::map<LogType, int> sizes = {{LogType::MicroBehaviour, 30}};
    return sizes;
}

std::string TWLogChannel::LogTypeName(LogType logType) {
    switch (logType) {
        case LogType::MicroBehaviour:
            return "MicroBehaviour";
    }
    return std::to_string(static_cast<int>(logType));
}

// An empty list gives an empty string rather than a body with an empty array; SendLogsToServer
// takes that as a failure and posts nothing.
std::string TWLogChannel::ConstructAPIBody(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList) {
    if (trackerJSONNodeList.empty()) return {};
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[std::string(TWLogRecordEnvelope::ContentListKey)] = trackerJSONNodeList;
    return UsageRecordText::Write(body);
}

TWLogChannel::TWLogChannel(LogType logType)
    : logType(logType), batchLimit(APIMaxBatchSizeDict().at(logType)) {
    // Remembered so that later calls can tell whether the current engine is still the one that
    // holds the hook. Start can't be folded in here: weak_from_this gives an empty handle until a
    // shared_ptr owns the object.
    hookEngine = tw::engine::Engine::TryCurrent();
    if (!hookEngine) return;
    // The hook holds a bare this, so it has to be removed before the channel is gone; Close and
    // the destructor both see to that.
    frameHookId =
        hookEngine->AddFrameHook(tw::engine::Engine::FramePhase::Poll, [this] { FlushPendingLogs(); });
}

TWLogChannel::~TWLogChannel() {
    // The id means something only to the engine that issued it. Comparing pointers first avoids
    // calling into an engine that has been destroyed or replaced.
    if (frameHookId >= 0 && tw::engine::Engine::TryCurrent() == hookEngine)
        hookEngine->RemoveFrameHook(frameHookId);
    ReleaseQuitHold();
}

void TWLogChannel::ReleaseQuitHold() {
    if (quitHoldId >= 0 && tw::engine::Engine::TryCurrent() == hookEngine)
        core::QuitWait::Release(quitHoldId);
    // Resetting the id makes a second call harmless, as when the destructor runs after Close.
    quitHoldId = -1;
}

void TWLogChannel::Start() {
    APICallHandler* store = Store();
    if (!store) return;
    // A quit waits briefly for the batch in flight: its answer removes the rows, which would
    // otherwise go again at the next start.
    if (quitHoldId < 0 && hookEngine) {
        // The weak handle keeps the hold from extending the channel's life, and a channel that is
        // already gone answers false and so does not delay the quit.
        quitHoldId = core::QuitWait::Hold([weak = weak_from_this()] {
            const std::shared_ptr<TWLogChannel> channel = weak.lock();
            return channel && channel->IsSendingLogsToServer();
        });
    }
    TWLogQueueStatements::EnsureLogDatabase();
    std::lock_guard lock(lockObj);
    Console::Log("Reset Log : TWLogType = " + LogTypeName(logType));
    // Rows still InProgress belong to a run that ended before their answer came. They must become
    // waiting again before the count below is taken, or it would miss them.
    ReportStoreError(store->ResetInProgressTWLogs(logType), "start-up reset");
    // Read once here and then kept up to date in memory, so that adding a record needs no query.
    waitingInStore = static_cast<int>(store->GetNotYetSentTWLogIdList(logType).size());
}

// Goes straight to WritePendingLogs, so the last write is tried even during the wait after a
// refused one, and no trimming follows. A batch still in flight keeps its rows InProgress until
// the next Start.
void TWLogChannel::Close() {
    // Only the write: the service is going, often with the engine, so nothing is asked of other services.
    WritePendingLogs();
    if (frameHookId >= 0 && tw::engine::Engine::TryCurrent() == hookEngine)
        hookEngine->RemoveFrameHook(frameHookId);
    // Marks the hook as removed, so the destructor does not remove it again.
    frameHookId = -1;
    ReleaseQuitHold();
}

void TWLogChannel::AddLogAndCheckToSendLogsToServer(std::string logString) {
    pendingLogs.push_back(std::move(logString));
    if (pendingLogs.size() > static_cast<std::size_t>(MaxStoredLogs)) {
        // The database keeps refusing the writes: keep the newest, as the table would.
        pendingLogs.erase(pendingLogs.begin());
        Console::Warning("Dropped the oldest unwritten " + LogTypeName(logType) + " log: at most " +
                         std::to_string(MaxStoredLogs) + " are kept.");
    }
    // Passing true applies the minimum batch size. Below it this call ends without touching the
    // table, and the record is written by the next flush.
    CheckAndSendLogsToServer(true);
}

// Runs each frame through the hook, and before a batch is chosen. Trimming is considered only
// after a successful write, so idle frames cost no query.
void TWLogChannel::FlushPendingLogs() {
    // A database that refuses writes (a read-only or full disk) is tried again only now and then.
    if (storeRefusesWrites && Now() < nextWriteAt) return;
    if (WritePendingLogs() && waitingInStore > MaxStoredLogs) TrimToBound();
}

// True means that records were written; an empty buffer and a failed write both give false. On
// failure the buffer is left as it was for the next try.
bool TWLogChannel::WritePendingLogs() {
    if (pendingLogs.empty()) return false;
    auto status = TWLogQueueStatements::InsertNotYetSentLogs(logType, pendingLogs);
    if (!status.Ok()) {
        nextWriteAt = Now() + WriteRetrySeconds;
        // The exchange reports just the first failure in a row; later ones only move the retry
        // time.
        if (!std::exchange(storeRefusesWrites, true)) {
            Console::Error("The " + LogTypeName(logType) +
                           " usage records cannot be stored in the log database (" + status.Message() +
                           "). They are kept in memory and stored once it can be written again.");
        }
        return false;
    }
    if (std::exchange(storeRefusesWrites, false))
        Console::Log("The " + LogTypeName(logType) + " usage records are stored again.");
    // Must come before the clear, which would make the size 0.
    waitingInStore += static_cast<int>(pendingLogs.size());
    pendingLogs.clear();
    return true;
}

void TWLogChannel::TrimToBound() {
    APICallHandler* store = Store();
    if (!store) return;
    std::vector<int> ids = store->GetNotYetSentTWLogIdList(logType);
    // Replaces the running count with the real one, which also corrects any drift.
    waitingInStore = static_cast<int>(ids.size());
    if (ids.size() <= static_cast<std::size_t>(MaxStoredLogs)) return;
    // The ids ascend, so the front holds the oldest. With five rows over the bound, the first five
    // ids remain in the list and are deleted.
    ids.resize(ids.size() - MaxStoredLogs);  // the oldest
    auto status = TWLogQueueStatements::DeleteLogs(logType, ids);
    // The count stays above the bound here, so the next successful write tries to trim again.
    if (!status.Ok()) return ReportStoreError(status, "trimming the queue");
    waitingInStore = MaxStoredLogs;
    Console::Warning("Dropped the " + std::to_string(ids.size()) + " oldest " + LogTypeName(logType) +
                     " logs: the queue keeps at most " + std::to_string(MaxStoredLogs) + ".");
}

// Buffered records count as well: 7 in the table and 3 in memory reach the minimum of 10.
int TWLogChannel::KnownWaitingCount() const { return waitingInStore + static_cast<int>(pendingLogs.size()); }

void TWLogChannel::CheckAndSendLogsToServer(bool isNeedToCheckMinBatch) {
    // Once the game is quitting no new batch starts: the quit waits only for the one in flight.
    if (hookEngine && hookEngine->QuitRequested()) return;
    if (isSendingLogsToServer) {
        if (Now() - inFlight.startedAt < SendTimeoutSeconds) {
            Console::Log("Already sending logs to server. Wait for next time.");
            return;
        }
        AbandonLostBatch();
    }
    // Must follow the check above, since creating the guard sets the very flag that is tested
    // there.
    SendingGuard guard(*this);
    // The count of waiting records is known without reading the table; most actions stop here.
    if (isNeedToCheckMinBatch && KnownWaitingCount() < APIMinBatchSizeDict().at(logType)) return;
    // The wait applies even when the minimum is not checked, so asking for an immediate send does
    // not get round it.
    if (const double wait = SecondsUntilNextAttempt(); wait > 0) {
        Console::Log("The " + LogTypeName(logType) +
                     " log service failed the last batch; the next attempt waits " +
                     std::to_string(static_cast<int>(std::ceil(wait))) + " s.");
        return;
    }
    // Batches are cut from the table, so buffered records have to become rows first.
    FlushPendingLogs();
    if (storeRefusesWrites) return;  // a batch could not be marked as in flight
    Batch batch;
    std::vector<std::string> texts;
    if (!SelectBatch(isNeedToCheckMinBatch, batch, texts)) return;
    std::vector<nlohmann::ordered_json> nodes = ParseBatch(texts);
    // Not one text could be parsed. The rows are already InProgress and would stay so until the
    // next start, hence they are deleted; the guard clears the flag on return.
    if (nodes.empty()) return DropUnreadableBatch(batch.ids);
    batch.number = nextBatchNumber++;
    batch.startedAt = Now();
    // The batch is recorded and the flag handed over before the call, because SendLogsToServer can
    // report a failure before it returns. OnBatchFailed must then find this batch in flight, and
    // the guard must not touch a flag that a completion has already dealt with.
    inFlight = batch;
    guard.HandOver();
    std::weak_ptr<TWLogChannel> weak = weak_from_this();
    // The completions carry the number alone, so an answer that arrives after its batch was
    // abandoned can be told from the answer to a newer one.
    const int number = batch.number;
    SendLogsToServer(
        nodes,
        [weak, number] {
            if (auto channel = weak.lock()) channel->OnBatchSent(number);
        },
        [weak, number](SendFailure failure) {
            if (auto channel = weak.lock()) channel->OnBatchFailed(number, failure);
        });
}

// Returns true only when the rows are marked and batch.ids and texts are filled; on false no
// request may go out.
bool TWLogChannel::SelectBatch(bool isNeedToCheckMinBatch, Batch& batch, std::vector<std::string>& texts) {
    APICallHandler* store = Store();
    if (!store) return false;
    std::lock_guard lock(lockObj);
    std::vector<int> ids = store->GetNotYetSentTWLogIdList(logType);
    waitingInStore = static_cast<int>(ids.size());
    if (ids.empty()) return false;
    // Checked again with the count from the table, since the earlier check relied on the one kept
    // in memory.
    if (isNeedToCheckMinBatch && ids.size() < static_cast<std::size_t>(APIMinBatchSizeDict().at(logType)))
        return false;
    CutBatch(ids, batch);
    if (ids.empty()) return false;  // only records set aside wait: the next new ones test the service
    batch.isNeedToCheckMinBatch = isNeedToCheckMinBatch;
    texts = store->GetTWLogContentJSONStrList(logType, ids);
    if (texts.empty()) {
        Console::Warning("No matched contents are found.");
        return false;
    }
    // Marking comes before sending. Rows still listed as NotYetSent would be picked up again by a
    // later attempt, so if marking fails nothing is sent.
    auto marked = store->UpdateTWLogsStatus(logType, ids, Status::InProgress);
    if (!marked.Ok()) {
        ReportStoreError(marked, "marking a batch InProgress; nothing sent");
        return false;
    }
    waitingInStore -= static_cast<int>(ids.size());
    batch.ids = std::move(ids);
    return true;
}

// A suspect not yet tried again goes alone; otherwise the records not set aside go, oldest first,
// up to the limit. `ids` holds every waiting record, ascending.
void TWLogChannel::CutBatch(std::vector<int>& ids, Batch& batch) {
    // Forgets suspects whose rows no longer wait, for example because they were trimmed. The
    // binary search relies on the ascending order of ids.
    std::erase_if(suspects, [&](const auto& entry) {
        return !std::binary_search(ids.begin(), ids.end(), entry.first);
    });
    const std::size_t waiting = ids.size();
    const auto retry = std::find_if(suspects.begin(), suspects.end(),
                                    [](const auto& entry) { return !entry.second.isSetAside; });
    if (retry != suspects.end()) {
        ids = {retry->first};
    } else {
        // Every suspect left is set aside here.
        std::erase_if(ids, [&](int id) { return suspects.contains(id); });
        // A probe leaves suspects out. If it is accepted, the service evidently works, and the
        // refusals can be held against those records.
        batch.isProbe = !suspects.empty();
        if (ids.size() > static_cast<std::size_t>(batchLimit)) ids.resize(batchLimit);
    }
    // Compared with the count before cutting: 45 waiting rows with a limit of 30 give true, and
    // the following 15 give false. Records set aside also make it true, so an accepted probe can
    // lead straight to a retry.
    batch.isNeedToSendNextBatch = ids.size() < waiting;
}

// The result can be shorter than the input, so nodes must not be matched to ids by position.
std::vector<nlohmann::ordered_json> TWLogChannel::ParseBatch(const std::vector<std::string>& texts) const {
    std::vector<nlohmann::ordered_json> nodes;
    nodes.reserve(texts.size());
    for (const std::string& text : texts) {
        std::optional<nlohmann::ordered_json> node = UsageRecordText::Parse(text);
        // A damaged row goes with its batch (and is deleted with it) instead of blocking the queue.
        if (!node) {
            Console::Warning("A stored " + LogTypeName(logType) + " log is not JSON; left out of the batch.");
            continue;
        }
        nodes.push_back(std::move(*node));
    }
    return nodes;
}

// The kind of failure steers what follows: Refused may shrink the batch or mark a record as
// suspect, whereas NotDelivered says nothing about the records and only leads to a rollback and a
// pause.
void TWLogChannel::SendLogsToServer(const std::vector<nlohmann::ordered_json>& trackerJSONNodeList,
                                    OnSent onSuccess, OnSendFailed onFailure) {
    const std::string body = ConstructAPIBody(trackerJSONNodeList);
    if (body.empty()) {
        Console::Warning("Empty body string. Return fail.");
        return onFailure(SendFailure::NotDelivered);
    }
    APICallHandler* handler = Store();
    if (!handler) return onFailure(SendFailure::NotDelivered);
    Console::Log(body);
    handler->PostTWLog(
        logType, body,
        [onSuccess, onFailure](const ServerResponse& serverResponse) {
            // An error status comes from whatever stands in front of the service, not from it.
            if (serverResponse.statusCode >= 400) {
                Console::Log("API failed. HTTP status " + std::to_string(serverResponse.statusCode));
                return onFailure(SendFailure::NotDelivered);
            }
            if (serverResponse.serverResponseCode && serverResponse.success) {
                Console::Log("API success.");
                return onSuccess();
            }
            // Without a response code the answer is not taken as the service's own verdict, even
            // if its success flag is set.
            if (!serverResponse.serverResponseCode) {
                Console::Log("API failed. serverResponse.serverResponseCode == null");
                return onFailure(SendFailure::NotDelivered);
            }
            Console::Log("API failed. serverResponse.serverResponseCode = " +
                         *serverResponse.serverResponseCode);
            onFailure(SendFailure::Refused);
        },
        [onFailure](const ErrorResponse& errorResponse) {
            Console::Log("Server error : " + errorResponse.message);
            onFailure(SendFailure::NotDelivered);
        });
}

void TWLogChannel::OnBatchSent(int batchNumber) {
    if (!IsCurrent(batchNumber)) {
        Console::Log("A late answer for an abandoned " + LogTypeName(logType) + " batch was ignored.");
        return;
    }
    // Emptying the slot first lets the call at the end of this method start the next batch.
    const Batch batch = std::exchange(inFlight, Batch{});
    isSendingLogsToServer = false;
    Console::Log("Succes to sent " + LogTypeName(logType) + " to server.");
    if (APICallHandler* store = Store()) {
        auto marked = store->UpdateTWLogsStatus(logType, batch.ids, Status::SentToServer);
        // Clearing works on the whole log type and not on ids, so it runs only once this batch is
        // marked as sent.
        auto cleared = marked.Ok() ? store->ClearSentTWLogs(logType) : marked;
        if (cleared.Ok()) {
            Console::Log("Succes to clear sent " + LogTypeName(logType) + " logs.");
        } else {
            // The rows stay InProgress until the next start, then go again (sent twice, not lost).
            ReportStoreError(cleared, "removing a sent batch");
        }
    }
    // One accepted batch restores the full size of 30, however far refusals had reduced it.
    batchLimit = APIMaxBatchSizeDict().at(logType);
    failureStreak = 0;
    nextAttemptAt = 0;
    // Has to precede the next send, because it decides which suspects CutBatch will offer for a
    // retry.
    ApplyAcceptance(batch);
    // The minimum still applies if it did for this batch: of 35 records 30 go, and the 5 left wait
    // for more.
    if (batch.isNeedToSendNextBatch) CheckAndSendLogsToServer(batch.isNeedToCheckMinBatch);
}

void TWLogChannel::OnBatchFailed(int batchNumber, SendFailure failure) {
    if (!IsCurrent(batchNumber)) {
        Console::Log("A late failure for an abandoned " + LogTypeName(logType) + " batch was ignored.");
        return;
    }
    const Batch batch = std::exchange(inFlight, Batch{});
    isSendingLogsToServer = false;
    Console::Warning("Fail to sent  " + LogTypeName(logType) + " log to server.");
    // Not delivered includes a connection dropped after the service stored the batch: the rows go
    // again with the next batch, and the service then has them twice. Without an id the service
    // could recognise, the queue cannot tell the two apart; it keeps the records rather than lose them.
    RollBack(batch.ids);
    BackOff();
    if (failure == SendFailure::Refused) ApplyRefusalPolicy(batch.ids);
}

double TWLogChannel::SecondsUntilNextAttempt() const { return std::max(0.0, nextAttemptAt - Now()); }

void TWLogChannel::BackOff() {
    ++failureStreak;
    // The delay doubles with each failure in a row: the first value, then 2 times, 4 times, up to
    // the maximum. The exponent is capped at 16 so that a long streak cannot overflow the power.
    const double delay =
        std::min(BackOffMaxSeconds, BackOffFirstSeconds * std::exp2(std::min(failureStreak - 1, 16)));
    nextAttemptAt = Now() + delay;
}

void TWLogChannel::RollBack(const std::vector<int>& ids) {
    APICallHandler* store = Store();
    if (!store) return;
    auto status = store->UpdateTWLogsStatus(logType, ids, Status::NotYetSent);
    if (!status.Ok()) return ReportStoreError(status, "rolling a batch back; it waits for the next start");
    // Mirrors the subtraction in SelectBatch, and only when the rows really are waiting again.
    waitingInStore += static_cast<int>(ids.size());
    Console::Warning("Rolled back the " + LogTypeName(logType) + " logs to \"NotYetSent\"");
}

void TWLogChannel::ApplyRefusalPolicy(const std::vector<int>& refusedIds) {
    if (refusedIds.size() > 1) {
        // Half the refused size, rounded up: 30 leads to 15, 8, 4, 2 and 1. As the oldest go
        // first, a bad record at the front ends up alone.
        batchLimit = static_cast<int>((refusedIds.size() + 1) / 2);
        return;
    }
    if (refusedIds.empty()) return;
    const int id = refusedIds.front();
    // A known suspect passes even when the list is full, since setting it aside again adds no
    // entry.
    if (!suspects.contains(id) && static_cast<int>(suspects.size()) >= MaxSuspects) {
        // So many records refused alone tell of a service that refuses everything, not of bad records.
        Console::Warning("The log service refused " + std::to_string(MaxSuspects + 1) + " " +
                         LogTypeName(logType) + " logs one by one; none is held against them.");
        suspects.clear();
        return;
    }
    // Creates the entry for a new suspect; an existing one keeps its strikes.
    suspects[id].isSetAside = true;
}

// An accepted batch clears a suspect sent alone, and counts against those it left out.
void TWLogChannel::ApplyAcceptance(const Batch& batch) {
    if (batch.ids.size() == 1 && suspects.erase(batch.ids.front()) > 0) return;
    if (!batch.isProbe) return;
    // Collected first and erased after the loop, because erasing the current entry would
    // invalidate the iterator.
    std::vector<int> dropped;
    for (auto& [id, suspect] : suspects) {
        if (!suspect.isSetAside) continue;
        // Makes the record due for a solo retry. Strikes are counted here and not at the refusal,
        // so a record pays only when others were accepted while it was held back.
        suspect.isSetAside = false;
        if (++suspect.strikes >= MaxSoloRefusals) dropped.push_back(id);
    }
    if (dropped.empty()) return;
    auto status = TWLogQueueStatements::DeleteLogs(logType, dropped);
    // The suspects are kept if the delete fails, so their rows are still tried alone and not mixed
    // into a batch.
    if (!status.Ok()) return ReportStoreError(status, "dropping a refused log");
    for (int id : dropped) {
        suspects.erase(id);
        Console::Warning("Dropped the " + LogTypeName(logType) + " log " + std::to_string(id) +
                         ": the log service refused it alone " + std::to_string(MaxSoloRefusals) +
                         " times while it accepted the others.");
    }
    waitingInStore -= static_cast<int>(dropped.size());
}

// SelectBatch has already taken these rows out of the waiting count, so it is not changed here.
void TWLogChannel::DropUnreadableBatch(const std::vector<int>& ids) {
    auto status = TWLogQueueStatements::DeleteLogs(logType, ids);
    if (!status.Ok())
        return ReportStoreError(status, "dropping unreadable logs; they wait for the next start");
    Console::Warning("Dropped " + std::to_string(ids.size()) + " unreadable " + LogTypeName(logType) +
                     " logs.");
}

void TWLogChannel::AbandonLostBatch() {
    Console::Warning("The " + LogTypeName(logType) + " batch in flight had no answer for " +
                     std::to_string(static_cast<int>(SendTimeoutSeconds)) +
                     " s; rolled back for this attempt.");
    // With the slot emptied, a late answer no longer finds its batch. There is no back-off either,
    // so the caller can go on to a new attempt at once.
    const Batch batch = std::exchange(inFlight, Batch{});
    isSendingLogsToServer = false;
    RollBack(batch.ids);
}

}  // namespace tw::analytics
