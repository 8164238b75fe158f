/*
 * Drives LogFile through the real console and reads the files back from disk. Each test opens a
 * log in a folder named after the process, logs through the static Console calls and checks the
 * text; TearDown then deletes the folder. Reading while a log is still open works because every
 * write is flushed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/LogFile.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    // Removes the per-process folder above "Logs", so the next test starts without a former
    // game.log.
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder = fs::temp_directory_path() / ("tw-logfile-" + std::to_string(::getpid())) / "Logs";
};

TEST_F(LogFileTest, MessagesGoToTheFileAndTheFormerRunsFileIsKept) {
    {
        LogFile log;
        const Result<fs::path> path = log.Open(folder);
        ASSERT_TRUE(path) << path.Message();
        EXPECT_EQ(path.Value(), folder / "game.log");
        engine::Console::Log("first run");
        engine::Console::Warning("a warning");
    }
    // The inner scope has destroyed the log and removed its listener, so this message must not
    // reach the file.
    engine::Console::Log("after the file closed");
    const std::string first = Read(folder / "game.log");
    EXPECT_NE(first.find("[info] first run\n"), std::string::npos) << first;
    EXPECT_NE(first.find("[warning] a warning\n"), std::string::npos);
    EXPECT_EQ(first.find("after the file closed"), std::string::npos);

    LogFile second;
    ASSERT_TRUE(second.Open(folder));
    engine::Console::Error("second run");
    EXPECT_EQ(Read(folder / "game.previous.log"), first);
    EXPECT_NE(Read(folder / "game.log").find("[error] second run"), std::string::npos);
    EXPECT_EQ(Read(folder / "game.log").find("first run"), std::string::npos);
}

TEST_F(LogFileTest, AFullFileStopsWithALastLineAndAFolderThatCannotBeMadeIsReported) {
    LogFile log;
    ASSERT_TRUE(log.Open(folder));
    const std::string line(1000, 'x');
    // MaxBytes / 1000 is 4194, so the loop logs 4195 messages. Their text alone is 4,195,000
    // bytes, more than the limit of 4,194,304, even before times and severities are added.
    for (std::uintmax_t i = 0; i <= LogFile::MaxBytes / 1000; ++i) engine::Console::Log(line);
    engine::Console::Log("too late");
    EXPECT_LE(fs::file_size(folder / "game.log"), LogFile::MaxBytes + 100);
    const std::string text = Read(folder / "game.log");
    EXPECT_NE(text.find("The log is full; later messages are not written.\n"), std::string::npos);
    EXPECT_EQ(text.find("too late"), std::string::npos);

    // A plain file in the middle of the path makes creating the directories fail, whatever the
    // user's permissions.
    std::ofstream(folder / "plain-file") << "in the way";
    LogFile blocked;
    const Result<fs::path> refused = blocked.Open(folder / "plain-file" / "Logs");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Message().find("cannot make the log folder"), std::string::npos) << refused.Message();
}

}  // namespace
}  // namespace tw::app
