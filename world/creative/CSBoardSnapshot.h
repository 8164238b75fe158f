// The created-map editor's board as plain values: every cell in board order (row y = 5 first, x
// ascending) with the kind of object on it, and the facing of each start point. The editor takes it
// on the main thread from its tiles; once taken it never changes, so the validation worker reads it
// while the child goes on editing. It turns into the solver's inputs and into the map model of an
// upload. Plain value; any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "world/GameMapGeneralInfo.h"
#include "world/LCMapDataInfo.h"
#include "world/Position.h"
#include "world/SolutionSet.h"

namespace tw::world {

struct CSBoardSnapshot {
    // The editor's object kinds (CreativeSpaceMapCreationManager::Type).
    enum class Type { None = 0, StartPoint = 1, EndPoint = 2, Obstacle = 3, Crystal = 4 };
    using Direction = GameMapGeneralInfo::Direction;

    struct Cell {
        Position position;  // z 0
        Type type = Type::None;
        Direction direction = Direction::Up;  // a start point's facing; Up for every other kind
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // What the solver is given: every board cell, the first start and end met in board order (the
    // cell (-1, -1) for one that is missing), and the obstacles and crystals in board order.
    struct SolverInputs {
        std::vector<Position> tileCells;
        Position startCell{-1, -1};
        Direction startDirection = Direction::Up;
        Position endCell{-1, -1};
        std::vector<Position> obstacleCells;
        std::vector<Position> crystalCells;
    };

    // "None", "StartPoint", "EndPoint", "Obstacle" or "Crystal".
    static std::string TypeName(Type type);

    SolverInputs GetSolverInputs() const;
    // The validation worker's body: the whole-map solver over the inputs above. A board without a
    // start is answered with everything unreachable (the editor offers validation only with both).
    SolutionSet GetCreativeSpaceMapSuggestedSolution() const;
    // The map model of the board: one player from the first start (team 1) to the first end, every
    // other cell a Normal or Obstacle tile, a good crystal on each crystal cell, no palette, no
    // limit, no star condition. Counts the obstacles and crystals. Fails (with the map model's
    // reason) only for a board the editor cannot make, such as an end cell listed twice.
    tw::Result<LCMapDataInfo> GenerateMapDataInfo(int& obstacleCount, int& goodCrystalCount) const;

    std::vector<Cell> cells;  // board order
    friend bool operator==(const CSBoardSnapshot&, const CSBoardSnapshot&) = default;
};

}  // namespace tw::world
