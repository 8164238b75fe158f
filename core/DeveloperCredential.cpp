/*
 * Turns a request's authorization choice into an optional header pair, loading the deployment
 * settings anew for each request that asks for the credential.
 */
#include "core/DeveloperCredential.h"

#include "core/DeploymentSettings.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Core {

std::optional<std::pair<std::string, std::string>> DeveloperCredential::HeaderFor(
    RequestAuthorization authorization) {
    // Leaving before the settings are loaded means a request that wants no credential never causes
    // the warning below.
    if (authorization == RequestAuthorization::None) return std::nullopt;
    std::optional<std::string> value =
        DeploymentSettings::Load().Find(DeploymentSettings::Key::DeveloperAuthorization);
    if (!value) {
        tw::engine::Console::Warning(
            "DeveloperCredential: the request asks for the developer authorization, but "
            "'developer_authorization' is not set in the settings file or TW_DEVELOPER_AUTHORIZATION; it is "
            "sent "
            "without one.");
        return std::nullopt;
    }
    return std::make_pair(std::string("Authorization"), std::move(*value));
}

}  // namespace Tamblewood::Core
