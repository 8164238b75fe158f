// The request wrappers: each hands its call to the request facade and turns the reply into the
// caller's result or one ErrorType, calling exactly one of the caller's callbacks.
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/AccountManagerRecords.h"
#include "core/ServerResponse.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "net/RequestRefusal.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::ErrorResponse;

namespace {

using AccountRecords::CallIfGiven;

constexpr AccountManager::WrapperLogTexts ResultTexts{"SendResultToServer Success.",
                                                      "SendResultToServer Failed"};

// "result"."resultId" into the store, 0 when missing.
void KeepResultId(const nlohmann::json& body) {
    AccountManager::SetResultId(tw::json::ReadInt(tw::json::Member(body, "result"), "resultId", 0));
}

using Tamblewood::Networking::ServerResponse;

// A good reply's "result" handed to the caller as it stands.
std::function<void(const ServerResponse&, const nlohmann::json&)> PassResultTo(
    AccountManager::JsonCallback onSuccess) {
    return [onSuccess = std::move(onSuccess)](const ServerResponse&, const nlohmann::json& body) {
        CallIfGiven(onSuccess, tw::json::Member(body, "result"));
    };
}

}  // namespace

APICallHandler* AccountManager::FacadeOrFail(ReplyHandlers& handlers) {
    if (APICallHandler* facade = APICallHandler::Instance()) return facade;
    handlers.onFailure(
        Tamblewood::Networking::RequestRefusal::MakeError("AccountManager", "no request facade"));
    return nullptr;
}

void AccountManager::FailWith(ErrorType errorType, FailureMode mode, const ErrorCallback& onFailure) {
    AccountManager* accountManager = mode == FailureMode::WithPopups ? AccountManager::Instance() : nullptr;
    if (accountManager) {
        accountManager->GeneralErrorAction(errorType, onFailure);
    } else {
        CallIfGiven(onFailure, errorType);
    }
}

AccountManager::ReplyHandlers AccountManager::MakeOutcomeHandlers(GoodReplyHandler onGoodReply,
                                                                  BadOutcomeHandler onBadOutcome) {
    ReplyHandlers handlers;
    handlers.onSuccess = [onGoodReply, onBadOutcome](const ServerResponse& reply) {
        const ErrorType errorType = CheckError(&reply);
        if (errorType != ErrorType::None) {
            onBadOutcome(errorType, &reply);
            return;
        }
        // CheckError has just read the body as JSON, so it parses.
        const nlohmann::json body =
            tw::json::Parse(reply.serverResponseCode.value_or("")).ValueOr(nlohmann::json());
        onGoodReply(reply, body);
    };
    handlers.onFailure = [onBadOutcome](const ErrorResponse& failure) {
        // A call the facade refused was never sent: that is not a network failure.
        if (failure.type == Tamblewood::Networking::RequestRefusal::GeneralErrorType) {
            onBadOutcome(ErrorType::GeneralError, nullptr);
            return;
        }
        tw::engine::Console::Warning("Server error");
        onBadOutcome(ErrorType::NetworkError, nullptr);
    };
    return handlers;
}

AccountManager::ReplyHandlers AccountManager::MakeReplyHandlers(WrapperLogTexts texts, FailureMode mode,
                                                                GoodReplyHandler onGoodReply,
                                                                ErrorCallback onFailure,
                                                                Action beforeOutcome) {
    return MakeOutcomeHandlers(
        [texts, onGoodReply, beforeOutcome](const ServerResponse& reply, const nlohmann::json& body) {
            CallIfGiven(beforeOutcome);
            tw::engine::Console::Log(texts.onSuccess);
            onGoodReply(reply, body);
        },
        [texts, mode, onFailure, beforeOutcome](ErrorType errorType, const ServerResponse* reply) {
            CallIfGiven(beforeOutcome);
            if (reply) tw::engine::Console::Warning(texts.onError);
            FailWith(errorType, mode, onFailure);
        });
}

