// The developer question list's authorization value, a deployment setting ("developer_authorization"
// in the settings file, or env TW_DEVELOPER_AUTHORIZATION), never built in and never logged. A
// request asks for it explicitly: the HTTP front calls HeaderFor with the request's own choice, so
// the header goes out with exactly the request that asked and no other. Static; main thread.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tamblewood::Core {

class DeveloperCredential {
public:
    // What a request carries in its "Authorization" header.
    enum class RequestAuthorization { None, DeveloperCredential };

    DeveloperCredential() = delete;

    // {"Authorization", value} for a request that asks for the credential, sent bare; none for
    // None, and none with a warning (naming the setting, not the value) when it is not configured.
    static std::optional<std::pair<std::string, std::string>> HeaderFor(RequestAuthorization authorization);
};

}  // namespace Tamblewood::Core
