// The request wrappers: each hands its call to the request facade and turns the reply into the
// caller's result or one ErrorType, calling exactly one of the caller's callbacks.
#include "account/AccountRequests.h"

#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "core/ServerResponse.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "platform/json/JsonRead.h"

namespace tw::account {

using Tamblewood::Networking::APICallHandler;

namespace {

// Shared by the plain, classroom and classroom collab sends, so the log reads the same for all
// three. The failure table in the tests expects this text for each of them.
constexpr AccountRequests::WrapperLogTexts ResultTexts{"SendResultToServer Success.",
                                                       "SendResultToServer Failed"};

// "result"."resultId" into the store, 0 when missing.
void KeepResultId(const nlohmann::json& body) {
    // The id is written on each good reply, so a reply without one replaces an older id with 0
    // instead of leaving it in place. For example, {"result":{"resultId":2}} stores 2, and
    // {"result":{}} stores 0.
    AccountStore::SetResultId(tw::json::ReadInt(tw::json::Member(body, "result"), "resultId", 0));
}

using Tamblewood::Networking::ServerResponse;

// A good reply's "result" handed to the caller as it stands.
std::function<void(const ServerResponse&, const nlohmann::json&)> PassResultTo(
    AccountRequests::JsonCallback onSuccess) {
    // The callback is moved into the returned function, which therefore owns it and can run long
    // after the wrapper has returned.
    return [onSuccess = std::move(onSuccess)](const ServerResponse&, const nlohmann::json& body) {
        // The caller sees what lies inside "result" and not the reply around it: for
        // {"success":true,"result":{"uniqueId":"M00003"}} it is handed {"uniqueId":"M00003"}.
        CallIfGiven(onSuccess, tw::json::Member(body, "result"));
    };
}

}  // namespace

// The caller gets the whole reply body, "success" and "result" included. The other JSON wrappers
// here hand over a part of it, so a callback written for one of them can't be reused here
// unchanged.
void AccountRequests::GetQuestionDetails(int questionId, JsonCallback onSuccess, ErrorCallback onFailure) {
    // The log texts, the failure mode and both outcomes are bound into one pair of handlers. The
    // caller's onFailure is moved into it, so from here on a failure has to be reported through
    // handlers and no longer through the parameter.
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetQuestionDetails Success.", "GetQuestionDetails Failed"}, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) { CallIfGiven(onSuccess, body); },
        std::move(onFailure));
    // There is no else branch: when this yields null no request goes out, and FacadeOrFail has to
    // end the call through handlers itself, or the caller would wait for a callback that never
    // comes.
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        // The handlers are moved out after FacadeOrFail has had its use of them. Moving them
        // earlier would leave it nothing to report a refusal with.
        facade->GetQuestionDetail(questionId, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// The result is the reply as text, for a caller that parses it itself, so the parsed body is
// ignored.
void AccountRequests::GetTeacherAssignedQuestions(const std::string& roomId, TextCallback onSuccess,
                                                  ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetTeacherAssignedQuestions Success.", "GetTeacherAssignedQuestions Failed"},
        FailureMode::WithPopups,
        [onSuccess](const ServerResponse& reply, const nlohmann::json&) {
            // Despite its name, serverResponseCode holds the body text here, which the tests parse
            // as JSON. A reply that carries none gives the caller "", which is not valid JSON.
            CallIfGiven(onSuccess, reply.serverResponseCode.value_or(""));
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetTeacherAssignedQuestions(roomId, std::move(handlers.onSuccess),
                                            std::move(handlers.onFailure));
    }
}

void AccountRequests::SendResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                         ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        ResultTexts, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            // The id is stored before the callback runs, so that onSuccess can already read it
            // from AccountStore, for example to send a difficulty for the result just saved.
            KeepResultId(body);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendResultToServer(entireTrial, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// The reply's body is ignored and ResultId is left alone, so after this call the store still holds
// the id of an earlier result send, or 0.
void AccountRequests::SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                              const EntireTrial& entireTrial,
                                                              Action onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"SendCreativeSpaceQuestionResultToServer Success.",
         "SendCreativeSpaceQuestionResultToServer Failed"},
        FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json&) { CallIfGiven(onSuccess); },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendCreativeSpaceQuestionResultToServer(
            playerName, entireTrial, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

// Works like SendResultToServer, store and log texts included, but goes out through the facade's
// classroom call.
void AccountRequests::SendClassroomResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                                  ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        ResultTexts, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            // This must stay ahead of the callback, as in SendResultToServer.
            KeepResultId(body);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendClassroomResultToServer(entireTrial, std::move(handlers.onSuccess),
                                            std::move(handlers.onFailure));
    }
}

