/*
 * Answers permission questions from DeviceSettings and hands prompts and intents to
 * DeviceRecorder, holding no state of its own.
 */
#include "platform/device/Activity.h"

#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"

namespace tw::device {

Activity& Activity::Current() {
    static Activity activity;
    return activity;
}

int Activity::CheckSelfPermission(std::string_view permission) const {
    return DeviceSettings::IsPermissionRefused(permission) ? PermissionDenied : PermissionGranted;
}

// The prompt is recorded before the answer is looked up, so a refused request is recorded too.
// Asking does not change the setting.
bool Activity::RequestUserAuthorization(std::string_view permission) const {
    DeviceRecorder::RecordAuthorizationRequest(std::string(permission));
    return !DeviceSettings::IsPermissionRefused(permission);
}

void Activity::StartActivity(const Intent& intent) const { DeviceRecorder::RecordIntent(intent); }

const std::string& Activity::PackageName() const { return DeviceSettings::BundleId(); }

}  // namespace tw::device
