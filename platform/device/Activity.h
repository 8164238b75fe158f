// Stand-in for the application's current Android activity: permission checks answered from
// DeviceSettings, user authorisation prompts answered at once, and started intents kept by the
// DeviceRecorder instead of being sent anywhere. It holds nothing itself (its answers come from the
// current engine's DeviceSettings), so one object serves the process; main thread only.
#pragma once

#include <string>
#include <string_view>

namespace tw::device {

struct Intent {
    static constexpr int FlagActivityNewTask = 0x10000000;

    std::string action;
    std::string data;  // a URI, e.g. "package:org.example.app"
    std::string category;
    int flags = 0;
};

class Activity {
public:
    static constexpr int PermissionGranted = 0;
    static constexpr int PermissionDenied = -1;

    static Activity& Current();

    // PermissionGranted unless DeviceSettings refuses the permission.
    int CheckSelfPermission(std::string_view permission) const;
    // The stand-in user agrees unless DeviceSettings refuses the permission.
    bool RequestUserAuthorization(std::string_view permission) const;
    // Recorded; always accepted.
    void StartActivity(const Intent& intent) const;
    const std::string& PackageName() const;
};

}  // namespace tw::device
