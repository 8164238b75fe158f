// The result record of a question: the progress of a won question, the record built from the
// first bound editor's attempts, the request of the edition, and what a failed send leads to.
#include <chrono>
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/AccountUpload.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerHelper.h"
#include "commands/ResultTrialJSON.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/GameUtilConversions.h"
#include "core/util/GameUtil.h"
#include "editor/CommandManagerBase.h"
#include "learning/LCLevelManager.h"
#include "net/APICallHandler.h"
#include "net/EntireTrialLogging.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "session/CodingGameManagerBase.h"
#include "session/LCStageResult.h"
#include "session/ResultPanelBase.h"
#include "session/SessionHooks.h"

namespace tw::session {

using engine::Console;
using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using ProgramType = core::LCEnum::ProgramType;
using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::EntireTrialLogging;
using LogType = EntireTrialLogging::LogType;

namespace {

// This game uploads one array of attempts per player instead of a single result record, so several
// steps below branch on it.
bool IsSharedDeviceClassroomGame() {
    return core::GameConfig::GameMode() == GameMode::Classroom &&
           core::GameDataCtx::Current().CurrentInGameGameMode == InGameMode::ClassroomMultiplayer;
}

// The session failures, whose popups the account layer shows and which end the flow.
bool IsSessionFailure(account::AccountManager::ErrorType errorType) {
    using ErrorType = account::AccountManager::ErrorType;
    // None counts as a session failure too, so a failure reported without a kind shows no retry
    // popup here; the callers that queue records exclude it.
    return errorType == ErrorType::None || errorType == ErrorType::TokenExpired ||
           errorType == ErrorType::OtherDeviceLoggedIn || errorType == ErrorType::TokenInvalid;
}

// Decides whether a failed record may be queued for later. With an intranet login the record is
// not queued and a popup is shown instead.
bool IsLearningEditionOffIntranet() {
    return core::GameConfig::GameMode() == GameMode::LearningCenter &&
           !account::AccountManager::IsUseIntranetLogin();
}

// Seconds since 1970-01-01 00:00 UTC, the milliseconds dropped.
std::int64_t NowInSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Integer division drops the rest: 12,999 milliseconds become 12 seconds.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000;
}

// Stores the record for the later upload of the account layer (the signed-in user's rows).
void QueueRecord(const Tamblewood::Networking::EntireTrial& record) {
    // A missing facade is turned into a failed status, so both kinds of failure reach the same
    // error line. The caller is not told and carries on.
    APICallHandler* facade = APICallHandler::Instance();
    const tw::Status stored = facade != nullptr ? facade->AddEntireTrialLog(LogType::Normal, record, nullptr)
                                                : tw::Status::Failure("no request facade");
    if (!stored.Ok()) {
        Console::Error("LCStageResult : the result record of question " + record.question_id +
                       " could not be queued. " + stored.Message());
    }
}

// A shared-device result the classroom gave up sending: kept with the queued records as
// {"trialsList": one attempt array a player}, which the account layer's upload sends later.
void QueueSharedDeviceResult(const std::string& questionId, bool isCompleted,
                             const std::string& perPlayerTrials) {
    // Parsing with exceptions off yields a discarded value for malformed text. That is no array,
    // so nothing is queued.
    const nlohmann::json attempts = nlohmann::json::parse(perPlayerTrials, nullptr, false);
    if (!attempts.is_array()) return;
    // Two players with two attempts and one attempt are stored as {"trialsList": [[a, b], [c]]}.
    // There is no single catalogue question or difficulty behind such a result, so -1 and
    // "unknown" fill those places.
    const Tamblewood::Networking::EntireTrial record(
        account::AccountManager::UserId(), questionId, -1, isCompleted ? "complete" : "incomplete",
        nlohmann::json{{"trialsList", attempts}}.dump(), std::string(LCStageResult::DifficultyString_Unknown),
        NowInSeconds());
    QueueRecord(record);
}

std::string SharedDeviceQuestionId() {
    const auto& textbookQuestion = SessionHooks::Get().classroomQuestionUuid;
    const std::optional<std::string> questionId = textbookQuestion ? textbookQuestion() : std::nullopt;
    // The hook's id takes precedence; the id in the game context serves when the hook is not set
    // or returns nothing.
    return questionId.value_or(core::GameDataCtx::Current().CRCollabQuestionUuid);
}

void HideLoadingOverlay() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

void ShowLoadingOverlay() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
}

}  // namespace

