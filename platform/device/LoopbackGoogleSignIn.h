// Google sign-in on a desktop in its standard form: the system browser opens the authorisation
// page, and the authorisation code comes back to a listener on 127.0.0.1 at a random free port.
// Each sign-in has its own random state, checked exactly (a redirect without it is refused and the
// wait goes on), and its own PKCE verifier whose S256 challenge goes with the request. The first
// redirect with the right state ends the sign-in and closes the listener; no answer within the
// time-out faults it. Silent sign-in succeeds only while an account signed in during this run is
// remembered. Kept by the current engine (GoogleSignIn::Client); polled by a frame hook while a
// sign-in waits; main thread only. Never logs a code, a verifier or a state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/device/GoogleSignIn.h"

namespace tw::engine {
class Engine;
}

namespace tw::device {

class LoopbackRedirectListener;

class LoopbackGoogleSignIn final : public GoogleSignIn {
public:
    // `engine` outlives the client (the engine keeps it).
    explicit LoopbackGoogleSignIn(engine::Engine& engine);
    LoopbackGoogleSignIn(const LoopbackGoogleSignIn&) = delete;
    LoopbackGoogleSignIn& operator=(const LoopbackGoogleSignIn&) = delete;
    ~LoopbackGoogleSignIn() override;

    tw::Status Configure(GoogleSignInConfiguration configuration) override;
    bool IsConfigured() const override { return configuration.has_value(); }
    void SignIn(Completion onFinished) override;
    void SignInSilently(Completion onFinished) override;
    void SignOut() override;

    bool IsWaiting() const { return pending != nullptr; }

    // 32 random bytes as base64url without padding (43 characters).
    static std::string NewCodeVerifier();
    // base64url (no padding) of the SHA-256 of the verifier.
    static std::string CodeChallengeOf(const std::string& verifier);

private:
    struct Pending;

    void Poll();
    void Finish(GoogleSignInResult result);
    // Completes on the next frame, never inside the caller's call.
    void CompleteLater(Completion onFinished, GoogleSignInResult result);

    engine::Engine& engine;  // keeps this client; outlives it
    std::optional<GoogleSignInConfiguration> configuration;
    std::unique_ptr<Pending> pending;  // the sign-in waiting for the browser, or none
    bool hasSignedInAccount = false;
};

}  // namespace tw::device
