/*
 * Installs the shipped archives into local folders and keeps the stored checksums and version in
 * step with what is installed. HandleProjectStreamingAssets runs the stage images, then TNCPP,
 * then in LearningCenter mode the level details, and stops at the first failed step. A step
 * unpacks its archive first and records it afterwards, so a failed copy is tried again on a later
 * run. Checksum rows for TNCPP and level details wait in pendingChecksumWrites until
 * FlushChecksumWrites applies them, in queue order, as one batch. isStepFailed is the shared flag
 * by which a step tells the caller to stop.
 */
#include "net/StreamingAssetsHandler.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "net/ContentCatalogueHooks.h"
#include "platform/base/Result.h"
#include "platform/engine/Console.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using tw::engine::Console;
using AssetType = DownloadEnum::DownloadAssetType;
using Lines = Core::GameUtil::Lines;

constexpr std::string_view kDelimiter = "||";

// Text made only of white space gives an empty string, which the callers treat as no checksum or
// as a line to skip.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

// Every part between "||" delimiters, empty parts kept.
std::vector<std::string> SplitAtDelimiter(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The search resumes behind the delimiter just found: "a||b||" gives "a", "b" and an empty
    // last part. Text without a delimiter comes back as a single part, which is how
    // AddOrUpdateChecksum recognises a line it cannot use.
    for (std::size_t at = text.find(kDelimiter); at != std::string::npos; at = text.find(kDelimiter, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + kDelimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The shipped text file's lines; none when it is missing or unreadable.
std::optional<Lines> ReadShippedLines(const std::string& path) {
    // The callback fills a local by reference, so it has to run before ReadStreamingAssetFile
    // returns. The result stays empty when there is no GameUtil instance.
    std::optional<Lines> read;
    if (auto* util = Core::GameUtil::Instance()) {
        util->ReadStreamingAssetFile(path, true,
                                     [&](std::optional<Lines> lines) { read = std::move(lines); });
    }
    return read;
}

std::string ShippedListPath(StreamingAssetsHandler::InitialAssetType type) {
    using Type = StreamingAssetsHandler::InitialAssetType;
    switch (type) {
        case Type::TNCPP:
            return ::tw::core::GameDataConstant::StreamingAssetsTNCPPChecksumFilePath();
        case Type::QuestionsByStage:
            return ::tw::core::GameDataConstant::StreamingAssetsQuestionsByStageChecksumFilePath();
        case Type::LevelDetails:
            // LevelDetails leaves the switch for the return below, which also answers for a value
            // outside the enumerators.
            break;
    }
    return ::tw::core::GameDataConstant::StreamingAssetsLevelDetailsChecksumFilePath();
}

// Where a new level-details archive is unpacked before it replaces the installed folder: beside
// it, so the swap is a rename on one file system.
std::string StagingFolderFor(const std::string& folder) {
    // The process id keeps the folders of two running processes apart. The folder must come
    // without a trailing slash, or the staging name would lie inside it instead of beside it.
    return folder + ".staging-" + std::to_string(::getpid());
}

// Puts the unpacked staging folder in the place of folder. The old folder is moved aside first and
// put back when the new one cannot be moved in, so folder always holds one whole catalogue.
tw::Status SwapFolderIn(const std::string& staging, const std::string& folder) {
    std::error_code error;
    const std::string aside = folder + ".replaced-" + std::to_string(::getpid());
    // A folder left under this name has to go first, since a rename onto a folder that is not
    // empty fails.
    fs::remove_all(aside, error);
    // On a first install there is nothing to move aside, and nothing to put back if the second
    // rename fails.
    const bool hadFolder = fs::exists(folder, error);
    if (hadFolder) {
        fs::rename(folder, aside, error);
        // The installed folder has not been touched at this point, so there is nothing to undo.
        if (error) return tw::Status::Io("cannot move " + folder + " aside : " + error.message());
    }
    fs::rename(staging, folder, error);
    if (error) {
        // The message is built before the old folder is moved back, because that rename overwrites
        // error.
        const std::string message =
            "cannot move the new level details into " + folder + " : " + error.message();
        if (hadFolder) fs::rename(aside, folder, error);
        return tw::Status::Io(message);
    }
    // The new folder is already in place, so trouble in removing the old one does not turn the
    // swap into a failure.
    fs::remove_all(aside, error);
    return tw::Status::Success();
}

}  // namespace

// A value outside the enumerators gives nullopt, and the checksum methods then leave the store
// alone and report success.
std::optional<DownloadEnum::DownloadAssetType> StreamingAssetsHandler::ToDownloadAssetType(
    InitialAssetType type) {
    switch (type) {
        case InitialAssetType::LevelDetails:
            return AssetType::LevelDetails;
        case InitialAssetType::QuestionsByStage:
            return AssetType::QuestionsByStage;
        case InitialAssetType::TNCPP:
            return AssetType::TNCPP;
    }
    return std::nullopt;
}

std::string StreamingAssetsHandler::InitialAssetTypeName(InitialAssetType type) {
    switch (type) {
        case InitialAssetType::LevelDetails:
            return "LevelDetails";
        case InitialAssetType::QuestionsByStage:
            return "QuestionsByStage";
        case InitialAssetType::TNCPP:
            return "TNCPP";
    }
    return std::to_string(static_cast<int>(type));
}

tw::engine::Routine StreamingAssetsHandler::HandleProjectStreamingAssets() {
    // The failed flag and the queue are members, so both are reset here; otherwise an earlier run
    // could stop this one or add its rows to it.
    isStepFailed = false;
    pendingChecksumWrites.clear();
    for (auto step : {&StreamingAssetsHandler::InstallStageImages, &StreamingAssetsHandler::InstallTNCPP}) {
        // Each step is awaited before the next begins, so isStepFailed is settled when it is read
        // and the steps do not overlap in the shared queue.
        const tw::engine::WaitRoutine finished{StartRoutine((this->*step)())};
        co_await finished;
        if (isStepFailed) break;
    }
    if (!isStepFailed &&
        ::tw::core::GameConfig::GameMode() == tw::core::GameConfigEnum::GameMode::LearningCenter) {
        // This step flushes the queue itself, including a TNCPP row queued before it. If it fails
        // before that point, the flush at the end of this routine still stores the TNCPP row.
        const tw::engine::WaitRoutine levelDetails{StartRoutine(InstallLevelDetails())};
        co_await levelDetails;
    } else if (!isStepFailed) {
        Console::Log("Finished initialize default game content");
    }
    // The rows of the steps that succeeded, also when a later one failed.
    if (!FlushChecksumWrites().Ok())
        Console::Error(
            "The checksums of the installed content are not stored; the content update fetches it again.");
}

// Decides by comparing the first line of the shipped checksum file with the stored checksum. A
// missing file or a blank first line leaves isNeedCopy false, so the routine ends without a copy
// and without failing the step.
tw::engine::Routine StreamingAssetsHandler::InstallStageImages() {
    const std::string checksumPath =
        ::tw::core::GameDataConstant::StreamingAssetsStageImagesChecksumFilePath();
    std::optional<Lines> lines = ReadShippedLines(checksumPath);
    std::string latestChecksum;
    bool isNeedCopy = false;
    if (!lines || lines->empty()) {
        Console::Error("Fail to insert StageImagesChecksum. checksum file does not exist : " + checksumPath);
    } else {
        latestChecksum = Trimmed(lines->front());
        if (!latestChecksum.empty()) {
            APICallHandler* facade = APICallHandler::Instance();
            // Without a facade the stored checksum counts as absent, so the images are copied, but
            // no row can be written afterwards.
            std::optional<std::string> stored = facade ? facade->GetStageImagesChecksum() : std::nullopt;
            if (!stored) {
                Console::Log("Current StageImages checksum not exist, need to copy StageImages");
                isNeedCopy = true;
            } else if (*stored != latestChecksum) {
                Console::Log("Not latest version, need to update StageImages");
                isNeedCopy = true;
            }
        }
    }
    co_await tw::engine::NextFrame{};
    if (!isNeedCopy) {
        Console::Log("StageImages are already the newest ones");
        co_return;
    }
    const std::string zipPath = ::tw::core::GameDataConstant::StreamingAssetsStageImagesZipPath();
    Console::Log("Start to copy StageImages. GameDataConstant.StreamingAssetsStageImagesZipPath :: " +
                 zipPath);
    // value_or(false) makes a copy that gave no answer count as a failed one.
    const bool copied =
        CopyShippedArchive(zipPath, ::tw::core::GameDataConstant::LocalStageImagesAfterUnZipFolderPath())
            .value_or(false);
    co_await tw::engine::NextFrame{};
    // Leaving before the checksum is stored keeps the old value, so the next run sees a difference
    // and copies again.
    if (!copied) {
        FailStep("Failed to initialize StageImages");
        co_return;
    }
    if (APICallHandler* facade = APICallHandler::Instance()) {
        // Logged by the store; without the row the next start copies the images again.
        facade->AddOrUpdateStageImagesChecksum(latestChecksum).IgnoreError();
    }
    Console::Log("StageImages copy finished");
}

// Only the presence of the file decides here. While it exists, a different shipped checksum does
// not cause a copy.
tw::engine::Routine StreamingAssetsHandler::InstallTNCPP() {
    if (::tw::core::GameManager::CheckIsTNCPPFileExist(tw::core::LangType::Undefined)) {
        Console::Log("TNCPP already exist in persistent path");
        co_return;
    }
    Console::Log("Start to Copy TNCPP");
    const bool copied = CopyShippedArchive(::tw::core::GameDataConstant::StreamingAssetsTNCPPZipPath(),
                                           ::tw::core::GameDataConstant::LocalTNCPPAfterUnZipFolderPath())
                            .value_or(false);
    co_await tw::engine::NextFrame{};
    if (!copied) {
        FailStep("Failed to initialize TNCPP");
        co_return;
    }
    Console::Log("TNCPP Copy Finished");
    // The row is only queued here and reaches the store with the next flush, which also sets the
    // cached TNCPP version.
    QueueInitialAssetsChecksum(InitialAssetType::TNCPP);
    co_await tw::engine::NextFrame{};
}

tw::engine::Routine StreamingAssetsHandler::InstallLevelDetails() {
    bool isNeedReinitialize = false;
    std::string latestVersion;
    // The check calls back before it returns, so both locals are filled when the next lines run.
    CheckIsNeedToReinitializeLevelDetailsStreamingAssets([&](bool need, const std::string& version) {
        isNeedReinitialize = need;
        latestVersion = version;
    });
    co_await tw::engine::NextFrame{};
    if (!isNeedReinitialize) {
        Console::Log("Initial LevelDetails is already in latest version");
        Console::Log("Finished initialize default game content");
        co_return;
    }
    Console::Log("Start to re-initialize LevelDetails");
    // Unpacked beside the installed catalogue and swapped in whole: a broken archive leaves the
    // installed files (and their checksum rows) as they were, and the next start tries again.
    const std::string folder = Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" +
                               std::string(::tw::core::GameDataConstant::LevelDetailsJSONFolderName);
    const std::string staging = StagingFolderFor(folder);
    std::error_code error;
    // Files left in staging by an earlier attempt would otherwise be mixed with the new ones and
    // swapped in with them.
    fs::remove_all(staging, error);
    bool installed =
        CopyShippedArchive(::tw::core::GameDataConstant::StreamingAssetsLevelDetailsJSONsZipPath(), staging)
            .value_or(false);
    // The installed folder is touched only after the archive has been unpacked without an error.
    if (installed) {
        if (tw::Status swapped = SwapFolderIn(staging, folder); !swapped.Ok()) {
            Console::Error(swapped.Message());
            installed = false;
        }
    }
    // After a successful swap the staging path no longer exists and this does nothing; after a
    // failure it clears what was unpacked.
    fs::remove_all(staging, error);
    co_await tw::engine::NextFrame{};
    if (!installed) {
        FailStep("Failed to re-initialize LevelDetails");
        co_return;
    }
    // The deletion is queued ahead of the two inserts below because the writes run in queue order;
    // the other way round it would remove the fresh rows. It works by asset type, so a TNCPP row
    // queued earlier stays.
    pendingChecksumWrites.push_back([] {
        if (tw::Status deleted = DeleteAllChecksum(InitialAssetType::LevelDetails); !deleted.Ok())
            return deleted;
        return DeleteAllChecksum(InitialAssetType::QuestionsByStage);
    });
    Console::Log("LevelDetails re-initialize Finished");
    QueueInitialAssetsChecksum(InitialAssetType::LevelDetails);
    QueueInitialAssetsChecksum(InitialAssetType::QuestionsByStage);
    co_await tw::engine::NextFrame{};
    // The rows go in before the version that says they match the installed files; without them
    // the version stays, so the next start installs and seeds again.
    if (tw::Status seeded = FlushChecksumWrites(); !seeded.Ok()) {
        FailStep("Failed to store the LevelDetails checksums: " + seeded.Message());
        co_return;
    }
    SetCurrentInitialLevelDetailsVersion(latestVersion);
    // The reload comes last, once the new files are in place and their rows and version are
    // stored.
    ContentCatalogueHooks::ReloadAllDetails();
    Console::Log("Finished initialize default game content");
}

// Sets the flags and logs, but does not end the calling routine, which has to co_return itself.
// isStepFailed stops this run, while IsHandleStreamingAssetsSuccess keeps the failure visible
// outside the steps.
void StreamingAssetsHandler::FailStep(const std::string& message) {
    IsHandleStreamingAssetsSuccess = false;
    isStepFailed = true;
    Console::Error(message);
}

// True or false is the answer of the copy; nullopt means that there was no GameUtil or that the
// callback had not run when CopyLocalFile returned.
std::optional<bool> StreamingAssetsHandler::CopyShippedArchive(const std::string& archivePath,
                                                               const std::string& folder) {
    std::optional<bool> outcome;
    if (auto* util = Core::GameUtil::Instance()) {
        util->CopyLocalFile(archivePath, folder, true, [&](bool ok) { outcome = ok; });
    }
    return outcome;
}

// Does for one type what the install steps do in parts. The flush writes everything that is
// pending, not only the rows of this type.
tw::engine::Routine StreamingAssetsHandler::InsertInitialAssetsChecksum(InitialAssetType initialAssetType) {
    QueueInitialAssetsChecksum(initialAssetType);
    if (!FlushChecksumWrites().Ok())
        Console::Error("The checksums of " + InitialAssetTypeName(initialAssetType) + " are not stored.");
    co_await tw::engine::NextFrame{};
}

void StreamingAssetsHandler::QueueInitialAssetsChecksum(InitialAssetType initialAssetType) {
    const std::string name = InitialAssetTypeName(initialAssetType);
    Console::Log("Start InsertInitialAssetsChecksum : " + name);
    const std::string path = ShippedListPath(initialAssetType);
    if (std::optional<Lines> lines = ReadShippedLines(path)) {
        // The list is read now and its lines move into the closure, so the later write does not
        // depend on the file. One closure holds the whole list and stops at its first failed row.
        pendingChecksumWrites.push_back([initialAssetType, lines = std::move(*lines)] {
            for (const std::string& line : lines) {
                if (tw::Status written = AddOrUpdateChecksum(initialAssetType, line); !written.Ok())
                    return written;
            }
            return tw::Status::Success();
        });
    } else {
        // A missing list is logged and queues nothing; the step itself is not marked as failed.
        Console::Error("Fail to insert LevelDetailsChecksum. checksum file does not exist : " + path);
    }
    Console::Log("Finish InsertInitialAssetsChecksum : " + name);
}

tw::Status StreamingAssetsHandler::FlushChecksumWrites() {
    // An empty queue is a success even without a facade, so a run with nothing to store does not
    // report an error.
    if (pendingChecksumWrites.empty()) return tw::Status::Success();
    // The queue is emptied before anything is written, so a failed batch is not tried again by a
    // later flush in the same run. The clear is needed because a moved-from vector is not
    // guaranteed to be empty.
    std::vector<std::function<tw::Status()>> writes = std::move(pendingChecksumWrites);
    pendingChecksumWrites.clear();
    // Runs the writes in order and returns the first failure, which leaves the remaining ones
    // unrun. It refers to the local vector, so WithChecksumBatch has to call it before returning.
    auto writeAll = [&writes] {
        for (const auto& write : writes) {
            if (tw::Status written = write(); !written.Ok()) return written;
        }
        return tw::Status::Success();
    };
    APICallHandler* facade = APICallHandler::Instance();
    if (!facade) return tw::Status::Unavailable("no request facade; the checksum rows are not written");
    return facade->WithChecksumBatch(writeAll);
}

// Stores one line of a shipped list. For "5||abc" the second part, "abc", is passed first and "5"
// after it; for TNCPP the "5" is left out of the row and becomes the cached version instead.
tw::Status StreamingAssetsHandler::AddOrUpdateChecksum(InitialAssetType initialAssetType,
                                                       const std::string& rawStr) {
    const std::string line = Trimmed(rawStr);
    if (line.empty()) return tw::Status::Success();
    const std::vector<std::string> parts = SplitAtDelimiter(line);
    // Blank lines and lines without a delimiter count as success, so they do not stop the rest of
    // the list.
    if (parts.size() < 2) return tw::Status::Success();
    APICallHandler* facade = APICallHandler::Instance();
    std::optional<AssetType> assetType = ToDownloadAssetType(initialAssetType);
    if (!facade) return tw::Status::Unavailable("no request facade; the checksum row is not written");
    if (!assetType) return tw::Status::Success();
    if (initialAssetType != InitialAssetType::TNCPP)
        return facade->AddOrUpdateAssetChecksum(*assetType, parts[1], parts[0]);
    tw::Status written = facade->AddOrUpdateAssetChecksum(*assetType, parts[1], std::nullopt);
    // The cached version changes only once the row has been accepted, so a failed write leaves it
    // as it was.
    if (written.Ok()) Core::AccountStoreView::SetCachedTNCPPVersion(parts[0]);
    return written;
}

// A type without a mapping is a warning and a success, while a missing facade is an error that
// stops the batch before the new rows are added.
tw::Status StreamingAssetsHandler::DeleteAllChecksum(InitialAssetType initialAssetType) {
    std::optional<AssetType> assetType = ToDownloadAssetType(initialAssetType);
    if (!assetType) {
        Console::Warning(
            "Not yet config mapping from StreamingAssetsHandler.InitialAssetType to "
            "DownloadEnum.DownloadAssetType. "
            "Do not delete checksum.");
        return tw::Status::Success();
    }
    APICallHandler* facade = APICallHandler::Instance();
    if (!facade) return tw::Status::Unavailable("no request facade; the checksum rows are not deleted");
    return facade->DeleteAllChecksum(*assetType);
}

void StreamingAssetsHandler::CheckIsNeedToReinitializeLevelDetailsStreamingAssets(
    const std::function<void(bool, const std::string&)>& onCheckFinished) {
    GetLatestInitialLevelDetailsVersion([&](const std::string& latestVersion) {
        const std::string currentVersion = Core::AccountStoreView::InitialLevelDetailsVersion();
        // This tests for a difference, not for a newer version: with "1.2" stored and "1.1"
        // shipped the level details are installed again.
        const bool isNeed = currentVersion != latestVersion;
        if (isNeed) {
            Console::Log("Need to re-initialize LevelDetails : current initial version: " + currentVersion +
                         " ; latest initial version: " + latestVersion);
        }
        if (onCheckFinished) onCheckFinished(isNeed, latestVersion);
    });
}

void StreamingAssetsHandler::GetLatestInitialLevelDetailsVersion(
    const std::function<void(const std::string&)>& onFinished) {
    const std::string path = ::tw::core::GameDataConstant::StreamingAssetsLevelDetailsVersionFilePath();
    std::optional<Lines> lines = ReadShippedLines(path);
    std::string version;
    if (lines && !lines->empty()) {
        // The line is used untrimmed, and the same string is stored after the install, so an
        // unchanged file compares equal on the next run.
        version = lines->front();
    } else {
        Console::Error("Fail to read file : " + path +
                       " . Assume the latest level details version to be app version.");
        version = Core::GameUtil::GetVersionNumberString(false);
    }
    if (onFinished) onFinished(version);
}

// Must be called only after the files and their checksum rows are in place; once the version is
// stored, the next run with the same shipped version skips the install.
void StreamingAssetsHandler::SetCurrentInitialLevelDetailsVersion(const std::string& version) {
    Core::AccountStoreView::SetInitialLevelDetailsVersion(version);
    Console::Log("Current initial LevelDetails version : " + version);
}

}  // namespace Tamblewood::Networking
