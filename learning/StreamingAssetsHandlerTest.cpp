// The shipped-content installer on a private copy of the build's shipped folder, with the real
// databases, preference store and catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/AccountStoreView.h"
#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "learning/LCProgramDetails.h"
#include "learning/testing/ContentFixture.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using AssetType = DownloadEnum::DownloadAssetType;
using InitialAssetType = StreamingAssetsHandler::InitialAssetType;
using Severity = tw::engine::Console::Severity;
using Core::AccountStoreView;
using Core::FrameworkConstant;

// Gives the line without its newline, or an empty string when the file is missing or empty.
std::string FirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Adds two checks to the content fixture: that a program's question maps are on disk, and how many
// archives lie in the temp folder.
class StreamingAssetsHandlerTest : public tw::learning::testing::ContentFixture {
protected:
    // Whether every question of the program's loaded catalogue has its map installed.
    void ExpectEveryMapInstalled(tw::core::LCEnum::ProgramType program) {
        // An empty list would let the loop below pass without checking a single file, so it counts
        // as a failure itself.
        const std::vector<std::string> maps = MapsOf(program);
        EXPECT_FALSE(maps.empty()) << tw::learning::LCProgramDetails::ProgramTypeName(program);
        for (const std::string& map : maps)
            EXPECT_TRUE(!map.empty() && fs::is_regular_file(LevelDetails() / map)) << "'" << map << "'";
    }
    // Passing an error code makes a missing temp folder count as 0 archives instead of throwing.
    int TempArchives() const {
        std::error_code error;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(FrameworkConstant::LocalTempFolderPath(), error))
            count += entry.path().extension() == ".zip";
        return count;
    }
};

// Follows a first start from end to end: the files of all three archives, the checksum rows, the
// stored versions, a loadable catalogue and the log lines.
TEST_F(StreamingAssetsHandlerTest, FirstStartUnpacksTheThreeArchivesAndSeedsTheRows) {
    EXPECT_EQ(RunInstaller(), true);

    EXPECT_TRUE(fs::is_regular_file(W() / "Resources" / "en" / "images" / "General_1.png"));
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "en_US.txt"));
    EXPECT_TRUE(fs::is_regular_file(LevelDetails() / "levelstage_hour_of_code.json"));
    // Goes through every program that has a level-stage file, so a program added to that table is
    // checked here as well.
    for (const auto& [program, file] :
         tw::learning::LCLevelManager::LevelDetailsJSONFileNameByProgramTypeDict)
        ExpectEveryMapInstalled(program);
    EXPECT_EQ(Facade().GetStageImagesChecksum(), FirstLine(shippedDir / "stage_images_checksum"));
    // The line is version, "||", checksum. For "5||abc" the delimiter is at 1, so the checksum
    // starts at 3 and the version is the first character.
    const std::string terms = FirstLine(shippedDir / "tncpp_version_and_checksum");
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::TNCPP, std::nullopt), terms.substr(terms.find("||") + 2));
    EXPECT_EQ(AccountStoreView::CachedTNCPPVersion(), terms.substr(0, terms.find("||")));
    std::ifstream list(shippedDir / "level_details_leveldetails_checksum");
    int rows = 0;
    // Each line pairs a product type with its checksum. A missing row is an empty optional, which
    // never equals the text, so it fails the comparison.
    for (std::string line; std::getline(list, line); ++rows) {
        const std::string productType = line.substr(0, line.find("||"));
        EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, productType),
                  line.substr(line.find("||") + 2));
    }
    // Without this count, a list that could not be opened would pass the loop above unread.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(),
              FirstLine(shippedDir / "level_details_version"));
    EXPECT_TRUE(Catalogue().GetLevelDetailsList(tw::core::LCEnum::ProgramType::HourOfCode));
    EXPECT_TRUE(Logged("Current StageImages checksum not exist, need to copy StageImages"));
    // The gap before the semicolon is where the stored version is printed; it is still empty on a
    // first start.
    EXPECT_TRUE(
        Logged("Need to re-initialize LevelDetails : current initial version:  ; latest initial version: "));
    EXPECT_TRUE(Logged("Finished initialize default game content"));
    // The staging folder carries the process id in its name and must be gone once the run has
    // succeeded.
    EXPECT_FALSE(fs::exists(LevelDetails().string() + ".staging-" + std::to_string(::getpid())));
}

