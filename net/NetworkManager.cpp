/*
 * Sends HTTP requests through one client and brings each finished exchange back to the caller's
 * success or failure callback. The verb methods funnel into Request, which completes and logs the
 * URL, and then into Send, which starts the exchange with completions that carry both callbacks
 * and a redirection count. Those completions offer the reply to FollowRedirection before the
 * caller sees it, and that may call Send again with the count raised by one, so a chain's state
 * travels with its callbacks and not in the object. Picture downloads skip this path: a coroutine
 * uses the client directly.
 */
#include "net/NetworkManager.h"

#include <utility>

#include "core/download/RequestLimits.h"
#include "net/Networking.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"

namespace Tamblewood::Networking {
namespace {

using Category = VextelLog::Log::Category;

// 302 and 308 are not in the set, so such a reply reaches the caller unchanged even when it names
// a target.
bool IsRedirectionStatus(int statusCode) {
    return statusCode == 301 || statusCode == 303 || statusCode == 307;
}

// The first non-empty value of the "redirection" header, looked up without regard to case.
std::optional<std::string> RedirectionTarget(const ResponseHeaders& headers) {
    for (const auto& [name, values] : headers) {
        // The emptiness test has to come before front(), which is undefined on an empty list. Only
        // the first value of an entry counts: one holding "" and then "x" is passed over and the
        // search goes on.
        if (!tw::http::HeaderNamesEqual(name, "redirection") || values.empty()) continue;
        if (!values.front().empty()) return values.front();
    }
    return std::nullopt;
}

}  // namespace

NetworkManager::NetworkManager() : client(std::make_unique<tw::http::HttpClient>()) {}

// Defined here and not in the header, where HttpClient is only forward declared: unique_ptr needs
// the complete type to delete it.
NetworkManager::~NetworkManager() = default;

void NetworkManager::Awake() {
    // The hook holds a raw `this`, so it must be removed before the component is gone; OnDestroy
    // does that.
    pollHook = tw::engine::Engine::Current().AddFrameHook(tw::engine::Engine::FramePhase::Poll,
                                                          [this] { client->Poll(); });
}

void NetworkManager::OnDestroy() {
    // An id of 0 means Awake never installed a hook, and there is nothing to remove. Resetting it
    // afterwards makes a repeated call do nothing.
    if (pollHook != 0) tw::engine::Engine::Current().RemoveFrameHook(pollHook);
    pollHook = 0;
}

void NetworkManager::PostRequest(ManagerType managerTye, std::string url, std::optional<FormParams> wwwParams,
                                 OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                                 bool isAddVersion, RequestAuthorization authorization) {
    Request(false, managerTye, "POST", std::move(url), std::move(wwwParams), std::nullopt,
            std::move(onDownloadSuccess), std::move(onDownloadFailure), isAddVersion, authorization);
}

void NetworkManager::PostRequest(ManagerType managerTye, std::string url, std::optional<std::string> body,
                                 std::optional<FormParams> wwwParams, OnDownloadSuccess onDownloadSuccess,
                                 OnDownloadFailure onDownloadFailure, bool isAddVersion) {
    // This overload takes no authorization, so Request's default of None applies and the developer
    // credential is not asked for.
    Request(false, managerTye, "POST", std::move(url), std::move(wwwParams), std::move(body),
            std::move(onDownloadSuccess), std::move(onDownloadFailure), isAddVersion);
}

void NetworkManager::GetRequest(ManagerType managerTye, std::string url, std::optional<FormParams> wwwParams,
                                OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                                bool isAddVersion) {
    Request(false, managerTye, "GET", std::move(url), std::move(wwwParams), std::nullopt,
            std::move(onDownloadSuccess), std::move(onDownloadFailure), isAddVersion);
}

void NetworkManager::PutRequest(ManagerType managerTye, std::string url, std::optional<std::string> body,
                                OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                                bool isAddVersion) {
    Request(false, managerTye, "PUT", std::move(url), std::nullopt, std::move(body),
            std::move(onDownloadSuccess), std::move(onDownloadFailure), isAddVersion);
}

void NetworkManager::Request(bool /*callFromDB*/, ManagerType /*managerTye*/, std::string_view method,
                             std::string url, std::optional<FormParams> wwwParams,
                             std::optional<std::string> body, OnDownloadSuccess onDownloadSuccess,
                             OnDownloadFailure onDownloadFailure, bool isAddVersion,
                             RequestAuthorization authorization) {
    // The version goes on before the log line, so the log shows the URL that is sent, in its
    // loggable form. Redirections enter at Send, below this step, and so get no version.
    if (isAddVersion) url = Networking::AppendVersion(std::move(url));
    TWLOG_Normal("[Request] Url = " + Networking::LoggableUrl(url), Category::Network);
    // Absent fields become an empty set here, so Send does not tell "no fields" from "empty
    // fields". Every chain starts at count 0.
    Send(method, std::move(url), wwwParams.value_or(FormParams{}), body, authorization,
         std::move(onDownloadSuccess), std::move(onDownloadFailure), 0);
}

// Both completions capture copies of both callbacks. Either completion may be the one that runs,
// and either may start a redirected request that needs the pair again, so moving them into one
// lambda would leave the other empty.
void NetworkManager::Send(std::string_view method, std::string url, const FormParams& params,
                          const std::optional<std::string>& body, RequestAuthorization authorization,
                          OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                          int redirections) {
    // The client is owned by this component, so its completions never outlive `this`.
    Networking::NetworkRequest(
        *client, method, std::move(url), params, body, authorization,
        [this, onDownloadSuccess, onDownloadFailure, redirections](ServerResponse response) {
            HandleSuccess(response, onDownloadSuccess, onDownloadFailure, redirections);
        },
        [this, onDownloadSuccess, onDownloadFailure, redirections](ErrorResponse response) {
            HandleFailure(response, onDownloadSuccess, onDownloadFailure, redirections);
        });
}

// Runs for a reply of any status, 404 and 502 included; success here means that a response
// arrived.
void NetworkManager::HandleSuccess(const ServerResponse& response, const OnDownloadSuccess& onDownloadSuccess,
                                   const OnDownloadFailure& onDownloadFailure, int redirections) {
    std::string line = "[Response] Success, status code = " + std::to_string(response.statusCode);
    if (!response.serverResponseCode) line += ", server response code is null";
    TWLOG_Normal(line, Category::Network);
    // True means the outcome has been taken over, by a new request or by the failure callback.
    // Going on to onDownloadSuccess would then report the same call twice.
    if (FollowRedirection(response.statusCode, response.headers, onDownloadSuccess, onDownloadFailure,
                          redirections)) {
        return;
    }
    if (onDownloadSuccess) onDownloadSuccess(response);
}

void NetworkManager::HandleFailure(const ErrorResponse& response, const OnDownloadSuccess& onDownloadSuccess,
                                   const OnDownloadFailure& onDownloadFailure, int redirections) {
    TWLOG_Normal("[Response] Fail, status code = " + std::to_string(response.statusCode), Category::Network);
    // Uses the same order as HandleSuccess. A status of 0, when no response came, is no
    // redirection and goes straight to the failure callback.
    if (FollowRedirection(response.statusCode, response.headers, onDownloadSuccess, onDownloadFailure,
                          redirections)) {
        return;
    }
    if (onDownloadFailure) onDownloadFailure(response);
}

bool NetworkManager::needErrorCodeHandler(int statusCode, const ResponseHeaders& headers,
                                          const OnDownloadSuccess& onDownloadSuccess,
                                          const OnDownloadFailure& onDownloadFailure) {
    // Starts at count 0, so a chain begun through this entry has the full allowance of
    // redirections.
    return FollowRedirection(statusCode, headers, onDownloadSuccess, onDownloadFailure, 0);
}

// Returns false when the reply is left untouched and the calling handler must deliver it. Returns
// true when this method has dealt with it, and then the handler must not call either callback.
bool NetworkManager::FollowRedirection(int statusCode, const ResponseHeaders& headers,
                                       const OnDownloadSuccess& onDownloadSuccess,
                                       const OnDownloadFailure& onDownloadFailure, int redirections) {
    if (!IsRedirectionStatus(statusCode)) return false;
    TWLOG_Normal("Handling status Code " + std::to_string(statusCode), Category::Network);
    std::optional<std::string> target = RedirectionTarget(headers);
    // A redirection status without a usable target is an ordinary reply and is passed on as it
    // came.
    if (!target) return false;
    // The count is the number of redirections already followed. With a limit of 5, replies
    // arriving with counts 0 to 4 lead to another request, and the reply with count 5 ends the
    // chain, after six requests in all.
    if (redirections >= MaxRedirections) {
        tw::engine::Console::Warning("NetworkManager: more than " + std::to_string(MaxRedirections) +
                                     " redirections in a row; the request fails.");
        ErrorResponse failure;
        failure.message = "too many redirections";
        if (onDownloadFailure) onDownloadFailure(failure);
        return true;
    }
    // Logged before the Send below moves the target string away.
    TWLOG_Normal("[Request] Handling redirection Code " + Networking::LoggableUrl(*target),
                 Category::Network);
    // The redirected request carries the fixed headers but never the developer credential.
    Send("GET", std::move(*target), {}, std::nullopt, RequestAuthorization::None, onDownloadSuccess,
         onDownloadFailure, redirections + 1);
    return true;
}

void NetworkManager::DownloadImage(std::string url, OnPictureSuccess onDownloadSuccess,
                                   OnDownloadFailure onDownloadFailure) {
    StartRoutine(
        DownloadImageRoutine(std::move(url), std::move(onDownloadSuccess), std::move(onDownloadFailure)));
}

// The parameters are taken by value because a coroutine keeps its own copies across the wait;
// references could dangle once DownloadImage has returned.
tw::engine::Routine NetworkManager::DownloadImageRoutine(std::string url, OnPictureSuccess onDownloadSuccess,
                                                         OnDownloadFailure onDownloadFailure) {
    // Shared with the completion, which may run after this routine was stopped.
    auto outcome = std::make_shared<std::optional<tw::http::HttpResponse>>();
    tw::http::HttpRequest request = tw::http::HttpRequest::Get(std::move(url));
    // The limits must be set before the request is moved into the client.
    tw::core::RequestLimits::Current().ApplyToDownload(request, -1);
    // The completion holds only the shared cell, not `this` or the coroutine frame, and fills it
    // with a copy of the response.
    client->Send(std::move(request),
                 [outcome](const tw::http::HttpResponse& response) { *outcome = response; });
    // A named awaitable: g++ 12 destroys temporaries of a co_await expression twice.
    tw::engine::WaitUntil fetched{[outcome] { return outcome->has_value(); }};
    co_await fetched;
    // The wait ends only once the cell holds a value, so both dereferences, of the shared pointer
    // and of the optional, are valid. The reference lasts because this frame still shares
    // ownership of the cell.
    const tw::http::HttpResponse& response = **outcome;
    const bool usable = response.Completed() && response.statusCode >= 200 && response.statusCode < 300 &&
                        !response.body.empty();
    if (!usable) {
        ErrorResponse failure;
        // A 404 gives "HTTP status 404", and a 200 with an empty body gives "HTTP status 200".
        // Without a completed exchange there is no status to name, so the client's own error text
        // is used.
        failure.message =
            response.Completed() ? "HTTP status " + std::to_string(response.statusCode) : response.error;
        if (onDownloadFailure) onDownloadFailure(failure);
        co_return;
    }
    if (onDownloadSuccess) {
        // A reply without a Content-Type is still delivered, with an empty type.
        onDownloadSuccess(FetchedPicture{response.body, response.headers.Find("Content-Type").value_or("")});
    }
}

}  // namespace Tamblewood::Networking
