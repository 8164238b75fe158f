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

}  // namespace
}  // namespace tw::engine
