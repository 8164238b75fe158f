// What the device stand-ins were asked to do (addresses handed to the system browser, intents
// started, authorisation prompts shown, calls on web views), kept in order so tests can read them
// back. Kept by the current engine (a new engine starts with none); Clear forgets them within a
// run. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/device/Activity.h"

namespace tw::device {

class DeviceRecorder {
public:
    static void Clear();

    static void RecordOpenedUrl(std::string url);
    static void RecordIntent(Intent intent);
    static void RecordAuthorizationRequest(std::string permission);
    // One call on a web view, as "<operation>" or "<operation> <argument>".
    static void RecordWebViewCall(std::string call);

    static std::vector<std::string> OpenedUrls();
    static std::vector<Intent> StartedIntents();
    static std::vector<std::string> AuthorizationRequests();
    static std::vector<std::string> WebViewCalls();
};

}  // namespace tw::device
