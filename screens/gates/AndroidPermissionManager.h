// The runtime-permission gate of the configuration scene: the permissions the edition requires on
// its store that are still missing, asked for one after another; a refusal opens the
// no-permission panel, whose buttons quit or send the user to the application's page of the system
// settings. The platform's permission service is a PermissionRequester: the device stand-in by
// default, a test's own when set. A component of the configuration scene beside its
// AndroidPermissionUIManager (GateScreens::BuildPermissionGate); main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/PermissionGate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::screens {

class AndroidPermissionUIManager;

class AndroidPermissionManager : public Tamblewood::Core::PermissionGate {
public:
    enum class PermissionResult { Allow = 0, Deny = 1, DenyAndNeverAskAgain = 2 };
    using OnRequestCallback = std::function<void(PermissionResult)>;

    // The platform's answers: whether a permission is granted, and the system's request, whose
    // answer may come frames later (exactly once).
    class PermissionRequester {
    public:
        virtual ~PermissionRequester() = default;
        virtual bool IsGranted(const std::string& permission) = 0;
        virtual void Request(const std::string& permission, OnRequestCallback onAnswered) = 0;
    };
    // The device stand-in's: granted unless its settings refuse; a refusal is final, as "never ask
    // again" would be, and every answer comes at once.
    static std::shared_ptr<PermissionRequester> DeviceRequester();

    // --- The configuration scene's calls ----------------------------------------------------
    std::vector<std::string> GetUnauthorizedRequiredPermissionsBeforeGame() override;
    // A routine: each permission in turn, waiting once a frame for its answer; the first refusal
    // ends the requests and opens the panel without calling back.
    void HasGrantedAllRequiredPermission(const std::vector<std::string>& unauthorizedPermissionList,
                                         std::function<void(bool)> hasGrantedAllPermissions) override;
    void ShowNoPermissionAlertPopup() override;
    bool GetHasClickOpenSettingsBtn() const override { return hasClickOpenSettingsBtn; }
    void SetHasClickOpenSettingsBtn(bool value) override { hasClickOpenSettingsBtn = value; }

    bool CheckHasPermission(const std::string& permission);
    // The system's request; the callback hears the answer, which is logged.
    void RequestPermission(const std::string& permission, OnRequestCallback onRequestCallback);

    // The panel's buttons.
    void OnGameConfigSceneOpenSettingBtnClick();
    void OnApplicationQuitBtn();

    // The list of this run: by store (GooglePlay or any other), then by edition (LearningCenter or
    // any other).
    const std::vector<std::string>& RequiredPermissions() const;
    void SetRequester(std::shared_ptr<PermissionRequester> value) { requester = std::move(value); }

    engine::Ref<AndroidPermissionUIManager> androidPermissionUiManager;
    // Filled by whoever builds the scene; the order is the order of the requests.
    std::vector<std::string> googlePlayRequiredPermissions_LC;
    std::vector<std::string> amazonRequiredPermissions_LC;
    std::vector<std::string> googlePlayRequiredPermissions_DUNRA;
    std::vector<std::string> amazonRequiredPermissions_DUNRA;

private:
    engine::Routine RequestAll(std::vector<std::string> permissions, std::function<void(bool)> onGranted);
    PermissionRequester& Requester();

    bool hasClickOpenSettingsBtn = false;
    std::shared_ptr<PermissionRequester> requester;  // the device's until a test sets its own
};

}  // namespace tw::screens
