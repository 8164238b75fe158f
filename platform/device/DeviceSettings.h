// What the stand-in device answers when the game asks the platform: the Android API level, the
// runtime permissions it refuses, whether the internet is reachable, the application's version
// and bundle id, and the web view's own user agent. Defaults describe a recent device that grants
// everything and is online; tests and the desktop run change them. Kept by the current engine, so
// each new engine starts from the defaults; main thread only.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tw::device {

class DeviceSettings {
public:
    // How the internet is reached, as a phone reports it.
    enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

    static int SdkLevel();
    static void SetSdkLevel(int level);

    // Permissions are granted unless refused here ("android.permission.CAMERA", ...).
    static bool IsPermissionRefused(std::string_view permission);
    static void SetPermissionRefused(std::string_view permission, bool refused);

    static Reachability GetReachability();
    static void SetReachability(Reachability reachability);

    static const std::string& VersionName();  // "1.0.0"
    static int VersionCode();
    static const std::string& BundleId();
    static void SetApplication(std::string versionName, int versionCode, std::string bundleId);

    // False keeps the system browser from being started (tests); the request is still recorded.
    static bool LaunchesBrowser();
    static void SetLaunchesBrowser(bool launch);

    // The user agent a new web view reports as its own before the game sets one.
    static const std::string& WebViewUserAgent();
    static void SetWebViewUserAgent(std::string userAgent);
};

}  // namespace tw::device
