#include "app/AccountSettingsBridge.h"

#include "account/AccountManager.h"

namespace tw::app {

bool AccountSettingsBridge::GetHasToken() const { return AccountManager::GetHasToken(); }
int AccountSettingsBridge::IsGuestAccount() const { return AccountManager::IsGuestAccount(); }
bool AccountSettingsBridge::HasVerifiedEmail() const { return AccountManager::HasVerifiedEmail(); }
std::string AccountSettingsBridge::DisplayName() const { return AccountManager::DisplayName(); }
std::string AccountSettingsBridge::UserEmail() const { return AccountManager::UserEmail(); }
int AccountSettingsBridge::UserId() const { return AccountManager::UserId(); }
int AccountSettingsBridge::UserGender() const { return static_cast<int>(AccountManager::UserGender()); }
bool AccountSettingsBridge::IsShowExternalLink() const { return AccountManager::IsShowExternalLink(); }

void AccountSettingsBridge::Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) {
    AccountManager* accounts = AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(ErrorType::GeneralError);
        return;
    }
    accounts->Logout(std::move(onSuccess), std::move(onFailure), isSilentLogout);
}

void AccountSettingsBridge::ForceLogout() {
    if (AccountManager* accounts = AccountManager::Instance()) accounts->ForceLogout();
}

void AccountSettingsBridge::RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) {
    AccountManager* accounts = AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(ErrorType::GeneralError);
        return;
    }
    accounts->RequestVerifyEmail(std::move(onSuccess), std::move(onFailure));
}

}  // namespace tw::app
