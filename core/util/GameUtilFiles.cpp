// GameUtil: shipped and local file operations.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/GameUtilConversions.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "core/util/LocalPaths.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"

namespace Tamblewood::Core {
namespace {

namespace fs = std::filesystem;
using tw::engine::Console;

// Decodes the whole picture: a file that only starts like one (a header, a download cut short) is none.
bool ReadPictureSize(const std::string& bytes, tw::engine::ImageResource& picture) {
    return tw::engine::DecodeImageSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                       picture.width, picture.height);
}

// Errors are swallowed here: a folder that could not be made shows up when the copy into it fails,
// and that failure is logged. A bare file name has an empty parent path and needs no folder.
void EnsureParentFolder(const std::string& path) {
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
}

// Gives two spellings of one folder the same components, so StagingFolderFor can compare them.
// "/w/data/" normalises to a path whose last component is empty; has_filename() is then false and
// parent_path() gives "/w/data". With the empty component left in, "/w/data/" would not match the
// start of "/w/data/Temp".
fs::path WithoutTrailingSlash(fs::path path) {
    path = fs::absolute(path).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

// Where a copy or an unpacked archive waits for the rename that puts it at `target`: the data
// folder's staging folder for targets inside the data folder (the engine's temporary folder lies
// under the system's, often another file system, where a rename would fail), else beside the
// target, the one place sure to share its file system.
fs::path StagingFolderFor(const std::string& target) {
    const std::string data = FrameworkConstant::PersistentDataPath();
    const fs::path place = WithoutTrailingSlash(target);
    if (!data.empty()) {
        const fs::path root = WithoutTrailingSlash(data);
        // Compares whole components, not characters: when every component of root was matched, the
        // target is the data folder or lies below it. With root "/w/data", "/w/data" and
        // "/w/data/Temp" pass while "/w/database" does not. The four-iterator form also stops at
        // the end of the shorter path, so a target above the root is handled.
        if (std::mismatch(root.begin(), root.end(), place.begin(), place.end()).first == root.end()) {
            return FrameworkConstant::LocalStagingFolderPath();
        }
    }
    return place.parent_path();
}

// Copies to a staging file and renames it over the target, so the target is either the old file
// or the whole new one, never half a copy.
bool CopyReplacing(const std::string& source, const std::string& target) {
    // Together with the process id this keeps staging names apart when files of the same name are
    // copied to different folders, since they share one staging folder: "coding.db.copy-4242-0",
    // then "coding.db.copy-4242-1".
    static std::atomic<unsigned> sequence{0};
    const fs::path folder = StagingFolderFor(target);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string staging =
        (folder / (fs::path(target).filename().string() + ".copy-" + std::to_string(::getpid()) + "-" +
                   std::to_string(sequence.fetch_add(1))))
            .string();
    fs::copy_file(source, staging, fs::copy_options::overwrite_existing, error);
    // Runs only after a complete copy. The rename needs both paths on one file system, which is
    // what StagingFolderFor chooses the folder for.
    if (!error) fs::rename(staging, target, error);
    if (error) {
        // The message must be built before the clean-up, because remove() overwrites error with
        // its own outcome.
        Console::Error("Cannot copy " + source + " to " + target + " : " + error.message());
        fs::remove(staging, error);
        return false;
    }
    return true;
}

tw::Status LoggedError(tw::Status failure) {
    Console::Error(failure.Message());
    return failure;
}

}  // namespace

void GameUtil::CopyLocalFile(const std::string& sourcePath, const std::string& destPath, bool isNeedUnzip,
                             std::function<void(bool)> onFinished) {
    // Shipped files are plain files on this platform, so the copy completes within this call.
    const std::string target = isNeedUnzip ? GetBeforeUnzipTempFilePath() : destPath;
    // With isNeedUnzip this makes the temp folder, not destPath; creating destPath is left to the
    // unpacking.
    EnsureParentFolder(target);
    bool ok = false;
    std::error_code error;
    // A folder or a path that cannot be examined also counts as missing, because is_regular_file
    // gives false for both.
    if (!fs::is_regular_file(sourcePath, error)) {
        Console::Warning("CopyLocalFile: source file does not exist : " + sourcePath);
    } else if (CopyReplacing(sourcePath, target)) {
        ok = true;
        if (isNeedUnzip) {
            // The copy alone is not success: the outcome of the unpacking replaces it. The temp
            // archive is removed either way.
            ok = UnzipWithDelete(target, destPath).Ok();
        }
    }
    // The branches above all end here, which is what keeps the report to a single call. An empty
    // callback is allowed.
    if (onFinished) onFinished(ok);
}

void GameUtil::ReadStreamingAssetFile(const std::string& sourcePath, bool isFullPath,
                                      std::function<void(std::optional<Lines>)> onFinishedCallback) {
    if (!onFinishedCallback) return;
    std::string path = sourcePath;
    if (!isFullPath) {
        // Without isFullPath a leading slash does not make the path absolute: "notes/a.txt" and
        // "/notes/a.txt" both become the shipped folder plus "/notes/a.txt".
        if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
        path = FrameworkConstant::StreamingAssetsPath() + path;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        onFinishedCallback(std::nullopt);
        return;
    }
    Lines lines;
    std::string line;
    // A last line without a line end is still delivered, and a line end at the very end of the
    // file adds no empty line. An empty file therefore gives an empty list, which differs from
    // none.
    while (std::getline(file, line)) {
        // getline removes the '\n' only, so a file with "\r\n" line ends would keep a '\r' on its
        // lines. At most one is dropped per line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    // The loop ends in the same way at the end of the file and on a read error. Only bad() tells
    // them apart, and the lines read before an error are not delivered.
    if (file.bad()) {
        onFinishedCallback(std::nullopt);
        return;
    }
    onFinishedCallback(std::move(lines));
}

std::string GameUtil::GetBeforeUnzipTempFilePath() {
    // Milliseconds alone repeat when two archives are asked for within one; the sequence does not.
    static std::atomic<unsigned long> sequence{0};
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The sequence starts at 0 again in each run, so the milliseconds separate runs and the
    // sequence separates calls within one millisecond.
    const std::string unique = std::to_string(now) + "-" + std::to_string(sequence.fetch_add(1));
    return GameUtilConversions::TWStringReplace(FrameworkConstant::LocalTempFilePath_Template(), {unique});
}

tw::Result<int> GameUtil::Unzip(const std::string& zipFilePath, const std::string& extractPath,
                                const tw::archive::EntryFilter& mayWrite) {
    tw::Result<int> result =
        tw::archive::ExtractZip(zipFilePath, extractPath, StagingFolderFor(extractPath).string(), mayWrite);
    if (!result.Ok()) Console::Error("Cannot unzip " + zipFilePath + " : " + result.Message());
    return result;
}

tw::Result<int> GameUtil::UnzipWithDelete(const std::string& zipFilePath, const std::string& extractPath,
                                          const tw::archive::EntryFilter& mayWrite) {
    // The result is taken before the archive goes, and the outcome of DeleteFile is ignored: an
    // archive that cannot be removed does not turn a good unpacking into a failure.
    tw::Result<int> result = Unzip(zipFilePath, extractPath, mayWrite);
    DeleteFile(zipFilePath);
    return result;
}

void GameUtil::ClearStagingLeftovers() {
    // Without a data folder, StagingFolderFor places its work beside the targets, so there is no
    // common folder to clear.
    if (FrameworkConstant::PersistentDataPath().empty()) return;
    const fs::path folder = FrameworkConstant::LocalStagingFolderPath();
    std::error_code error;
    // An empty folder stays where it is and nothing is logged, so an ordinary start is quiet.
    if (!fs::exists(folder, error) || fs::is_empty(folder, error)) return;
    // The staging folder itself goes as well; CopyReplacing creates it again when it next needs
    // it.
    const std::uintmax_t removed = fs::remove_all(folder, error);
    if (error) {
        Console::Error("Cannot clear the staging folder " + folder.string() + " : " + error.message());
    } else {
        // remove_all counts the folder itself too.
        Console::Log("Start-up: cleared " + std::to_string(removed - 1) +
                     " files and folders that a stopped run left in " + folder.string());
    }
}

bool GameUtil::DeleteFile(const std::string& filePath) {
    std::error_code error;
    // A missing file gives false too: remove() reports that nothing was removed, without setting
    // an error.
    return fs::remove(filePath, error) && !error;
}

void GameUtil::DeleteWholeFolder(const std::string& folderPath) {
    std::error_code error;
    if (!fs::is_directory(folderPath, error)) {
        Console::Log("Folder does not exists. No need to do anything.");
        return;
    }
    fs::remove_all(folderPath, error);
    if (error) Console::Error("Cannot delete folder " + folderPath + " : " + error.message());
}

void GameUtil::DeleteAllFilesInFolder(const std::string& folderPath) {
    std::error_code error;
    if (!fs::is_directory(folderPath, error)) {
        Console::Log("Folder does not exists. No need to do anything.");
        return;
    }
    // If the folder cannot be opened, the iterator equals the end and the loop does nothing. Each
    // entry has its own error code, so one file that cannot be deleted does not stop the rest.
    for (const fs::directory_entry& entry : fs::directory_iterator(folderPath, error)) {
        std::error_code entryError;
        // This follows links, so a link to a folder is kept like a folder.
        if (entry.is_directory(entryError)) continue;
        fs::remove(entry.path(), entryError);
        if (entryError)
            Console::Error("Cannot delete " + entry.path().string() + " : " + entryError.message());
    }
}

std::string GameUtil::GetLocalJSONFilePersistentPath(const std::string& jsonFileName) {
    return FrameworkConstant::LocalJSONFileFolderPath() + "/" + jsonFileName;
}

std::optional<std::string> GameUtil::ReadLocalJSONFileText(const std::string& jsonFileName) {
    std::ifstream file(GetLocalJSONFilePersistentPath(jsonFileName), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // Inserting an empty file sets the fail bit of text, not of file, so an empty file gives an
    // empty string here and GetClassFromLocalJSONFile turns that into none when decoding.
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

tw::Status GameUtil::CacheQuestionToLocal(const std::string& questionId, const std::string& resultJSON) {
    const std::string fileName = "question_" + questionId + ".json";
    // The complete name is checked before any folder or file is touched: the id "1/../../escape"
    // would give "question_1/../../escape.json", a path rather than a name.
    if (!LocalPaths::IsBareFileName(fileName)) {
        return LoggedError(
            tw::Status::Invalid("CacheQuestionToLocal: refused a question id that is not a plain name."));
    }
    const std::string folder = FrameworkConstant::QuestionSavedPath();
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string path = folder + "/" + fileName;
    // Staged in the same folder, so the rename stays within one file system and a reader finds the
    // old or the new text, not a part. The name is fixed for an id, so a leftover of a stopped run
    // is overwritten by the next write of that id.
    const std::string staging = path + ".writing";
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << resultJSON;
        // flush() pushes the text out before the stream is judged, so a file that did not open and
        // a full disk both end here. The enclosing block closes the file before the rename.
        if (!out.flush()) {
            fs::remove(staging, error);
            return LoggedError(tw::Status::Io("CacheQuestionToLocal: cannot write " + path));
        }
    }
    fs::rename(staging, path, error);
    if (error)
        return LoggedError(
            tw::Status::Io("CacheQuestionToLocal: cannot write " + path + " : " + error.message()));
    return tw::Status::Success();
}

std::shared_ptr<const tw::engine::ImageResource> GameUtil::GetTexture2DByPath(const std::string& path,
                                                                              bool isEncrypted) {
    (void)isEncrypted;
    if (path.empty()) return nullptr;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (file) bytes << file.rdbuf();
    auto picture = std::make_shared<tw::engine::ImageResource>();
    if (!file || file.bad() || !ReadPictureSize(bytes.str(), *picture)) {
        Console::Warning("GetTexture2DByPath: cannot read a PNG or JPEG picture from " + path);
        return nullptr;
    }
    picture->name = path;
    picture->path = path;
    return picture;
}

std::optional<PathImage> GameUtil::GetImageByPath(const std::string& path, bool isEncrypted, float density) {
    auto picture = GetTexture2DByPath(path, isEncrypted);
    if (!picture) return std::nullopt;
    PathImage image;
    image.picture = std::move(picture);
    image.pixelsPerUnit = density == -1 ? kDefaultPixelsPerUnit : density;
    // Written as a negation so that NaN is refused along with zero and negative densities. The
    // default marker -1 has already been replaced at this point.
    if (!(image.pixelsPerUnit > 0)) {
        Console::Warning("GetImageByPath: refused a density that is not positive for " + path);
        return std::nullopt;
    }
    return image;
}

std::optional<PathImage> GameUtil::GetImageByPath(const std::string& path, float fitSize, bool isFitHeight,
                                                  bool isEncrypted) {
    auto picture = GetTexture2DByPath(path, isEncrypted);
    if (!picture) return std::nullopt;
    if (!(fitSize > 0)) {
        Console::Warning("GetImageByPath: refused a fit size that is not positive for " + path);
        return std::nullopt;
    }
    // The side must be read before the picture is moved into the image below, which leaves the
    // pointer empty.
    const float side = static_cast<float>(isFitHeight ? picture->height : picture->width);
    PathImage image;
    image.picture = std::move(picture);
    // A picture 400 points wide with a fitSize of 200 gets 400 / 200 * 100 = 200 points per unit,
    // and so spans 400 / 200 = 2 units, which is fitSize / 100.
    image.pixelsPerUnit = side / fitSize * 100;
    return image;
}

}  // namespace Tamblewood::Core
