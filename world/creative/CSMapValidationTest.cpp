// The board snapshot, the map it generates and the validation hand-off to the worker: the solver
// over boards that can and cannot be solved, results published once, and a worker outliving its
// editor.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/testing/EngineFixture.h"
#include "world/creative/CSBoardSnapshot.h"
#include "world/creative/CSMapValidation.h"

namespace tw::world {
namespace {

using Type = CSBoardSnapshot::Type;
using Direction = GameMapGeneralInfo::Direction;
using Actions = commands::CommandDetails::CommandActions;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;

// The 7x7 board in board order, empty but for the objects given.
CSBoardSnapshot Board(const std::map<std::pair<int, int>, Type>& objects,
                      Direction startFacing = Direction::Up) {
    CSBoardSnapshot board;
    for (int y = 5; y < 12; ++y) {
        for (int x = 5; x < 12; ++x) {
            const auto found = objects.find({x, y});
            const Type type = found == objects.end() ? Type::None : found->second;
            board.cells.push_back(
                {Position(x, y), type, type == Type::StartPoint ? startFacing : Direction::Up});
        }
    }
    return board;
}

// Start in the bottom left corner, three crystals, two obstacles, the end in the top right corner.
CSBoardSnapshot FixtureBoard() {
    return Board({{{5, 5}, Type::StartPoint},
                  {{5, 7}, Type::Crystal},
                  {{8, 8}, Type::Obstacle},
                  {{7, 7}, Type::Crystal},
                  {{6, 6}, Type::Obstacle},
                  {{9, 5}, Type::Crystal},
                  {{11, 11}, Type::EndPoint}});
}

// The solver's program for the fixture board, one letter a command (C for Collect).
constexpr const char* kFixtureProgram = "FFCRFFCFFRFFCLFFLFFFFFF";

std::string Letters(const std::vector<Actions>& commands) {
    std::string text;
    for (Actions command : commands) {
        text += command == Actions::Collect ? 'C' : SolutionSet::GetStringFromCmdList({command})[0];
    }
    return text;
}

class CSMapValidationTest : public tw::testing::EngineFixture {
protected:
    // A runner that keeps its tasks until the test runs them.
    CSMapValidation::TaskRunner HoldingRunner() {
        return [this](std::function<void()> task) { held.push_back(std::move(task)); };
    }
    void RunHeld() {
        for (auto& task : held) task();
        held.clear();
    }
    // Frames until the validation's result comes back through a real thread, as the editor polls
    // it; a minute's limit for a loaded machine.
    std::optional<SolutionSet> AwaitResult(CSMapValidation& validation) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < limit) {
            if (auto result = validation.TakeFinishedResult()) return result;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    std::vector<std::function<void()>> held;
};

TEST_F(CSMapValidationTest, SolverInputsFollowBoardOrder) {
    const CSBoardSnapshot::SolverInputs inputs = FixtureBoard().GetSolverInputs();
    ASSERT_EQ(inputs.tileCells.size(), 49u);
    EXPECT_EQ(inputs.tileCells.front(), Position(5, 5));
    EXPECT_EQ(inputs.tileCells[1], Position(6, 5));
    EXPECT_EQ(inputs.tileCells.back(), Position(11, 11));
    EXPECT_EQ(inputs.startCell, Position(5, 5));
    EXPECT_EQ(inputs.endCell, Position(11, 11));
    EXPECT_EQ(inputs.obstacleCells, (std::vector<Position>{{6, 6}, {8, 8}}));
    EXPECT_EQ(inputs.crystalCells, (std::vector<Position>{{9, 5}, {5, 7}, {7, 7}}));
    // Without an end the solver is given the cell (-1, -1).
    EXPECT_EQ(Board({{{5, 5}, Type::StartPoint}}).GetSolverInputs().endCell, Position(-1, -1));
}

TEST_F(CSMapValidationTest, GeneratedMapCountsReadsBackUnchangedAndSolves) {
    int obstacles = -1, crystals = -1;
    const auto generated = FixtureBoard().GenerateMapDataInfo(obstacles, crystals);
    ASSERT_TRUE(generated.Ok()) << generated.Message();
    const LCMapDataInfo& map = generated.Value();
    EXPECT_EQ(obstacles, 2);
    EXPECT_EQ(crystals, 3);
    EXPECT_EQ(map.GetGoodCrystalCount(), 3);
    EXPECT_EQ(map.GetConditionJson(), "");
    EXPECT_EQ(map.GetCommandsSizeLimit(), -1);
    EXPECT_FALSE(map.GetIsArModeOn());
    // 48 cells from the board, then the end added by the map.
    ASSERT_EQ(map.GetTileDict().Size(), 49u);
    auto tile = map.GetTileDict().begin();
    EXPECT_EQ(tile->first, Position(5, 5, 0));
    EXPECT_EQ(tile->second, TileTypeV2::Normal);
    EXPECT_EQ(*map.GetTileDict().Find(Position(11, 11, 0)), TileTypeV2::SingleModeEndPoint);
    EXPECT_EQ(*map.GetTileDict().Find(Position(6, 6, 0)), TileTypeV2::Obstacle);
    EXPECT_EQ(map.GetCollectablePosTypeDict().Size(), 3u);
    EXPECT_EQ(map.GetCollectablePosTypeDict().begin()->first, Position(9, 5, 0));
    ASSERT_EQ(map.GetPlayerStartPosList().size(), 1u);
    EXPECT_EQ(map.GetPlayerStartPosList()[0].position, Position(5, 5, 0));
    EXPECT_EQ(map.GetMapInfoPlayers()->at(0).team, 1);

    const auto reread = LCMapDataInfo::FromJson(LCMapDataInfo::GetJSONFromMapDataInfo(&map)->ToNode());
    ASSERT_TRUE(reread.Ok()) << reread.Message();
    EXPECT_EQ(reread.Value().GetTileDict(), map.GetTileDict());
    EXPECT_EQ(reread.Value().GetCollectablePosTypeDict(), map.GetCollectablePosTypeDict());
    EXPECT_EQ(reread.Value().GetPlayerStartPosList(), map.GetPlayerStartPosList());
    EXPECT_EQ(reread.Value().GetObstaclePosList(), map.GetObstaclePosList());
    EXPECT_EQ(reread.Value().GetGoodCrystalCount(), 3);

    // The map read back solves to the same program as the board the editor validated.
    const std::optional<SolutionSet> fromMap = SolutionSet::FindSuggestedSolnForCreativeSpace(reread.Value());
    ASSERT_TRUE(fromMap.has_value());
    const SolutionSet fromBoard = FixtureBoard().GetCreativeSpaceMapSuggestedSolution();
    EXPECT_TRUE(fromMap->GetIsAllCrystalReachable() && fromMap->GetIsEndPointReachable());
    EXPECT_EQ(Letters(fromMap->GetSolutionCmdList()), kFixtureProgram);
    EXPECT_EQ(fromBoard.GetSolutionCmdList(), fromMap->GetSolutionCmdList());
}

TEST_F(CSMapValidationTest, BoardWithoutStartOrEndMakesNoMap) {
    int obstacles = 0, crystals = 0;
    const auto noEnd = Board({{{5, 5}, Type::StartPoint}}).GenerateMapDataInfo(obstacles, crystals);
    EXPECT_FALSE(noEnd.Ok());
    EXPECT_TRUE(LoggedWarning("the board has no end point"));
    EXPECT_FALSE(Board({{{5, 5}, Type::EndPoint}}).GenerateMapDataInfo(obstacles, crystals).Ok());
    // Asked anyway, the solver answers a board without a start with nothing reachable.
    const SolutionSet noStart =
        Board({{{5, 5}, Type::EndPoint}, {{6, 6}, Type::Crystal}}).GetCreativeSpaceMapSuggestedSolution();
    EXPECT_FALSE(noStart.GetIsAllCrystalReachable());
    EXPECT_FALSE(noStart.GetIsEndPointReachable());
}

// Each board with the answer the worker gives for it: reachable crystals, reachable end.
TEST_F(CSMapValidationTest, WorkerAnswersSolvableAndUnsolvableBoards) {
    struct Case {
        const char* name;
        CSBoardSnapshot board;
        bool crystals, end;
    };
    const std::vector<Case> cases = {
        {"fixture", FixtureBoard(), true, true},
        {"no crystals", Board({{{5, 5}, Type::StartPoint}, {{7, 5}, Type::EndPoint}}), true, true},
        // The end walled in by obstacles at its two neighbours in the corner.
        {"end walled in",
         Board({{{5, 5}, Type::StartPoint},
                {{11, 11}, Type::EndPoint},
                {{10, 11}, Type::Obstacle},
                {{11, 10}, Type::Obstacle},
                {{7, 7}, Type::Crystal}}),
         true, false},
        // A crystal in the corner behind two obstacles.
        {"crystal walled in",
         Board({{{5, 5}, Type::StartPoint},
                {{11, 5}, Type::EndPoint},
                {{11, 11}, Type::Crystal},
                {{10, 11}, Type::Obstacle},
                {{11, 10}, Type::Obstacle}}),
         false, true},
    };
    for (const Case& c : cases) {
        CSMapValidation validation;
        validation.Start(c.board, CSValidationThreads::Runner());
        EXPECT_TRUE(validation.IsValidating()) << c.name;
        const std::optional<SolutionSet> result = AwaitResult(validation);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->GetIsAllCrystalReachable(), c.crystals) << c.name;
        EXPECT_EQ(result->GetIsEndPointReachable(), c.end) << c.name;
        EXPECT_FALSE(validation.IsValidating()) << c.name;
        // Taken once, the result is gone.
        EXPECT_FALSE(validation.TakeFinishedResult().has_value()) << c.name;
    }
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "not accessible end point"));
}