// Takes the trials of several players as one JSON array in place of an EntireTrial, and passes the
// array, the question id and the completed flag on unchanged. The reply still yields a single
// resultId.
void AccountRequests::SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                        const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                        Action onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        ResultTexts, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            KeepResultId(body);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendClassroomCollabResultToServer(questionId, isCompleted, arrayOfEntireTrialsJsonNode,
                                                  std::move(handlers.onSuccess),
                                                  std::move(handlers.onFailure));
    }
}

// The result to rate is the resultId argument. The store is not consulted, so the caller reads the
// id from there itself if that is the one it means.
void AccountRequests::SendDifficultyToServer(int resultId, const std::string& difficulty, Action onSuccess,
                                             ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"SendDifficultyToServer Success.", "SendDifficultyToServer Failed"}, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json&) {
            // Cleared on success alone: after a failure the id is still there for another try. It
            // is cleared even if the stored id differs from the resultId that was sent.
            AccountStore::SetResultId(0);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->UpdateResultDifficulty(resultId, difficulty, std::move(handlers.onSuccess),
                                       std::move(handlers.onFailure));
    }
}

void AccountRequests::SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                                 const std::string& creatorName,
                                                 const std::string& creatorEmail,
                                                 const nlohmann::json& mapJson,
                                                 const nlohmann::json& answerJson, JsonCallback onSuccess,
                                                 ErrorCallback onFailure) {
    // Captures nothing, so it stays valid however late the reply arrives. If GameUtil is already
    // gone by then, there is nothing to hide and the call is skipped.
    auto hideLoadingOverlay = [] {
        if (auto* gameUtil = Tamblewood::Core::GameUtil::Instance()) gameUtil->HideLoadingCanvas(nullptr);
    };
    // The overlay is hidden by a separate argument and not inside the success function, because
    // failures must hide it too. Otherwise a failed upload would leave the loading screen up.
    ReplyHandlers handlers = MakeReplyHandlers(
        {"SendUserCreatedMapToServer Success.", "SendUserCreatedMapToServer Failed"}, FailureMode::WithPopups,
        PassResultTo(onSuccess), std::move(onFailure), hideLoadingOverlay);
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        // The facade takes the two maps before the two names, while this wrapper takes the names
        // first. Each pair shares one type, so the compiler would not notice the two maps or the
        // two names being swapped.
        facade->SendUserCreatedMapToServer(trapCount, goodCrystalCount, mapJson, answerJson, creatorName,
                                           creatorEmail, std::move(handlers.onSuccess),
                                           std::move(handlers.onFailure));
    }
}

void AccountRequests::GetCreativeSpaceQuestionDetail(const std::string& uniqueId, JsonCallback onSuccess,
                                                     ErrorCallback onFailure) {
    // In Direct mode the caller gets the ErrorType without a session popup and has to tell the
    // player itself. The tests match the failure text word for word, so change both together.
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetCreactiveSpaceQuestionDetail Success.", "GetCreactiveSpaceQuestionDetail Failed"},
        FailureMode::Direct, PassResultTo(onSuccess), std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetCreativeSpaceQuestionDetail(uniqueId, std::move(handlers.onSuccess),
                                               std::move(handlers.onFailure));
    }
}

// Hands over "result" as a whole, unlike GetClassroomQuestionDetail, which goes one level deeper.
void AccountRequests::GetClassroomMaterialDetailJson(const std::string& uuid, JsonCallback onSuccess,
                                                     ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetClassroomMaterialDetailJson Success.", "GetClassroomMaterialDetailJson Failed"},
        FailureMode::Direct, PassResultTo(onSuccess), std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomMaterialDetailJson(uuid, std::move(handlers.onSuccess),
                                               std::move(handlers.onFailure));
    }
}

void AccountRequests::GetClassroomQuestionDetail(const std::string& uuid, JsonCallback onSuccess,
                                                 ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetClassroomQuestionDetail Success.", "GetClassroomQuestionDetail Failed"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            // The question sits one level below "result", so PassResultTo does not fit. From
            // {"result":{"materialQuestionDetail":{"uuid":"tq-68-1-2"}}} the caller gets
            // {"uuid":"tq-68-1-2"}.
            CallIfGiven(onSuccess,
                        tw::json::Member(tw::json::Member(body, "result"), "materialQuestionDetail"));
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomQuestionDetail(uuid, std::move(handlers.onSuccess),
                                           std::move(handlers.onFailure));
    }
}

}  // namespace tw::account