// The catalogue is overwritten with a marker text, so any reinstallation would show as a changed
// file.
TEST_F(StreamingAssetsHandlerTest, ALaterStartWithNothingChangedCopiesNothing) {
    ASSERT_EQ(RunInstaller(), true);
    const fs::path catalogue = LevelDetails() / "levelstage_hour_of_code.json";
    WriteFile(catalogue, "kept as the player's device has it");
    // Taken after the first run, so the later comparison holds even if that run left archives in
    // the temp folder.
    const int archives = TempArchives();

    EXPECT_EQ(RestartAndRunInstaller(), true);

    EXPECT_EQ(ReadAll(catalogue), "kept as the player's device has it");
    EXPECT_EQ(TempArchives(), archives);
    EXPECT_TRUE(Logged("StageImages are already the newest ones"));
    EXPECT_TRUE(Logged("TNCPP already exist in persistent path"));
    EXPECT_TRUE(Logged("Initial LevelDetails is already in latest version"));
    // The copy steps announce themselves with these words, as in "Start to Copy TNCPP", so their
    // absence means no step began.
    EXPECT_FALSE(Logged("Start to"));
}

// Plants a "downloaded" checksum in two kinds of rows and a false catalogue on disk, then changes
// only the shipped version. All three marks must be replaced by shipped content.
TEST_F(StreamingAssetsHandlerTest, ANewShippedVersionReinstallsTheLevelDetailsAndReseedsTheirRows) {
    ASSERT_EQ(RunInstaller(), true);
    // The id is taken from the loaded catalogue, so the test does not depend on a particular stage
    // number.
    const std::string stage = std::to_string(FirstStageOf(tw::core::LCEnum::ProgramType::HourOfCode).id);
    ASSERT_TRUE(
        Facade().AddOrUpdateAssetChecksum(AssetType::LevelDetails, "downloaded", "hour_of_code").Ok());
    ASSERT_TRUE(Facade().AddOrUpdateAssetChecksum(AssetType::QuestionsByStage, "downloaded", stage).Ok());
    WriteFile(LevelDetails() / "levelstage_hour_of_code.json", "a downloaded catalogue");
    WriteFile(shippedDir / "level_details_version", "next-release\n");

    EXPECT_EQ(RestartAndRunInstaller(), true);

    // Compared with the source tree's own file, not with an earlier install, so the text must
    // really come from the shipped archive.
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"),
              ReadAll(fs::path(TW_SOURCE_DIR) / "data/LevelDetails/levelstage_hour_of_code.json"));
    EXPECT_NE(Facade().GetAssetChecksum(AssetType::LevelDetails, "hour_of_code"), "downloaded");
    const std::optional<std::string> shippedStage =
        ShippedListValue("level_details_questionsbystage_checksum", stage);
    // If the stage were missing from the shipped list, the next comparison could pass with two
    // empty optionals.
    ASSERT_TRUE(shippedStage) << "stage " << stage;
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::QuestionsByStage, stage), shippedStage);
    // The version file ends in a newline, which must not reach the stored value.
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), "next-release");
    EXPECT_TRUE(Logged("Need to re-initialize LevelDetails : current initial version: "));
    EXPECT_TRUE(Logged("Current initial LevelDetails version : next-release"));
    EXPECT_TRUE(Catalogue().GetLevelDetailsList(tw::core::LCEnum::ProgramType::HourOfCode));
}

// The new archive is unpacked apart from the installed one, so a broken one changes nothing: the
// catalogue, its rows and the stored version stay, and the next start tries again.
TEST_F(StreamingAssetsHandlerTest, ABrokenNewArchiveLeavesThePreviousContentWorking) {
    ASSERT_EQ(RunInstaller(), true);
    const std::string installed = ReadAll(LevelDetails() / "levelstage_explorer.json");
    const std::optional<std::string> row =
        Facade().GetAssetChecksum(AssetType::LevelDetails, "explorer_program");
    const std::string archive = ReadAll(shippedDir / "level_details.zip");
    // A zip keeps its central directory at the end, so the first half alone is not a readable
    // archive. The new version below is what makes the installer try it.
    WriteFile(shippedDir / "level_details.zip", archive.substr(0, archive.size() / 2));
    WriteFile(shippedDir / "level_details_version", "next-release\n");

    EXPECT_EQ(RestartAndRunInstaller(), false);

    EXPECT_TRUE(Logged("Failed to re-initialize LevelDetails"));
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_explorer.json"), installed);
    ExpectEveryMapInstalled(tw::core::LCEnum::ProgramType::Explorer);
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, "explorer_program"), row);
    EXPECT_NE(AccountStoreView::InitialLevelDetailsVersion(), "next-release");
    EXPECT_TRUE(Catalogue().GetLevelDetailsList(tw::core::LCEnum::ProgramType::Explorer));
    for (const auto& entry : fs::directory_iterator(LevelDetails().parent_path()))
        EXPECT_EQ(entry.path().filename(), "LevelDetails");  // no staging folder left behind

    // Only the archive is restored. The stored version still differs from "next-release", and that
    // difference triggers the second attempt.
    WriteFile(shippedDir / "level_details.zip", archive);
    EXPECT_EQ(RestartAndRunInstaller(), true);
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), "next-release");
}

