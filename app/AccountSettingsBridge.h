// The settings panels' account service over the account manager: the user's details read from
// its store, and the logout, the forced logout and the verification e-mail as its session flows.
// Installed by the app at start-up; main thread only.
#pragma once

#include "screens/settings/SettingsAccountService.h"

namespace tw::app {

class AccountSettingsBridge : public screens::SettingsAccountService {
public:
    bool GetHasToken() const override;
    int IsGuestAccount() const override;
    bool HasVerifiedEmail() const override;
    std::string DisplayName() const override;
    std::string UserEmail() const override;
    int UserId() const override;
    int UserGender() const override;
    bool IsShowExternalLink() const override;

    void Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) override;
    void ForceLogout() override;
    void RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) override;
};

}  // namespace tw::app
