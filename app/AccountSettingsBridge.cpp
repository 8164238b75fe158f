#include "app/AccountSettingsBridge.h"

#include "account/AccountManager.h"
#include "platform/engine/Console.h"

namespace tw::app {

bool AccountSettingsBridge::GetHasToken() const { return AccountManager::GetHasToken(); }
int AccountSettingsBridge::IsGuestAccount() const { return AccountManager::IsGuestAccount(); }
bool AccountSettingsBridge::HasVerifiedEmail() const { return AccountManager::HasVerifiedEmail(); }
std::string AccountSettingsBridge::DisplayName() const { return AccountManager::DisplayName(); }
std::string AccountSettingsBridge::UserEmail() const { return AccountManager::UserEmail(); }
int AccountSettingsBridge::UserId() const { return AccountManager::UserId(); }
int AccountSettingsBridge::UserGender() const { return static_cast<int>(AccountManager::UserGender()); }
bool AccountSettingsBridge::IsShowExternalLink() const { return AccountManager::IsShowExternalLink(); }

void AccountSettingsBridge::Logout(Action, ErrorCallback onFailure, bool) {
    engine::Console::Warning("Logout: the server logout is not in this build; the session stays.");
    if (onFailure) onFailure(ErrorType::NetworkError);
}

void AccountSettingsBridge::ForceLogout() {
    if (AccountManager* accounts = AccountManager::Instance()) accounts->InitAfterLogout(false);
}

void AccountSettingsBridge::RequestVerifyEmail(Action, ErrorCallback onFailure) {
    engine::Console::Warning("RequestVerifyEmail: the verification e-mail is not in this build.");
    if (onFailure) onFailure(ErrorType::NetworkError);
}

}  // namespace tw::app
