/*
 * Runs the map solver on small hand-made boards and on three map fixtures, and compares the
 * programs it returns as strings of letters. Where the exact route or tie-break matters, the
 * letters are compared; where only the effect matters, Replay walks the program again and the test
 * looks at the cells it stood on and collected from. The fixture maps are also played on a stage
 * by HeadlessWalker. The solver shortens the crystal list it is given, so a test makes a list for
 * each call and can read from it which crystals were left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "world/SolutionSet.h"
#include "world/testing/TestStage.h"

namespace tw::world {
namespace {

using testing::HeadlessWalker;
using testing::LoadMapFixture;
using testing::TestStageManager;
using Actions = commands::CommandDetails::CommandActions;
using Direction = GameMapGeneralInfo::Direction;
using Info = GameMapGeneralInfo;

// Both bounds are included, so Rectangle(0, 0, 0, 3) is a column of four cells. Cells come row by
// row with x running fastest, and that is the list order in which the solver receives its tiles.
std::vector<Position> Rectangle(int minX, int minY, int maxX, int maxY) {
    std::vector<Position> cells;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            cells.emplace_back(x, y);
        }
    }
    return cells;
}

// GetStringFromCmdList leaves Collect out, so its C is supplied here and the other commands are
// converted one at a time. A command without a letter gives an empty string, whose [0] is a null
// character; that still lengthens the text, so a comparison fails instead of passing over the
// command.
std::string Letters(const std::vector<Actions>& commands) {
    std::string text;
    for (Actions command : commands) {
        text += command == Actions::Collect ? 'C' : SolutionSet::GetStringFromCmdList({command})[0];
    }
    return text;
}

// Where a program takes a character on open ground: every cell it stands on, and where it collects.
struct Replay {
    // The by-value start and facing serve as the walking state. Tiles and obstacles are not looked
    // at, so a program that runs through a wall replays to the end, and a test has to check the
    // cells itself. For FFCF from (0, 0) facing Up, visited becomes (0, 0), (0, 1), (0, 2), (0,
    // 3), collected holds (0, 2) and end is (0, 3).
    Replay(Position start, Direction facing, const std::vector<Actions>& commands) {
        visited.push_back(start);
        for (Actions command : commands) {
            if (command == Actions::Forward) {
                start = Info::GetAdjacentTilePosition(start, facing);
                visited.push_back(start);
            } else if (command == Actions::RotateLeft || command == Actions::RotateRight) {
                // The second argument is true for a left turn. Turning leaves the cell unchanged,
                // so visited gets no entry for it.
                facing = Info::GetRotatedDirection(facing, command == Actions::RotateLeft);
            } else if (command == Actions::Collect) {
                collected.push_back(start);
            }
        }
        end = start;
    }
    std::vector<Position> visited;
    std::vector<Position> collected;
    Position end;
};

class SolutionSetTest : public tw::testing::EngineFixture {};

// The suggested answers of the shipped created maps, one letter a command (C for Collect): these
// are what the server receives, so a change here changes every uploaded answer.
constexpr const char* expectedTenCrystals = "FFCRFFCFLFCFFFCLFFFCLLFFFFFRFCFLFCRFFFCFRFFCFFFCLLFFFFFLFFFFFF";
// There is no C here: without crystals the program is the end leg alone, twelve steps and two
// turns.
constexpr const char* expectedNoCrystals = "FFFRFFFFFFRFFF";
constexpr const char* expectedObstacleMaze = "RFFFLFFLFFFCRFFFFCRFFFFFRFFCLFLFF";

// The end leg starts from the crystal's cell with the facing the walker arrived in, so no turn
// comes between C and the last F.
TEST_F(SolutionSetTest, CollectsAlongALine) {
    std::vector<Position> crystals{{0, 2}};
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 0, 3), {0, 0}, {0, 3}, Direction::Up, {}, crystals);
    EXPECT_EQ(Letters(result.GetSolutionCmdList()), "FFCF");
    EXPECT_TRUE(result.GetIsAllCrystalReachable());
    EXPECT_TRUE(result.GetIsEndPointReachable());
    EXPECT_TRUE(crystals.empty());
    EXPECT_TRUE(result.GetSolutionPath().empty());
    EXPECT_EQ(result.GetStartDirection(), Direction::Up);
}

// The crystal lies straight behind the start, where LL and RR cost the same, so the letters show
// which one the search prefers. The walker then faces Down at (0, -1), and one more left turn
// faces it Right, towards the end at (1, -1).
TEST_F(SolutionSetTest, TriesTheAnticlockwiseTurnFirst) {
    std::vector<Position> crystals{{0, -1}};
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        {{0, 0}, {1, 0}, {0, -1}, {1, -1}}, {0, 0}, {1, -1}, Direction::Up, {}, crystals);
    EXPECT_EQ(Letters(result.GetSolutionCmdList()), "LLFCLF");
}

// The start node is kept apart from the cell's four grid nodes, so standing on the target cell
// does not yet count as arrival. The search takes one step, the left turn from Right to Up, and
// that node belongs to the target cell.
TEST_F(SolutionSetTest, ALegToItsOwnCellIsOneLeftTurn) {
    const auto leg =
        SolutionSet::FindBestSolutionAStarModified(3, 3, {1, 1}, {1, 1}, Direction::Right, nullptr);
    ASSERT_TRUE(leg);
    EXPECT_EQ(Letters(leg->GetSolutionCmdList()), "L");
    EXPECT_EQ(SolutionSet::GetStringFromPath(leg->GetSolutionPath()), "[{1,1,0} - Right]\n[{1,1,0} - Up]\n");
}

// The wall leaves only the row y = 3 open, so the leg is FFF up, R and FF across, then R and FFF
// down: eight steps and two turns.
TEST_F(SolutionSetTest, LegsAreShortestAndWalkAroundObstacles) {
    const std::vector<Position> wall{{1, 0}, {1, 1}, {1, 2}};
    const auto leg = SolutionSet::FindBestSolutionAStarModified(3, 4, {0, 0}, {2, 0}, Direction::Up, &wall);
    ASSERT_TRUE(leg);
    EXPECT_EQ(Letters(leg->GetSolutionCmdList()), "FFFRFFRFFF");
    const auto& path = leg->GetSolutionPath();
    // A turn is a node of the path just as a step is, so ten commands give ten nodes after the
    // start node.
    ASSERT_EQ(path.size(), 11u);
    EXPECT_EQ(path.front().position, Position(0, 0, static_cast<int>(Direction::Up)));
    EXPECT_EQ(path.back().g, 10);
    // With a height of 3 the same wall fills the whole middle column and cuts the board in two.
    EXPECT_FALSE(SolutionSet::FindBestSolutionAStarModified(3, 3, {0, 0}, {2, 0}, Direction::Up, &wall));
}

// By the estimate, FFLFF and FFRFF are both five commands, but the obstacles turn the way to (0,
// 2) into LFFRFF. That crystal is still visited first because it is listed first: the visiting
// order follows the estimate and the list, not the length of the searched leg.
TEST_F(SolutionSetTest, EqualEstimatesGoToTheEarlierCrystal) {
    // Both crystals are five commands away by the estimate; the first is six by road.
    const std::vector<Position> obstacles{{1, 1}, {1, 2}};
    std::vector<Position> crystals{{0, 2}, {4, 2}};
    ASSERT_EQ(SolutionSet::ComputeDistance({0, 2}, {2, 0}, Direction::Up), 5);
    ASSERT_EQ(SolutionSet::ComputeDistance({4, 2}, {2, 0}, Direction::Up), 5);
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 4, 4), {2, 0}, {4, 4}, Direction::Up, obstacles, crystals);
    const Replay replay({2, 0}, Direction::Up, result.GetSolutionCmdList());
    EXPECT_EQ(replay.collected, (std::vector<Position>{{0, 2}, {4, 2}}));
    EXPECT_EQ(replay.end, Position(4, 4));
}

// From (0, 1) facing Up, the crystal at (2, 2) is estimated nearer than the one at (4, 0), so it
// is tried next and its failure ends the hunt, although (4, 0) could be walked to. The end leg
// then starts from (0, 1), which is why the end is still reached.
TEST_F(SolutionSetTest, AWalledOffCrystalStopsTheCrystalHunt) {
    const std::vector<Position> walls{{1, 2}, {3, 2}, {2, 1}, {2, 3}};
    std::vector<Position> crystals{{0, 1}, {2, 2}, {4, 0}};
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 4, 4), {0, 0}, {4, 4}, Direction::Up, walls, crystals);
    EXPECT_FALSE(result.GetIsAllCrystalReachable());
    EXPECT_TRUE(result.GetIsEndPointReachable());
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "not accessible to crystal at {2,2,0}"));
    EXPECT_EQ(crystals, (std::vector<Position>{{2, 2}, {4, 0}}));  // the later crystal is not visited
    const Replay replay({0, 0}, Direction::Up, result.GetSolutionCmdList());
    EXPECT_EQ(replay.collected, std::vector<Position>{Position(0, 1)});
    EXPECT_EQ(replay.end, Position(4, 4));
}

// The cell (-1, -1) is not a tile, so the end leg has no node to arrive at. The crystal part FC
// stays in the program, so a non-empty program alone does not mean a solved map;
// GetIsEndPointReachable tells.
TEST_F(SolutionSetTest, UnreachableEndIsReportedWithTheCrystalsFound) {
    std::vector<Position> crystals{{1, 0}};
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 2, 2), {0, 0}, {-1, -1}, Direction::Right, {}, crystals);
    EXPECT_TRUE(result.GetIsAllCrystalReachable());
    EXPECT_FALSE(result.GetIsEndPointReachable());
    EXPECT_EQ(Letters(result.GetSolutionCmdList()), "FC");
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "not accessible end point"));

    // An end cell behind obstacles: a board that cannot be solved at all.
    std::vector<Position> none;
    // The corner (2, 2) has just two neighbours on this board, and both are blocked. With no
    // crystal there is no earlier leg either, so the program stays empty.
    const std::vector<Position> fence{{1, 2}, {2, 1}};
    const SolutionSet fenced = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 2, 2), {0, 0}, {2, 2}, Direction::Up, fence, none);
    EXPECT_FALSE(fenced.GetIsEndPointReachable());
    EXPECT_TRUE(fenced.GetSolutionCmdList().empty());
}

TEST_F(SolutionSetTest, BoardsOfAnySpreadAreSolved) {
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    // The far tile stretches the tiles' bounding box while the four-cell column keeps its simple
    // answer FFF. With the tile at (high, low) the box is 2^31 cells wide and 2^31 + 4 high, and
    // neither side fits an int32_t.
    const auto withFarTile = [](Position far) {
        std::vector<Position> cells = Rectangle(0, 0, 0, 3);
        cells.push_back(far);
        return cells;
    };
    const struct {
        const char* name;
        std::vector<Position> cells;
        Position start, end;
        Direction facing;
        const char* expected;
        bool isEndReachable;
    } cases[] = {
        {"a line and one tile far off", withFarTile({400, 400}), {0, 0}, {0, 3}, Direction::Up, "FFF", true},
        {"a tile at the far end of the plane",
         withFarTile({high, low}),
         {0, 0},
         {0, 3},
         Direction::Up,
         "FFF",
         true},
        {"along the right edge",
         {{high - 1, 0}, {high, 0}},
         {high - 1, 0},
         {high, 0},
         Direction::Right,
         "F",
         true},
        // Stepping off one edge never comes back in at the other.
        {"off the right edge", {{high, 0}, {low, 0}}, {high, 0}, {low, 0}, Direction::Right, "", false},
        {"off the bottom edge", {{0, low}, {0, high}}, {0, low}, {0, high}, Direction::Down, "", false},
    };
    // In the last two cases a coordinate that wrapped round, high + 1 to low or low - 1 to high,
    // would land exactly on the end tile and solve the board with F. The empty program shows that
    // no such step is taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Position> none;
        const SolutionSet result =
            SolutionSet::FindSuggestedSolnForCreativeSpace(c.cells, c.start, c.end, c.facing, {}, none);
        EXPECT_EQ(result.GetIsEndPointReachable(), c.isEndReachable);
        EXPECT_EQ(Letters(result.GetSolutionCmdList()), c.expected);
    }
}

// The end cell (0, 1) lies between the start and the crystal, so the shortest way, FF, would cross
// it. The crystal leg has to use the column x = 1 instead.
TEST_F(SolutionSetTest, CrystalLegsGoAroundTheEndButTheEndLegMayCross) {
    std::vector<Position> crystals{{0, 2}};
    const SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 1, 2), {0, 0}, {0, 1}, Direction::Up, {}, crystals);
    const Replay replay({0, 0}, Direction::Up, result.GetSolutionCmdList());
    const auto collectedAt = std::find(replay.visited.begin(), replay.visited.end(), Position(0, 2));
    // The search stops short of the first visit to the crystal's cell. Getting collectedAt back
    // means that the end cell was not found before it.
    EXPECT_EQ(std::find(replay.visited.begin(), collectedAt, Position(0, 1)), collectedAt);
    EXPECT_EQ(replay.end, Position(0, 1));

    // Without crystals the program is the end leg alone.
    std::vector<Position> none;
    const SolutionSet direct = SolutionSet::FindSuggestedSolnForCreativeSpace(
        Rectangle(0, 0, 1, 2), {0, 0}, {0, 2}, Direction::Up, {}, none);
    EXPECT_EQ(Letters(direct.GetSolutionCmdList()), "FF");
}

TEST_F(SolutionSetTest, EstimateCountsTurnsAndSteps) {
    // The target is to the right and behind: a turn and two steps, then a turn and three steps,
    // seven commands.
    EXPECT_EQ(Letters(SolutionSet::FindCommands({2, -3}, {0, 0}, Direction::Up)), "RFFRFFF");
    EXPECT_EQ(SolutionSet::ComputeDistance({2, -3}, {0, 0}, Direction::Up), 7);
    EXPECT_EQ(Letters(SolutionSet::FindCommands({0, -2}, {0, 0}, Direction::Up)), "LLFF");
    // A target underfoot counts as no command at all, unlike a searched leg to its own cell, which
    // is one turn.
    EXPECT_EQ(SolutionSet::ComputeDistance({5, 5}, {5, 5}, Direction::Left), 0);
    // A target at another height is never reached: the walk runs off until its list passes 99.
    EXPECT_EQ(SolutionSet::ComputeDistance({0, 0, 1}, {0, 0, 0}, Direction::Up), 100);
    // Worked-out estimates agree with the walk itself, near and far.
    for (int dx = -10; dx <= 10; ++dx) {
        for (int dy = -10; dy <= 10; ++dy) {
            for (int facing = 1; facing <= 4; ++facing) {
                // Starting away from the origin makes a formula that mixed up offsets and absolute
                // coordinates disagree with the walk.
                const Position begin{3, -2};
                const Position target = begin.Add(dx, dy, 0);
                const auto direction = static_cast<Direction>(facing);
                // ASSERT leaves the test at the first mismatch; the loops make 21 * 21 * 4 = 1764
                // comparisons.
                ASSERT_EQ(SolutionSet::ComputeDistance(target, begin, direction),
                          static_cast<int>(SolutionSet::FindCommands(target, begin, direction).size()))
                    << dx << "," << dy << " facing " << facing;
            }
        }
    }
}

// Collect is passed in but gives no letter, so a program with crystals does not survive a round
// trip through this text. Reading skips characters it does not know, here x and the space.
TEST_F(SolutionSetTest, CommandLetters) {
    EXPECT_EQ(SolutionSet::GetStringFromCmdList({Actions::RotateLeft, Actions::RotateRight, Actions::Forward,
                                                 Actions::Stop, Actions::Collect}),
              "LRFW");
    EXPECT_EQ(
        SolutionSet::GetCmdListFromString("LxRF W"),
        (std::vector<Actions>{Actions::RotateLeft, Actions::RotateRight, Actions::Forward, Actions::Stop}));
}

// The shipped created maps: solvable, and their programs play through on the grid rules.
TEST_F(SolutionSetTest, CreatedMapFixturesSolveAndPlayThrough) {
    const struct {
        const char* name;
        const char* program;
    } cases[] = {
        {"created/created_ten_crystals.json", expectedTenCrystals},
        {"created/created_no_crystals.json", expectedNoCrystals},
        {"created/created_obstacle_maze.json", expectedObstacleMaze},
    };
    for (const auto& c : cases) {
        const LCMapDataInfo map = LoadMapFixture(c.name);
        const auto result = SolutionSet::FindSuggestedSolnForCreativeSpace(map);
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->GetIsAllCrystalReachable()) << c.name;
        EXPECT_TRUE(result->GetIsEndPointReachable()) << c.name;
        EXPECT_EQ(Letters(result->GetSolutionCmdList()), c.program) << c.name;

        auto& stage = engine::GameObject::Create("Stage").AddComponent<TestStageManager>();
        stage.LoadStage(map);
        auto state = map.GetPlayerStartPosList()[0];
        HeadlessWalker walker;
        for (Actions command : result->GetSolutionCmdList()) {
            // The loop ends at the first false, whatever its cause; the checks on the walker below
            // tell arrival from failure.
            if (!walker.Play(stage, state, command)) {
                break;
            }
        }
        EXPECT_TRUE(walker.reachedEnd) << c.name;
        EXPECT_FALSE(walker.failed) << c.name;
        EXPECT_EQ(walker.goodCrystals, map.GetGoodCrystalCount()) << c.name;
        // The stage goes, and a frame passes, before the next map creates its own object named
        // Stage.
        stage.Owner().Destroy();
        Frames(1);
    }
}

// A map without an end gives no result at all, whereas an end that is merely fenced off gives a
// result with its flag false.
TEST_F(SolutionSetTest, MapsWithoutAnEndAreNotSolved) {
    LCMapDataInfo::Tables tables;
    tables.tiles.TryAdd({0, 0, 0}, GameMapGeneralInfo::TileTypeV2::Normal);
    EXPECT_FALSE(
        SolutionSet::FindSuggestedSolnForCreativeSpace(LCMapDataInfo::FromTables(std::move(tables)).Value()));
    EXPECT_TRUE(LoggedError("end point position invalid"));
}

TEST_F(SolutionSetTest, WorkersSolveTheirOwnCopies) {
    const LCMapDataInfo map = LoadMapFixture("created/created_ten_crystals.json");
    // The vector has its full size before a thread starts, so the captured references stay valid,
    // and each worker writes to its own element.
    std::vector<std::string> programs(4);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < programs.size(); ++i) {
        workers.emplace_back([copy = map, &program = programs[i]] {
            program = Letters(SolutionSet::FindSuggestedSolnForCreativeSpace(copy)->GetSolutionCmdList());
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(programs, std::vector<std::string>(4, programs[0]));
    // Four empty programs would be equal too, so equality alone would not prove that the maps were
    // solved.
    EXPECT_FALSE(programs[0].empty());
}

}  // namespace
}  // namespace tw::world
