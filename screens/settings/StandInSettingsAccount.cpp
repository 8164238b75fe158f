/*
 * Counts each session call, then answers it on the caller's stack, so a callback has finished
 * before the call returns.
 */
#include "screens/settings/StandInSettingsAccount.h"

#include "platform/engine/Console.h"

namespace tw::screens {

void StandInSettingsAccount::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    ++logoutCalls;
    lastLogoutWasSilent = isSilentLogout;
    std::optional<ErrorType> error = nextLogoutError;
    // Cleared before the callback runs, so a retry started from inside it succeeds instead of
    // meeting the same refusal.
    nextLogoutError.reset();
    engine::Console::Log("Account stand-in: logout" + std::string(error ? " refused." : "."));
    if (error) {
        if (onFailure) onFailure(*error);
        return;
    }
    hasToken = false;
    if (onSuccess) onSuccess();
}

void StandInSettingsAccount::ForceLogout() {
    ++forceLogoutCalls;
    hasToken = false;
    engine::Console::Log("Account stand-in: local logout.");
}

// Neither outcome touches the token or marks the address as verified.
void StandInSettingsAccount::RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) {
    ++verifyEmailCalls;
    std::optional<ErrorType> error = nextVerifyEmailError;
    nextVerifyEmailError.reset();
    if (error) {
        if (onFailure) onFailure(*error);
    } else if (onSuccess) {
        onSuccess();
    }
}

}  // namespace tw::screens
