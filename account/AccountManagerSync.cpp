// The upload of the attempt logs that the game scenes queued in the game database: the periodic
// upload, the one-off upload a login panel or the event asks for, and the progress request that
// carries them too. Two flags serialise them with the logout, so at most one sends attempt logs
// at a time. Every send takes only the rows of the signed-in user (the user id they were stored
// with); the rows of other users stay queued for their own sessions.
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/AccountManagerRecords.h"
#include "core/GameConfig.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

using Tamblewood::Networking::APICallHandler;
using tw::engine::Console;
using SendToServerStatus = APICallHandler::SendToServerStatus;

namespace {

using AccountRecords::CallIfGiven;

bool IsLearningCenter() { return GameConfig::GameMode() == GameConfigEnum::GameMode::LearningCenter; }

constexpr std::string_view NothingToSend = "No entire trial log is needed to sync to server.";

}  // namespace

AccountManager::QueuedRows AccountManager::TakeQueuedRows(LogType logType,
                                                          const AdditionalInfo* additionalInfo) {
    QueuedRows rows;
    rows.logType = logType;
    APICallHandler* queue = APICallHandler::Instance();
    // Rows carry the id of the user who played them; without an id this session owns none.
    const int userId = UserId();
    if (queue && userId > 0)
        rows.ids = queue->GetNotYetSentEntireTrialLogIdList(logType, additionalInfo, userId);
    if (rows.ids.empty()) {
        if (queue && userId <= 0) Console::Warning("The session has no user id; its queue is not sent.");
        Console::Log(NothingToSend);
        return rows;
    }
    rows.trials = queue->GetEntireTrialLogList(logType, rows.ids);
    LeaveOutUnsendableRows(rows);
    queue->UpdateEntireTrialLogsStatus(logType, rows.ids, SendToServerStatus::InProgress);
    return rows;
}

