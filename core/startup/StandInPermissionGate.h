// Stand-in for the account subsystem's runtime-permission manager until it is built, answered by
// the device stand-in: the required list chosen by edition and store, the permissions requested
// one after another (waiting a frame for each answer), and on a refusal a plain no-permission
// panel whose buttons quit or open the application's page of the system settings. A component of
// the configuration scene; main thread only. The four lists are empty unless the scene fills them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/startup/PermissionGate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::engine {
class GameObject;
}

namespace Tamblewood::Core {

class StandInPermissionGate : public PermissionGate {
public:
    enum class PermissionResult { Allow = 0, Deny = 1, DenyAndNeverAskAgain = 2 };

    std::vector<std::string> GetUnauthorizedRequiredPermissionsBeforeGame() override;
    void HasGrantedAllRequiredPermission(const std::vector<std::string>& unauthorizedPermissionList,
                                         std::function<void(bool)> hasGrantedAllPermissions) override;
    void ShowNoPermissionAlertPopup() override;
    bool GetHasClickOpenSettingsBtn() const override { return hasClickOpenSettingsBtn; }
    void SetHasClickOpenSettingsBtn(bool value) override { hasClickOpenSettingsBtn = value; }

    // The panel's buttons.
    void OnGameConfigSceneOpenSettingBtnClick();
    void OnApplicationQuitBtn();

    // The list of this run: by store (GooglePlay or any other), then edition (LearningCenter or any other).
    const std::vector<std::string>& RequiredPermissions() const;
    bool IsPanelShown() const;

    std::vector<std::string> googlePlayRequiredPermissions_LC;
    std::vector<std::string> amazonRequiredPermissions_LC;
    std::vector<std::string> googlePlayRequiredPermissions_DUNRA;
    std::vector<std::string> amazonRequiredPermissions_DUNRA;

private:
    static PermissionResult RequestPermission(const std::string& permission);
    tw::engine::Routine RequestAll(std::vector<std::string> permissions, std::function<void(bool)> onGranted);
    void BuildPanel();

    bool hasClickOpenSettingsBtn = false;
    tw::engine::Ref<tw::engine::GameObject> noPermissionPanel;  // made on first show, goes with the scene
};

}  // namespace Tamblewood::Core
