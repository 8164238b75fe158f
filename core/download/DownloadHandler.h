// Fetches files from addresses into local paths, one frame-stepped routine per download, each
// with a request id (0, 1, 2, ... for the handler's life) for reading progress and stopping it.
// A download lands in a staging file beside the target and replaces the target only once it
// arrived whole, with a 2xx status and, when the caller gives them, the expected size and MD5.
// A component of the utility service's object; main thread only (ids may be taken elsewhere).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/download/DownloadEnum.h"
#include "platform/engine/Component.h"

namespace tw::http {
class HttpClient;
}

namespace Tamblewood::Networking {

class DownloadHandler : public tw::engine::Component {
public:
    using OnFinished = std::function<void(DownloadEnum::DownloadResultType)>;
    static constexpr int64_t kNoExpectedSize = -1;

    DownloadHandler();
    ~DownloadHandler() override;

    // Starts the download and returns its id at once. onFinished (may be empty) is called once,
    // on the main thread, never while the handler holds a lock. expectedSize, when not
    // kNoExpectedSize, is the byte count the file must have to count as a success; expectedMd5,
    // when not empty, the MD5 (hexadecimal) its bytes must hash to.
    int DownloadFile(std::string sourcePath, std::string destPath, OnFinished onFinished,
                     int64_t expectedSize = kNoExpectedSize, std::string expectedMd5 = {});
    // Last recorded progress 0..1, or -1 when the id has no entry (not started yet, or ended
    // more than 10 s ago).
    float GetDownloadProgress(int downloadRequestId) const;
    // Asks the download with that id to stop; an id not running yet is stopped when it starts.
    void ForceStopDownload(int downloadRequestId);
    void ForceStopDownloadAll();
    // Whether the device reports the internet reachable (carrier data or local network).
    static bool CheckNetwork();
    // An address as it may be logged: content addresses can carry signed query strings, so only
    // the part before "?" is kept.
    static std::string LoggableAddress(const std::string& url);

protected:
    void Update() override;

private:
    int GenerateDownloadRequestId();
    bool IsNeedForceStopDownload(int downloadRequestId);
    bool Register(int downloadRequestId);
    void Complete(int downloadRequestId, DownloadEnum::DownloadResultType result,
                  const OnFinished& onFinished);
    tw::engine::Routine DownloadFileWithRequestId(int downloadRequestId, std::string sourcePath,
                                                  std::string destPath, OnFinished onFinished,
                                                  int64_t expectedSize, std::string expectedMd5);
    tw::engine::Routine RemoveProgressLater(int downloadRequestId);

    std::unique_ptr<tw::http::HttpClient> client;  // never null; polled once a frame in Update
    std::map<int, float> downloadProgressDict;
    std::vector<int> downloadingRequestIdList;
    std::vector<int> forceStopDownloadRequestIdList;
    int largestDownloadRequestId = -1;
    mutable std::mutex generateIdLockObj;
    mutable std::mutex downloadingRequestIdListLockObj;  // also guards the stop list
};

}  // namespace Tamblewood::Networking