TEST_F(CSMapValidationTest, ResultIsReadOnlyAfterTheWorkerPublishesIt) {
    CSMapValidation validation;
    EXPECT_FALSE(validation.TakeFinishedResult().has_value());
    validation.Start(FixtureBoard(), HoldingRunner());
    ASSERT_EQ(held.size(), 1u);
    EXPECT_FALSE(validation.TakeFinishedResult().has_value());
    EXPECT_TRUE(validation.IsValidating());
    RunHeld();
    const auto result = validation.TakeFinishedResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(Letters(result->GetSolutionCmdList()), kFixtureProgram);

    // A second start forgets the first: only the newer board's answer comes back.
    validation.Start(FixtureBoard(), HoldingRunner());
    validation.Start(Board({{{5, 5}, Type::StartPoint}, {{5, 6}, Type::EndPoint}}), HoldingRunner());
    RunHeld();
    const auto newer = validation.TakeFinishedResult();
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ(Letters(newer->GetSolutionCmdList()), "F");
    EXPECT_FALSE(validation.TakeFinishedResult().has_value());
}

// The editor is left while its worker still runs: the worker writes into the slot it shares, which
// outlives the editor, and nobody reads it.
TEST_F(CSMapValidationTest, WorkerFinishingAfterTheEditorIsGoneWritesIntoALiveSlot) {
    {
        CSMapValidation validation;
        validation.Start(FixtureBoard(), HoldingRunner());
    }
    RunHeld();  // would touch freed memory if the slot had died with the editor
    {
        CSMapValidation forgotten;
        forgotten.Start(FixtureBoard(), HoldingRunner());
        forgotten.Forget();
        EXPECT_FALSE(forgotten.IsValidating());
        RunHeld();
        EXPECT_FALSE(forgotten.TakeFinishedResult().has_value());
    }
    // On real threads the engine joins what is still running when it ends.
    {
        CSMapValidation validation;
        validation.Start(FixtureBoard(), CSValidationThreads::Runner());
    }
    RestartEngine();
    EXPECT_FALSE(LoggedError("CSMapValidation"));
}

TEST_F(CSMapValidationTest, StartWithoutARunnerIsRefused) {
    CSMapValidation validation;
    validation.Start(FixtureBoard(), nullptr);
    EXPECT_FALSE(validation.IsValidating());
    EXPECT_TRUE(LoggedError("no task runner"));
}

}  // namespace
}  // namespace tw::world
