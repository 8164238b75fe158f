// Pictures kept in the persistent data folder: fetching one named by the server and saving it
// under "images", turning a picture file into an image, and copying a file from a local path or
// an address. A server's picture path is joined to the data folder only when it stays inside the
// "images" folder, and a fetched picture is saved only when it is a whole PNG or JPEG picture, so
// a saved file is either absent or valid. One per process (Singleton), on its own persistent
// object; main thread only. Fetches go through the utility service's download handler.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Routine.h"

namespace Tamblewood::Networking {

class DownloadManager : public Core::Singleton<DownloadManager> {
public:
    enum class DownloadReturnType { Success = 0, Failure = 1 };

    // Fetches the configured base URL followed by path ("/images/<name>") and saves the picture at
    // the data folder followed by path, as a routine of this service. onFinished (may be empty)
    // gets whether a picture was saved; a path outside "images" is refused without a fetch.
    void DownloadImage(const std::string& path, std::function<void(bool)> onFinished = {});
    // The data-folder file of a server's picture path; none for a path that is not "images/"
    // followed by plain names (a leading "/" is allowed).
    static std::optional<std::string> GetLocalImagePath(const std::string& path);
    // An image over the whole picture at path, pivot at its centre, one picture point per unit;
    // none for an empty path or a file that is missing or not a picture.
    static std::optional<Core::PathImage> GetImageByPath(const std::string& path);
    // A routine for the caller to run: copies the local file, or the content at an http or https
    // address, to targetPath (replacing it only once the copy is whole) and reports the outcome.
    static tw::engine::Routine CopyLocalFolder(std::string sourcePath, std::string targetPath,
                                               std::function<void(DownloadReturnType)> onFinished);

private:
    tw::engine::Routine DownloadImageRoutine(std::string url, std::string target,
                                             std::function<void(bool)> onFinished);
};

}  // namespace Tamblewood::Networking
