/*
 * Builds small archives with libzip, runs them through ExtractZip and compares the outcome's code,
 * its message and the tree left on disk with what the case demands. Each test has a root folder of
 * its own, which normally holds the archive, the target and the temporary folder side by side, so
 * one listing of root shows stray output as well as leftover staging. Failure cases put old files
 * in the target or list the tree beforehand, because a failed extraction must leave the target as
 * it was. Damage is done by rewriting an archive's bytes after libzip has closed it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/archive/ZipExtractor.h"

namespace tw::archive {
namespace {

namespace fs = std::filesystem;

struct FixtureEntry {
    std::string name;
    std::string content;        // ignored for folders (names ending in '/')
    bool symbolicLink = false;  // stored with Unix link attributes; content is the link target
};

class ZipExtractorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders.
        root =
            fs::temp_directory_path() / ("ZipExtractorTest-" + std::to_string(getpid()) + "-" + test->name());
        // Process ids come round again, so a run that died before TearDown may have left files
        // under this very name; they would show up in FilesUnderRoot.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes a small archive with libzip; entries are stored uncompressed so tests can damage
    // their bytes in place.
    fs::path MakeArchive(const std::string& fileName, const std::vector<FixtureEntry>& entries) {
        const fs::path path = root / fileName;
        int error = 0;
        // ZIP_TRUNCATE drops what an existing file held, so a loop can build the same archive name
        // again without inheriting the previous case's entries.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const FixtureEntry& entry : entries) {
            zip_int64_t index = -1;
            if (entry.name.ends_with('/')) {
                index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
            } else {
                // The last argument, 0, leaves the buffer with the caller: libzip keeps only the
                // pointer and reads it in zip_close. The entries must therefore stay alive and
                // unchanged until then, which the reference parameter gives for the whole call.
                zip_source_t* source =
                    zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
                index =
                    zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
                // Storing keeps the content byte for byte in the archive file, so a test can
                // search for a piece of text and change it there.
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
            }
            EXPECT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
            if (entry.symbolicLink) {
                // For Unix entries the upper 16 bits of the external attributes hold the file
                // mode. S_IFLNK | 0777 is 0xA1FF, which becomes 0xA1FF0000; the cast to unsigned
                // comes first because that shift would overflow a signed int.
                zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
            }
        }
        // libzip writes the archive only on closing, so before this call there is no finished file
        // to read or damage.
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    // A file that cannot be opened reads as an empty string, so comparing with "" does not prove
    // that a file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
    // it is flushed and closed by the end of its statement and the next line already sees the
    // bytes.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Extracts with the test's own temporary folder, as the game does with its data folder's.
    Result<int> Extract(const fs::path& archive, const fs::path& folder) const {
        return ExtractZip(archive.string(), folder.string(), Staging().string());
    }
    fs::path Staging() const { return root / "tmp"; }

    // Everything under root except the archives themselves and the temporary folder (but not what
    // is left in it), as "path" lines.
    std::vector<std::string> FilesUnderRoot() const {
        std::vector<std::string> names;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            // Folders are listed as well as files, and a leftover in the temporary folder appears
            // as "tmp/...", which makes the exact comparisons fail. The .zip test applies at any
            // depth, so a fixture's content should not use that extension.
            if (item.path().extension() != ".zip" && item.path() != Staging()) {
                names.push_back(fs::relative(item.path(), root).string());
            }
        }
        // Directory iteration has no defined order; sorting lets tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

// Covers a folder with its own entry (images/), one known only from a file's path (images/deep), a
// leading "./" that must vanish from the result, and an empty file. The target's parent does not
// exist beforehand either.
TEST_F(ZipExtractorTest, ExtractsFilesAndFoldersIntoANewFolder) {
    const fs::path archive = MakeArchive("stage_images.zip", {
                                                                 {"images/", ""},
                                                                 {"images/stage_1.png", "png-1"},
                                                                 {"images/deep/stage_2.png", "png-2"},
                                                                 {"./version.txt", "3||abc"},
                                                                 {"empty.txt", ""},
                                                             });
    const Result<int> result = Extract(archive, root / "out" / "StageImages");

    ASSERT_TRUE(result.Ok()) << result.Message();
    // The value counts files, not folders: two pictures, version.txt and empty.txt make 4, and the
    // images/ entry adds nothing.
    EXPECT_EQ(result.Value(), 4);
    EXPECT_EQ(Read(root / "out/StageImages/images/stage_1.png"), "png-1");
    EXPECT_EQ(Read(root / "out/StageImages/images/deep/stage_2.png"), "png-2");
    EXPECT_EQ(Read(root / "out/StageImages/version.txt"), "3||abc");
    // Read would give "" for a missing file too, so the empty entry is checked by its kind.
    EXPECT_TRUE(fs::is_regular_file(root / "out/StageImages/empty.txt"));
    // The eight are out, StageImages, images, deep and the four files.
    EXPECT_EQ(FilesUnderRoot().size(), 8u) << "no temporary folder is left beside the target";
}

// Extraction merges into the target: a.txt is replaced, keep/ gains c.txt, and b.txt, which the
// archive does not mention, survives. The target is given with a trailing slash, which must not
// change where the files land.
TEST_F(ZipExtractorTest, ExtractingIntoAnExistingFolderReplacesItsFilesAndKeepsTheRest) {
    Write(root / "out/a.txt", "old a");
    Write(root / "out/keep/b.txt", "old b");
    const fs::path archive = MakeArchive("update.zip", {{"a.txt", "new a"}, {"keep/c.txt", "new c"}});

    const Result<int> result = Extract(archive, root / "out/");

    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_EQ(Read(root / "out/a.txt"), "new a");
    EXPECT_EQ(Read(root / "out/keep/b.txt"), "old b");
    EXPECT_EQ(Read(root / "out/keep/c.txt"), "new c");
    EXPECT_EQ(FilesUnderRoot(),
              (std::vector<std::string>{"out", "out/a.txt", "out/keep", "out/keep/b.txt", "out/keep/c.txt"}));
}

TEST_F(ZipExtractorTest, EntriesThatWouldLeaveTheFolderFailTheWholeArchive) {
    // Each row pairs an entry with a piece of the message it must cause. In "sub/../../evil.txt"
    // the depth goes 1, 0, -1, so a check of the first component alone would let it through. The
    // backslash and drive-letter names are refused although they are ordinary file names on Unix.
    const std::pair<FixtureEntry, const char*> cases[] = {
        {{"../evil.txt", "x"}, "escapes the target folder"},
        {{"sub/../../evil.txt", "x"}, "escapes the target folder"},
        {{"..", "x"}, "escapes the target folder"},
        {{"/tmp/evil.txt", "x"}, "absolute"},
        {{"sub\\..\\..\\evil.txt", "x"}, "absolute or non-portable"},
        {{"C:evil.txt", "x"}, "absolute or non-portable"},
        {{"link", "/etc", true}, "symbolic link"},
    };
    Write(root / "out/old.txt", "old");
    for (const auto& [bad, reason] : cases) {
        // The good entry comes first, so an extractor that wrote to the target entry by entry
        // would leave good.txt behind and fail the listing below.
        const fs::path archive = MakeArchive("bad.zip", {{"good.txt", "fine"}, bad});
        const Result<int> result = Extract(archive, root / "out");
        // The message says "refused", yet the code is Invalid, not Status::Code::Refused: the
        // fault lies in the archive's content.
        EXPECT_EQ(result.GetCode(), Status::Code::Invalid) << bad.name;
        EXPECT_NE(result.Message().find(reason), std::string::npos) << result.Message();
        EXPECT_NE(result.Message().find("refused"), std::string::npos) << result.Message();
        EXPECT_EQ(FilesUnderRoot(), (std::vector<std::string>{"out", "out/old.txt"})) << bad.name;
    }
    // FilesUnderRoot sees nothing above root, so the parent is checked separately. Where the
    // system's temporary folder is /tmp, this is also the path that the absolute entry names.
    EXPECT_FALSE(fs::exists(root.parent_path() / "evil.txt"));
}

TEST_F(ZipExtractorTest, TruncatedArchiveFailsAndLeavesNothingHalfWritten) {
    const fs::path archive = MakeArchive(
        "level_details.zip", {{"one.json", std::string(4000, 'a')}, {"two.json", std::string(4000, 'b')}});
    const std::string bytes = Read(archive);
    // The cuts take the end of the archive's closing directory record, about half of the file, all
    // but its first 30 bytes, and everything. Each is made from the bytes read before the loop, as
    // the archive itself is overwritten every time.
    for (const size_t keep : {bytes.size() - 10, bytes.size() / 2, size_t{30}, size_t{0}}) {
        Write(archive, bytes.substr(0, keep));
        const Result<int> result = Extract(archive, root / "out");
        EXPECT_FALSE(result.Ok()) << "kept " << keep << " bytes";
        EXPECT_FALSE(result.Message().empty());
        // An empty list also means that the target folder was not created.
        EXPECT_TRUE(FilesUnderRoot().empty()) << "kept " << keep << " bytes";
    }
}

TEST_F(ZipExtractorTest, DamagedEntryAfterAGoodOneLeavesTheTargetAsItWas) {
    const fs::path archive =
        MakeArchive("tncpp.zip", {{"first.txt", "first content"}, {"second.txt", "SECOND-CONTENT-MARKER"}});
    std::string bytes = Read(archive);
    // The search works because entries are stored uncompressed, and it cannot hit the entry's
    // name, which is in lower case.
    const size_t marker = bytes.find("SECOND-CONTENT-MARKER");
    ASSERT_NE(marker, std::string::npos);
    // One byte is swapped for another, so sizes and offsets stay right and the archive still
    // opens; only reading this entry can reveal the damage.
    bytes[marker] = 'X';  // the stored CRC no longer matches
    Write(archive, bytes);
    Write(root / "out/first.txt", "older first");

    const Result<int> result = Extract(archive, root / "out");

    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("second.txt"), std::string::npos) << result.Message();
    EXPECT_EQ(Read(root / "out/first.txt"), "older first");
    EXPECT_EQ(FilesUnderRoot(), (std::vector<std::string>{"out", "out/first.txt"}));
}

// The conflicting entry is last in the archive, after one that replaces a file and one that adds a
// folder. The unchanged listing and the old text of a.txt show that neither took effect.
TEST_F(ZipExtractorTest, FileWhereAFolderMustGoFailsBeforeAnythingMoves) {
    struct Case {
        const char* name;
        const char* conflicting;  // the archive's entry that meets the other kind in the target
        const char* reason;
    } cases[] = {
        {"folder over a file", "zz/inner.txt", "the archive's folder 'zz' would replace a file"},
        {"file over a folder", "zz", "the archive's file 'zz' would replace a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left zz as the other kind, a file where this one needs a folder, so
        // the target starts afresh.
        fs::remove_all(root / "out");
        Write(root / "out/a.txt", "old a");
        // Wrapping in a string_view compares the text; two plain char pointers would be compared
        // by address.
        if (std::string_view(c.conflicting) == "zz") {
            Write(root / "out/zz/keep.txt", "kept");
        } else {
            Write(root / "out/zz", "a file");
        }
        const std::vector<std::string> before = FilesUnderRoot();
        const fs::path archive =
            MakeArchive("update.zip", {{"a.txt", "new a"}, {"b/new.txt", "new b"}, {c.conflicting, "new"}});

        const Result<int> result = Extract(archive, root / "out");

        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.Message().find(c.reason), std::string::npos) << result.Message();
        EXPECT_EQ(FilesUnderRoot(), before);
        EXPECT_EQ(Read(root / "out/a.txt"), "old a");
    }
}

TEST_F(ZipExtractorTest, MoveThatFailsPartWayPutsBackWhatItReplaced) {
    // The target's path is longer than the temporary folder's, so a deep entry that unpacks fine
    // cannot be moved: its full path in the target passes the system's limit.
    const fs::path target = root / std::string(250, 't');
    Write(target / "a.txt", "old a");
    Write(target / "keep/b.txt", "old b");
    // Starts at 1 character and grows by 201 a round, so 19 rounds give 3820, and "/f.txt" makes
    // 3826. With the 250-character target and two slashes that is 4078 plus root's own length,
    // past Linux's 4096, while the short "tmp" path stays below it. Each single name keeps within
    // the usual 255.
    std::string deep = "z";
    while (deep.size() < 3700) deep += "/" + std::string(200, 'd');
    const fs::path archive = MakeArchive(
        "update.zip",
        {{"a.txt", "new a"}, {"keep/b.txt", "new b"}, {"new/c.txt", "c"}, {deep + "/f.txt", "f"}});
    const std::vector<std::string> before = FilesUnderRoot();

    const Result<int> result = Extract(archive, target);

    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("cannot move"), std::string::npos) << result.Message();
    // The listing proves that new/ and the deep folders are gone again; the reads below prove that
    // the replaced files have their old text back.
    EXPECT_EQ(FilesUnderRoot(), before);
    EXPECT_EQ(Read(target / "a.txt"), "old a");
    EXPECT_EQ(Read(target / "keep/b.txt"), "old b");
}

// Runs a merge into an existing folder, an extraction into a new folder inside it, and a failure,
// all with the same temporary folder, so cleaning up is checked on both outcomes.
TEST_F(ZipExtractorTest, WorkIsStagedInTheGivenFolderAndNeverBesideTheTarget) {
    const fs::path good = MakeArchive("good.zip", {{"a.txt", "a"}, {"sub/b.txt", "b"}});
    const fs::path bad = MakeArchive("bad.zip", {{"a.txt", "a"}, {"../evil.txt", "x"}});
    Write(root / "data/old.txt", "old");

    EXPECT_TRUE(Extract(good, root / "data").Ok());
    EXPECT_TRUE(Extract(good, root / "data/LevelDetails").Ok());
    EXPECT_FALSE(Extract(bad, root / "data").Ok());

    EXPECT_EQ(FilesUnderRoot(),
              (std::vector<std::string>{"data", "data/LevelDetails", "data/LevelDetails/a.txt",
                                        "data/LevelDetails/sub", "data/LevelDetails/sub/b.txt", "data/a.txt",
                                        "data/old.txt", "data/sub", "data/sub/b.txt"}));
    EXPECT_TRUE(fs::is_empty(Staging())) << "each extraction removes its own staging folder";
}

TEST_F(ZipExtractorTest, TemporaryFolderOnAnotherFileSystemIsRefused) {
    // Renames cannot cross file systems; the shared-memory file system stands in for another one.
    struct stat here {};
    struct stat shm {};
    // Differing device numbers mean different file systems. Without /dev/shm, or with root already
    // on it, the case cannot be set up and is skipped.
    if (stat("/dev/shm", &shm) != 0 || stat(root.c_str(), &here) != 0 || shm.st_dev == here.st_dev) {
        GTEST_SKIP() << "no second file system to stage on";
    }
    // Reusing root's name keeps this folder as unique to the process and test as root is.
    const fs::path elsewhere = fs::path("/dev/shm") / root.filename();
    Write(root / "out/a.txt", "old a");
    const fs::path archive = MakeArchive("update.zip", {{"a.txt", "new a"}});

    // Calls ExtractZip directly because the Extract helper always stages under root.
    const Result<int> result = ExtractZip(archive.string(), (root / "out").string(), elsewhere.string());
    // The state is recorded before the folder is removed and judged afterwards. TearDown clears
    // only root, so this folder must be removed here.
    const bool leftNothing = !fs::exists(elsewhere) || fs::is_empty(elsewhere);
    fs::remove_all(elsewhere);

    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("is not on the file system of"), std::string::npos) << result.Message();
    EXPECT_EQ(Read(root / "out/a.txt"), "old a");
    EXPECT_TRUE(leftNothing);
}

// An absent file and a file that is no archive give different codes, and both messages must name
// the archive. The .zip extension of notes.zip keeps it out of the final listing.
TEST_F(ZipExtractorTest, MissingOrNonArchiveFilesFailWithAMessage) {
    Write(root / "notes.zip", "this is not a zip archive at all");
    const std::pair<fs::path, Status::Code> cases[] = {{root / "missing.zip", Status::Code::NotFound},
                                                       {root / "notes.zip", Status::Code::Invalid}};
    for (const auto& [archive, code] : cases) {
        const Result<int> result = Extract(archive, root / "out");
        EXPECT_EQ(result.GetCode(), code) << archive;
        EXPECT_NE(result.Message().find(archive.filename().string()), std::string::npos) << result.Message();
    }
    EXPECT_TRUE(FilesUnderRoot().empty()) << "no target and no temporary folder";
}

}  // namespace
}  // namespace tw::archive
