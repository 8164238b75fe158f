/*
 * Puts the engine's current time and size limits on a request, with fixed totals for API calls and
 * size-based ones for downloads.
 */
#include "core/download/RequestLimits.h"

#include <algorithm>

#include "platform/engine/PerEngine.h"
#include "platform/http/HttpRequest.h"

namespace tw::core {

RequestLimits& RequestLimits::Current() { return engine::PerEngine<RequestLimits>::Get("RequestLimits"); }

void RequestLimits::ApplyToApiCall(http::HttpRequest& request) const {
    request.WithTimeouts(connect, apiTotal).WithLowSpeedLimit(1, stall);
}

void RequestLimits::ApplyToDownload(http::HttpRequest& request, int64_t expectedSize) const {
    const int64_t bound = expectedSize >= 0 ? expectedSize : unstatedDownloadBytes;
    // At 16384 bytes a second, 1048576 bytes add 64000 ms to the base. The max keeps the divisor
    // above zero.
    const auto transfer =
        std::chrono::milliseconds(bound * 1000 / std::max<int64_t>(downloadBytesPerSecond, 1));
    request.WithTimeouts(connect, downloadBase + transfer).WithLowSpeedLimit(1, stall);
    request.maxBodyBytes = bound;
}

}  // namespace tw::core
