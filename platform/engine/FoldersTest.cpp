#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/engine/Folders.h"

namespace tw::engine {
namespace {

namespace fs = std::filesystem;

// The data folder holds a child's records: it and what the game makes in it are its user's only,
// and the temporary folder lies inside it, not under the shared /tmp.
TEST(FoldersTest, TheDataFolderAndNewFilesArePrivateToTheUser) {
    const fs::path root = fs::temp_directory_path() / ("tw-folders-" + std::to_string(::getpid()));
    Folders folders;
    folders.persistentData = root / "data";
    folders.temporary = root / "data" / "Temp";
    fs::create_directories(folders.persistentData);
    fs::permissions(folders.persistentData, fs::perms::all);  // as an older run left it

    const mode_t before = ::umask(022);
    Folders::MakeNewFilesPrivate();
    ASSERT_TRUE(folders.EnsureCreated());
    std::ofstream(folders.persistentData / "coding.db") << "records";
    fs::create_directory(folders.persistentData / "Logs");
    ::umask(before);

    EXPECT_EQ(fs::status(folders.persistentData).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folders.temporary).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folders.persistentData / "coding.db").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folders.persistentData / "Logs").permissions(), fs::perms::owner_all);
    const Folders defaults = Folders::Defaults("tw-app");
    EXPECT_EQ(defaults.temporary, defaults.persistentData / "Temp");
    fs::remove_all(root);
}

// What an older version left readable by everyone is made the user's own at the next start; a
// link in the folder, and the file outside it that it points at, are not touched.
TEST(FoldersTest, FilesAnOlderVersionLeftOpenToEveryoneAreMadePrivate) {
    const fs::path root = fs::temp_directory_path() / ("tw-folders-old-" + std::to_string(::getpid()));
    Folders folders;
    folders.persistentData = root / "data";
    fs::create_directories(folders.persistentData / "Logs");
    std::ofstream(folders.persistentData / "coding.db") << "records";
    std::ofstream(folders.persistentData / "Logs" / "game.log") << "lines";
    std::ofstream(root / "outside.txt") << "not ours";
    fs::create_symlink(root / "outside.txt", folders.persistentData / "link");
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read;  // 0644
    fs::permissions(folders.persistentData / "coding.db", readable);
    fs::permissions(folders.persistentData / "Logs" / "game.log", readable | fs::perms::group_write);
    fs::permissions(folders.persistentData / "Logs", fs::perms::owner_all | fs::perms::group_read |
                                                         fs::perms::group_exec | fs::perms::others_read |
                                                         fs::perms::others_exec);  // 0755
    fs::permissions(root / "outside.txt", readable);

    ASSERT_TRUE(folders.EnsureCreated());

    const fs::perms ownerFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(folders.persistentData / "coding.db").permissions(), ownerFile);
    EXPECT_EQ(fs::status(folders.persistentData / "Logs" / "game.log").permissions(), ownerFile);
    EXPECT_EQ(fs::status(folders.persistentData / "Logs").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(root / "outside.txt").permissions(), readable) << "reached only through a link";
    fs::remove_all(root);
}

}  // namespace
}  // namespace tw::engine
