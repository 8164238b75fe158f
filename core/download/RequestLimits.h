// How long each kind of request may take: a connect time-out, a low-speed limit (a server that
// accepts and then sends nothing is given up on) and a total limit, seconds for API calls and by
// size for downloads, which are also bounded by their stated size. A request that runs out ends
// in its caller's failure path. One set per engine, with the game's defaults; tests lower them.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace tw::http {
struct HttpRequest;
}

namespace tw::core {

struct RequestLimits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds apiTotal{30'000};
    // Fewer than one byte a second for this long ends any request.
    std::chrono::seconds stall{20};
    // A download may take this long plus its size at downloadBytesPerSecond.
    std::chrono::milliseconds downloadBase{60'000};
    int64_t downloadBytesPerSecond = 16 * 1024;
    // The bound of a download that states no size.
    int64_t unstatedDownloadBytes = int64_t{256} * 1024 * 1024;

    static RequestLimits& Current();

    void ApplyToApiCall(http::HttpRequest& request) const;
    // expectedSize in bytes, or -1 when the caller knows none.
    void ApplyToDownload(http::HttpRequest& request, int64_t expectedSize) const;
};

}  // namespace tw::core
