// What the configuration scene needs of the runtime-permission service: the permissions the
// edition requires that are still missing, asking for them, the no-permission panel, and whether
// the user left for the system settings from that panel. The account subsystem's permission
// manager implements it as a component of the configuration scene; main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Tamblewood::Core {

class PermissionGate : public tw::engine::Component {
public:
    // The required permissions (by edition and store) not granted yet, in request order.
    virtual std::vector<std::string> GetUnauthorizedRequiredPermissionsBeforeGame() = 0;
    // Asks for each in turn; calls back with true once all are granted. A refusal opens the
    // no-permission panel and does not call back.
    virtual void HasGrantedAllRequiredPermission(const std::vector<std::string>& unauthorizedPermissionList,
                                                 std::function<void(bool)> hasGrantedAllPermissions) = 0;
    virtual void ShowNoPermissionAlertPopup() = 0;
    // Set when the user opened the system settings from the no-permission panel.
    virtual bool GetHasClickOpenSettingsBtn() const = 0;
    virtual void SetHasClickOpenSettingsBtn(bool value) = 0;
};

}  // namespace Tamblewood::Core