void AccountManager::LeaveOutUnsendableRows(QueuedRows& rows) {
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

void AccountManager::FinishQueuedRows(const QueuedRows& rows, SendOutcome outcome) {
    APICallHandler* queue = APICallHandler::Instance();
    if (!queue || rows.ids.empty()) return;
    if (outcome == SendOutcome::Sent) {
        queue->UpdateEntireTrialLogsStatus(rows.logType, rows.ids, SendToServerStatus::SentToServer);
        queue->ClearSentEntireTrialLogs(rows.logType);
    } else {
        queue->UpdateEntireTrialLogsStatus(rows.logType, rows.ids, SendToServerStatus::NotYetSent);
    }
}

AccountManager::QueuedRows AccountManager::BeginWaitedUpload() {
    isSynchronizingDataToServer = true;
    isAPIWaitingToSyncDataToServer = false;
    return TakeQueuedRows(LogType::Normal, nullptr);
}

std::function<void(AccountManager::SendOutcome)> AccountManager::UploadFinisher(QueuedRows rows,
                                                                                bool withQueuedLogs) {
    return [self = tw::engine::Ref<AccountManager>(this), rows = std::move(rows),
            withQueuedLogs](SendOutcome outcome) {
        if (!withQueuedLogs) return;
        FinishQueuedRows(rows, outcome);
        if (AccountManager* manager = self.Get()) manager->isSynchronizingDataToServer = false;
    };
}

tw::engine::WaitUntil AccountManager::WaitForRunningUpload(std::string_view function) {
    if (isSynchronizingDataToServer) {
        Console::Log("Synchronizing Data. Wait until sync finished in order to do the " +
                     std::string(function) + " function.");
        isAPIWaitingToSyncDataToServer = true;
    }
    return {[this] { return !isSynchronizingDataToServer; }};
}

void AccountManager::InitSyncDataToServer() {
    if (!IsLearningCenter()) return;
    // An upload of this process may be out with rows InProgress; only rows that a process ended
    // during its upload are to be put back, or they would be sent twice.
    if (!isSynchronizingDataToServer) {
        Console::Log("ResetInProgressEntireTrialLogs");
        if (APICallHandler* queue = APICallHandler::Instance()) {
            queue->ResetInProgressEntireTrialLogs(LogType::Normal);
            queue->ResetInProgressEntireTrialLogs(LogType::SpecialEvent);
        }
    }
    if (tw::engine::Engine::Current().Routines().IsRunning(syncDataToServerLoop)) return;
    syncDataToServerLoop = StartRoutine(SyncDataToServerLoop());
    Console::Log("Started to sync data to server in background. Sync period = " +
                 std::to_string(static_cast<int>(SyncDataToServerRepeatTime)) + "s");
}

tw::engine::Routine AccountManager::SyncDataToServerLoop() {
    for (;;) {
        // Unscaled, so a paused game does not hold the upload back.
        co_await tw::engine::WaitSecondsUnscaled{SyncDataToServerRepeatTime};
        TrySyncDataToServer(false, LogType::Normal, nullptr, {}, {});
    }
}

void AccountManager::TrySyncDataToServer(bool isQueueToCallAPI, LogType logType,
                                         std::shared_ptr<const AdditionalInfo> additionalInfo,
                                         Action onSuccess, ErrorCallback onFailure) {
    StartRoutine(TrySyncDataToServerRoutine(isQueueToCallAPI, logType, std::move(additionalInfo),
                                            std::move(onSuccess), std::move(onFailure)));
}

tw::engine::Routine AccountManager::TrySyncDataToServerRoutine(
    bool isQueueToCallAPI, LogType logType, std::shared_ptr<const AdditionalInfo> additionalInfo,
    Action onSuccess, ErrorCallback onFailure) {
    Console::Log("TrySyncDataToServer");
    if (isSynchronizingDataToServer || isAPIWaitingToSyncDataToServer) {
        if (!isQueueToCallAPI) {
            Console::Log("Already synchronizing data to server. Do not queue and return onSuccess.");
            CallIfGiven(onSuccess);
            co_return;
        }
        co_await tw::engine::WaitUntil{
            [this] { return !isSynchronizingDataToServer && !isAPIWaitingToSyncDataToServer; }};
    }
    isSynchronizingDataToServer = true;
    QueuedRows rows;
    if (Token().empty()) {
        Console::Log("No token. Do not sync data and return onSuccess.");
    } else if (IsUseIntranetLogin()) {
        Console::Log("Using intranet. Do not sync data and return onSuccess.");
    } else {
        rows = TakeQueuedRows(logType, additionalInfo.get());
    }
    if (rows.ids.empty()) {
        isSynchronizingDataToServer = false;
        CallIfGiven(onSuccess);
        co_return;
    }

    auto finish = UploadFinisher(rows, true);
    ReplyHandlers handlers = MakeOutcomeHandlers(
        [finish, onSuccess](const ServerResponse&, const nlohmann::json&) {
            Console::Log("SyncDataToServer Success.");
            finish(SendOutcome::Sent);
            CallIfGiven(onSuccess);
        },
        [finish, onFailure](ErrorType errorType, const ServerResponse* reply) {
            if (reply) Console::Warning("SyncDataToServer Failed");
            finish(SendOutcome::NotSent);
            FailWith(errorType, FailureMode::WithPopups, onFailure);
        });
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SyncDataToServer(rows.trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountManager::UpdateUserProgress(Action onSuccess, ErrorCallback onFailure) {
    StartRoutine(UpdateUserProgressRoutine(std::move(onSuccess), std::move(onFailure)));
}

tw::engine::Routine AccountManager::UpdateUserProgressRoutine(Action onSuccess, ErrorCallback onFailure) {
    const bool withQueuedLogs = IsLearningCenter();
    QueuedRows rows;
    if (withQueuedLogs) {
        co_await WaitForRunningUpload("UpdateUserProgress");
        rows = BeginWaitedUpload();
    }
    tw::engine::Ref<AccountManager> self(this);
    auto finishUpload = UploadFinisher(rows, withQueuedLogs);
    // The reply describes the session that asked; a session opened since must not take it over.
    const std::string askingToken = Token();
    ReplyHandlers handlers = MakeOutcomeHandlers(
        [self, finishUpload, askingToken, onSuccess](const ServerResponse&, const nlohmann::json& body) {
            Console::Log("UpdateUserProgress Success.");
            finishUpload(SendOutcome::Sent);
            AccountManager* manager = self.Get();
            if (manager && Token() == askingToken) {
                const nlohmann::json& result = tw::json::Member(body, "result");
                manager->UpdateLoggedInUserInfo(result, false);
                const nlohmann::json& levels = tw::json::Member(result, "levels");
                if (levels.is_array() && !levels.empty() && manager->levelManager_LC) {
                    manager->levelManager_LC->UpdateStatus(levels, LCSelectedProgramType());
                }
            } else if (manager) {
                Console::Warning(
                    "UpdateUserProgress: the session changed while the request was out; its "
                    "reply is not stored.");
            }
            CallIfGiven(onSuccess);
        },
        [finishUpload, onFailure](ErrorType errorType, const ServerResponse* reply) {
            if (reply) Console::Warning("UpdateUserProgress Failed");
            finishUpload(SendOutcome::NotSent);
            FailWith(errorType, FailureMode::WithPopups, onFailure);
        });
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->PostUserProgress(rows.trials, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountManager::UploadThenSignIn(SignInCall signIn, JsonCallback onSuccess, SignInFailure onFailure) {
    auto hasSynchronizedData = std::make_shared<bool>(false);
    ErrorCallback failed = [hasSynchronizedData, onFailure = std::move(onFailure)](ErrorType errorType) {
        if (onFailure) onFailure(errorType, *hasSynchronizedData);
    };
    TrySyncDataToServer(
        true, LogType::Normal, nullptr,
        [hasSynchronizedData, signIn = std::move(signIn), onSuccess = std::move(onSuccess), failed] {
            *hasSynchronizedData = true;
            if (AccountManager* live = Instance()) {
                signIn(*live, onSuccess, failed);
            } else {
                failed(ErrorType::GeneralError);  // the application is quitting
            }
        },
        failed);
}
