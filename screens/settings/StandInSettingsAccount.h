// The settings panels' account service until the account subsystem installs its own, and in
// tests: details kept in fields, session calls counted and answered with the outcome set in
// `nextLogoutError` / `nextVerifyEmailError` (none: success). A successful or forced logout
// clears the token. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "screens/settings/SettingsAccountService.h"

namespace tw::screens {

class StandInSettingsAccount : public SettingsAccountService {
public:
    bool GetHasToken() const override { return hasToken; }
    int IsGuestAccount() const override { return isGuestAccount; }
    bool HasVerifiedEmail() const override { return hasVerifiedEmail; }
    std::string DisplayName() const override { return displayName; }
    std::string UserEmail() const override { return userEmail; }
    int UserId() const override { return userId; }
    int UserGender() const override { return userGender; }
    bool IsShowExternalLink() const override { return isShowExternalLink; }

    void Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) override;
    void ForceLogout() override;
    void RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) override;

    bool hasToken = false;
    int isGuestAccount = 1;
    bool hasVerifiedEmail = false;
    std::string displayName;
    std::string userEmail;
    int userId = 0;
    int userGender = -1;
    bool isShowExternalLink = true;

    std::optional<ErrorType> nextLogoutError;       // the answer of the next Logout
    std::optional<ErrorType> nextVerifyEmailError;  // the answer of the next RequestVerifyEmail
    int logoutCalls = 0;
    int forceLogoutCalls = 0;
    int verifyEmailCalls = 0;
    bool lastLogoutWasSilent = false;
};

}  // namespace tw::screens
