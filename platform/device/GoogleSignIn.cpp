#include "platform/device/GoogleSignIn.h"

#include "platform/device/LoopbackGoogleSignIn.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace tw::device {
namespace {

struct Slot {
    std::unique_ptr<GoogleSignIn> client;
};

// Without a running engine nothing can wait for a browser: every sign-in faults at once.
class NoEngineGoogleSignIn final : public GoogleSignIn {
public:
    tw::Status Configure(GoogleSignInConfiguration) override {
        return tw::Status::Unavailable("Google sign-in needs a running engine");
    }
    bool IsConfigured() const override { return false; }
    void SignIn(Completion onFinished) override { Refuse(onFinished); }
    void SignInSilently(Completion onFinished) override { Refuse(onFinished); }
    void SignOut() override {}

private:
    static void Refuse(const Completion& onFinished) {
        if (onFinished) {
            onFinished(GoogleSignInResult::Faulted(GoogleSignInResult::DeveloperError, "no running engine"));
        }
    }
};

}  // namespace

GoogleSignIn& GoogleSignIn::Client() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Console::Warning("GoogleSignIn: no running engine; sign-in is not offered.");
        thread_local NoEngineGoogleSignIn standIn;
        return standIn;
    }
    Slot& slot = engine::PerEngine<Slot>::Get("GoogleSignIn");
    if (!slot.client) slot.client = std::make_unique<LoopbackGoogleSignIn>(*engine);
    return *slot.client;
}

// Destroys the client held before, so a reference taken earlier from Client() must not be used
// again. Passing null empties the slot, and the next Client() call builds the loopback client.
void GoogleSignIn::Install(std::unique_ptr<GoogleSignIn> client) {
    engine::PerEngine<Slot>::Get("GoogleSignIn").client = std::move(client);
}

}  // namespace tw::device
