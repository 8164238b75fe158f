/*
 * Runs each download as a routine stepped over frames, from request to checked file. DownloadFile
 * takes an id and starts the routine, which registers the id, sends the request and loops until
 * the response arrives, a stop is asked or the network goes. A finished body passes status, size
 * and hash checks before it is renamed onto the target. Each exit goes through Complete, which
 * reports the result, while Update polls the client. The running list, stop list and progress map
 * share one mutex, which is not recursive.
 */
#include "core/download/DownloadHandler.h"

#include <algorithm>
#include <filesystem>

#include "core/download/ContentChecksum.h"
#include "core/download/RequestLimits.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Console.h"
#include "platform/http/HttpClient.h"

namespace Tamblewood::Networking {
namespace {

using tw::engine::Console;
using Result = DownloadEnum::DownloadResultType;

constexpr double kProgressKeptSeconds = 10.0;

// Shared by the routine and its response callback. Both hold it through a shared_ptr, so a
// callback that outlives the routine still writes to live memory.
struct Fetch {
    bool done = false;
    tw::http::HttpResponse response;
};

// The error_code overload does not throw, and a file that is already gone is not an error.
void RemoveQuietly(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

}  // namespace

DownloadHandler::DownloadHandler() : client(std::make_unique<tw::http::HttpClient>()) {}

// Defined here, where HttpClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
DownloadHandler::~DownloadHandler() = default;

int DownloadHandler::DownloadFile(std::string sourcePath, std::string destPath, OnFinished onFinished,
                                  int64_t expectedSize, std::string expectedMd5) {
    const int id = GenerateDownloadRequestId();
    StartRoutine(DownloadFileWithRequestId(id, std::move(sourcePath), std::move(destPath),
                                           std::move(onFinished), expectedSize, std::move(expectedMd5)));
    return id;
}

// A value of 0 can also mean that bytes arrive but no total is known; only a missing entry gives
// -1.
float DownloadHandler::GetDownloadProgress(int downloadRequestId) const {
    std::lock_guard lock(downloadingRequestIdListLockObj);
    auto found = downloadProgressDict.find(downloadRequestId);
    return found == downloadProgressDict.end() ? -1.0f : found->second;
}

void DownloadHandler::ForceStopDownload(int downloadRequestId) {
    std::lock_guard lock(downloadingRequestIdListLockObj);
    // Each id is listed at most once, however often the stop is asked. The id is not checked
    // against the running list, so a stop may come before its download.
    if (std::find(forceStopDownloadRequestIdList.begin(), forceStopDownloadRequestIdList.end(),
                  downloadRequestId) == forceStopDownloadRequestIdList.end()) {
        forceStopDownloadRequestIdList.push_back(downloadRequestId);
    }
}

void DownloadHandler::ForceStopDownloadAll() {
    // The ids are copied out first because ForceStopDownload takes the same mutex; calling it with
    // the lock held would deadlock.
    std::vector<int> running;
    {
        std::lock_guard lock(downloadingRequestIdListLockObj);
        running = downloadingRequestIdList;
    }
    for (int id : running) ForceStopDownload(id);
}

bool DownloadHandler::CheckNetwork() {
    return tw::device::DeviceSettings::GetReachability() !=
           tw::device::DeviceSettings::Reachability::NotReachable;
}

// Without a "?" find returns npos and substr keeps the whole text; "a/b.zip?sig=1" becomes
// "a/b.zip".
std::string DownloadHandler::LoggableAddress(const std::string& url) { return url.substr(0, url.find('?')); }

void DownloadHandler::Update() { client->Poll(); }

int DownloadHandler::GenerateDownloadRequestId() {
    std::lock_guard lock(generateIdLockObj);
    // The counter starts at -1 and is raised before it is returned, so the first id is 0.
    return ++largestDownloadRequestId;
}

// Asking uses the request up: erase removes the id, so a second call for the same stop returns
// false.
bool DownloadHandler::IsNeedForceStopDownload(int downloadRequestId) {
    std::lock_guard lock(downloadingRequestIdListLockObj);
    return std::erase(forceStopDownloadRequestIdList, downloadRequestId) > 0;
}

bool DownloadHandler::Register(int downloadRequestId) {
    std::lock_guard lock(downloadingRequestIdListLockObj);
    if (std::find(downloadingRequestIdList.begin(), downloadingRequestIdList.end(), downloadRequestId) !=
        downloadingRequestIdList.end()) {
        return false;
    }
    downloadingRequestIdList.push_back(downloadRequestId);
    return true;
}

void DownloadHandler::Complete(int downloadRequestId, Result result, const OnFinished& onFinished) {
    // A duplicate must leave the lists alone, since the id there belongs to the download already
    // running under it.
    if (result != Result::DuplicateRequestId) {
        {
            std::lock_guard lock(downloadingRequestIdListLockObj);
            std::erase(downloadingRequestIdList, downloadRequestId);
        }
        StartRoutine(RemoveProgressLater(downloadRequestId));
    }
    // Outside every lock: the callback may start or stop downloads.
    if (onFinished) onFinished(result);
}

tw::engine::Routine DownloadHandler::DownloadFileWithRequestId(int downloadRequestId, std::string sourcePath,
                                                               std::string destPath, OnFinished onFinished,
                                                               int64_t expectedSize,
                                                               std::string expectedMd5) {
    if (!Register(downloadRequestId)) {
        Complete(downloadRequestId, Result::DuplicateRequestId, onFinished);
        co_return;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(destPath).parent_path();
    // A bare file name has an empty parent path, and there is no folder to create for it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // The fetch lands beside the target and replaces it only after the checks below.
    const std::string staging = destPath + ".download-" + std::to_string(downloadRequestId);
    auto fetch = std::make_shared<Fetch>();
    tw::http::HttpRequest request = tw::http::HttpRequest::Get(sourcePath).DownloadTo(staging);
    // A stalled body, or one longer than stated, ends as a failed download.
    tw::core::RequestLimits::Current().ApplyToDownload(request, expectedSize);
    const auto requestId = client->Send(std::move(request), [fetch](const tw::http::HttpResponse& response) {
        fetch->response = response;
        fetch->done = true;
    });
    bool stoppedOnRequest = false;
    bool aborted = false;
    while (!fetch->done) {
        // The stop request is looked at before the network, so when both happen in one frame the
        // result is ForceStopped, not Failure.
        if (IsNeedForceStopDownload(downloadRequestId)) {
            stoppedOnRequest = aborted = true;
        } else if (!CheckNetwork()) {
            Console::Warning("Download stopped, the internet is not reachable : " +
                             LoggableAddress(sourcePath));
            aborted = true;
        }
        if (aborted) {
            client->Cancel(requestId);
            break;
        }
        if (auto progress = client->GetProgress(requestId)) {
            // The total reported by the client wins over the caller's size. With 50000 bytes
            // received, no reported total and an expected size of 200000, the value is 0.25; with
            // neither size known it stays 0.
            const int64_t total = progress->total > 0 ? progress->total : expectedSize;
            const float value =
                total > 0 ? std::clamp(static_cast<float>(progress->received) / total, 0.0f, 1.0f) : 0.0f;
            // The lock ends with this block, before the co_await below, so it is never held while
            // the routine is suspended.
            std::lock_guard lock(downloadingRequestIdListLockObj);
            downloadProgressDict[downloadRequestId] = value;
        }
        co_await tw::engine::NextFrame{};
    }
    if (aborted) {
        co_await tw::engine::NextFrame{};
        Complete(downloadRequestId, stoppedOnRequest ? Result::ForceStopped : Result::Failure, onFinished);
        co_return;
    }
    const tw::http::HttpResponse& response = fetch->response;
    if (!response.Completed() || response.statusCode < 200 || response.statusCode >= 300) {
        Console::Warning(
            "Download failed : " + LoggableAddress(sourcePath) + " : " +
            (response.Completed() ? "status " + std::to_string(response.statusCode) : response.error));
        RemoveQuietly(staging);
        Complete(downloadRequestId, Result::Failure, onFinished);
        co_return;
    }
    Console::Log("Downloaded file name = " + LoggableAddress(sourcePath));
    Console::Log("Start WriteAllBytes to : " + destPath);
    const auto size = std::filesystem::file_size(staging, error);
    // With no expected size the file only has to exist. The error is tested first because size
    // means nothing when file_size fails.
    if (error || (expectedSize != kNoExpectedSize && static_cast<int64_t>(size) != expectedSize)) {
        Console::Error("Downloaded file is incomplete : " + LoggableAddress(sourcePath) + " gave " +
                       (error ? std::string("no file") : std::to_string(size) + " bytes") + ", expected " +
                       std::to_string(expectedSize) + ". Nothing is installed.");
        RemoveQuietly(staging);
        Complete(downloadRequestId, Result::Failure, onFinished);
        co_return;
    }
    // The hash has to read the whole file, so it comes after the cheap size comparison. An empty
    // checksum skips it.
    if (!expectedMd5.empty()) {
        if (tw::Status hashed = ContentChecksum::VerifyFile(staging, expectedMd5); !hashed.Ok()) {
            Console::Error("Downloaded file is not the one named : " + LoggableAddress(sourcePath) + " : " +
                           hashed.Message() + ". Nothing is installed.");
            RemoveQuietly(staging);
            Complete(downloadRequestId, Result::Failure, onFinished);
            co_return;
        }
    }
    // The staging file is in the target's own folder, so the rename needs no copy across file
    // systems. Until this line the old target has not been touched.
    std::filesystem::rename(staging, destPath, error);
    if (error) {
        Console::Error("Cannot write downloaded file to " + destPath + " : " + error.message());
        RemoveQuietly(staging);
        Complete(downloadRequestId, Result::Failure, onFinished);
        co_return;
    }
    Console::Log("Finish WriteAllBytes to : " + destPath);
    Complete(downloadRequestId, Result::Success, onFinished);
}

tw::engine::Routine DownloadHandler::RemoveProgressLater(int downloadRequestId) {
    // The wait comes before the lock, so progress can still be read and written by others
    // meanwhile.
    co_await tw::engine::WaitSecondsUnscaled{kProgressKeptSeconds};
    std::lock_guard lock(downloadingRequestIdListLockObj);
    downloadProgressDict.erase(downloadRequestId);
}

}  // namespace Tamblewood::Networking
