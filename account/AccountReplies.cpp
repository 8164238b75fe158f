// Turning a reply into one ErrorType, and the two handlers of one request.
#include "account/AccountReplies.h"

#include <nlohmann/json.hpp>

#include "account/AccountSession.h"
#include "core/ServerResponse.h"
#include "net/APICallHandler.h"
#include "net/RequestRefusal.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::account {

using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::ErrorResponse;

namespace {

// One row of the table that CheckError searches from the top; the first row with an equal code
// decides.
struct ServerCode {
    int code;
    AccountReplies::ErrorType errorType;
};

// The server's codes; every other code, the short password's 20005 included, is a general error.
constexpr ServerCode ServerCodes[] = {
    {101, AccountReplies::ErrorType::OtherDeviceLoggedIn},
    {401, AccountReplies::ErrorType::TokenExpired},
    {403, AccountReplies::ErrorType::TokenInvalid},
    {406, AccountReplies::ErrorType::EdmodoStudentLoginBlocked},
    {21001, AccountReplies::ErrorType::IncorrectUsernameOrPassword},
    {20002, AccountReplies::ErrorType::EmailAlreadyUsed},
    {20003, AccountReplies::ErrorType::UsernameAlreadyUsed},
    {20004, AccountReplies::ErrorType::UsernameContainsSpaceSpecial},
    {20006, AccountReplies::ErrorType::UsernameStartWithNumAndSpecial},
};

// The reply body as a JSON object; none for no body or one that is not JSON.
std::optional<nlohmann::json> ParseBody(const Tamblewood::Networking::ServerResponse* serverResponse) {
    if (!serverResponse || !serverResponse->serverResponseCode) return std::nullopt;
    tw::Result<nlohmann::json> parsed = tw::json::Parse(*serverResponse->serverResponseCode);
    if (!parsed.Ok()) return std::nullopt;
    // JSON of any kind gets this far, so a body of [true] comes back as an array and the callers'
    // member reads have to cope with it.
    return std::move(parsed.Value());
}

// A missing or unreadable "success" counts as a failure, so such a body goes on to have its error
// code read.
bool IsSuccess(const nlohmann::json& body) {
    const nlohmann::json* success = tw::json::FindMember(body, "success");
    return success && tw::json::AsBool(*success).value_or(false);
}

}  // namespace

// "success" is tested before the code, so a body with "success" true and code 401 gives None,
// while a body with code 401 and no "success" gives TokenExpired.
AccountReplies::ErrorType AccountReplies::CheckError(const ServerResponse* serverResponse) {
    std::optional<nlohmann::json> body = ParseBody(serverResponse);
    if (!body) return ErrorType::GeneralError;
    if (IsSuccess(*body)) return ErrorType::None;
    // 0 stands for a missing or unreadable code; no table row has it, so the search runs through
    // and ends in GeneralError.
    const int code = tw::json::ReadInt(tw::json::Member(*body, "errors"), "code", 0);
    for (const ServerCode& known : ServerCodes) {
        if (known.code == code) return known.errorType;
    }
    return ErrorType::GeneralError;
}

// Keeps the server's own code, so 20005, which CheckError folds into GeneralError, can still be
// told apart here. A body that does not parse also gives two empty texts, so an empty pair alone
// does not prove success.
std::array<std::string, 2> AccountReplies::GetErrorCodeAndMessage(const ServerResponse* serverResponse) {
    std::optional<nlohmann::json> body = ParseBody(serverResponse);
    if (!body || IsSuccess(*body)) return {};
    const nlohmann::json& errors = tw::json::Member(*body, "errors");
    return {tw::json::AsString(tw::json::Member(errors, "code")).value_or(""),
            tw::json::AsString(tw::json::Member(errors, "message")).value_or("")};
}

