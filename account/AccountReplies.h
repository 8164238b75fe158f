// How the account layer reads the server's replies and fails its calls: one ErrorType for every
// reply, the sign-up's code and message, and the two handlers the request facade calls for one
// request, made from what a good reply does and how a failure is reported. Static and stateless;
// main thread only. AccountManager offers the same names.
#pragma once

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "core/AccountErrorType.h"
#include "net/RequestCallbacks.h"

namespace Tamblewood::Networking {
class APICallHandler;
}

namespace tw::account {

// Calls a callback that the caller may have left empty.
template <class Callback, class... Args>
void CallIfGiven(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace tw::account

namespace tw::account {

class AccountReplies {
public:
    // The one failure code of every server call.
    using ErrorType = core::AccountErrorType;
    using Action = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorType)>;
    using JsonCallback = std::function<void(const nlohmann::json&)>;
    using TextCallback = std::function<void(const std::string&)>;
    using ServerResponse = Tamblewood::Networking::ServerResponse;

    // None for a reply whose "success" is true; the code of "errors"."code" by the server's table;
    // GeneralError for anything else (no envelope, no body, not JSON, no or an unknown code).
    static ErrorType CheckError(const ServerResponse* serverResponse);
    // Code and message of "errors" as texts for the sign-up screen; two empty texts on success.
    static std::array<std::string, 2> GetErrorCodeAndMessage(const ServerResponse* serverResponse);
    // "TokenExpired", ...; the number for a value outside the enumeration.
    static std::string ErrorTypeName(ErrorType errorType);

    // --- Building blocks of the request wrappers and the session flows ------------------------
    enum class FailureMode { WithPopups, Direct };
    // The wrapper's two log texts: written on success and, as a warning, on an error reply.
    struct WrapperLogTexts {
        std::string_view onSuccess;
        std::string_view onError;
    };
    struct ReplyHandlers {
        Tamblewood::Networking::OnDownloadSuccess onSuccess;
        Tamblewood::Networking::OnDownloadFailure onFailure;
    };
    // The facade's two handlers for one call: a good reply runs onGoodReply with the parsed body;
    // an error reply, no response ("Server error", NetworkError) or a refused call (GeneralError)
    // fails by the mode. beforeOutcome runs first on every outcome.
    using GoodReplyHandler = std::function<void(const ServerResponse& reply, const nlohmann::json& body)>;
    // The request facade, or none after handlers.onFailure heard a refusal (the application quits).
    static Tamblewood::Networking::APICallHandler* FacadeOrFail(ReplyHandlers& handlers);
    static ReplyHandlers MakeReplyHandlers(WrapperLogTexts texts, FailureMode mode,
                                           GoodReplyHandler onGoodReply, ErrorCallback onFailure,
                                           Action beforeOutcome = {});
    // The handlers under MakeReplyHandlers, for callers that treat failures themselves: an error
    // reply runs onBadOutcome with its type and the reply; no response logs "Server error" and runs
    // it with NetworkError and no reply; a refused call with GeneralError and no reply.
    using BadOutcomeHandler = std::function<void(ErrorType errorType, const ServerResponse* reply)>;
    static ReplyHandlers MakeOutcomeHandlers(GoodReplyHandler onGoodReply, BadOutcomeHandler onBadOutcome);
    // WithPopups: through the session's GeneralErrorAction (its popups first); Direct, or with no
    // session while the application quits: straight to onFailure (when given).
    static void FailWith(ErrorType errorType, FailureMode mode, const ErrorCallback& onFailure);

protected:
    // Only the request wrappers and the facade derive from it, to offer its names.
    AccountReplies() = default;
};

}  // namespace tw::account