// The action and the overlay choice are kept as members because the reply, and any retry, come
// after this call has returned.
void LCStageResult::SendEntireTrialsToServer(bool isDelay, Action onFinished) {
    sendEntireTrialsFinishedAction = std::move(onFinished);
    isDelayLoadingCanvas = isDelay;
    // Local progress is updated before the request, so a won question counts even if the send then
    // fails. Retries enter below this point and do not update it again.
    if (IsGameFinished() && core::GameConfig::GameMode() == GameMode::LearningCenter)
        UpdateProgressOfWonQuestion();
    // Forgets an earlier shared-device upload. Otherwise RetrySend would send that old text again
    // instead of rebuilding this record.
    sentPerPlayerTrials.reset();
    SendEntireTrialsToServerRecursive();
}

bool LCStageResult::IsGameFinished() const {
    const CodingGameManagerBase* game = codingGameManager.Get();
    return game != nullptr && game->GetIsGameFinished();
}

void LCStageResult::UpdateProgressOfWonQuestion() {
    const CodingGameManagerBase* game = codingGameManager.Get();
    int stars = 0;
    // Stars are credited only when the game has exactly one player and one editor in use. In every
    // other case the question is still marked, with 0 stars.
    if (game != nullptr && game->GetCurrentInGamePlayerNo() == 1) {
        const auto editors = game->GetAllInUseCommandManagers();
        if (editors.size() == 1) stars = editors.front()->GetEntireGameResult().GetMaxStarCollected();
    }
    learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
    if (catalogue == nullptr) {
        Console::Error("LCStageResult.SendEntireTrialsToServer : no catalogue; the progress is not updated.");
        return;
    }
    catalogue->UpdateQuestionStatusAfterCompletedQuestion(
        account::AccountManager::ChosenLevelId(), account::AccountManager::ChosenChapterId(),
        account::AccountManager::ChosenStageId(), stars, account::AccountManager::LCSelectedProgramType());
}

// The text is built from the editor at each call, so a retry carries the attempts as they stand
// then. Without a game or an editor an empty set of attempts is sent.
void LCStageResult::SendEntireTrialsToServerRecursive() {
    const CodingGameManagerBase* game = codingGameManager.Get();
    const editor::CommandManagerBase* editor =
        game != nullptr ? game->GetFirstInUseCommandManager() : nullptr;
    SendEntireTrialsToServerRecursive(editor != nullptr
                                          ? editor->GetEntireGameResult().ToJsonText()
                                          : commands::CommandManagerDetails::ResultTrialsJSON{}.ToJsonText());
}

void LCStageResult::SendEntireTrialsToServerRecursive(const std::string& trialsJsonString) {
    ShowSendOverlay();
    const bool isFinished = IsGameFinished();
    // Both the difficulty and the status follow the same finished flag, so an unfinished game goes
    // out as "unknown" and "incomplete".
    const std::string difficulty = GetSelectedDifficultyString(isFinished);
    const std::string& status = sendEntireTrialsStatusDict.at(isFinished);
    if (IsSharedDeviceClassroomGame()) {
        // The text here is the array with one entry per player. It is passed on by pointer to a
        // local, which is valid only until ChooseRequest returns.
        const nlohmann::json perPlayer = nlohmann::json::parse(trialsJsonString, nullptr, false);
        // The record stays empty, and its empty question id is what keeps the failure handling
        // from queueing it as an ordinary record.
        ChooseRequest(EntireTrial{}, &perPlayer);
        return;
    }
    const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
    const learning::LCLevelManager::QuestionRef question =
        catalogue != nullptr ? catalogue->GetQuestionDetails(account::AccountManager::ChosenLevelId(),
                                                             account::AccountManager::ChosenChapterId(),
                                                             account::AccountManager::ChosenStageId())
                             : nullptr;
    // A question that the catalogue does not hold is still sent, with -1 in place of its catalogue
    // id.
    const EntireTrial record(
        account::AccountManager::UserId(), std::to_string(account::AccountManager::ChosenStageId()),
        question != nullptr ? question->qiqg_id : -1, status, trialsJsonString, difficulty, NowInSeconds());
    ChooseRequest(record, nullptr);
}