// The stored version says the checksum rows match the installed files, so it goes in only with
// them: a refused row leaves the rows and the version as they were, and the next start seeds again.
TEST_F(StreamingAssetsHandlerTest, ARefusedChecksumRowKeepsTheVersionSoTheNextStartSeedsAgain) {
    ASSERT_EQ(RunInstaller(), true);
    const std::string version = AccountStoreView::InitialLevelDetailsVersion();
    const std::optional<std::string> row =
        Facade().GetAssetChecksum(AssetType::LevelDetails, "explorer_program");
    WriteFile(shippedDir / "level_details_version", "next-release\n");
    // Fetches the connection at each use, so that no handle is kept across the restart in between.
    auto gameDb = [] { return Database::DBCommonManager::GetSqlDB(Database::DBEnum::DBType::GameDB); };
    // The trigger is stored in the database, so it survives the restart. It refuses inserts but
    // lets deletes through, so the old rows are already deleted when the first new one fails.
    // ABORT undoes only the failing statement; getting the deleted rows back takes a rollback of
    // the whole transaction.
    ASSERT_TRUE(gameDb()
                    ->Execute({"CREATE TRIGGER refuse_rows BEFORE INSERT ON asset_checksum "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                               {}})
                    .Ok());

    EXPECT_EQ(RestartAndRunInstaller(), false);

    EXPECT_TRUE(Logged("Failed to store the LevelDetails checksums"));
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), version);
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, "explorer_program"), row)
        << "the deletes of the same unit are undone";

    // With the trigger gone and the old version still stored, the next start seeds the rows and
    // then moves the version on.
    ASSERT_TRUE(gameDb()->Execute({"DROP TRIGGER refuse_rows;", {}}).Ok());
    EXPECT_EQ(RestartAndRunInstaller(), true);
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), "next-release");
}

// The rows of the steps before a failed one are kept, so only the failed step is tried again.
TEST_F(StreamingAssetsHandlerTest, AFirstStartWithABrokenLevelArchiveKeepsTheImagesAndTerms) {
    // Cut before the first start, so unlike the broken update above there is no earlier content to
    // fall back on.
    const std::string archive = ReadAll(shippedDir / "level_details.zip");
    WriteFile(shippedDir / "level_details.zip", archive.substr(0, archive.size() / 3));

    EXPECT_EQ(RunInstaller(), false);

    EXPECT_EQ(Facade().GetStageImagesChecksum(), FirstLine(shippedDir / "stage_images_checksum"));
    EXPECT_TRUE(Facade().GetAssetChecksum(AssetType::TNCPP, std::nullopt));
    // No row, no version and no folder: the failed step leaves nothing that a later start could
    // take for an installed catalogue.
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, "hour_of_code"), std::nullopt);
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), "");
    EXPECT_FALSE(fs::exists(LevelDetails()));

    WriteFile(shippedDir / "level_details.zip", archive);
    EXPECT_EQ(RestartAndRunInstaller(), true);
    // The images' checksum row from the failed run is enough to skip them, while the level details
    // are now installed.
    EXPECT_TRUE(Logged("StageImages are already the newest ones"));
    EXPECT_TRUE(fs::is_regular_file(LevelDetails() / "levelstage_hour_of_code.json"));
}

// Shows the order of the steps: images come before the terms, and a failure there keeps the terms
// folder from being created.
TEST_F(StreamingAssetsHandlerTest, AFailedStageImageCopyEndsTheRunBeforeTheTerms) {
    fs::remove(shippedDir / "stage_images.zip");

    EXPECT_EQ(RunInstaller(), false);

    EXPECT_TRUE(Logged("Failed to initialize StageImages"));
    EXPECT_FALSE(fs::exists(W() / "tncpp"));
    // No checksum is recorded for images that were not installed, so they are not taken for
    // current on the next start.
    EXPECT_EQ(Facade().GetStageImagesChecksum(), std::nullopt);
    EXPECT_TRUE(Logged("Finished handling streaming assets. Is Success = False"));
}

