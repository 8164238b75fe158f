// Builds one request of the HTTP front (method, form fields or body, the fixed headers, keep-alive
// off), sends it on the given client and turns the client's completion into the reply envelope
// or the failure record. Stateless; main thread, like the client it sends on.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/DeveloperCredential.h"
#include "net/RequestCallbacks.h"
#include "platform/http/HttpClient.h"

namespace Tamblewood::Networking {

class Networking {
public:
    using RequestAuthorization = Core::DeveloperCredential::RequestAuthorization;

    // A form whose values all have at most this many characters goes URL-encoded, else multipart.
    static constexpr std::size_t MaxUrlEncodedValueLength = 256;

    Networking() = delete;

    // Sends the request; exactly one of the two is called from a later poll of the client:
    // onFinished for any response (whatever its status), onFailed when none arrived.
    static tw::http::HttpClient::RequestId NetworkRequest(
        tw::http::HttpClient& client, std::string_view httpMethod, std::string url, const FormParams& params,
        const std::optional<std::string>& body, RequestAuthorization authorization,
        std::function<void(ServerResponse)> onFinished, std::function<void(ErrorResponse)> onFailed);

    // The request NetworkRequest sends. A body wins over form fields; an unknown method is POST.
    static tw::http::HttpRequest BuildRequest(std::string_view httpMethod, std::string url,
                                              const FormParams& params,
                                              const std::optional<std::string>& body,
                                              RequestAuthorization authorization);
    static tw::http::HttpRequest::Method MapMethod(std::string_view httpMethod);

    // The envelope of a finished exchange: the body parsed, then status code and headers.
    static ServerResponse MakeServerResponse(const tw::http::HttpResponse& response);
    static ResponseHeaders ConvertHeaders(const tw::http::HttpHeaders& headers);

    // The application version sent in "App-Version" and the "v" query parameter.
    static std::string ApplicationVersion();
    // The URL with "?v=" (or "&v=" when it already has a query) and the version appended, unescaped.
    static std::string AppendVersion(std::string url);
    // The URL as it may be logged: user information dropped and every query value but the version's
    // masked, since queries can carry tokens and passwords.
    static std::string LoggableUrl(std::string_view url);
};

}  // namespace Tamblewood::Networking
