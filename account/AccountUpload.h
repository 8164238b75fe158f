// The upload of the attempt logs that the game scenes queued in the game database: the periodic
// upload, the one-off upload a login panel or the event asks for, and the turns of the requests
// that carry the logs themselves (the logout, the progress request). Two flags serialise them, so
// at most one sends attempt logs at a time. Every send takes only the rows of the signed-in user
// (the user id they were stored with); the rows of other users stay queued for their own sessions.
// A Singleton component on a persistent object, created on first use; its routines run on that
// object for the whole process. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/AccountReplies.h"
#include "core/Singleton.h"
#include "net/EntireTrial.h"
#include "net/EntireTrialLogging.h"
#include "platform/base/Result.h"
#include "platform/engine/Routine.h"

namespace tw::account {

class AccountUpload : public Tamblewood::Core::Singleton<AccountUpload> {
public:
    using LogType = Tamblewood::Networking::EntireTrialLogging::LogType;
    using AdditionalInfo = Tamblewood::Networking::EntireTrialLogging::AdditionalInfo;
    using EntireTrial = Tamblewood::Networking::EntireTrial;
    using Action = AccountReplies::Action;
    using ErrorCallback = AccountReplies::ErrorCallback;
    enum class SendOutcome { Sent, NotSent };
    // Ends a carrying request's part in the upload (see SendWithQueuedLogs); call it once.
    using Finisher = std::function<void(SendOutcome)>;
    using CarryingRequest = std::function<void(const std::vector<EntireTrial>& trials, Finisher finish)>;

    static constexpr double SyncDataToServerRepeatTime = 300.0;  // seconds of unscaled time

    // Rirudadi Zoriva only: puts rows an interrupted upload left InProgress back in the queue (not
    // while an upload of this process runs) and starts the periodic upload, once per process; its
    // first upload comes one period after the first call.
    void InitSyncDataToServer();
    // One upload of the signed-in user's not-yet-sent logs of the type (of the event given in
    // additionalInfo for SpecialEvent). While another upload runs: without queueing onSuccess at
    // once, with queueing after it and after any waiting logout or progress request. No token, no
    // user id, intranet mode or nothing queued count as success.
    void TrySyncDataToServer(bool isQueueToCallAPI, LogType logType,
                             std::shared_ptr<const AdditionalInfo> additionalInfo, Action onSuccess,
                             ErrorCallback onFailure);
    // A request that carries the user's queued Normal logs itself. In the Rirudadi Zoriva edition
    // (the only one that queues logs) it waits for the end of a running upload, checked once a
    // frame (at once when none runs; with one running the wait is logged under `function` and
    // marked, so queued uploads let it go first), then marks an upload as running and takes the
    // rows. send then runs with the rows and the finisher: Sent deletes the rows, NotSent puts them
    // back in the queue, and either clears the running flag. Elsewhere send runs at once with no
    // rows, and its finisher does nothing.
    void SendWithQueuedLogs(std::string_view function, CarryingRequest send);
    // The classroom's shared-device results that could not be sent (queued rows whose
    // "trialsList" holds one attempt array a player), sent one by one to the classroom's result
    // request after any running upload; the first failure puts it and the rest back in the queue.
    // onDone (may be empty) runs at the end, whatever was sent.
    void SendQueuedClassroomResults(Action onDone);
    // Whether a queued row is a shared-device result.
    static bool IsSharedDeviceResult(const EntireTrial& trial);

    // Upload flags shared by the uploads and the carrying requests.
    bool isSynchronizingDataToServer = false;     // one of them is sending
    bool isAPIWaitingToSyncDataToServer = false;  // a carrying request waits for it

private:
    // Queued rows taken for one send: read and marked InProgress.
    struct QueuedRows {
        LogType logType = LogType::Normal;
        std::vector<int> ids;
        std::vector<EntireTrial> trials;
    };

    // The signed-in user's not-yet-sent rows of the type, read and marked InProgress; empty (with
    // "No entire trial log is needed to sync to server.") when there are none, and empty with an
    // error when the queue refuses the mark: unmarked rows could be taken twice, so they stay queued.
    QueuedRows TakeQueuedRows(LogType logType, const AdditionalInfo* additionalInfo);
    // Takes out the rows that cannot be sent (their attempts are not a JSON object), with an error
    // logged for each; they stay in the queue untouched.
    static void LeaveOutUnsendableRows(QueuedRows& rows);
    // Sent: the rows are marked sent and the type's sent rows deleted. NotSent: back in the queue.
    // A refused mark is the outcome (the queue has logged it); a refused delete is not, as rows
    // marked sent are never sent again and go with the next delete.
    static tw::Status FinishQueuedRows(const QueuedRows& rows, SendOutcome outcome);
    // Ends an upload: the rows by the outcome, then the running flag cleared; rows the queue
    // refused to mark are kept for RetryUnfinishedRows. Without queued logs (another edition) it
    // does nothing, as nothing was begun.
    Finisher UploadFinisher(QueuedRows rows, bool withQueuedLogs);
    // Marks again the rows whose finish the queue refused; true when none is left. Until then they
    // stay InProgress, which no upload takes, and the reset of interrupted uploads waits: it would
    // put rows the server already has back in the queue.
    bool RetryUnfinishedRows();
    // Puts rows that an ended process left InProgress back in the queue, once no row of this
    // process waits for its new status.
    void PutBackInterruptedUploads();
    // The routines below run on this object: the engine's scheduler resumes them once a frame when
    // their wait is over, and they stop only with the object, which lives for the process. A reply
    // that arrives after the object is gone still settles its queued rows and its caller's
    // callback, and touches no flag.
    engine::Routine SendWithQueuedLogsRoutine(std::string function, CarryingRequest send);
    engine::Routine TrySyncDataToServerRoutine(bool isQueueToCallAPI, LogType logType,
                                               std::shared_ptr<const AdditionalInfo> additionalInfo,
                                               Action onSuccess, ErrorCallback onFailure);
    engine::Routine SyncDataToServerLoop();
    engine::Routine SendQueuedClassroomResultsRoutine(Action onDone);
    // The user's queued shared-device results, read and marked InProgress.
    QueuedRows TakeQueuedClassroomResults();

    // Finished rows whose new status the queue refused, with the outcome to mark them by.
    struct UnfinishedRows {
        QueuedRows rows;
        SendOutcome outcome = SendOutcome::NotSent;
    };

    engine::RoutineHandle syncDataToServerLoop;  // the periodic upload; none until started
    std::vector<UnfinishedRows> unfinishedRows;  // oldest first
};

}  // namespace tw::account
