// Configures the platform's Google sign-in client (tw::device::GoogleSignIn::Client) from the
// deployment settings: the product's web client id asked for a server authorisation code, game
// sign-in off, and the authorisation page the desktop's browser opens. The login panels call it
// when they start; without a client id the sign-in stays unconfigured and is not offered
// (GameManager::GetIsSupportGoogleLogin). Static; main thread only.
#pragma once

#include "platform/base/Result.h"

namespace tw::account {

class GoogleSignInSetup {
public:
    GoogleSignInSetup() = delete;

    // NotFound when no client id is configured; the client's refusal of a bad setting otherwise.
    static tw::Status ConfigureClient();
};

}  // namespace tw::account
