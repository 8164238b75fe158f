/*
 * Turns a server's picture path into a file under the data folder, fetches pictures into it, and
 * copies single files from disk or the web. DownloadImage checks the path with GetLocalImagePath
 * before it starts a routine, so a refused path costs no request. Both routines share Fetch, which
 * hands back a result slot that stays empty while the transfer runs; they wait on that slot and
 * then act on the outcome. Pictures take one step more than copies: they are renamed into place
 * only after the fetched bytes decode.
 */
#include "net/DownloadManager.h"

#include <filesystem>
#include <memory>

#include "core/GameConfig.h"
#include "core/download/DownloadHandler.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/LocalPaths.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using tw::engine::Console;

constexpr std::string_view kImagesFolderName = "images";

bool HasWebScheme(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// A fetch through the utility service's download handler; the result once it has ended.
std::shared_ptr<std::optional<DownloadEnum::DownloadResultType>> Fetch(const std::string& url,
                                                                       const std::string& target) {
    // The callback and the waiting routine both hold the slot, so it lives until the later of the
    // two lets go. An empty optional means the transfer is still running.
    auto result = std::make_shared<std::optional<DownloadEnum::DownloadResultType>>();
    Core::GameUtil* util = Core::GameUtil::Instance();
    // The slot is filled at once when there is no utility service; otherwise a routine waiting on
    // it would never go on.
    if (!util) {
        *result = DownloadEnum::DownloadResultType::Failure;
        return result;
    }
    util->Downloads().DownloadFile(url, target,
                                   [result](DownloadEnum::DownloadResultType outcome) { *result = outcome; });
    return result;
}

}  // namespace

void DownloadManager::DownloadImage(const std::string& path, std::function<void(bool)> onFinished) {
    const std::optional<std::string> target = GetLocalImagePath(path);
    if (!target) {
        Console::Warning("DownloadImage: refused a picture path that does not stay in the images folder.");
        if (onFinished) onFinished(false);
        return;
    }
    StartRoutine(
        DownloadImageRoutine(::tw::core::GameConfig::BaseURL() + path, *target, std::move(onFinished)));
}

std::optional<std::string> DownloadManager::GetLocalImagePath(const std::string& path) {
    std::string_view rest(path);
    if (rest.starts_with('/')) rest.remove_prefix(1);
    // The size test comes before the index so that the index stays in range, and it asks for at
    // least one character after the slash: "images/" has 7 characters, not more than 6 + 1, and is
    // refused, while "images/a" has 8 and passes.
    if (!rest.starts_with(kImagesFolderName) || rest.size() <= kImagesFolderName.size() + 1 ||
        rest[kImagesFolderName.size()] != '/') {
        return std::nullopt;
    }
    std::string_view names = rest.substr(kImagesFolderName.size() + 1);
    // Each name between slashes is checked on its own. For "a//b.png" the first pass checks "a"
    // and leaves "/b.png", and the second finds the slash at 0 and checks an empty name.
    while (!names.empty()) {
        const std::size_t slash = names.find('/');
        if (!Core::LocalPaths::IsBareFileName(names.substr(0, slash))) return std::nullopt;
        names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
        if (slash != std::string_view::npos && names.empty()) return std::nullopt;  // a trailing "/"
    }
    return Core::FrameworkConstant::PersistentDataPath() + "/" + std::string(rest);
}

std::optional<Core::PathImage> DownloadManager::GetImageByPath(const std::string& path) {
    std::error_code error;
    // The error_code overload answers false for a failed lookup instead of throwing.
    if (path.empty() || !fs::is_regular_file(path, error)) return std::nullopt;
    return Core::GameUtil::GetImageByPath(path, false, 1.0f);
}

// The parameters are taken by value because the routine outlives the call that starts it and must
// own its strings and callback.
tw::engine::Routine DownloadManager::DownloadImageRoutine(std::string url, std::string target,
                                                          std::function<void(bool)> onFinished) {
    Console::Log("url:::" + DownloadHandler::LoggableAddress(url));
    // Fetched beside the target and moved over it only once it reads as a picture.
    const std::string staging = target + ".fetched";
    auto fetched = Fetch(url, staging);
    const tw::engine::WaitUntil done{[fetched] { return fetched->has_value(); }};
    co_await done;
    const std::string folder =
        Core::FrameworkConstant::PersistentDataPath() + "/" + std::string(kImagesFolderName);
    Console::Log("images folder ::: " + folder);
    Console::Log("filename:::" + target);
    std::error_code error;
    bool saved = false;
    if (**fetched != DownloadEnum::DownloadResultType::Success) {
        Console::Warning("DownloadImage: the picture could not be fetched : " +
                         DownloadHandler::LoggableAddress(url));
    } else if (!Core::GameUtil::GetTexture2DByPath(staging)) {
        Console::Warning("DownloadImage: the fetched file is not a PNG or JPEG picture; nothing is saved.");
    } else {
        // Until this rename an older picture at target is untouched, so a failed fetch or a file
        // that does not decode leaves it as it was.
        fs::rename(staging, target, error);
        saved = !error;
        if (error)
            Console::Error("DownloadImage: cannot save the picture to " + target + " : " + error.message());
    }
    // Runs on every outcome; after a successful rename there is nothing left to remove. It
    // overwrites error, which is why saved is set before it.
    fs::remove(staging, error);
    if (onFinished) onFinished(saved);
}

tw::engine::Routine DownloadManager::CopyLocalFolder(std::string sourcePath, std::string targetPath,
                                                     std::function<void(DownloadReturnType)> onFinished) {
    Console::Log("sourcePath:::" + DownloadHandler::LoggableAddress(sourcePath));
    bool copied = false;
    if (sourcePath.find("://") == std::string::npos) {
        if (Core::GameUtil* util = Core::GameUtil::Instance()) {
            // This branch does not wait, so copied holds only what the callback has reported by
            // the time CopyLocalFile returns; with no report the outcome is Failure.
            util->CopyLocalFile(sourcePath, targetPath, false, [&copied](bool ok) { copied = ok; });
        }
    } else if (!HasWebScheme(sourcePath)) {
        Console::Warning("CopyLocalFolder: only http and https addresses are fetched.");
    } else {
        auto fetched = Fetch(sourcePath, targetPath);
        const tw::engine::WaitUntil done{[fetched] { return fetched->has_value(); }};
        co_await done;
        copied = **fetched == DownloadEnum::DownloadResultType::Success;
    }
    if (onFinished) onFinished(copied ? DownloadReturnType::Success : DownloadReturnType::Failure);
}

}  // namespace Tamblewood::Networking
