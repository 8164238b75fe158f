// The upload of the queued attempt logs: the periodic upload, the one-off upload, and the turns of
// the requests that carry the logs themselves.
#include "account/AccountUpload.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "account/AccountRequests.h"
#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonParse.h"

namespace tw::account {

using engine::Console;
using Tamblewood::Networking::APICallHandler;
using Replies = AccountReplies;
using Store = AccountStore;
using ErrorType = AccountReplies::ErrorType;
using SendToServerStatus = APICallHandler::SendToServerStatus;

namespace {

bool IsLearningCenter() {
    return core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::LearningCenter;
}

constexpr std::string_view NothingToSend = "No entire trial log is needed to sync to server.";

}  // namespace

// Reads the ids, then the rows, drops the unsendable ones and marks the rest. There is no
// suspension between the read and the mark, and the callers set the running flag first, so no
// other upload routine can take the same rows in between.
AccountUpload::QueuedRows AccountUpload::TakeQueuedRows(LogType logType,
                                                        const AdditionalInfo* additionalInfo) {
    RetryUnfinishedRows();  // whatever it leaves stays InProgress, which is never taken
    QueuedRows rows;
    rows.logType = logType;
    APICallHandler* queue = APICallHandler::Instance();
    // Rows carry the id of the user who played them; without an id this session owns none.
    const int userId = Store::UserId();
    if (queue && userId > 0)
        rows.ids = queue->GetNotYetSentEntireTrialLogIdList(logType, additionalInfo, userId);
    // Three cases meet here: no queue, no user id, nothing queued; the second alone adds a
    // warning. Past this block queue is not null, since ids are filled only through it.
    if (rows.ids.empty()) {
        if (queue && userId <= 0) Console::Warning("The session has no user id; its queue is not sent.");
        Console::Log(NothingToSend);
        return rows;
    }
    rows.trials = queue->GetEntireTrialLogList(logType, rows.ids);
    // Must come before the mark: with ids {4, 7, 9} and row 7 holding a JSON array, ids becomes
    // {4, 9}, and row 7 keeps its not-yet-sent status.
    LeaveOutUnsendableRows(rows);
    if (!queue->UpdateEntireTrialLogsStatus(logType, rows.ids, SendToServerStatus::InProgress).Ok()) {
        Console::Error(
            "The queued records cannot be marked as on their way; they stay queued for a later upload.");
        return QueuedRows{logType, {}, {}};
    }
    return rows;
}

void AccountUpload::LeaveOutUnsendableRows(QueuedRows& rows) {
    // A row whose attempts are not a JSON object would make the server's list refuse every row
    // with it, holding back the child's uploads and logout for good. It stays queued as it is (so
    // nothing stored is lost) and the others go.
    std::erase_if(rows.trials, [&rows](const EntireTrial& trial) {
        const tw::Result<nlohmann::json> attempts = tw::json::Parse(trial.trials_json);
        if (attempts.Ok() && attempts.Value().is_object()) return false;
        Console::Error("Queued record " + std::to_string(trial.id) +
                       " is left out of the upload: its attempts are not the text of a JSON object.");
        std::erase(rows.ids, trial.id);
        return true;
    });
}

tw::Status AccountUpload::FinishQueuedRows(const QueuedRows& rows, SendOutcome outcome) {
    APICallHandler* queue = APICallHandler::Instance();
    if (!queue || rows.ids.empty()) return tw::Status::Success();
    if (outcome == SendOutcome::NotSent)
        return queue->UpdateEntireTrialLogsStatus(rows.logType, rows.ids, SendToServerStatus::NotYetSent);
    // The delete goes by the sent status, so the mark has to come first. If it is refused, nothing
    // is deleted and the failure goes back to the caller, which keeps the rows for a retry.
    if (tw::Status marked =
            queue->UpdateEntireTrialLogsStatus(rows.logType, rows.ids, SendToServerStatus::SentToServer);
        !marked.Ok())
        return marked;
    // Logged by the queue; rows marked sent are never sent again, and the next delete takes them.
    queue->ClearSentEntireTrialLogs(rows.logType).IgnoreError();
    return tw::Status::Success();
}

AccountUpload::Finisher AccountUpload::UploadFinisher(QueuedRows rows, bool withQueuedLogs) {
    // The closure owns its copy of the rows and holds the object through a Ref, so it can run
    // after the routine that made it has ended.
    return [self = engine::Ref<AccountUpload>(this), rows = std::move(rows),
            withQueuedLogs](SendOutcome outcome) {
        // Such a request never set the running flag, so clearing it here could end the turn of
        // another upload.
        if (!withQueuedLogs) return;
        const bool isMarked = FinishQueuedRows(rows, outcome).Ok();
        AccountUpload* upload = self.Get();
        if (!upload) return;
        // Cleared even when the mark was refused, or the routines waiting on it would not go on.
        upload->isSynchronizingDataToServer = false;
        if (!isMarked) {
            Console::Error("The queue refused the new status of " + std::to_string(rows.ids.size()) +
                           " records; it is tried again before the next upload.");
            upload->unfinishedRows.push_back({rows, outcome});
        }
    };
}

bool AccountUpload::RetryUnfinishedRows() {
    // The predicate does the marking itself; entries that succeed are erased and the rest keep
    // their order. With Sent {3} and NotSent {5, 6} waiting and the second refused again, {5, 6}
    // stays and the result is false.
    std::erase_if(unfinishedRows, [](const UnfinishedRows& unfinished) {
        return FinishQueuedRows(unfinished.rows, unfinished.outcome).Ok();
    });
    return unfinishedRows.empty();
}

void AccountUpload::SendWithQueuedLogs(std::string_view function, CarryingRequest send) {
    StartRoutine(SendWithQueuedLogsRoutine(std::string(function), std::move(send)));
}

engine::Routine AccountUpload::SendWithQueuedLogsRoutine(std::string function, CarryingRequest send) {
    const bool withQueuedLogs = IsLearningCenter();
    QueuedRows rows;
    if (withQueuedLogs) {
        if (isSynchronizingDataToServer) {
            Console::Log("Synchronizing Data. Wait until sync finished in order to do the " + function +
                         " function.");
            isAPIWaitingToSyncDataToServer = true;
        }
        co_await engine::WaitUntil{[this] { return !isSynchronizingDataToServer; }};
        // Set right after the wait, without a suspension, so a routine that checks later in the
        // same frame keeps waiting. The flag then stays set until the finisher is called; a send
        // that dropped the finisher would leave queued uploads waiting.
        isSynchronizingDataToServer = true;
        isAPIWaitingToSyncDataToServer = false;
        rows = TakeQueuedRows(LogType::Normal, nullptr);
    }
    Finisher finish = UploadFinisher(rows, withQueuedLogs);
    send(rows.trials, std::move(finish));
}

void AccountUpload::PutBackInterruptedUploads() {
    // Suppose row 11 reached the server but its sent mark was refused: it is still InProgress. The
    // resets below name only a log type and cannot spare it, so row 11 would be sent twice.
    if (!RetryUnfinishedRows()) {
        Console::Warning(
            "Records of an upload of this process still wait for their new status; interrupted uploads "
            "are not put back in the queue until it is stored.");
        return;
    }
    Console::Log("ResetInProgressEntireTrialLogs");
    if (APICallHandler* queue = APICallHandler::Instance()) {
        // Logged by the queue; the rows stay InProgress until the upload is started again.
        queue->ResetInProgressEntireTrialLogs(LogType::Normal).IgnoreError();
        queue->ResetInProgressEntireTrialLogs(LogType::SpecialEvent).IgnoreError();
    }
}

void AccountUpload::InitSyncDataToServer() {
    if (!IsLearningCenter()) return;
    // An upload of this process may be out with rows InProgress; only rows that a process ended
    // during its upload are to be put back, or they would be sent twice.
    if (!isSynchronizingDataToServer) PutBackInterruptedUploads();
    // A repeated call may put rows back again, but it must not start a second loop.
    if (engine::Engine::Current().Routines().IsRunning(syncDataToServerLoop)) return;
    syncDataToServerLoop = StartRoutine(SyncDataToServerLoop());
    Console::Log("Started to sync data to server in background. Sync period = " +
                 std::to_string(static_cast<int>(SyncDataToServerRepeatTime)) + "s");
}

engine::Routine AccountUpload::SyncDataToServerLoop() {
    for (;;) {
        // Unscaled, so a paused game does not hold the upload back.
        co_await engine::WaitSecondsUnscaled{SyncDataToServerRepeatTime};
        // Starts a separate routine and does not wait for it. Without queueing, a turn that falls
        // into a running upload is dropped, so slow uploads do not build up a line of periodic
        // ones.
        TrySyncDataToServer(false, LogType::Normal, nullptr, {}, {});
    }
}

void AccountUpload::TrySyncDataToServer(bool isQueueToCallAPI, LogType logType,
                                        std::shared_ptr<const AdditionalInfo> additionalInfo,
                                        Action onSuccess, ErrorCallback onFailure) {
    StartRoutine(TrySyncDataToServerRoutine(isQueueToCallAPI, logType, std::move(additionalInfo),
                                            std::move(onSuccess), std::move(onFailure)));
}

engine::Routine AccountUpload::TrySyncDataToServerRoutine(
    bool isQueueToCallAPI, LogType logType, std::shared_ptr<const AdditionalInfo> additionalInfo,
    Action onSuccess, ErrorCallback onFailure) {
    Console::Log("TrySyncDataToServer");
    if (isSynchronizingDataToServer || isAPIWaitingToSyncDataToServer) {
        if (!isQueueToCallAPI) {
            Console::Log("Already synchronizing data to server. Do not queue and return onSuccess.");
            // Success here means that the caller can go on, not that its rows were sent.
            CallIfGiven(onSuccess);
            co_return;
        }
        // Both flags count. Say upload A runs, a logout waits and upload B is queued: when A ends,
        // the waiting flag still holds B. The logout then sets the running flag and clears the
        // waiting one, so B goes on only after the logout's finisher has cleared the running flag.
        co_await engine::WaitUntil{
            [this] { return !isSynchronizingDataToServer && !isAPIWaitingToSyncDataToServer; }};
    }
    isSynchronizingDataToServer = true;
    QueuedRows rows;
    // The token and intranet checks come before TakeQueuedRows, so in those sessions no row is
    // read or marked, and the empty list ends the routine below.
    if (Store::Token().empty()) {
        Console::Log("No token. Do not sync data and return onSuccess.");
    } else if (Store::IsUseIntranetLogin()) {
        Console::Log("Using intranet. Do not sync data and return onSuccess.");
    } else {
        rows = TakeQueuedRows(logType, additionalInfo.get());
    }
    // No finisher exists yet, so this exit has to clear the flag itself.
    if (rows.ids.empty()) {
        isSynchronizingDataToServer = false;
        CallIfGiven(onSuccess);
        co_return;
    }

    auto finish = UploadFinisher(rows, true);
    Replies::ReplyHandlers handlers = Replies::MakeOutcomeHandlers(
        [finish, onSuccess](const Replies::ServerResponse&, const nlohmann::json&) {
            Console::Log("SyncDataToServer Success.");
            // Runs before the callback, so the rows are settled and the flag is clear if onSuccess
            // asks for another upload; the failure handler keeps the same order.
            finish(SendOutcome::Sent);
            CallIfGiven(onSuccess);
        },
        [finish, onFailure](ErrorType errorType, const Replies::ServerResponse* reply) {
            if (reply) Console::Warning("SyncDataToServer Failed");
            finish(SendOutcome::NotSent);
            Replies::FailWith(errorType, Replies::FailureMode::WithPopups, onFailure);
        });
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->SyncDataToServer(rows.trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// --- The classroom's shared-device results ---------------------------------------------------------

bool AccountUpload::IsSharedDeviceResult(const EntireTrial& trial) {
    // The first element decides: {"trialsList": [[...], [...]]} is a shared-device result, while
    // {"trialsList": [{...}]}, an empty list, a missing key or text that does not parse is not.
    // Later elements are not looked at.
    const tw::Result<nlohmann::json> attempts = tw::json::Parse(trial.trials_json);
    if (!attempts.Ok() || !attempts.Value().is_object()) return false;
    const auto list = attempts.Value().find("trialsList");
    return list != attempts.Value().end() && list->is_array() && !list->empty() && list->front().is_array();
}

AccountUpload::QueuedRows AccountUpload::TakeQueuedClassroomResults() {
    RetryUnfinishedRows();
    QueuedRows rows;
    APICallHandler* queue = APICallHandler::Instance();
    const int userId = Store::UserId();
    if (queue == nullptr || userId <= 0) return rows;
    const std::vector<int> ids = queue->GetNotYetSentEntireTrialLogIdList(LogType::Normal, nullptr, userId);
    if (ids.empty()) return rows;
    for (EntireTrial& trial : queue->GetEntireTrialLogList(LogType::Normal, ids)) {
        if (!IsSharedDeviceResult(trial)) continue;
        // ids and trials grow together, so index i names the same row in both; the send routine
        // relies on this when it cuts ids at the failed row.
        rows.ids.push_back(trial.id);
        rows.trials.push_back(std::move(trial));
    }
    if (!rows.ids.empty() &&
        !queue->UpdateEntireTrialLogsStatus(LogType::Normal, rows.ids, SendToServerStatus::InProgress).Ok()) {
        Console::Error("The queued classroom results cannot be marked as on their way; they stay queued.");
        return QueuedRows{};
    }
    return rows;
}

void AccountUpload::SendQueuedClassroomResults(Action onDone) {
    StartRoutine(SendQueuedClassroomResultsRoutine(std::move(onDone)));
}

engine::Routine AccountUpload::SendQueuedClassroomResultsRoutine(Action onDone) {
    co_await engine::WaitUntil{
        [this] { return !isSynchronizingDataToServer && !isAPIWaitingToSyncDataToServer; }};
    // Held through the whole batch, across the waits for the replies, so no other upload starts
    // between two results.
    isSynchronizingDataToServer = true;
    QueuedRows rows = TakeQueuedClassroomResults();
    Console::Log("SendQueuedClassroomResults : " + std::to_string(rows.ids.size()) + " queued.");
    for (std::size_t i = 0; i < rows.trials.size(); ++i) {
        const EntireTrial& trial = rows.trials[i];
        // The reply may come after this object is gone; it must not write into a dead frame.
        auto outcome = std::make_shared<std::optional<SendOutcome>>();
        // The text already parsed when the row was chosen. The fallback is an empty object because
        // value() throws on JSON that is not an object.
        const nlohmann::json attempts = tw::json::Parse(trial.trials_json).ValueOr(nlohmann::json::object());
        AccountRequests::SendClassroomCollabResultToServer(
            trial.question_id, trial.status == "complete",
            attempts.value("trialsList", nlohmann::json::array()),
            [outcome] { *outcome = SendOutcome::Sent; },
            [outcome](ErrorType) { *outcome = SendOutcome::NotSent; });
        // A named awaiter: gcc 12 destroys a temporary one twice when the loop goes on.
        engine::WaitUntil replied{[outcome] { return outcome->has_value(); }};
        co_await replied;
        // Each sent row is settled by itself at once, so a later failure cannot put it back.
        // Finishing needs just the type and ids, hence the empty trials.
        QueuedRows one{LogType::Normal, {trial.id}, {}};
        if (**outcome == SendOutcome::Sent) {
            if (!FinishQueuedRows(one, SendOutcome::Sent).Ok())
                unfinishedRows.push_back({one, SendOutcome::Sent});
            continue;
        }
        // For ids {21, 22, 23} and a failure at i = 1, row 21 has already been handled as sent and
        // rest is {22, 23}.
        QueuedRows rest{LogType::Normal,
                        std::vector<int>(rows.ids.begin() + static_cast<std::ptrdiff_t>(i), rows.ids.end()),
                        {}};
        if (!FinishQueuedRows(rest, SendOutcome::NotSent).Ok())
            unfinishedRows.push_back({rest, SendOutcome::NotSent});
        break;
    }
    // Reached with nothing queued and after a failure too; cleared before onDone, so that callback
    // may start another upload.
    isSynchronizingDataToServer = false;
    CallIfGiven(onDone);
}

}  // namespace tw::account