void AccountManager::GetQuestionDetails(int questionId, JsonCallback onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetQuestionDetails Success.", "GetQuestionDetails Failed"}, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) { CallIfGiven(onSuccess, body); },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetQuestionDetail(questionId, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountManager::GetTeacherAssignedQuestions(const std::string& roomId, TextCallback onSuccess,
                                                 ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetTeacherAssignedQuestions Success.", "GetTeacherAssignedQuestions Failed"},
        FailureMode::WithPopups,
        [onSuccess](const ServerResponse& reply, const nlohmann::json&) {
            CallIfGiven(onSuccess, reply.serverResponseCode.value_or(""));
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetTeacherAssignedQuestions(roomId, std::move(handlers.onSuccess),
                                            std::move(handlers.onFailure));
    }
}

void AccountManager::SendResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                        ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        ResultTexts, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            KeepResultId(body);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendResultToServer(entireTrial, std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountManager::SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                             const EntireTrial& entireTrial, Action onSuccess,
                                                             ErrorCallback onFailure) {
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

void AccountManager::SendClassroomResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                                 ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        ResultTexts, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            KeepResultId(body);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendClassroomResultToServer(entireTrial, std::move(handlers.onSuccess),
                                            std::move(handlers.onFailure));
    }
}

void AccountManager::SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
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

void AccountManager::SendDifficultyToServer(int resultId, const std::string& difficulty, Action onSuccess,
                                            ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"SendDifficultyToServer Success.", "SendDifficultyToServer Failed"}, FailureMode::WithPopups,
        [onSuccess](const ServerResponse&, const nlohmann::json&) {
            SetResultId(0);
            CallIfGiven(onSuccess);
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->UpdateResultDifficulty(resultId, difficulty, std::move(handlers.onSuccess),
                                       std::move(handlers.onFailure));
    }
}

void AccountManager::SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                                const std::string& creatorName,
                                                const std::string& creatorEmail,
                                                const nlohmann::json& mapJson,
                                                const nlohmann::json& answerJson, JsonCallback onSuccess,
                                                ErrorCallback onFailure) {
    auto hideLoadingOverlay = [] {
        if (auto* gameUtil = Tamblewood::Core::GameUtil::Instance()) gameUtil->HideLoadingCanvas(nullptr);
    };
    ReplyHandlers handlers = MakeReplyHandlers(
        {"SendUserCreatedMapToServer Success.", "SendUserCreatedMapToServer Failed"}, FailureMode::WithPopups,
        PassResultTo(onSuccess), std::move(onFailure), hideLoadingOverlay);
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->SendUserCreatedMapToServer(trapCount, goodCrystalCount, mapJson, answerJson, creatorName,
                                           creatorEmail, std::move(handlers.onSuccess),
                                           std::move(handlers.onFailure));
    }
}

void AccountManager::GetCreativeSpaceQuestionDetail(const std::string& uniqueId, JsonCallback onSuccess,
                                                    ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetCreactiveSpaceQuestionDetail Success.", "GetCreactiveSpaceQuestionDetail Failed"},
        FailureMode::Direct, PassResultTo(onSuccess), std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetCreativeSpaceQuestionDetail(uniqueId, std::move(handlers.onSuccess),
                                               std::move(handlers.onFailure));
    }
}

void AccountManager::GetClassroomMaterialDetailJson(const std::string& uuid, JsonCallback onSuccess,
                                                    ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetClassroomMaterialDetailJson Success.", "GetClassroomMaterialDetailJson Failed"},
        FailureMode::Direct, PassResultTo(onSuccess), std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomMaterialDetailJson(uuid, std::move(handlers.onSuccess),
                                               std::move(handlers.onFailure));
    }
}

void AccountManager::GetClassroomQuestionDetail(const std::string& uuid, JsonCallback onSuccess,
                                                ErrorCallback onFailure) {
    ReplyHandlers handlers = MakeReplyHandlers(
        {"GetClassroomQuestionDetail Success.", "GetClassroomQuestionDetail Failed"}, FailureMode::Direct,
        [onSuccess](const ServerResponse&, const nlohmann::json& body) {
            CallIfGiven(onSuccess,
                        tw::json::Member(tw::json::Member(body, "result"), "materialQuestionDetail"));
        },
        std::move(onFailure));
    if (APICallHandler* facade = FacadeOrFail(handlers)) {
        facade->GetClassroomQuestionDetail(uuid, std::move(handlers.onSuccess),
                                           std::move(handlers.onFailure));
    }
}