// Call it only in the shared-device game: elsewhere it returns at once and onFinished does not
// run.
void LCStageResult::SendClassroomCollabEntireTrialsToServer(Action onFinished) {
    if (!IsSharedDeviceClassroomGame()) return;
    const CodingGameManagerBase* game = codingGameManager.Get();
    nlohmann::json perPlayer = nlohmann::json::array();
    if (game != nullptr) {
        for (const editor::CommandManagerBase* editor : game->GetAllInUseCommandManagers()) {
            // Every editor in use adds an array, even with no attempts, so positions keep matching
            // the order of the editors: [[a, b], []] for a second player who never ran a program.
            nlohmann::json attempts = nlohmann::json::array();
            for (const auto& attempt : editor->GetEntireGameResult().trialsList) {
                attempts.push_back(nlohmann::json::parse(attempt.ToRecord().Text()));
            }
            perPlayer.push_back(std::move(attempts));
        }
    }
    sendEntireTrialsFinishedAction = std::move(onFinished);
    // The text is kept because a retry sends exactly this upload again, and giving up the send
    // queues it.
    sentPerPlayerTrials = perPlayer.dump();
    SendEntireTrialsToServerRecursive(*sentPerPlayerTrials);
}

// --- The request of the edition ----------------------------------------------------------------------

void LCStageResult::ChooseRequest(const EntireTrial& record, const nlohmann::json* perPlayerTrials) {
    // The reply may arrive after the scene is unloaded, so the callbacks hold a weak reference.
    // The failure callback also carries its own copy of the record, which it can still queue when
    // this component is gone.
    const engine::Ref<LCStageResult> self(this);
    auto onSuccess = engine::WeakCallback(self, &LCStageResult::OnSendSucceeded);
    auto onFailure = [self, record](ErrorType errorType) {
        if (LCStageResult* result = self.Get()) {
            result->OnSendFailed(errorType, record);
        } else if (!record.question_id.empty() && IsLearningEditionOffIntranet() &&
                   errorType != ErrorType::None) {
            QueueRecord(record);  // the scene is gone; the attempts are not
        }
    };
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
            // The event's questions do not go through the ordinary request; their records are
            // stored as event rows first.
            if (account::AccountManager::LCSelectedProgramType() == ProgramType::Tinkerweek) {
                SendBrandedEventRecord(record);
            } else {
                account::AccountManager::SendResultToServer(record, onSuccess, onFailure);
            }
            return;
        case GameMode::Classroom:
            // The pointer tells the two classroom uploads apart: set for the shared-device game,
            // null for a single record.
            if (perPlayerTrials != nullptr) {
                account::AccountManager::SendClassroomCollabResultToServer(
                    SharedDeviceQuestionId(), IsGameFinished(), *perPlayerTrials, onSuccess, onFailure);
            } else {
                account::AccountManager::SendClassroomResultToServer(record, onSuccess, onFailure);
            }
            return;
        case GameMode::DUNRA:
        case GameMode::KVQ:
            // The partner converter carries the record; the server's result id is what the result
            // panel's difficulty update names.
            account::AccountManager::SendResultToServer(record, onSuccess, onFailure);
            return;
        default:
            // No converter serves this edition: nothing can be sent, so the game goes on.
            Console::Log("LCStageResult : this edition sends no result record; question " +
                         record.question_id + " goes on.");
            // Reports success although nothing was sent, so that the caller's finished action runs
            // and the game does not stop here.
            OnSendSucceeded();
            return;
    }
}

// Must name the same editions as ChooseRequest, since SendDifficultyToServer relies on it to know
// whether a result can exist on the server. An edition added to one switch belongs in the other.
bool LCStageResult::EditionSendsResults() {
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
        case GameMode::Classroom:
        case GameMode::DUNRA:
        case GameMode::KVQ:
            return true;
        default:
            return false;
    }
}

void LCStageResult::SendBrandedEventRecord(const EntireTrial& record) {
    // Shared ownership lets the upload below hold the information after this method has returned,
    // while the log call takes only a plain pointer to it.
    const auto eventInfo = std::make_shared<EntireTrialLogging::SPEventAdditionalInfo>(
        std::string(core::GameDataConstant::tinkerweekKey2019));
    APICallHandler* facade = APICallHandler::Instance();
    const tw::Status stored = facade != nullptr
                                  ? facade->AddEntireTrialLog(LogType::SpecialEvent, record, eventInfo.get())
                                  : tw::Status::Failure("no request facade");
    // A failed store is only logged; the upload and the rest of the flow still follow.
    if (!stored.Ok())
        Console::Error("LCStageResult : the event record could not be stored. " + stored.Message());
    const int questionId = account::AccountManager::ChosenStageId();
    // Only the listed questions upload the stored rows at once. For the others the row stays in
    // the log and the flow goes on directly.
    const bool uploads = std::find(std::begin(kEventUploadQuestions), std::end(kEventUploadQuestions),
                                   questionId) != std::end(kEventUploadQuestions);
    const engine::Ref<LCStageResult> self(this);
    auto goOn = engine::WeakCallback(self, &LCStageResult::OnSendSucceeded);
    if (account::AccountManager* account = account::AccountManager::Instance(); uploads && account) {
        // Success and failure both lead to goOn, so a failing upload does not hold up the child's
        // game.
        account->TrySyncDataToServer(true, LogType::SpecialEvent, eventInfo, goOn,
                                     [goOn](ErrorType /*whatever the upload met*/) { goOn(); });
    } else {
        goOn();
    }
    LogBrandedEventPlayOncePerDay();
}

