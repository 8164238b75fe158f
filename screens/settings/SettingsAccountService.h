// What the settings panels need of the account store: the signed-in user's details and the
// session calls (logout, local logout, the verification e-mail). The account subsystem sits above
// the UI shell, so it implements this and installs it at start-up; until it does, the panels show
// a guest and their session calls only log. Installed per engine (a new engine starts with the
// stand-in); main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/AccountErrorType.h"

namespace tw::screens {

class SettingsAccountService {
public:
    // The one failure code of every server call.
    using ErrorType = core::AccountErrorType;
    using Action = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorType)>;

    virtual ~SettingsAccountService() = default;

    virtual bool GetHasToken() const = 0;    // a guest or account token is stored
    virtual int IsGuestAccount() const = 0;  // 1 while the device plays as a guest, else 0
    virtual bool HasVerifiedEmail() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string UserEmail() const = 0;  // "" when unset
    virtual int UserId() const = 0;             // 0 when unset
    virtual int UserGender() const = 0;         // -1 undefined, 0 male, 1 female
    virtual bool IsShowExternalLink() const = 0;

    // Server logout; on a transport failure onFailure hears NetworkError (after the account
    // popups unless silent).
    virtual void Logout(Action onSuccess, ErrorCallback onFailure, bool isSilentLogout) = 0;
    // Local logout without a server call; returns at once.
    virtual void ForceLogout() = 0;
    virtual void RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) = 0;

    // The installed service; never null (a signed-out stand-in until one is installed).
    static SettingsAccountService& Current();
    // Null puts the stand-in back.
    static void Install(std::shared_ptr<SettingsAccountService> service);
};

}  // namespace tw::screens
