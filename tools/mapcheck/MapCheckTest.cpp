/*
 * Runs CheckMapFolder over a real temporary folder and compares its counts and problem lines. The
 * fixture makes the folder, each test fills it with shipped maps or with text written on the spot,
 * and the destructor removes it again. WalledCrystalBoard supplies a map that reads and is
 * playable but fails in the solver.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/Console.h"
#include "tools/mapcheck/MapCheck.h"

namespace tw::tools {
namespace {

namespace fs = std::filesystem;

class MapCheckTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. One call makes both the folder and its "created" subfolder, which Write and Copy
    // need to exist.
    MapCheckTest() {
        folder =
            fs::temp_directory_path() / ("mapcheck-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "created");
    }
    ~MapCheckTest() override { fs::remove_all(folder); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the check reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void Copy(const std::string& shipped, const std::string& name) {
        fs::copy_file(fs::path(TW_SOURCE_DIR) / "data/maps" / shipped, folder / name);
    }

    engine::ConsoleCapture console;
    fs::path folder;
};

// A created board whose crystal at (8,8) sits behind four obstacles.
std::string WalledCrystalBoard() {
    std::string tiles;
    for (int y = 5; y < 12; ++y) {
        for (int x = 5; x < 12; ++x) {
            // The end cell comes from the endPos fields instead: 48 tiles and the end make up the
            // 49 cells of a created board.
            if (x == 11 && y == 11) continue;
            // The walls are (8,7), (8,9), (7,8) and (9,8), the four cells that share an edge with
            // the crystal's.
            const bool wall = (x == 8 && (y == 7 || y == 9)) || (y == 8 && (x == 7 || x == 9));
            tiles += std::string(tiles.empty() ? "" : ",") + R"({"posX":")" + std::to_string(x) +
                     R"(","posY":")" + std::to_string(y) + R"(","posZ":"0","typeId":")" + (wall ? "3" : "1") +
                     R"("})";
        }
    }
    return R"({"players":[{"startPosX":"5","startPosY":"5","startPosZ":"0","startRotation":"1","team":"1",)"
           R"("endPosX":"11","endPosY":"11","endPosZ":"0"}],"stageMap":[)" +
           tiles +
           R"(],"additonal":[{"pos1X":"8","pos1Y":"8","pos1Z":"0","typeId":"1"}],"totalNoOfCrystal":"1"})";
}

TEST_F(MapCheckTest, ReportsMapsThatDoNotReadOrCannotBeSolved) {
    Copy("created/created_ten_crystals.json", "created/good.json");
    Copy("stages/stage_every_tile.json", "stage.json");
    Write("created/walled.json", WalledCrystalBoard());
    Write("broken.json", R"({"stageMap":[],"players":[]})");
    Write("notes.txt", "not a map");
    const MapCheckReport report = CheckMapFolder(folder);
    // The four are good, walled, stage and broken; notes.txt is passed over for its extension.
    // Only good and walled count as created boards.
    EXPECT_EQ(report.checkedMaps, 4);
    EXPECT_EQ(report.createdMaps, 2);
    // Fatal on a mismatch, because the next lines index the list. "broken.json" sorts ahead of
    // "created/walled.json", which fixes their places.
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0], "broken.json: it cannot be played: the map has no player.");
    EXPECT_EQ(report.problems[1], "created/walled.json: a crystal cannot be reached.");
}

TEST_F(MapCheckTest, AMissingFolderIsAProblem) {
    const MapCheckReport report = CheckMapFolder(folder / "absent");
    EXPECT_EQ(report.checkedMaps, 0);
    EXPECT_EQ(report.problems.size(), 1u);
}

}  // namespace
}  // namespace tw::tools