void LCStageResult::LogBrandedEventPlayOncePerDay() {
    using Tamblewood::Core::GameUtilConversions;
    const Tamblewood::Core::DateTime now = GameUtilConversions::Now();
    const std::int64_t since = GameUtilConversions::ConvertDateTimeToTimestampLong(now) -
                               GameUtilConversions::ConvertDateTimeToTimestampLong(
                                   account::AccountManager::LastSentTinkerweekGADate());
    // The limit is 86,400 seconds since the last event, not a change of calendar day: after 80,000
    // seconds nothing is logged, after 90,000 the event goes out.
    if (since < 24 * 60 * 60) return;
    if (auto* tracking = analytics::TWLogManager::Instance()) {
        tracking->LogEvent(
            analytics::TrackerHelper::Trackers::dynamic_event_2,
            analytics::TrackerParameter(std::string(analytics::TrackerHelper::PLAYED_QUESTION_DAILY),
                                        account::AccountManager::UserId()));
    }
    // Stores the same moment that the check used, from which the next 24 hours are counted.
    account::AccountManager::SetLastSentTinkerweekGADate(now);
}

// --- The outcome of a send -------------------------------------------------------------------------

void LCStageResult::ShowSendOverlay() {
    // Clears whatever an earlier send left, so at most one delayed overlay is waiting at a time.
    EndSendOverlay();
    if (isDelayLoadingCanvas) {
        // The handle is kept so that EndSendOverlay can cancel the wait. A reply within 0.75
        // seconds therefore shows no overlay at all.
        delayedOverlay = StartRoutine(ShowLoadingOverlayLater());
    } else {
        ShowLoadingOverlay();
    }
}

engine::Routine LCStageResult::ShowLoadingOverlayLater() {
    co_await engine::WaitSeconds{SendEntireTrialsToleratePeriod};
    // The wait is over, so the handle is emptied before showing; from here on EndSendOverlay only
    // has to hide the overlay.
    delayedOverlay = {};
    ShowLoadingOverlay();
}

void LCStageResult::EndSendOverlay() {
    // The waiting routine is stopped before hiding, or it would bring the overlay up after the
    // reply had been handled.
    if (!delayedOverlay.IsNone()) StopRoutine(delayedOverlay);
    delayedOverlay = {};
    HideLoadingOverlay();
}

void LCStageResult::OnSendSucceeded() {
    // The overlay goes first, because the finished action may start the end animation or another
    // step that must be visible.
    EndSendOverlay();
    // The server answers again: the shared-device results given up earlier follow this one.
    if (sentPerPlayerTrials) {
        if (auto* upload = account::AccountUpload::Instance()) upload->SendQueuedClassroomResults({});
    }
    if (sendEntireTrialsFinishedAction) sendEntireTrialsFinishedAction();
}

// The kept text marks a shared-device upload, which is sent again unchanged. An ordinary record is
// built anew from the editor.
void LCStageResult::RetrySend() {
    if (sentPerPlayerTrials) {
        SendEntireTrialsToServerRecursive(*sentPerPlayerTrials);
    } else {
        SendEntireTrialsToServerRecursive();
    }
}

