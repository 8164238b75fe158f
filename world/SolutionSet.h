// The solver of created maps, and its result. For a flat map it finds a program of Forward,
// RotateLeft, RotateRight and Collect that collects every good crystal and then reaches the end
// cell: crystals are visited greedily, nearest first by a cheap estimate of the command count,
// and linked by shortest legs from a breadth-first search over (cell, facing). The program is the
// map's suggested answer, so the visiting order and every tie-break are fixed.
// Stateless apart from its arguments (it empties the crystal list it is given of the crystals it
// reached), so a worker thread may run it on its own copy of a board.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/CommandDetails.h"
#include "world/GameMapGeneralInfo.h"
#include "world/Position.h"

namespace tw::world {

class LCMapDataInfo;

class SolutionSet {
public:
    using Direction = GameMapGeneralInfo::Direction;
    using CommandActions = commands::CommandDetails::CommandActions;

    // A search node: a cell with a facing (the facing's value is kept in position.z).
    struct Cell {
        Position position;
        bool isReachable = true;
        int g = 0;             // steps from the leg's start
        int cost = 1;          // every step costs one
        int parentIndex = -1;  // the parent's index in its GridMap's gridCellList; -1 none or the start node
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // The search graph of one leg: four nodes per tile cell, plus a start node of its own.
    struct GridMap {
        // `tileCells` in list order (a column listed twice counts once); a node is unreachable
        // when a cell of `blockedCells` shares its x and y.
        static GridMap Build(const std::vector<Position>& tileCells, const Position& begin,
                             Direction beginDirection, const Position& target,
                             const std::vector<Position>& blockedCells);

        Cell startPointCell;
        std::vector<int> endPointCellList;  // indices into gridCellList: the target cell's four nodes
        std::vector<Cell> gridCellList;
        // Cell look-up by column: index of a cell's first node, or -1, over the tiles' bounding box;
        // a box too large for that is looked up by the packed column (x high, y low 32 bits).
        int minX = 0, minY = 0, width = 0, height = 0;
        std::vector<int> columnIndex;
        std::unordered_map<uint64_t, int> sparseColumnIndex;
    };

    SolutionSet(Direction startDirection, std::vector<CommandActions> commands);
    SolutionSet(Direction startDirection, std::vector<CommandActions> commands, std::vector<Cell> path);
    // An empty program from `startDirection`, with everything reachable so far.
    explicit SolutionSet(Direction startDirection);

    void AppendCommandList(const std::vector<CommandActions>& commands);

    Direction GetStartDirection() const { return startDirection; }
    const std::vector<CommandActions>& GetSolutionCmdList() const { return solutionCmdList; }
    const std::vector<Cell>& GetSolutionPath() const { return solutionPath; }
    bool GetIsAllCrystalReachable() const { return isAllCrystalReachable; }
    bool GetIsEndPointReachable() const { return isEndPointReachable; }

    // The whole-map solver over the given cells; `goodCrystals` loses every crystal it reached.
    // The start cell must be one of `tileCells`.
    static SolutionSet FindSuggestedSolnForCreativeSpace(const std::vector<Position>& tileCells,
                                                         const Position& startCell, const Position& endCell,
                                                         Direction startDirection,
                                                         const std::vector<Position>& obstacleCells,
                                                         std::vector<Position>& goodCrystals);
    // The same for a map: Normal and end tiles, its obstacles and good crystals, player 0's start
    // and the first end cell. None, with a logged error, when the map has no end or no player.
    static std::optional<SolutionSet> FindSuggestedSolnForCreativeSpace(const LCMapDataInfo& map);
    // The command-count estimate from `begin` facing `direction` to `target`.
    static int ComputeDistance(const Position& target, const Position& begin, Direction direction);
    // The command list the estimate counts. Blocked cells are not looked at.
    static std::vector<CommandActions> FindCommands(const Position& target, const Position& begin,
                                                    Direction direction,
                                                    const std::vector<Position>& blockedCells = {});
    // One leg by breadth-first search; none when no target node can be reached.
    static std::optional<SolutionSet> Solve(const GridMap& gridMap);
    // One leg over a full width x height rectangle of cells from (0,0); absent obstacles count as none.
    static std::optional<SolutionSet> FindBestSolutionAStarModified(
        int width, int height, const Position& start, const Position& end, Direction startDirection,
        const std::vector<Position>* obstacleCells);

    // One letter per command: L RotateLeft, R RotateRight, F Forward, W Stop; others are left out.
    static std::string GetStringFromCmdList(const std::vector<CommandActions>& commands);
    static std::vector<CommandActions> GetCmdListFromString(std::string_view text);
    // Debug text: "[{x,y,0} - Up]" and a line break per node.
    static std::string GetStringFromPath(const std::vector<Cell>& path);

private:
    static std::optional<SolutionSet> SolveLeg(const std::vector<Position>& tileCells, const Position& begin,
                                               Direction direction, const Position& target,
                                               const std::vector<Position>& blockedCells);

    Direction startDirection;
    std::vector<CommandActions> solutionCmdList;
    std::vector<Cell> solutionPath;  // one leg's path, start node first; empty in the whole-map result
    bool isAllCrystalReachable = true;
    bool isEndPointReachable = true;
};

}  // namespace tw::world
