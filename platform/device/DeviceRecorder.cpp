#include "platform/device/DeviceRecorder.h"

#include <utility>

#include "platform/engine/PerEngine.h"

namespace tw::device {
namespace {

struct Records {
    std::vector<std::string> urls;
    std::vector<Intent> intents;
    std::vector<std::string> authorizations;
};

Records& Current() { return engine::PerEngine<Records>::Get("DeviceRecorder"); }

}  // namespace

void DeviceRecorder::Clear() { Current() = Records{}; }

void DeviceRecorder::RecordOpenedUrl(std::string url) { Current().urls.push_back(std::move(url)); }
void DeviceRecorder::RecordIntent(Intent intent) { Current().intents.push_back(std::move(intent)); }
void DeviceRecorder::RecordAuthorizationRequest(std::string permission) {
    Current().authorizations.push_back(std::move(permission));
}

std::vector<std::string> DeviceRecorder::OpenedUrls() { return Current().urls; }
std::vector<Intent> DeviceRecorder::StartedIntents() { return Current().intents; }
std::vector<std::string> DeviceRecorder::AuthorizationRequests() { return Current().authorizations; }

}  // namespace tw::device
