// The Google sign-in client the login panels use: configured once to ask for a server
// authorisation code for the product's web client id, then interactive sign-in, silent sign-in and
// sign-out. Each sign-in completes exactly once, on the main thread and never inside the call that
// started it: faulted (a status code and a message), cancelled, or with a user that carries the
// server authorisation code. The current engine keeps one client: the desktop's loopback client
// (LoopbackGoogleSignIn) unless another platform's was installed. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Result.h"

namespace tw::device {

struct GoogleSignInConfiguration {
    std::string webClientId;  // the product's web client id; required
    bool requestAuthCode = true;
    bool useGameSignIn = false;
    // The desktop form: the authorisation page the system browser opens, the scopes asked for,
    // and how long the browser's answer is waited for.
    std::string authorizationUrl;
    std::string scope = "openid email profile";
    double timeoutSeconds = 300;
};

struct GoogleSignInUser {
    std::string serverAuthCode;  // empty after a silent sign-in; never logged
    // The desktop form's proof key and redirect address, which whoever redeems the code needs.
    std::string codeVerifier;
    std::string redirectUri;
};

struct GoogleSignInResult {
    enum class Status { Succeeded, Faulted, Cancelled };

    // Status codes as a phone's sign-in client reports them.
    static constexpr int SignInRequired = 4;
    static constexpr int NetworkError = 7;
    static constexpr int InternalError = 8;
    static constexpr int DeveloperError = 10;
    static constexpr int Timeout = 15;
    static constexpr int SignInFailed = 12500;
    static constexpr int SignInCancelled = 12501;
    static constexpr int SignInCurrentlyInProgress = 12502;

    static GoogleSignInResult Faulted(int statusCode, std::string message) {
        return {Status::Faulted, statusCode, std::move(message), std::nullopt};
    }
    static GoogleSignInResult Cancelled() {
        return {Status::Cancelled, SignInCancelled, "cancelled", std::nullopt};
    }
    static GoogleSignInResult SignedIn(GoogleSignInUser user) {
        return {Status::Succeeded, 0, {}, std::move(user)};
    }

    Status status = Status::Faulted;
    int statusCode = 0;
    std::string message;  // faulted and cancelled only; holds no code or token
    std::optional<GoogleSignInUser> user;
};

class GoogleSignIn {
public:
    using Completion = std::function<void(const GoogleSignInResult&)>;

    virtual ~GoogleSignIn() = default;

    // Invalid without a web client id or with an authorisation page that is not http or https.
    virtual tw::Status Configure(GoogleSignInConfiguration configuration) = 0;
    virtual bool IsConfigured() const = 0;
    virtual void SignIn(Completion onFinished) = 0;
    virtual void SignInSilently(Completion onFinished) = 0;
    // Forgets the signed-in account; a sign-in under way ends as cancelled.
    virtual void SignOut() = 0;

    // The current engine's client.
    static GoogleSignIn& Client();
    // Replaces the current engine's client (another platform's, or a test's).
    static void Install(std::unique_ptr<GoogleSignIn> client);
};

}  // namespace tw::device
