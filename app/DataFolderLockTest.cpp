#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/DataFolderLock.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }
    // Whether another process can take the folder now.
    bool AnotherProcessCanTake() const {
        const pid_t child = ::fork();
        if (child == 0) {
            DataFolderLock lock;
            ::_exit(lock.Acquire(folder).Ok() ? 0 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    fs::path folder = fs::temp_directory_path() / ("tw-datalock-" + std::to_string(::getpid()));
};

// A second copy of the game on the same data folder is refused, in words, while the first runs,
// and may start once the first has ended.
TEST_F(DataFolderLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
    {
        DataFolderLock first;
        ASSERT_TRUE(first.Acquire(folder).Ok());
        EXPECT_FALSE(AnotherProcessCanTake());
        DataFolderLock second;
        const Status refused = second.Acquire(folder);
        EXPECT_EQ(refused.GetCode(), Status::Code::Refused);
        EXPECT_NE(refused.Message().find("already running"), std::string::npos) << refused.Message();
    }
    EXPECT_TRUE(AnotherProcessCanTake());
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsAnIoError) {
    fs::create_directories(folder);
    fs::create_directory(folder / ".lock");  // a folder where the lock file belongs
    DataFolderLock lock;
    const Status refused = lock.Acquire(folder);
    EXPECT_EQ(refused.GetCode(), Status::Code::Io);
    EXPECT_NE(refused.Message().find("its data folder " + folder.string() + " cannot be written ("),
              std::string::npos)
        << refused.Message();
}

}  // namespace
}  // namespace tw::app
