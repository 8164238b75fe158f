/*
 * Runs one browser sign-in at a time, with everything about it held in a Pending object: SignIn
 * builds it, opens the browser and adds a frame hook, Poll lets a handler turn an incoming
 * redirect into an outcome, and Finish takes it all down and calls the completion. Failures found
 * before the wait begins, and all silent sign-ins, are answered through the engine's queue
 * instead. A successful SignIn hands over the code with its verifier and redirect address;
 * exchanging them for tokens is left to the receiver. Configure has to succeed before either kind
 * of sign-in can.
 */
#include "platform/device/LoopbackGoogleSignIn.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "platform/device/LoopbackRedirectListener.h"
#include "platform/device/SystemBrowser.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::device {
namespace {

using Listener = LoopbackRedirectListener;

constexpr const char* kSignedInPage =
    "<!doctype html><meta charset=\"utf-8\"><title>Signed in</title>"
    "<p>You can close this window and go back to the game.</p>";
constexpr const char* kRefusedPage =
    "<!doctype html><meta charset=\"utf-8\"><title>Not this sign-in</title>"
    "<p>This page does not belong to the sign-in the game started.</p>";

// Reads three bytes at a time as one 24-bit number and writes its six-bit groups from the top
// down. A short last group is not padded with "=", so the text can go into an address unescaped.
std::string Base64Url(const unsigned char* bytes, std::size_t count) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // The + 2 rounds up: 32 bytes give (128 + 2) / 3 = 43 characters, 16 bytes give 22.
    text.reserve((count * 4 + 2) / 3);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) |
                                    (i + 1 < count ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < count ? std::uint32_t{bytes[i + 2]} : 0);
        // One byte left gives (4 + 2) / 3 = 2 characters, two give 3 and three give 4, taken at
        // shifts 18, 12, 6 and 0.
        const std::size_t characters = (std::min<std::size_t>(count - i, 3) * 4 + 2) / 3;
        for (std::size_t c = 0; c < characters; ++c) text += kAlphabet[(chunk >> (18 - 6 * c)) & 0x3F];
    }
    return text;
}

// Random bytes from the system's cryptographic source as base64url; empty when it fails.
std::string RandomToken(std::size_t bytes) {
    std::array<unsigned char, 64> buffer{};
    if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return {};
    std::string token = Base64Url(buffer.data(), bytes);
    // A plain memset just before the buffer dies could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return token;
}

// Unreserved characters stay; every other byte becomes "%" and two hexadecimal digits.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // isalnum is undefined for negative values and the shift below must not give a negative
        // index, hence the unsigned byte.
        const auto byte = static_cast<unsigned char>(c);
        // The 0x80 test keeps letters that a locale adds above ASCII from passing unescaped. ":"
        // (0x3A) becomes "%3A".
        if ((std::isalnum(byte) && byte < 0x80) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

bool HasWebScheme(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// An authorisation server's error code, kept to the characters such codes use.
std::string SafeErrorCode(std::string_view error) {
    std::string kept;
    // The text comes from the redirect and ends up in a result message, so only its first 64
    // characters are looked at and others than letters, digits and "_" are dropped.
    for (const char c : error.substr(0, 64)) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') kept += c;
    }
    return kept.empty() ? "unknown" : kept;
}

}  // namespace

// Exists only while its frame hook is registered: SignIn stores it after adding the hook, and
// Finish or the destructor removes the hook.
struct LoopbackGoogleSignIn::Pending {
    Completion onFinished;
    std::unique_ptr<Listener> listener;
    std::string state;
    // Stays here until the code arrives; the browser's address carries only its hash.
    std::string codeVerifier;
    // Handed on with the code, because an OAuth code exchange has to name the same redirect
    // address as the request did.
    std::string redirectUri;
    double deadline = 0;  // unscaled seconds on the engine's clock
    int hookId = 0;
};

LoopbackGoogleSignIn::LoopbackGoogleSignIn(engine::Engine& engine) : engine(engine) {}

