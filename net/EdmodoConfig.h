// The Edmodo sign-in settings that the version reply delivers, the sign-in and sign-out addresses
// built from them, and the reading of the product web site's callback page that ends a sign-in.
// The settings' values are percent-encoded into the sign-in address; a callback is recognised only
// when its scheme, host and path are exactly those of the configured environment's callback page,
// and its values are decoded. Settings are held per engine (empty until SetConfig); static
// accessors; main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tamblewood::Networking {

class EdmodoConfig {
public:
    // What a finished callback page says.
    struct LoginCallback {
        enum class Outcome { SignedIn, Refused };
        Outcome outcome = Outcome::Refused;
        std::string accessToken;  // SignedIn only; never logged
        std::string host;         // SignedIn only
        std::string reason;       // Refused only: the provider's refusal, or what the page lacked
    };

    EdmodoConfig() = delete;

    static void SetConfig(const std::string& clientId, const std::string& loginRedirectURL,
                          const std::string& loginResponseType, const std::string& loginScope);
    static bool IsInitialized();
    static std::string ClientId();
    static std::string LoginRedirectURL();
    static std::string LoginResponseType();
    static std::string LoginScope();

    // The provider's API root (a setting) + "/oauth/authorize?client_id={1}&redirect_uri={2}&
    // response_type={3}&scope={4}".
    static std::string EdmodoLoginBaseURL();
    // The provider's API root + "/logout?return_to=".
    static std::string EdmodoLogoutURL();

    // The sign-in page with the four settings percent-encoded in; none before SetConfig.
    static std::optional<std::string> GetLoginURL();
    // "://" + the configured environment's web host + "/callback.html": the page that ends a sign-in.
    static std::string GetLoginCallbackURL();
    static std::string GetLogoutURL() { return EdmodoLogoutURL(); }
    // None when url is not the callback page of the configured environment's web site (scheme, host
    // and path compared exactly). Otherwise SignedIn with the decoded "access_token" and "host", or
    // Refused when the page carries "error", lacks either value, or holds one that does not decode.
    static std::optional<LoginCallback> ParseLoginCallback(std::string_view url);

private:
    // The configured environment's product web site: scheme, host and any path, no trailing "/".
    static std::string WebSite();
};

}  // namespace Tamblewood::Networking
