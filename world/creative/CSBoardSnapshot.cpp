/*
 * Turns one list of board cells into two forms: position lists for the solver and tables for the
 * map model. Both conversions walk the cells once in board order and let the first start and the
 * first end win, so that order decides the result when there are duplicates. They differ when
 * something is missing: the solver path still gives an answer, while the map path logs a warning
 * and returns a failure.
 */
#include "world/creative/CSBoardSnapshot.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Console.h"

namespace tw::world {

namespace {

using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
using CollectableType = GameMapGeneralInfo::CollectableType;

}  // namespace

std::string CSBoardSnapshot::TypeName(Type type) {
    static constexpr const char* kNames[] = {"None", "StartPoint", "EndPoint", "Obstacle", "Crystal"};
    // The unsigned cast lets one comparison catch values on both sides of the enum, since a
    // negative one becomes huge. An unknown value such as 7 comes back as "7".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}

CSBoardSnapshot::SolverInputs CSBoardSnapshot::GetSolverInputs() const {
    SolverInputs inputs;
    bool hasStart = false, hasEnd = false;
    for (const Cell& cell : cells) {
        // Done before the switch, so start, end, obstacle and crystal cells are listed as tiles
        // too. A 7x7 board gives 49 tile cells, whatever stands on them.
        inputs.tileCells.push_back(cell.position);
        switch (cell.type) {
            case Type::StartPoint:
                if (!hasStart) {
                    inputs.startCell = cell.position;
                    inputs.startDirection = cell.direction;
                    hasStart = true;
                }
                break;
            case Type::EndPoint:
                if (!hasEnd) {
                    inputs.endCell = cell.position;
                    hasEnd = true;
                }
                break;
            case Type::Obstacle:
                inputs.obstacleCells.push_back(cell.position);
                break;
            case Type::Crystal:
                inputs.crystalCells.push_back(cell.position);
                break;
            case Type::None:
                break;
        }
    }
    return inputs;
}

SolutionSet CSBoardSnapshot::GetCreativeSpaceMapSuggestedSolution() const {
    SolverInputs inputs = GetSolverInputs();
    // startCell keeps its default of (-1, -1) unless a start point was met, so this test relies on
    // no board cell having that position.
    if (inputs.startCell == Position(-1, -1)) {
        // The solver needs its start among the tiles. Asked from a lone cell for an end and a
        // crystal off it, it answers both unreachable: the honest answer for a board without a start.
        engine::Console::Warning("CSBoardSnapshot: the board has no start point; nothing can be reached.");
        // Start (-1, -1), end (-2, -2) and crystal (-3, -3) must stay distinct: a target equal to
        // the lone start cell would no longer lie off the board.
        std::vector<Position> unreachableCrystal{Position(-3, -3)};
        return SolutionSet::FindSuggestedSolnForCreativeSpace({inputs.startCell}, inputs.startCell,
                                                              Position(-2, -2), inputs.startDirection, {},
                                                              unreachableCrystal);
    }
    return SolutionSet::FindSuggestedSolnForCreativeSpace(inputs.tileCells, inputs.startCell, inputs.endCell,
                                                          inputs.startDirection, inputs.obstacleCells,
                                                          inputs.crystalCells);
}

tw::Result<LCMapDataInfo> CSBoardSnapshot::GenerateMapDataInfo(int& obstacleCount,
                                                               int& goodCrystalCount) const {
    // Reset first because the loop only increments them; whatever the caller passed in is
    // discarded.
    obstacleCount = 0;
    goodCrystalCount = 0;
    LCMapDataInfo::Tables tables;
    std::optional<GameMapGeneralInfo::PlayerPositionAndDirection> start;
    std::optional<Position> end;
    for (const Cell& cell : cells) {
        // Rebuilt with z 0, so tiles, collectables, start and end all use the same form of key.
        const Position at(cell.position.x, cell.position.y, 0);
        switch (cell.type) {
            case Type::StartPoint:
                if (start) break;  // only the first start counts
                tables.tiles.TryAdd(at, TileTypeV2::Normal);
                start = GameMapGeneralInfo::PlayerPositionAndDirection{at, cell.direction};
                break;
            case Type::EndPoint:
                // The map model adds the end cell as the end tile.
                if (!end) end = at;
                break;
            case Type::Obstacle:
                tables.tiles.TryAdd(at, TileTypeV2::Obstacle);
                ++obstacleCount;
                break;
            case Type::Crystal:
                tables.collectables.TryAdd(at, CollectableType::GoodCrystal);
                ++goodCrystalCount;
                // A crystal lies on a tile, so its cell goes into both tables. With one start, one
                // end, two obstacles and three crystals on 49 cells, 48 tiles are added here.
                tables.tiles.TryAdd(at, TileTypeV2::Normal);
                break;
            case Type::None:
                tables.tiles.TryAdd(at, TileTypeV2::Normal);
                break;
        }
    }
    // Checked after the whole walk, so both counts are already filled in when this fails. If start
    // and end are both missing, the message names the start.
    if (!start || !end) {
        std::string message = std::string("GenerateMapDataInfo: the board has no ") +
                              (!start ? "start point" : "end point") + "; no map is made.";
        engine::Console::Warning(message);
        return Status::Invalid(std::move(message));
    }
    // Dereferencing both optionals is valid only after the check above.
    tables.players.push_back({*start, *end, 1});
    tables.commandsSizeLimit = -1;
    tables.isArModeOn = false;
    tables.goodCrystalCount = goodCrystalCount;
    return LCMapDataInfo::FromTables(std::move(tables));
}

}  // namespace tw::world
