// The authorisation code of a Google sign-in as the game server redeems it. A phone's sign-in
// hands over the code alone; the desktop's loopback sign-in also made a PKCE verifier and a
// redirect address, without which no authorisation server redeems its code.
#pragma once

#include <string>
#include <utility>

namespace Tamblewood::Networking {

struct GoogleAuthCode {
    // A code that comes alone (a phone's); implicit, as the code is all it holds.
    GoogleAuthCode(std::string authCode)
        : code(std::move(authCode)) {}                        // NOLINT(google-explicit-constructor)
    GoogleAuthCode(const char* authCode) : code(authCode) {}  // NOLINT(google-explicit-constructor)
    GoogleAuthCode(std::string authCode, std::string verifier, std::string redirect)
        : code(std::move(authCode)), codeVerifier(std::move(verifier)), redirectUri(std::move(redirect)) {}

    // Whether the sign-in that made the code also gave its proof key.
    bool HasProofKey() const { return !codeVerifier.empty(); }

    std::string code;          // never logged
    std::string codeVerifier;  // empty for a phone's code; never logged
    std::string redirectUri;   // the address the code was sent to; empty with the verifier
};

}  // namespace Tamblewood::Networking
