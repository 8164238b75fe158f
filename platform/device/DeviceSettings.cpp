/*
 * Holds the answers of the simulated device in one State per engine. Getters and setters reach it
 * through Current() at each call, so a change is seen by the next question asked on the same
 * engine and is not carried over to another one.
 */
#include "platform/device/DeviceSettings.h"

#include <utility>

#include "platform/engine/PerEngine.h"

namespace tw::device {
namespace {

// The initial values here are the defaults a new engine starts from; DeviceTest checks several of
// them, such as level 33 and version "1.0.0".
struct State {
    int sdkLevel = 33;
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::set<std::string, std::less<>> refused;
    DeviceSettings::Reachability reachability = DeviceSettings::Reachability::ViaLocalAreaNetwork;
    std::string versionName = "1.0.0";
    int versionCode = 1;
    std::string bundleId = "org.tamblewood.coding";
    bool launchesBrowser = true;
    // What a desktop browser engine calls itself; it carries no in-app web view marker.
    std::string webViewUserAgent =
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36";
};

State& Current() { return engine::PerEngine<State>::Get("DeviceSettings"); }

}  // namespace

int DeviceSettings::SdkLevel() { return Current().sdkLevel; }
void DeviceSettings::SetSdkLevel(int level) { Current().sdkLevel = level; }

bool DeviceSettings::IsPermissionRefused(std::string_view permission) {
    return Current().refused.contains(permission);
}

// Repeating a call changes nothing: emplace ignores a name already in the set, and granting a name
// that was not refused finds nothing to erase.
void DeviceSettings::SetPermissionRefused(std::string_view permission, bool refused) {
    auto& set = Current().refused;
    if (refused) {
        set.emplace(permission);
    } else if (auto found = set.find(permission); found != set.end()) {
        set.erase(found);
    }
}

DeviceSettings::Reachability DeviceSettings::GetReachability() { return Current().reachability; }
void DeviceSettings::SetReachability(Reachability reachability) { Current().reachability = reachability; }

// The text getters return references into the engine's state. A later setter changes the text
// behind them, so copy it to keep the old value.
const std::string& DeviceSettings::VersionName() { return Current().versionName; }
int DeviceSettings::VersionCode() { return Current().versionCode; }
const std::string& DeviceSettings::BundleId() { return Current().bundleId; }

// Replaces all three values together; a caller changing one must pass the other two again.
void DeviceSettings::SetApplication(std::string versionName, int versionCode, std::string bundleId) {
    Current().versionName = std::move(versionName);
    Current().versionCode = versionCode;
    Current().bundleId = std::move(bundleId);
}

bool DeviceSettings::LaunchesBrowser() { return Current().launchesBrowser; }
void DeviceSettings::SetLaunchesBrowser(bool launch) { Current().launchesBrowser = launch; }

const std::string& DeviceSettings::WebViewUserAgent() { return Current().webViewUserAgent; }
void DeviceSettings::SetWebViewUserAgent(std::string userAgent) {
    Current().webViewUserAgent = std::move(userAgent);
}

}  // namespace tw::device