void LCStageResult::OnSendFailed(ErrorType errorType, const EntireTrial& record) {
    EndSendOverlay();
    const engine::Ref<LCStageResult> self(this);
    auto retry = engine::WeakCallback(self, &LCStageResult::RetrySend);
    // Runs the caller's action only while this component lives, so a popup closed after the scene
    // is gone does nothing.
    auto finish = engine::IfAlive(self, [](LCStageResult& result) {
        if (result.sendEntireTrialsFinishedAction) result.sendEntireTrialsFinishedAction();
    });
    if (IsSessionFailure(errorType)) {
        // The session popup leads the child away; the attempts wait in the queue for the next login.
        if (errorType != ErrorType::None && IsLearningEditionOffIntranet() && !record.question_id.empty()) {
            QueueRecord(record);
        }
        return;
    }
    // A retry follows a popup the player has already seen, so its overlay shows at once instead of
    // after the tolerated delay.
    isDelayLoadingCanvas = false;
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
            if (!account::AccountManager::IsUseIntranetLogin()) {
                // The queue now holds the attempts, so the game goes on as after a successful
                // send, without a popup.
                QueueRecord(record);
                finish();
            } else {
                // This popup offers only to close, and closing continues the game.
                core::GameManager::PopupGeneralNetworkErrorPanel(true, false, "", finish, {});
            }
            return;
        case GameMode::Classroom:
            // With the limit at 3, the first three failures raise the counter from 0 to 3 and
            // offer only a retry. The fourth popup can also be closed.
            if (crSendToServerErrorCounter < crSendToServerErrorTrial) {
                core::GameManager::PopupGeneralNetworkErrorPanel(false, true, retry);
                ++crSendToServerErrorCounter;
            } else {
                core::GameManager::PopupGeneralNetworkErrorPanel(
                    true, true, "",
                    [self, finish] {
                        if (LCStageResult* result = self.Get()) {
                            // Closing starts the count anew. A retry from this popup leaves it at
                            // 3, so the next failure can be closed as well.
                            result->crSendToServerErrorCounter = 0;
                            // Closing gives up this send, not the children's attempts.
                            if (result->sentPerPlayerTrials) {
                                // Queued before finish runs, because the finished action may leave
                                // the scene and the kept text would go with it.
                                QueueSharedDeviceResult(SharedDeviceQuestionId(), result->IsGameFinished(),
                                                        *result->sentPerPlayerTrials);
                            }
                        }
                        finish();
                    },
                    retry);
            }
            return;
        default:
            // The remaining editions can only try again; the finished action waits until a send
            // succeeds.
            core::GameManager::PopupGeneralNetworkErrorPanel(false, true, retry);
            return;
    }
}

// --- Difficulty ---------------------------------------------------------------------------------------

std::string LCStageResult::GetSelectedDifficultyString(bool isGameCompleted) const {
    if (!isGameCompleted) return std::string(DifficultyString_Unknown);
    const ResultPanelBase* panel = resultPanel.Get();
    // A missing panel counts as slider value 0, which like any value outside 1 to 3 gives
    // "unknown".
    switch (panel != nullptr ? panel->GetSavedDifficultyValue() : 0) {
        case 1:
            return std::string(DifficultyString_Easy);
        case 2:
            return std::string(DifficultyString_Normal);
        case 3:
            return std::string(DifficultyString_Hard);
        default:
            return std::string(DifficultyString_Unknown);
    }
}

void LCStageResult::SendDifficultyToServer(Action onFinished) {
    // Kept as a member so that a retry from the popup can still run it after this call has
    // returned.
    sendDifficultyFinishedAction = std::move(onFinished);
    if (!EditionSendsResults()) {
        // No result was stored on the server, so there is none whose difficulty could change.
        if (sendDifficultyFinishedAction) sendDifficultyFinishedAction();
        return;
    }
    SendDifficultyToServerRecursive();
}

void LCStageResult::SendDifficultyToServerRecursive() {
    // Read at each attempt, so a retry sends the slider's current value rather than the one that
    // failed.
    const std::string difficulty = GetSelectedDifficultyString(IsGameFinished());
    ShowLoadingOverlay();
    const engine::Ref<LCStageResult> self(this);
    account::AccountManager::SendDifficultyToServer(
        account::AccountManager::ResultId(), difficulty,
        [self] {
            // Hidden before the check on the component, since the overlay belongs to the
            // application and would outlast an unloaded scene.
            HideLoadingOverlay();
            LCStageResult* result = self.Get();
            if (result != nullptr && result->sendDifficultyFinishedAction)
                result->sendDifficultyFinishedAction();
        },
        [self](ErrorType errorType) {
            HideLoadingOverlay();
            // A session failure ends here without the finished action or a popup of its own. Any
            // other failure offers only a retry, which runs this method again for the same result
            // id lookup.
            if (IsSessionFailure(errorType) || self.Get() == nullptr) return;
            core::GameManager::PopupGeneralNetworkErrorPanel(
                false, true, engine::WeakCallback(self, &LCStageResult::SendDifficultyToServerRecursive));
        });
}

}  // namespace tw::session