// The switch has no default, so a compiler that checks switches over enumerations can point out a
// new value that lacks a name.
std::string AccountReplies::ErrorTypeName(ErrorType errorType) {
    switch (errorType) {
        case ErrorType::None:
            return "None";
        case ErrorType::NetworkError:
            return "NetworkError";
        case ErrorType::TokenExpired:
            return "TokenExpired";
        case ErrorType::OtherDeviceLoggedIn:
            return "OtherDeviceLoggedIn";
        case ErrorType::TokenInvalid:
            return "TokenInvalid";
        case ErrorType::EdmodoStudentLoginBlocked:
            return "EdmodoStudentLoginBlocked";
        case ErrorType::IncorrectUsernameOrPassword:
            return "IncorrectUsernameOrPassword";
        case ErrorType::EmailAlreadyUsed:
            return "EmailAlreadyUsed";
        case ErrorType::UsernameAlreadyUsed:
            return "UsernameAlreadyUsed";
        case ErrorType::UsernameContainsSpaceSpecial:
            return "UsernameContainsSpaceSpecial";
        case ErrorType::UsernameStartWithNumAndSpecial:
            return "UsernameStartWithNumAndSpecial";
        case ErrorType::GeneralError:
            return "GeneralError";
    }
    return std::to_string(static_cast<int>(errorType));
}

// The refusal goes through the request's own onFailure, so the cleanup bound to it runs as for any
// other failure. Call this before moving the handlers out, and on null just return: the failure
// has already been reported, and reporting it again would run the caller's callback twice.
APICallHandler* AccountReplies::FacadeOrFail(ReplyHandlers& handlers) {
    if (APICallHandler* facade = APICallHandler::Instance()) return facade;
    handlers.onFailure(
        Tamblewood::Networking::RequestRefusal::MakeError("AccountManager", "no request facade"));
    return nullptr;
}

// onFailure takes exactly one of two routes. Once the session has it, it is not called here as
// well, or the caller would hear the same failure twice.
void AccountReplies::FailWith(ErrorType errorType, FailureMode mode, const ErrorCallback& onFailure) {
    AccountSession* session = mode == FailureMode::WithPopups ? AccountSession::Instance() : nullptr;
    if (session) {
        session->GeneralErrorAction(errorType, onFailure);
    } else {
        CallIfGiven(onFailure, errorType);
    }
}

// Both handlers keep their own copies of the callbacks, so they can run long after this call has
// returned. A delivered reply is not yet a success: CheckError decides which callback gets it, and
// each handler run ends in exactly one of the two. Neither is tested for being empty, so both must
// be given.
AccountReplies::ReplyHandlers AccountReplies::MakeOutcomeHandlers(GoodReplyHandler onGoodReply,
                                                                  BadOutcomeHandler onBadOutcome) {
    ReplyHandlers handlers;
    handlers.onSuccess = [onGoodReply, onBadOutcome](const ServerResponse& reply) {
        const ErrorType errorType = CheckError(&reply);
        if (errorType != ErrorType::None) {
            // The pointer refers to the handler's argument and is good only during this call; a
            // receiver that needs the reply later has to copy it.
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
        engine::Console::Warning("Server error");
        onBadOutcome(ErrorType::NetworkError, nullptr);
    };
    return handlers;
}

// Builds on MakeOutcomeHandlers and adds the log texts and the failure mode. The texts are views
// that the lambdas copy without their characters, so they must refer to storage that outlives the
// request, such as string literals.
AccountReplies::ReplyHandlers AccountReplies::MakeReplyHandlers(WrapperLogTexts texts, FailureMode mode,
                                                                GoodReplyHandler onGoodReply,
                                                                ErrorCallback onFailure,
                                                                Action beforeOutcome) {
    return MakeOutcomeHandlers(
        [texts, onGoodReply, beforeOutcome](const ServerResponse& reply, const nlohmann::json& body) {
            // Runs ahead of onGoodReply, so whatever state it resets is already reset if that
            // handler starts another request.
            CallIfGiven(beforeOutcome);
            engine::Console::Log(texts.onSuccess);
            onGoodReply(reply, body);
        },
        [texts, mode, onFailure, beforeOutcome](ErrorType errorType, const ServerResponse* reply) {
            CallIfGiven(beforeOutcome);
            // A null reply means that no response came or the call was refused, so this text is
            // kept for replies in which the server reported an error.
            if (reply) engine::Console::Warning(texts.onError);
            FailWith(errorType, mode, onFailure);
        });
}

}  // namespace tw::account
