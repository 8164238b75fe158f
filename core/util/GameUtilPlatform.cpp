// GameUtil: permissions, the settings page, version texts and web addresses, answered by the
// device stand-ins.
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/SystemBrowser.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Core {
namespace {

using tw::device::Activity;
using tw::device::DeviceSettings;

// No default case: a value cast from outside the enum, such as 7, falls through to nullopt, which
// both callers turn into a false answer.
std::optional<std::string> PermissionOf(GameUtil::PermissionType permissionType) {
    switch (permissionType) {
        case GameUtil::PermissionType::Camera:
            return std::string(FrameworkConstant::AndroidPermissionCamera);
        case GameUtil::PermissionType::Microphone:
            return std::string(FrameworkConstant::AndroidPermissionRecordAudio);
    }
    return std::nullopt;
}

}  // namespace

// Only looks the permission up and never prompts the user. The callback runs before this returns,
// exactly once. The && stops at an unknown permission, so the empty optional is never
// dereferenced.
void GameUtil::CheckPermissionGranted(PermissionType permissionType,
                                      const std::function<void(bool)>& callback) {
    if (!callback) return;
    std::optional<std::string> permission = PermissionOf(permissionType);
    callback(permission && RuntimePermissionGranted(*permission));
}

// Below the runtime-permission level the device's answer is not consulted at all: at level 22 a
// refused camera still counts as granted, at 23 it does not.
bool GameUtil::RuntimePermissionGranted(const std::string& permission) {
    if (GetSDKLevel() < FrameworkConstant::AndroidRuntimePermissionMinSDK) return true;
    return GetCurrentActivity().CheckSelfPermission(permission) == Activity::PermissionGranted;
}

int GameUtil::GetSDKLevel() { return DeviceSettings::SdkLevel(); }

Activity& GameUtil::GetCurrentActivity() { return Activity::Current(); }

void GameUtil::AndroidOpenSettingsApp() {
    tw::device::Intent intent;
    // This action opens one application's details page, and the "package:" address below says
    // which application.
    intent.action = "android.settings.APPLICATION_DETAILS_SETTINGS";
    intent.data = "package:" + GetCurrentActivity().PackageName();
    intent.category = "android.intent.category.DEFAULT";
    intent.flags = tw::device::Intent::FlagActivityNewTask;
    GetCurrentActivity().StartActivity(intent);
}

// Unlike CheckPermissionGranted, this goes through RequestUserAuthorization and does not look at
// the SDK level. An unknown type answers false without making a request.
void GameUtil::CheckPermission(PermissionType permissionType, const std::function<void(bool)>& callback) {
    if (!callback) return;
    std::optional<std::string> permission = PermissionOf(permissionType);
    callback(permission && GetCurrentActivity().RequestUserAuthorization(*permission));
}

std::string GameUtil::GetVersionNumberString(bool isShowBuildNumber) {
    std::string version = DeviceSettings::VersionName();
    if (isShowBuildNumber) version += "." + GetAndroidBundleVersionCode();
    return version;
}

std::string GameUtil::GetAndroidBundleVersionCode() { return std::to_string(DeviceSettings::VersionCode()); }

std::string GameUtil::GetRuntimeBundleId() { return DeviceSettings::BundleId(); }

void GameUtil::OpenURL(const std::string& url) { tw::device::SystemBrowser::Open(url); }

}  // namespace Tamblewood::Core
