/*
 * Keeps the sign-in settings on the running engine, builds the provider's sign-in and sign-out
 * addresses, and reads the page that ends a sign-in. SetConfig has to run before GetLoginURL gives
 * an address. The callback side does not depend on it, since the web site comes from the
 * deployment settings and the chosen environment. ParseLoginCallback first decides whether the
 * page is the expected one and only then looks at its query.
 */
#include "net/EdmodoConfig.h"

#include "core/DeploymentSettings.h"
#include "core/GameConfig.h"
#include "core/GameUtilConversions.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/http/UrlText.h"

namespace Tamblewood::Networking {
namespace {

using Core::DeploymentSettings;
using tw::http::UrlText;

constexpr std::string_view kCallbackPage = "/callback.html";

// The settings of one engine: a fresh engine (a restart, a test) starts without them.
struct Settings : tw::engine::EngineExtension {
    explicit Settings(tw::engine::Engine&) {}
    std::string clientId;
    std::string loginRedirectURL;
    std::string loginResponseType;
    std::string loginScope;
    bool isInitialized = false;
};

// The settings live inside the engine, so the pointer is good only as long as that engine. Callers
// ask for it anew each time and do not keep it; it is null when no engine is running.
Settings* Current() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    return engine ? &engine->Extension<Settings>() : nullptr;
}

// The pointer to member lets the four accessors share one null check. The value is returned as a
// copy, and is empty without an engine or before SetConfig.
std::string Read(std::string Settings::*field) {
    const Settings* settings = Current();
    return settings ? settings->*field : std::string();
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string ApiRoot() {
    return WithoutTrailingSlash(DeploymentSettings::Load().Get(DeploymentSettings::Key::EdmodoApiUrl));
}

// The first value of a query name, still encoded.
std::optional<std::string> QueryValue(const std::vector<std::pair<std::string, std::string>>& pairs,
                                      std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// The outcome is left at its default, Refused, and the token and host stay empty, so only the
// reason needs setting.
EdmodoConfig::LoginCallback Refused(std::string reason) {
    EdmodoConfig::LoginCallback callback;
    callback.reason = std::move(reason);
    return callback;
}

}  // namespace

void EdmodoConfig::SetConfig(const std::string& clientId, const std::string& loginRedirectURL,
                             const std::string& loginResponseType, const std::string& loginScope) {
    Settings* settings = Current();
    if (!settings) {
        tw::engine::Console::Warning("EdmodoConfig.SetConfig : no running game to keep the settings in.");
        return;
    }
    settings->clientId = clientId;
    settings->loginRedirectURL = loginRedirectURL;
    settings->loginResponseType = loginResponseType;
    settings->loginScope = loginScope;
    // The flag is set whatever the values are, so empty settings count as initialised too. A later
    // call replaces all four values.
    settings->isInitialized = true;
}

bool EdmodoConfig::IsInitialized() {
    const Settings* settings = Current();
    return settings && settings->isInitialized;
}

std::string EdmodoConfig::ClientId() { return Read(&Settings::clientId); }
std::string EdmodoConfig::LoginRedirectURL() { return Read(&Settings::loginRedirectURL); }
std::string EdmodoConfig::LoginResponseType() { return Read(&Settings::loginResponseType); }
std::string EdmodoConfig::LoginScope() { return Read(&Settings::loginScope); }

std::string EdmodoConfig::EdmodoLoginBaseURL() {
    // The numbers follow the order of the list in GetLoginURL: {1} is the client id, {2} the
    // redirect address, {3} the response type and {4} the scope. Reordering either side alone
    // would put values under the wrong names.
    return ApiRoot() + "/oauth/authorize?client_id={1}&redirect_uri={2}&response_type={3}&scope={4}";
}

std::string EdmodoConfig::EdmodoLogoutURL() { return ApiRoot() + "/logout?return_to="; }

std::optional<std::string> EdmodoConfig::GetLoginURL() {
    if (!IsInitialized()) return std::nullopt;
    // Encoded, a value can neither add query members nor bring in a placeholder of its own.
    return Core::GameUtilConversions::TWStringReplace(
        EdmodoLoginBaseURL(),
        {UrlText::PercentEncode(ClientId()), UrlText::PercentEncode(LoginRedirectURL()),
         UrlText::PercentEncode(LoginResponseType()), UrlText::PercentEncode(LoginScope())});
}

std::string EdmodoConfig::WebSite() {
    using Key = DeploymentSettings::Key;
    // Prod uses this starting value, which is why its case only breaks; a value outside the listed
    // environments would also end up here.
    std::string_view key = Key::WebGlobal;
    switch (::tw::core::GameConfig::Environment()) {
        case tw::core::GameConfigEnum::Environment::Dev:
            key = Key::WebDev;
            break;
        case tw::core::GameConfigEnum::Environment::Staging:
            key = Key::WebStaging;
            break;
        case tw::core::GameConfigEnum::Environment::Prod:
            break;
    }
    return WithoutTrailingSlash(DeploymentSettings::Load().Get(key));
}

std::string EdmodoConfig::GetLoginCallbackURL() {
    return Core::GameUtilConversions::RemoveURLScheme(WebSite()).insert(0, "://") +
           std::string(kCallbackPage);
}

std::optional<EdmodoConfig::LoginCallback> EdmodoConfig::ParseLoginCallback(std::string_view url) {
    const std::optional<UrlText::Parts> page = UrlText::Split(url);
    // The expected address goes through the same Split as the received one, so both are compared
    // in the same form.
    const std::optional<UrlText::Parts> callbackPage = UrlText::Split(WebSite() + std::string(kCallbackPage));
    // Whole parts are compared instead of searching the text, so a callback address quoted in
    // another page's query does not match. The authority includes a port or a user part, so
    // ":8443" after the host makes it a different page.
    if (!page || !callbackPage || page->scheme != callbackPage->scheme ||
        page->authority != callbackPage->authority || page->path != callbackPage->path) {
        return std::nullopt;
    }
    const auto pairs = UrlText::QueryPairs(page->query);
    // Looked at before the token, so a page that carries both an error and a token is refused.
    if (QueryValue(pairs, "error")) return Refused("the provider refused the sign-in");
    const std::optional<std::string> token = QueryValue(pairs, "access_token");
    const std::optional<std::string> host = QueryValue(pairs, "host");
    if (!token || !host) return Refused("the callback lacks the access token or the host");
    // Decoding comes after the query is split, so an encoded "&" or "=" inside a value stays part
    // of that value.
    std::optional<std::string> decodedToken = UrlText::PercentDecode(*token);
    std::optional<std::string> decodedHost = UrlText::PercentDecode(*host);
    // Both optionals are tested before their text is read, and emptiness is judged on the decoded
    // text.
    if (!decodedToken || !decodedHost || decodedToken->empty() || decodedHost->empty()) {
        return Refused("the callback's access token or host is empty or not validly encoded");
    }
    LoginCallback callback;
    callback.outcome = LoginCallback::Outcome::SignedIn;
    callback.accessToken = std::move(*decodedToken);
    callback.host = std::move(*decodedHost);
    return callback;
}

}  // namespace Tamblewood::Networking
