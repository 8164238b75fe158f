/*
 * Finds which required permissions are still missing and asks for them one at a time, ending in
 * either a callback or the no-permission panel. The store and edition pick one of four lists, and
 * the requester tells which of its entries are not granted. The configuration scene passes those
 * back to start a routine that sends a request, waits for the answer and goes on only after an
 * Allow. Every check and request goes through the same requester, so replacing it changes both.
 */
#include "screens/gates/AndroidPermissionManager.h"

#include <optional>

#include "core/GameConfig.h"
#include "core/util/GameUtil.h"
#include "platform/device/Activity.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "screens/gates/AndroidPermissionUIManager.h"

namespace tw::screens {

using engine::Console;

namespace {

// Answers from the device layer. Request calls onAnswered before it returns, so a routine waiting
// on the answer already has it when its wait begins. A refusal is reported as
// DenyAndNeverAskAgain, not as Deny.
class DevicePermissionRequester final : public AndroidPermissionManager::PermissionRequester {
public:
    bool IsGranted(const std::string& permission) override {
        return Tamblewood::Core::GameUtil::RuntimePermissionGranted(permission);
    }
    void Request(const std::string& permission,
                 AndroidPermissionManager::OnRequestCallback onAnswered) override {
        using Result = AndroidPermissionManager::PermissionResult;
        const bool allowed = device::Activity::Current().RequestUserAuthorization(permission);
        if (onAnswered) onAnswered(allowed ? Result::Allow : Result::DenyAndNeverAskAgain);
    }
};

}  // namespace

std::shared_ptr<AndroidPermissionManager::PermissionRequester> AndroidPermissionManager::DeviceRequester() {
    return std::make_shared<DevicePermissionRequester>();
}

// Creates the device requester on first use, unless one was set before. Setting a null requester
// therefore brings the device's back at the next call.
AndroidPermissionManager::PermissionRequester& AndroidPermissionManager::Requester() {
    if (!requester) requester = DeviceRequester();
    return *requester;
}

// Reads the configuration on each call, so a changed store or edition takes effect at once. The
// returned reference points to a member and must not outlive the manager.
const std::vector<std::string>& AndroidPermissionManager::RequiredPermissions() const {
    const bool googlePlay =
        core::GameConfig::AndroidAppPlatform() == core::GameConfigEnum::AndroidAppPlatform::GooglePlay;
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::LearningCenter) {
        return googlePlay ? googlePlayRequiredPermissions_LC : amazonRequiredPermissions_LC;
    }
    return googlePlay ? googlePlayRequiredPermissions_DUNRA : amazonRequiredPermissions_DUNRA;
}

// Asks the requester afresh each time and keeps the order of the list, so a permission granted in
// the settings drops out at the next check. An empty result means nothing is missing.
std::vector<std::string> AndroidPermissionManager::GetUnauthorizedRequiredPermissionsBeforeGame() {
    std::vector<std::string> missing;
    for (const std::string& permission : RequiredPermissions()) {
        if (!CheckHasPermission(permission)) missing.push_back(permission);
    }
    return missing;
}

bool AndroidPermissionManager::CheckHasPermission(const std::string& permission) {
    return Requester().IsGranted(permission);
}

void AndroidPermissionManager::RequestPermission(const std::string& permission,
                                                 OnRequestCallback onRequestCallback) {
    // Wraps the callback so that each answer is logged before the caller hears it. An empty
    // callback is allowed, and then the answer is only logged.
    Requester().Request(permission,
                        [onRequestCallback = std::move(onRequestCallback)](PermissionResult result) {
                            switch (result) {
                                case PermissionResult::Allow:
                                    Console::Log("allow permission");
                                    break;
                                case PermissionResult::Deny:
                                    Console::Log("show we need permission");
                                    break;
                                case PermissionResult::DenyAndNeverAskAgain:
                                    Console::Log("show we need permission, never ask again");
                                    break;
                            }
                            if (onRequestCallback) onRequestCallback(result);
                        });
}

void AndroidPermissionManager::HasGrantedAllRequiredPermission(
    const std::vector<std::string>& unauthorizedPermissionList,
    std::function<void(bool)> hasGrantedAllPermissions) {
    StartRoutine(RequestAll(unauthorizedPermissionList, std::move(hasGrantedAllPermissions)));
}

// The list is taken by value because the routine is suspended between requests: its own copy stays
// valid after the caller's list is gone.
engine::Routine AndroidPermissionManager::RequestAll(std::vector<std::string> permissions,
                                                     std::function<void(bool)> onGranted) {
    bool refused = false;
    for (const std::string& permission : permissions) {
        // Shared with the request's callback, which may answer after this routine was stopped.
        auto answer = std::make_shared<std::optional<PermissionResult>>();
        // Keeps the first answer and ignores later ones, so a repeated call cannot turn a refusal
        // into an Allow.
        RequestPermission(permission, [answer](PermissionResult result) {
            if (!answer->has_value()) *answer = result;
        });
        const engine::WaitUntil answered{[answer] { return answer->has_value(); }};  // named: see RoutineTest
        co_await answered;
        if (**answer != PermissionResult::Allow) {
            refused = true;
            break;
        }
    }
    // Even an empty list or immediate answers wait one frame here, so the callback and the panel
    // never come from inside the call that started the routine.
    co_await engine::NextFrame{};
    if (refused) {
        ShowNoPermissionAlertPopup();
    } else if (onGranted) {
        onGranted(true);
    }
}

// Without a panel the refusal leaves only this error in the log.
void AndroidPermissionManager::ShowNoPermissionAlertPopup() {
    AndroidPermissionUIManager* panel = androidPermissionUiManager.Get();
    if (!panel) {
        Console::Error(
            "AndroidPermissionManager.ShowNoPermissionAlertPopup : the scene has no permission panel; the "
            "user cannot be told which permission is missing.");
        return;
    }
    panel->OpenAndroidPermissionPanel();
}

// The flag is raised before the settings open, so it is already set when the application comes
// back. Nothing in this class lowers it again; that is left to the caller of
// SetHasClickOpenSettingsBtn.
void AndroidPermissionManager::OnGameConfigSceneOpenSettingBtnClick() {
    hasClickOpenSettingsBtn = true;
    Tamblewood::Core::GameUtil::AndroidOpenSettingsApp();
}

void AndroidPermissionManager::OnApplicationQuitBtn() {
    Console::Log("Leaving the application from the no-permission panel.");
    engine::Engine::Current().RequestQuit();
}

}  // namespace tw::screens
