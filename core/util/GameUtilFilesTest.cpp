/*
 * Checks the file operations of GameUtil on real folders: the tests prepare files, call the
 * service, then look at the folders, the returned values and the logged messages. Calls that
 * report through a callback go through the fixture's Copy and Read, which turn the report into a
 * return value; this relies on the callback running before the call returns. Archives for the
 * failure cases are made with the zip command, and a helper that blocks writing to a folder shows
 * where staging takes place. Failures are checked twice over, by the reported outcome and by the
 * files that must not appear.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "core/files/FrameworkConstant.h"
#include "core/testing/StorageFixture.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/PictureBytes.h"

namespace Tamblewood::Core {
namespace {

namespace fs = std::filesystem;

// The smallest record that GetClassFromLocalJSONFile can decode: DescribeFields ties each JSON key
// to the member that receives it.
struct SavedProgress {
    int stars = 0;
    std::string name;
    void DescribeFields(RecordFields& fields) { fields("stars", stars)("name", name); }
};

class GameUtilFilesTest : public tw::testing::StorageFixture {
protected:
    GameUtil& Util() { return *GameUtil::Instance(); }
    // The data folder lies one level below DataDir(), so tests can keep sources outside it and can
    // block the folder above it without blocking the data folder.
    fs::path W() const { return DataDir() / "data"; }

    // Stays without a value when the callback never comes, so comparing the result with true or
    // false also proves that a report was made. The lambda writes to a local by reference, which
    // is valid only while CopyLocalFile reports within the call.
    std::optional<bool> Copy(const fs::path& source, const fs::path& dest, bool unzip) {
        std::optional<bool> result;
        Util().CopyLocalFile(source.string(), dest.string(), unzip, [&](bool ok) {
            EXPECT_FALSE(result.has_value()) << "reported twice";
            result = ok;
        });
        return result;
    }

    // None is a legitimate answer here, so a separate flag is needed to tell "reported none" from
    // "did not report".
    std::optional<GameUtil::Lines> Read(const std::string& path, bool isFullPath) {
        std::optional<GameUtil::Lines> result;
        bool called = false;
        Util().ReadStreamingAssetFile(path, isFullPath, [&](std::optional<GameUtil::Lines> lines) {
            called = true;
            result = std::move(lines);
        });
        EXPECT_TRUE(called);
        return result;
    }

    // Runs in folder, so both archive and entry are relative to it and the entry is stored under
    // that relative name. Zipping into an existing archive adds to it. The names are put between
    // single quotes for the shell and must not contain one. Returns 0 on success.
    static int Zip(const fs::path& folder, const std::string& archive, const std::string& entry) {
        const std::string command =
            "cd '" + folder.string() + "' && zip -q '" + archive + "' '" + entry + "'";
        return std::system(command.c_str());
    }
};

TEST_F(GameUtilFilesTest, CopiesAShippedArchiveAndUnpacksItThroughATempArchive) {
    EXPECT_EQ(Copy(shippedDir / "tncpp.zip", W(), true), true);

    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "en_US.txt"));
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "zh_HK.html"));
    int archives = 0;
    for (const auto& entry : fs::directory_iterator(FrameworkConstant::LocalTempFolderPath())) {
        // Counts only names of the form GetBeforeUnzipTempFilePath gives, so other contents of the
        // temp folder do not matter.
        archives +=
            entry.path().filename().string().starts_with("file_") && entry.path().extension() == ".zip";
    }
    EXPECT_EQ(archives, 0);  // the temp archive is removed once unpacked
}

TEST_F(GameUtilFilesTest, CopyReplacesTheTargetAndCreatesItsFolder) {
    WriteFile(W() / "deep" / "folder" / "coding.db", "old");
    EXPECT_EQ(Copy(shippedDir / "coding.db", W() / "deep" / "folder" / "coding.db", false), true);
    EXPECT_EQ(fs::file_size(W() / "deep" / "folder" / "coding.db"), fs::file_size(shippedDir / "coding.db"));
}

TEST_F(GameUtilFilesTest, CopyReportsFalseOnceForEveryFailureAndInstallsNothing) {
    const fs::path sources = DataDir() / "sources";
    // Begins with the signature of a zip entry but has no central directory, so it can be copied
    // and then fails in the unpacking. The space after \x04 ends the hexadecimal escape.
    WriteFile(sources / "corrupt.zip", "PK\x03\x04 this is not a whole archive");
    WriteFile(sources / "inner" / "note.txt", "x");
    WriteFile(sources / "escape.txt", "outside");
    // The two calls build one archive with an entry that climbs out of the folder and an ordinary
    // one. The ordinary entry shows that a refused archive installs nothing at all, not merely
    // that the bad entry is skipped.
    ASSERT_EQ(Zip(sources / "inner", "../escaping.zip", "../escape.txt"), 0);
    ASSERT_EQ(Zip(sources / "inner", "../escaping.zip", "note.txt"), 0);

    EXPECT_EQ(Copy(sources / "missing.zip", W() / "target", true), false);
    EXPECT_EQ(Copy(sources / "corrupt.zip", W() / "target", true), false);
    EXPECT_EQ(Copy(sources / "escaping.zip", W() / "target", true), false);

    EXPECT_FALSE(fs::exists(W() / "target" / "note.txt"));
    // This is where "../escape.txt" would land when unpacked into the folder "target".
    EXPECT_FALSE(fs::exists(W() / "escape.txt"));
    EXPECT_TRUE(LoggedError("Cannot unzip"));
}

// Makes a folder refuse new entries while it lives: by its mode, or, for a user whom modes do not
// stop (root), by the file system's immutable flag.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder(std::move(folder)) {
        // Reading and entering stay possible, so paths below the folder can still be reached; only
        // adding or removing entries in it is blocked.
        fs::permissions(this->folder, fs::perms::owner_read | fs::perms::owner_exec);
        // Root is not held back by modes, so the effect is tried out rather than assumed, and the
        // flag is set only when it is needed.
        if (!Refuses()) SetImmutable(true);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        // The flag must go first, because the mode of an immutable folder cannot be changed. Both
        // are undone so that the folder can be written to and removed again after the test.
        SetImmutable(false);
        fs::permissions(folder, fs::perms::owner_all);
    }
    // Whether a new entry is refused now.
    bool Refuses() const {
        std::error_code error;
        const fs::path probe = folder / "probe";
        // When the probe cannot be created, error keeps the refusal; when it can, remove() clears
        // error again and no trace is left.
        if (fs::create_directory(probe, error)) fs::remove(probe, error);
        return static_cast<bool>(error);
    }

private:
    // Reads the flags and changes one bit, so the folder's other flags survive. Failures are not
    // reported: not every file system or user can do this, and Refuses() shows whether it worked.
    void SetImmutable(bool on) const {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
    }
    fs::path folder;
};

TEST_F(GameUtilFilesTest, CopiesAndUnpackingStageInsideTheDataFolderAndLeaveNothingBehind) {
    // What is unpacked into the data folder itself must not need the folder above it.
    ReadOnlyFolder parent(DataDir());
    if (!parent.Refuses()) GTEST_SKIP() << "cannot make a folder read-only here";
    // Three kinds of target: the data folder itself, a folder inside it and a single file. The
    // first is the critical one, since staging beside the data folder would need the blocked
    // folder.
    ASSERT_EQ(Copy(shippedDir / "tncpp.zip", W(), true), true);
    ASSERT_EQ(Copy(shippedDir / "tncpp.zip", W() / "LevelDetails", true), true);
    ASSERT_EQ(Copy(shippedDir / "coding.db", W() / "coding.db", false), true);
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "en_US.txt"));
    EXPECT_TRUE(fs::is_regular_file(W() / "LevelDetails" / "tncpp" / "en_US.txt"));

    // Walks from DataDir() rather than W(), so a leftover beside the data folder would be found
    // too.
    for (const auto& entry : fs::recursive_directory_iterator(DataDir())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".unzip-"), std::string::npos) << entry.path();
        EXPECT_EQ(name.find(".copy-"), std::string::npos) << entry.path();
    }
    // The staging folder remains after use, only empty; is_empty would throw if it did not exist.
    EXPECT_TRUE(fs::is_empty(FrameworkConstant::LocalStagingFolderPath()));
}

TEST_F(GameUtilFilesTest, StartUpClearsWhatAStoppedRunLeftInTheStagingFolder) {
    const fs::path staging = FrameworkConstant::LocalStagingFolderPath();
    // Pins the location, because the files below are meant to lie inside it and the archive just
    // outside it, one level up.
    ASSERT_EQ(staging, W() / "Temp" / "Staging");
    WriteFile(staging / ".unzip-Ab12Cd" / "new" / "tncpp" / "en_US.txt", "half");
    WriteFile(staging / "coding.db.copy-4242-0", "half a database");
    WriteFile(W() / "Temp" / "file_1-0.zip", "a downloaded archive");

    GameUtil::ClearStagingLeftovers();

    EXPECT_FALSE(fs::exists(staging));
    EXPECT_TRUE(fs::exists(W() / "Temp" / "file_1-0.zip")) << "only the staging folder is cleared";
    // Five entries: ".unzip-Ab12Cd", "new", "tncpp", "en_US.txt" and the database copy. remove_all
    // counts six with the staging folder itself, which the message leaves out.
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info,
                                 "cleared 5 files and folders that a stopped run left"));
    GameUtil::ClearStagingLeftovers();  // nothing left: quiet
}

TEST_F(GameUtilFilesTest, ReadsShippedTextFilesAsCleanLines) {
    // Covers "\r\n" line ends, an empty line in the middle and a last line without a line end.
    WriteFile(shippedDir / "notes" / "windows.txt", "first\r\nsecond\r\n\r\nlast");

    auto relative = Read("notes/windows.txt", false);
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(*relative, (GameUtil::Lines{"first", "second", "", "last"}));
    EXPECT_EQ(Read("/notes/windows.txt", false), relative);
    EXPECT_EQ(Read((shippedDir / "notes" / "windows.txt").string(), true), relative);
    EXPECT_EQ(Read("notes/missing.txt", false), std::nullopt);
    Util().ReadStreamingAssetFile("notes/windows.txt", false, nullptr);  // no callback: nothing happens
}

TEST_F(GameUtilFilesTest, TempArchivePathsAreUniquePerCall) {
    std::set<std::string> paths;
    // A thousand calls in a row put many into the same millisecond, where only the sequence keeps
    // them apart. The set drops duplicates, so its size counts the distinct paths.
    for (int i = 0; i < 1000; ++i) paths.insert(GameUtil::GetBeforeUnzipTempFilePath());
    EXPECT_EQ(paths.size(), 1000u);
    const std::string one = *paths.begin();
    EXPECT_TRUE(one.starts_with(FrameworkConstant::LocalTempFolderPath() + "/file_")) << one;
    EXPECT_TRUE(one.ends_with(".zip"));
}

TEST_F(GameUtilFilesTest, DeletingFilesOfAFolderKeepsItsSubFolders) {
    WriteFile(W() / "Temp" / "a.zip", "a");
    WriteFile(W() / "Temp" / "b.zip", "b");
    WriteFile(W() / "Temp" / "keep" / "c.txt", "c");

    GameUtil::DeleteAllFilesInFolder((W() / "Temp").string());
    EXPECT_FALSE(fs::exists(W() / "Temp" / "a.zip"));
    EXPECT_FALSE(fs::exists(W() / "Temp" / "b.zip"));
    EXPECT_TRUE(fs::exists(W() / "Temp" / "keep" / "c.txt"));

    GameUtil::DeleteWholeFolder((W() / "Temp").string());
    EXPECT_FALSE(fs::exists(W() / "Temp"));
    // The folder is gone by now: both functions must take a missing folder as nothing to do and
    // log that.
    GameUtil::DeleteWholeFolder((W() / "Temp").string());
    GameUtil::DeleteAllFilesInFolder((W() / "Temp").string());
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info,
                                 "Folder does not exists. No need to do anything."));
}

TEST_F(GameUtilFilesTest, CachesQuestionsUnderPlainNamesOnly) {
    EXPECT_TRUE(Util().CacheQuestionToLocal("42", "{\"a\":1}").Ok());
    // The second write under the same id must replace the first, so only the later text may be
    // read back.
    EXPECT_TRUE(Util().CacheQuestionToLocal("42", "{\"a\":2}").Ok());
    std::ifstream cached(FrameworkConstant::QuestionSavedPath() + "/question_42.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(cached)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"a\":2}");

    EXPECT_EQ(Util().CacheQuestionToLocal("1/../../escape", "{}").GetCode(), tw::Status::Code::Invalid);
    EXPECT_FALSE(fs::exists(W() / "escape.json"));
    EXPECT_EQ(GameUtil::GetLocalAssetBundleFileFullPath("../prefs.db"), std::nullopt);
    EXPECT_EQ(GameUtil::GetLocalAssetBundleFileFullPath("scenes.bundle"),
              (W() / "AssetBundles" / "scenes.bundle").string());
    EXPECT_EQ(GameUtil::GetLocalJSONFilePersistentPath("xpl.json"), (W() / "JSON" / "xpl.json").string());
}

TEST_F(GameUtilFilesTest, ReadsRecordsFromLocalJSONFiles) {
    // The number is given as text and there is a key the record does not describe; decoding must
    // convert the one and ignore the other.
    WriteFile(W() / "JSON" / "progress.json", R"({"stars":"3","name":"Loops","extra":1})");
    WriteFile(W() / "JSON" / "empty.json", "");
    WriteFile(W() / "JSON" / "broken.json", "{\"stars\":");

    std::optional<SavedProgress> read = GameUtil::GetClassFromLocalJSONFile<SavedProgress>("progress.json");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->stars, 3);
    EXPECT_EQ(read->name, "Loops");
    for (const char* name : {"missing.json", "empty.json", "broken.json"}) {
        EXPECT_FALSE(GameUtil::GetClassFromLocalJSONFile<SavedProgress>(name, true).has_value()) << name;
    }
}

// A 400 x 50 PNG's signature and header chunk only: it starts like a picture but holds no pixels.
constexpr unsigned char kPngHeader[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00,
                                        0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x01, 0x90, 0x00, 0x00,
                                        0x00, 0x32, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0x7e, 0x1a, 0xca};

// The stream is a temporary, destroyed at the end of the statement, so the file is closed and
// complete when the function returns.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(GameUtilFilesTest, PicturesFromPathsTakeTheirSizeAndDensity) {
    const std::string path = DataDir().string() + "/wide.png";
    WriteBytes(path, tw::testing::EncodePng(400, 50));

    auto picture = GameUtil::GetTexture2DByPath(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 400);
    EXPECT_EQ(picture->height, 50);

    // The 400 x 50 picture gives 100 by default and 64 as asked; fitted by width it is 400 / 200 *
    // 100 = 200, by height 50 / 25 * 100 = 200. The calls with four arguments select the fit size
    // overload, the shorter ones the density overload.
    struct Case {
        std::optional<PathImage> image;
        float pixelsPerUnit;
    } cases[] = {
        {GameUtil::GetImageByPath(path), GameUtil::kDefaultPixelsPerUnit},
        {GameUtil::GetImageByPath(path, false, 64), 64},
        {GameUtil::GetImageByPath(path, 200, false, false), 200},  // by width
        {GameUtil::GetImageByPath(path, 25, true, false), 200},    // by height
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image);
        EXPECT_FLOAT_EQ(c.image->pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(c.image->picture->width, 400);
        EXPECT_FLOAT_EQ(c.image->pivotX, 0.5F);
        EXPECT_FLOAT_EQ(c.image->pivotY, 0.5F);
    }
}

TEST_F(GameUtilFilesTest, UnreadablePicturesGiveNoneWithAWarning) {
    const std::string text = DataDir().string() + "/notes.png";
    std::ofstream(text) << "not a picture";
    const std::string truncated = DataDir().string() + "/short.png";
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(kPngHeader), 12);
    const std::string headerOnly = DataDir().string() + "/header.png";
    std::ofstream(headerOnly, std::ios::binary)
        .write(reinterpret_cast<const char*>(kPngHeader), sizeof kPngHeader);
    const std::vector<unsigned char> photo = tw::testing::EncodeJpeg(64, 48);
    const std::string cutPhoto = DataDir().string() + "/cut.jpg";
    // The first half of a real JPEG: its start is valid but the data breaks off, so a check of the
    // header alone would accept it.
    WriteBytes(cutPhoto, {photo.begin(), photo.begin() + static_cast<long>(photo.size() / 2)});

    EXPECT_EQ(GameUtil::GetTexture2DByPath(""), nullptr);
    // The last path is a folder, which must give none like the files that are damaged or missing.
    for (const std::string& path :
         {text, truncated, headerOnly, cutPhoto, DataDir().string() + "/missing.png", DataDir().string()}) {
        EXPECT_EQ(GameUtil::GetTexture2DByPath(path), nullptr) << path;
        EXPECT_FALSE(GameUtil::GetImageByPath(path)) << path;
        EXPECT_FALSE(GameUtil::GetImageByPath(path, 100, false, false)) << path;
    }
    EXPECT_TRUE(LoggedWarning("cannot read a PNG or JPEG picture"));
    const std::string wide = DataDir().string() + "/wide.png";
    // A good picture, so the refusals below can only come from the sizes: 0 is the fit size in the
    // first call and the density in the second.
    WriteBytes(wide, tw::testing::EncodePng(400, 50));
    EXPECT_FALSE(GameUtil::GetImageByPath(wide, 0, false, false));
    EXPECT_FALSE(GameUtil::GetImageByPath(wide, false, 0));
}

}  // namespace
}  // namespace Tamblewood::Core