// The hook's lambda holds this, so it must be gone from the engine before the object is.
LoopbackGoogleSignIn::~LoopbackGoogleSignIn() {
    // The engine is going with its clients: a waiting sign-in is dropped without its completion.
    if (pending) engine.RemoveFrameHook(pending->hookId);
}

// Both checks come before the move, so a refused configuration leaves the earlier one in force. A
// sign-in already waiting keeps the address and deadline it started with.
tw::Status LoopbackGoogleSignIn::Configure(GoogleSignInConfiguration newConfiguration) {
    if (newConfiguration.webClientId.empty())
        return tw::Status::Invalid("Google sign-in needs the product's web client id");
    if (!HasWebScheme(newConfiguration.authorizationUrl))
        return tw::Status::Invalid("Google sign-in's authorisation page must be an http or https address");
    configuration = std::move(newConfiguration);
    return tw::Status::Success();
}

std::string LoopbackGoogleSignIn::NewCodeVerifier() { return RandomToken(32); }

std::string LoopbackGoogleSignIn::CodeChallengeOf(const std::string& verifier) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    // The hash covers the verifier's characters as text, not the random bytes they encode, as S256
    // requires.
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
    return Base64Url(digest.data(), digest.size());
}

// Whatever can fail is done on a local Pending that becomes the member only at the end, so an
// early return leaves no hook and no waiting state, and the local's destruction closes the
// listener.
void LoopbackGoogleSignIn::SignIn(Completion onFinished) {
    using Result = GoogleSignInResult;
    if (!configuration) {
        CompleteLater(std::move(onFinished),
                      Result::Faulted(Result::DeveloperError, "Google sign-in is not configured"));
        return;
    }
    if (pending) {
        CompleteLater(std::move(onFinished), Result::Faulted(Result::SignInCurrentlyInProgress,
                                                             "a Google sign-in is already waiting"));
        return;
    }
    auto waiting = std::make_unique<Pending>();
    waiting->state = RandomToken(16);
    waiting->codeVerifier = NewCodeVerifier();
    // Must come before the address is built, because the port the system picks is part of
    // redirect_uri.
    tw::Result<std::unique_ptr<Listener>> listener = Listener::Open();
    if (waiting->state.empty() || waiting->codeVerifier.empty() || !listener.Ok()) {
        engine::Console::Warning("LoopbackGoogleSignIn: cannot start a sign-in (" +
                                 (listener.Ok() ? std::string("no random source") : listener.Message()) +
                                 ").");
        CompleteLater(std::move(onFinished),
                      Result::Faulted(Result::InternalError, "cannot wait for the browser"));
        return;
    }
    waiting->listener = std::move(listener).Value();
    waiting->redirectUri = "http://127.0.0.1:" + std::to_string(waiting->listener->Port()) + "/";
    const GoogleSignInConfiguration& config = *configuration;
    // A configured page that already has a query is continued with "&". The state and the
    // challenge need no escaping, since base64url uses unreserved characters only.
    const std::string url =
        config.authorizationUrl + (config.authorizationUrl.find('?') == std::string::npos ? "?" : "&") +
        "client_id=" + PercentEncode(config.webClientId) +
        "&redirect_uri=" + PercentEncode(waiting->redirectUri) + "&response_type=code" +
        "&scope=" + PercentEncode(config.scope) + "&state=" + waiting->state +
        "&code_challenge=" + CodeChallengeOf(waiting->codeVerifier) + "&code_challenge_method=S256" +
        (config.requestAuthCode ? "&access_type=offline" : "");
    if (!SystemBrowser::Open(url)) {
        CompleteLater(std::move(onFinished),
                      Result::Faulted(Result::InternalError, "cannot open the system browser"));
        return;
    }
    // Moved only now, because the failure exits above still need the callback.
    waiting->onFinished = std::move(onFinished);
    waiting->deadline = engine.GetTime().UnscaledTime() + config.timeoutSeconds;
    waiting->hookId = engine.AddFrameHook(engine::Engine::FramePhase::Poll, [this] { Poll(); });
    pending = std::move(waiting);
}