// In this game mode the run succeeds without ever creating the level-details folder.
TEST_F(StreamingAssetsHandlerTest, OtherEditionsStopAfterTheTermsAndDeletedTermsComeBack) {
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::DUNRA);
    EXPECT_EQ(RunInstaller(), true);
    EXPECT_FALSE(fs::exists(LevelDetails()));
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "zh_HK.txt"));  // the partner edition's root language
    EXPECT_TRUE(Logged("Finished initialize default game content"));

    // Both the files and their checksum row are removed, so the terms look as if they had never
    // been installed.
    fs::remove_all(W() / "tncpp");
    ASSERT_TRUE(Facade().DeleteAllChecksum(AssetType::TNCPP).Ok());
    // The first run copied the terms too, so its log lines have to go before the copy message can
    // prove anything about the second.
    console.Clear();
    EXPECT_EQ(RunInstaller(), true);
    EXPECT_TRUE(Logged("Start to Copy TNCPP"));
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "zh_HK.txt"));
    EXPECT_TRUE(Facade().GetAssetChecksum(AssetType::TNCPP, std::nullopt));
}

// A missing checksum or version file is logged and does not stop the run.
TEST_F(StreamingAssetsHandlerTest, MissingListsAreLoggedAndTheRunGoesOn) {
    for (const char* name : {"stage_images_checksum", "level_details_version", "tncpp_version_and_checksum",
                             "level_details_leveldetails_checksum"})
        fs::remove(shippedDir / name);

    // The archives themselves are still there; only three checksum lists and the version file are
    // missing.
    EXPECT_EQ(RunInstaller(), true);

    EXPECT_TRUE(LoggedError("Fail to insert StageImagesChecksum. checksum file does not exist : "));
    EXPECT_TRUE(Logged("StageImages are already the newest ones"));
    // The path at the end is what identifies the terms list here, as the wording speaks of
    // LevelDetailsChecksum.
    EXPECT_TRUE(LoggedError("Fail to insert LevelDetailsChecksum. checksum file does not exist : " +
                            (shippedDir / "tncpp_version_and_checksum").string()));
    EXPECT_TRUE(LoggedError(" . Assume the latest level details version to be app version."));
    // With no version file, the app's version name is stored in its place.
    EXPECT_EQ(AccountStoreView::InitialLevelDetailsVersion(), tw::device::DeviceSettings::VersionName());
    EXPECT_TRUE(fs::is_regular_file(LevelDetails() / "levelstage_full_version.json"));
    // The terms' checksum comes only from the missing list, so no row is written for them.
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::TNCPP, std::nullopt), std::nullopt);
}

// Feeds single lines straight to the row writer, without running the installer, which is why the
// databases are prepared by hand first.
TEST_F(StreamingAssetsHandlerTest, ShippedListLinesWriteTheirRowsAndTheLastTermsVersionWins) {
    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    const struct {
        InitialAssetType type;
        const char* line;
    } lines[] = {
        {InitialAssetType::TNCPP, " 4||first \r"},
        {InitialAssetType::TNCPP, "5||abc||ignored"},
        {InitialAssetType::TNCPP, "no delimiter"},
        {InitialAssetType::TNCPP, "   "},
        {InitialAssetType::LevelDetails, "hour_of_code||h1"},
        {InitialAssetType::QuestionsByStage, "12||q1"},
        {InitialAssetType::QuestionsByStage, "||empty-id"},
    };
    // Every line reports success, including the blank one and the one without a delimiter, which
    // write nothing.
    for (const auto& line : lines)
        EXPECT_TRUE(StreamingAssetsHandler::AddOrUpdateChecksum(line.type, line.line).Ok());

    // "5||abc||ignored" replaces the row and version of the line before it, and its third field is
    // dropped. The two unusable lines after it leave both values alone.
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::TNCPP, std::nullopt), "abc");
    EXPECT_EQ(AccountStoreView::CachedTNCPPVersion(), "5");
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, "hour_of_code"), "h1");
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::QuestionsByStage, "12"), "q1");
    // An empty id before the delimiter is kept as a valid key.
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::QuestionsByStage, ""), "empty-id");

    ASSERT_TRUE(StreamingAssetsHandler::DeleteAllChecksum(InitialAssetType::QuestionsByStage).Ok());
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::QuestionsByStage, "12"), std::nullopt);
    // 7 has no mapped asset type, so the call warns, deletes nothing and still reports success.
    EXPECT_TRUE(StreamingAssetsHandler::DeleteAllChecksum(static_cast<InitialAssetType>(7)).Ok())
        << "nothing to delete";
    EXPECT_TRUE(
        LoggedWarning("Not yet config mapping from StreamingAssetsHandler.InitialAssetType to "
                      "DownloadEnum.DownloadAssetType. Do not delete checksum."));
    // Deleting one type's rows, and then an unmapped type, leaves the rows of other types in
    // place.
    EXPECT_EQ(Facade().GetAssetChecksum(AssetType::LevelDetails, "hour_of_code"), "h1");
}

}  // namespace
}  // namespace Tamblewood::Networking
