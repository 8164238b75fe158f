/*
 * Finds the missing permissions, asks for them one by one in a routine, and ends either in the
 * caller's callback or in the no-permission panel. The list passes from RequiredPermissions
 * through the filter to the caller, which hands it back to be requested. The panel is built on the
 * first refusal and reused after that. Its settings button raises a flag that stays up until the
 * setter clears it.
 */
#include "core/startup/StandInPermissionGate.h"

#include "core/GameConfig.h"
#include "core/LocalizedTextSource.h"
#include "core/startup/StartupWidgets.h"
#include "core/util/GameUtil.h"
#include "platform/device/Activity.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

using tw::engine::Console;
using tw::engine::GameObject;

namespace Tamblewood::Core {
namespace {

constexpr int kPanelSortingOrder = 100;  // above the configuration scene's own canvas

}  // namespace

// Returns a reference to one of the gate's own lists, so it must not outlive the gate. Both
// choices have a fallback: LearningCenter with a store other than GooglePlay gets the amazon LC
// list, and a mode other than LearningCenter gets a DUNRA list.
const std::vector<std::string>& StandInPermissionGate::RequiredPermissions() const {
    const bool googlePlay =
        GameConfig::AndroidAppPlatform() == GameConfigEnum::AndroidAppPlatform::GooglePlay;
    if (GameConfig::GameMode() == GameConfigEnum::GameMode::LearningCenter) {
        return googlePlay ? googlePlayRequiredPermissions_LC : amazonRequiredPermissions_LC;
    }
    return googlePlay ? googlePlayRequiredPermissions_DUNRA : amazonRequiredPermissions_DUNRA;
}

// Asks the device afresh on each call, so a permission granted in the system settings drops out of
// the next result. The order of the list is kept, as it becomes the order of the requests.
std::vector<std::string> StandInPermissionGate::GetUnauthorizedRequiredPermissionsBeforeGame() {
    std::vector<std::string> missing;
    for (const std::string& permission : RequiredPermissions()) {
        if (!GameUtil::RuntimePermissionGranted(permission)) missing.push_back(permission);
    }
    return missing;
}

StandInPermissionGate::PermissionResult StandInPermissionGate::RequestPermission(
    const std::string& permission) {
    // The stand-in device answers at once, and its refusal is final, as "never ask again" would be.
    if (tw::device::Activity::Current().RequestUserAuthorization(permission)) {
        Console::Log("allow permission");
        return PermissionResult::Allow;
    }
    Console::Log("show we need permission, never ask again");
    return PermissionResult::DenyAndNeverAskAgain;
}

void StandInPermissionGate::HasGrantedAllRequiredPermission(
    const std::vector<std::string>& unauthorizedPermissionList,
    std::function<void(bool)> hasGrantedAllPermissions) {
    StartRoutine(RequestAll(unauthorizedPermissionList, std::move(hasGrantedAllPermissions)));
}

// Takes the list by value because the routine lives on across frames, when the caller's vector may
// be gone.
tw::engine::Routine StandInPermissionGate::RequestAll(std::vector<std::string> permissions,
                                                      std::function<void(bool)> onGranted) {
    bool refused = false;
    for (const std::string& permission : permissions) {
        // Holds only the latest answer, which is enough because the loop stops at the first
        // refusal. If the second of three is refused, the third is not requested.
        refused = RequestPermission(permission) != PermissionResult::Allow;
        co_await tw::engine::NextFrame{};  // a phone answers a request frames later
        if (refused) break;
    }
    // An empty list skips the loop and still waits here, so the callback comes a frame later with
    // true. Two granted permissions take three frame waits in all.
    co_await tw::engine::NextFrame{};
    if (refused) {
        ShowNoPermissionAlertPopup();
    } else if (onGranted) {
        onGranted(true);
    }
}

void StandInPermissionGate::ShowNoPermissionAlertPopup() {
    if (!noPermissionPanel) BuildPanel();
    if (GameObject* panel = noPermissionPanel.Get()) panel->SetActive(true);
}

bool StandInPermissionGate::IsPanelShown() const {
    GameObject* panel = noPermissionPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

void StandInPermissionGate::OnGameConfigSceneOpenSettingBtnClick() {
    // Raised before the settings open, so that it is already set when the application comes back
    // to the foreground.
    hasClickOpenSettingsBtn = true;
    GameUtil::AndroidOpenSettingsApp();
}

void StandInPermissionGate::OnApplicationQuitBtn() {
    Console::Log("Leaving the application from the no-permission panel.");
    tw::engine::Engine::Current().RequestQuit();
}

void StandInPermissionGate::BuildPanel() {
    GameObject& canvas = tw::engine::Canvas::Create("NoPermissionCanvas", kPanelSortingOrder).Owner();
    GameObject& panel =
        StartupWidgets::Panel("NoPermissionPanel", canvas, tw::engine::Colour::FromHex(0x1E2A3A)).Owner();
    // Only DUNRA has its own name here; other modes show the LC name. The key is translated first
    // and then put into the message as its parameter.
    const char* appName =
        GameConfig::GameMode() == GameConfigEnum::GameMode::DUNRA ? "APP_NAME_DUNRA" : "APP_NAME_LC";
    StartupWidgets::Label("Title", panel, LocalizedTextSource::GetWord("NO_WRITE_EXTERNAL_PERMISSION_TITLE"),
                          {0, 160}, {900, 60}, 32);
    StartupWidgets::Label(
        "Message", panel,
        LocalizedTextSource::GetWord("PLEASE_ENABLE_WRITE_SETTINGS", {LocalizedTextSource::GetWord(appName)}),
        {0, 40}, {900, 140}, 22);
    // The button handlers hold this reference instead of a bare pointer, so a click that comes
    // after the gate is gone finds null and does nothing.
    tw::engine::Ref<StandInPermissionGate> self(this);
    StartupWidgets::LabelledButton("QuitButton", panel, LocalizedTextSource::GetWord("QUIT"), {-160, -140},
                                   {240, 60})
        .onClick.AddListener([self] {
            if (StandInPermissionGate* gate = self.Get()) gate->OnApplicationQuitBtn();
        });
    StartupWidgets::LabelledButton("OpenSettingsButton", panel, LocalizedTextSource::GetWord("CONFIRM"),
                                   {160, -140}, {240, 60})
        .onClick.AddListener([self] {
            if (StandInPermissionGate* gate = self.Get()) gate->OnGameConfigSceneOpenSettingBtnClick();
        });
    // Remembering the panel is what keeps the next show from building a second canvas.
    noPermissionPanel = tw::engine::Ref<GameObject>(&panel);
}

}  // namespace Tamblewood::Core
