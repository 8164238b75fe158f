/*
 * Loads the deployment settings and hands them to the device's sign-in client. Without a client id
 * it returns NotFound before touching that client; otherwise the caller gets the client's own
 * verdict on the configuration.
 */
#include "account/GoogleSignInSetup.h"

#include <optional>
#include <string>

#include "core/DeploymentSettings.h"
#include "platform/device/GoogleSignIn.h"

namespace tw::account {

tw::Status GoogleSignInSetup::ConfigureClient() {
    using Tamblewood::Core::DeploymentSettings;
    const DeploymentSettings settings = DeploymentSettings::Load();
    std::optional<std::string> clientId = settings.Find(DeploymentSettings::Key::GoogleClientId);
    if (!clientId)
        return tw::Status::NotFound("no Google client id is configured; Google sign-in is not offered");
    device::GoogleSignInConfiguration configuration;
    configuration.webClientId = std::move(*clientId);
    configuration.requestAuthCode = true;
    configuration.useGameSignIn = false;
    // An unset page is no error here; the client still accepts the configuration.
    configuration.authorizationUrl = settings.Get(DeploymentSettings::Key::GoogleAuthorizationUrl);
    return device::GoogleSignIn::Client().Configure(std::move(configuration));
}

}  // namespace tw::account
