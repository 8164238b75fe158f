/*
 * Keeps four lists of requests in the current engine's storage. The Record functions append to
 * them, the readers return them in order of arrival, and Clear replaces them all with empty ones.
 */
#include "platform/device/DeviceRecorder.h"

#include <utility>

#include "platform/engine/PerEngine.h"

namespace tw::device {
namespace {

struct Records {
    std::vector<std::string> urls;
    std::vector<Intent> intents;
    std::vector<std::string> authorizations;
    std::vector<std::string> webViewCalls;
};

// Looked up anew for every call, so an entry lands with the engine that is current at that moment.
Records& Current() { return engine::PerEngine<Records>::Get("DeviceRecorder"); }

}  // namespace

void DeviceRecorder::Clear() { Current() = Records{}; }

void DeviceRecorder::RecordOpenedUrl(std::string url) { Current().urls.push_back(std::move(url)); }
void DeviceRecorder::RecordIntent(Intent intent) { Current().intents.push_back(std::move(intent)); }
void DeviceRecorder::RecordAuthorizationRequest(std::string permission) {
    Current().authorizations.push_back(std::move(permission));
}

void DeviceRecorder::RecordWebViewCall(std::string call) {
    Current().webViewCalls.push_back(std::move(call));
}

// The readers return copies, so a list a test already holds is not changed by later records or by
// Clear.
std::vector<std::string> DeviceRecorder::OpenedUrls() { return Current().urls; }
std::vector<Intent> DeviceRecorder::StartedIntents() { return Current().intents; }
std::vector<std::string> DeviceRecorder::AuthorizationRequests() { return Current().authorizations; }
std::vector<std::string> DeviceRecorder::WebViewCalls() { return Current().webViewCalls; }

}  // namespace tw::device
