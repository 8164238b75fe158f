// Solving a created 7x7 board with ten crystals and six obstacles, as the editor's validation
// does: the 49 board cells, start, end, facing, obstacles and crystals. Target: under 50
// microseconds a solve (the benchmark's own time per iteration).
#include <benchmark/benchmark.h>

#include <vector>

#include "world/SolutionSet.h"

namespace {

using tw::world::Position;
using tw::world::SolutionSet;

struct Board {
    std::vector<Position> cells;
    Position start{5, 5};
    Position end{11, 11};
    std::vector<Position> obstacles{{6, 6}, {7, 8}, {8, 6}, {9, 9}, {10, 7}, {6, 10}};
    std::vector<Position> crystals{{5, 7},   {6, 5},  {7, 7},  {8, 8},  {9, 5},
                                   {10, 10}, {11, 6}, {5, 11}, {8, 11}, {11, 9}};

    Board() {
        // Board order: row y = 5 first, x ascending.
        for (int y = 5; y < 12; ++y) {
            for (int x = 5; x < 12; ++x) {
                cells.emplace_back(x, y);
            }
        }
    }
};

void SolvingTenCrystalBoard(benchmark::State& state) {
    const Board board;
    for (auto _ : state) {
        std::vector<Position> crystals = board.crystals;
        SolutionSet result = SolutionSet::FindSuggestedSolnForCreativeSpace(
            board.cells, board.start, board.end, SolutionSet::Direction::Up, board.obstacles, crystals);
        if (!result.GetIsAllCrystalReachable() || !result.GetIsEndPointReachable()) {
            state.SkipWithError("the board should be solvable");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(SolvingTenCrystalBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
