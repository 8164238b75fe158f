// The logout of both settings panels: the server logout behind the loading overlay, then the
// edition's scene after a logout; on a failure that the account popups do not cover, the offer of
// a local logout. Static; main thread only.
#pragma once

#include "screens/settings/SettingsAccountService.h"

namespace Tamblewood::Core {
class AlertPopupController;
}

namespace tw::screens {

class SettingsLogout {
public:
    using ErrorType = SettingsAccountService::ErrorType;

    SettingsLogout() = delete;

    static void Logout();
    // DUNRA: the login scene; LearningCenter: the start scene; other editions stay where they are.
    static void ActionAfterLogout();
    // "ASK_FOR_FORCE_LOGOUT" with "BACK" and "COMFIRM_FORCE_LOGOUT"; none when no popup can be made.
    static Tamblewood::Core::AlertPopupController* ShowForceLogoutPopup();
    static void ForceLogout();
    // Every failure but None and the three the account popups answer (expired, other device, invalid).
    static bool OffersForceLogout(ErrorType errorType);
    // The utility service's loading overlay, shared by the panels' calls to the account service.
    static void SetLoadingShown(bool shown);
};

}  // namespace tw::screens
