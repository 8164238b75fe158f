// The installer of the shipped content, run by each entry scene once the local databases are
// ready: it unpacks the stage images when the shipped checksum differs from the stored one, the
// terms pages when none are installed, and (in the Rirudadi Zoriva edition) the level details when
// the shipped version differs from the stored one, and seeds the checksum rows from the shipped
// lists (committed together at the end of the run) so that the content update downloads only what
// differs from the shipped content. A new level-details archive is unpacked beside the installed
// files and swapped in only when whole, so a broken archive leaves the installed catalogue as it
// was. A scene component of the entry scene; main thread only; one run at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/download/DownloadEnum.h"
#include "core/files/StreamingAssetsHandlerBase.h"
#include "platform/base/Result.h"

namespace Tamblewood::Networking {

class StreamingAssetsHandler : public Core::StreamingAssetsHandlerBase {
public:
    enum class InitialAssetType { LevelDetails = 0, QuestionsByStage = 1, TNCPP = 2 };

    // LevelDetails -> LevelDetails, QuestionsByStage -> QuestionsByStage, TNCPP -> TNCPP; none for
    // any other value.
    static std::optional<DownloadEnum::DownloadAssetType> ToDownloadAssetType(InitialAssetType type);
    static std::string InitialAssetTypeName(InitialAssetType type);  // "LevelDetails", ...

    // Frame-stepped: writes the checksum rows of one type from its shipped list, in one commit.
    tw::engine::Routine InsertInitialAssetsChecksum(InitialAssetType initialAssetType);
    // Applies one line of a shipped list: "<version>||<checksum>" for the terms, "<product type or
    // stage id>||<checksum>" for the level details; blank lines and lines without "||" are skipped.
    // The outcome of the row's write (logged by the store when refused).
    static tw::Status AddOrUpdateChecksum(InitialAssetType initialAssetType, const std::string& rawStr);
    // Deletes every checksum row of the type's download kind.
    static tw::Status DeleteAllChecksum(InitialAssetType initialAssetType);

    // Calls onCheckFinished(need, latest version): need is true when the shipped level-details
    // version differs from the stored one.
    static void CheckIsNeedToReinitializeLevelDetailsStreamingAssets(
        const std::function<void(bool, const std::string&)>& onCheckFinished);
    // The first line of the shipped version file, or the application's version without one.
    static void GetLatestInitialLevelDetailsVersion(
        const std::function<void(const std::string&)>& onFinished);
    static void SetCurrentInitialLevelDetailsVersion(const std::string& version);

protected:
    tw::engine::Routine HandleProjectStreamingAssets() override;

private:
    tw::engine::Routine InstallStageImages();
    tw::engine::Routine InstallTNCPP();
    tw::engine::Routine InstallLevelDetails();
    // Reads one type's shipped list; its rows are written by the next flush.
    void QueueInitialAssetsChecksum(InitialAssetType initialAssetType);
    // Writes the queued checksum rows in one commit of the game database: all of them, or none
    // when one is refused (the outcome).
    tw::Status FlushChecksumWrites();
    // Ends the run with failure after a failed copy.
    void FailStep(const std::string& message);
    // Copies a shipped archive and unpacks it into folder; the outcome once the copy has reported.
    static std::optional<bool> CopyShippedArchive(const std::string& archivePath, const std::string& folder);

    bool isStepFailed = false;  // the current run stopped at a failed step
    // Row writes of the run's finished steps, committed together: each commit of the game database
    // waits for the disk, and a row lost to a crash only makes the next start copy again.
    std::vector<std::function<tw::Status()>> pendingChecksumWrites;
};

}  // namespace Tamblewood::Networking
