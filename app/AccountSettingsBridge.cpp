/*
 * Forwards the settings panels' calls to the account manager. The getters use its static functions
 * and need no instance, while the three session actions look the instance up on each call and
 * handle its absence themselves.
 */
#include "app/AccountSettingsBridge.h"

#include "account/AccountManager.h"

namespace tw::app {

bool AccountSettingsBridge::GetHasToken() const { return account::AccountManager::GetHasToken(); }
int AccountSettingsBridge::IsGuestAccount() const { return account::AccountManager::IsGuestAccount(); }
bool AccountSettingsBridge::HasVerifiedEmail() const { return account::AccountManager::HasVerifiedEmail(); }
std::string AccountSettingsBridge::DisplayName() const { return account::AccountManager::DisplayName(); }
std::string AccountSettingsBridge::UserEmail() const { return account::AccountManager::UserEmail(); }
int AccountSettingsBridge::UserId() const { return account::AccountManager::UserId(); }
// The panels' interface takes the gender as a plain int, so the enum's numeric value is passed on.
int AccountSettingsBridge::UserGender() const {
    return static_cast<int>(account::AccountManager::UserGender());
}
bool AccountSettingsBridge::IsShowExternalLink() const {
    return account::AccountManager::IsShowExternalLink();
}

// Without a manager, onFailure is called before this returns and onSuccess is never called. Either
// callback may be empty as far as this path goes; otherwise both are moved on to the manager.
void AccountSettingsBridge::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(ErrorType::GeneralError);
        return;
    }
    accounts->Logout(std::move(onSuccess), std::move(onFailure), isSilentLogout);
}

// Has no callback, so without a manager the call does nothing and the caller is not told.
void AccountSettingsBridge::ForceLogout() {
    if (account::AccountManager* accounts = account::AccountManager::Instance()) accounts->ForceLogout();
}

void AccountSettingsBridge::RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) {
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(ErrorType::GeneralError);
        return;
    }
    accounts->RequestVerifyEmail(std::move(onSuccess), std::move(onFailure));
}

}  // namespace tw::app