void LoopbackGoogleSignIn::SignInSilently(Completion onFinished) {
    using Result = GoogleSignInResult;
    if (!configuration) {
        CompleteLater(std::move(onFinished),
                      Result::Faulted(Result::DeveloperError, "Google sign-in is not configured"));
    } else if (!hasSignedInAccount) {
        CompleteLater(
            std::move(onFinished),
            Result::Faulted(Result::SignInRequired, "no Google account has signed in on this device"));
    } else {
        // Carries no code; a caller that needs one has to use SignIn.
        CompleteLater(std::move(onFinished), Result::SignedIn({}));
    }
}

// The flag falls first, so the waiting completion, which runs inside this call and not from the
// queue, already finds the account forgotten.
void LoopbackGoogleSignIn::SignOut() {
    hasSignedInAccount = false;
    if (pending) Finish(GoogleSignInResult::Cancelled());
}

void LoopbackGoogleSignIn::Poll() {
    if (!pending) return;
    // The handler only notes the outcome. Finish destroys the listener, so it has to wait until
    // the listener's own Poll has returned.
    std::optional<GoogleSignInResult> outcome;
    pending->listener->Poll([&](const Listener::Request& request) -> Listener::Reply {
        const std::string* state = request.Find("state");
        // Stray requests, such as a browser asking for an icon, carry no state and end here
        // without ending the wait.
        if (outcome || !state || !SameSecret(*state, pending->state)) {
            engine::Console::Warning(
                "LoopbackGoogleSignIn: a redirect without this sign-in's state was refused.");
            return {400, kRefusedPage};
        }
        if (const std::string* error = request.Find("error")) {
            const std::string code = SafeErrorCode(*error);
            // Someone who declines on the consent page comes back as access_denied, which counts
            // as cancelling and not as a failure.
            outcome = code == "access_denied"
                          ? GoogleSignInResult::Cancelled()
                          : GoogleSignInResult::Faulted(GoogleSignInResult::SignInFailed,
                                                        "the authorisation server answered " + code);
        } else if (const std::string* code = request.Find("code"); code && !code->empty()) {
            outcome = GoogleSignInResult::SignedIn({*code, pending->codeVerifier, pending->redirectUri});
        } else {
            return {400, kRefusedPage};
        }
        // Takes effect when the listener's Poll ends, so the page returned below is still sent.
        pending->listener->Close();
        return {200, kSignedInPage};
    });
    // Tested before the deadline, so an answer arriving in the very frame of the time-out still
    // counts.
    if (outcome) {
        Finish(std::move(*outcome));
    } else if (engine.GetTime().UnscaledTime() >= pending->deadline) {
        Finish(
            GoogleSignInResult::Faulted(GoogleSignInResult::Timeout, "the browser did not answer in time"));
    }
}

void LoopbackGoogleSignIn::Finish(GoogleSignInResult result) {
    // Needs a waiting sign-in, which both callers check. Emptying the member first means IsWaiting
    // is already false when the completion runs, so the completion may start a new SignIn.
    std::unique_ptr<Pending> done = std::move(pending);
    engine.RemoveFrameHook(done->hookId);
    done->listener->Close();
    if (result.status == GoogleSignInResult::Status::Succeeded) hasSignedInAccount = true;
    if (done->onFinished) done->onFinished(result);
}

void LoopbackGoogleSignIn::CompleteLater(Completion onFinished, GoogleSignInResult result) {
    if (!onFinished) return;
    // The task holds the callback and the result but not this, so it stays valid if the client is
    // destroyed before the queue runs it.
    engine.Queue().Post(
        [onFinished = std::move(onFinished), result = std::move(result)] { onFinished(result); });
}

}  // namespace tw::device
