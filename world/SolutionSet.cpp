/*
 * Works out the commands that lead a player over a stage's tiles, past its crystals and on to the
 * end point. The suggested solution is greedy: it ranks the remaining crystals with a rough walk
 * that ignores tiles and obstacles, runs an exact search for the leg to the nearest one, and
 * repeats before a last leg to the end. Each search runs on cells that pair a column with a
 * facing, four per tile, which GridMap::Build lays out and Solve explores breadth-first. Every leg
 * starts from the cell and facing in which the previous one finished, so legs must be solved in
 * order.
 */
#include "world/SolutionSet.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "platform/engine/Console.h"
#include "world/LCMapDataInfo.h"

namespace tw::world {

using Direction = SolutionSet::Direction;
using CommandActions = SolutionSet::CommandActions;
using Cell = SolutionSet::Cell;
using GridMap = SolutionSet::GridMap;
using Info = GameMapGeneralInfo;

namespace {

constexpr int estimateBound = 71;            // crystals estimated this far or further are never chosen
constexpr size_t estimateMaxLength = 99;     // the estimate stops once its list grows past this
// 65536 entries, for instance a box of 256 by 256 columns.
constexpr int largestColumnIndex = 1 << 16;  // bigger bounding boxes look columns up by hashing

Direction DirectionOf(const Cell& cell) { return static_cast<Direction>(cell.position.z); }
// Facings are numbered 1 to 4; this is the facing's place, 0 to 3, among the four cells of its
// column.
int DirectionIndex(Direction direction) { return static_cast<int>(direction) - 1; }

// `to - from`, held within int: only its sign and small values matter to the estimate, and cells
// at opposite ends of the plane must not wrap round.
int Offset(int32_t to, int32_t from) {
    const int64_t offset = static_cast<int64_t>(to) - from;
    return static_cast<int>(
        std::clamp<int64_t>(offset, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The cell ahead in 64 bits, so that a step off the edge of the plane leads nowhere.
std::pair<int64_t, int64_t> CellAhead(const Position& position, Direction facing) {
    // The step is taken from the origin and added in 64 bits, so a position at the edge of the
    // 32-bit range does not overflow.
    const Position step = Info::GetAdjacentTilePosition({0, 0, 0}, facing);
    return {static_cast<int64_t>(position.x) + step.x, static_cast<int64_t>(position.y) + step.y};
}

uint64_t ColumnKey(int32_t x, int32_t y) {
    // The casts to unsigned keep a negative y from spreading its sign bits over x's half: (1,-1)
    // becomes 0x1FFFFFFFF.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

// Changes the command list and the facing together; the walk relies on the two staying in step.
void Turn(std::vector<CommandActions>& commands, Direction& facing, bool isTurnLeft) {
    commands.push_back(isTurnLeft ? CommandActions::RotateLeft : CommandActions::RotateRight);
    facing = Info::GetRotatedDirection(facing, isTurnLeft);
}

void MoveForward(Position& position, Direction facing, int steps) {
    if (steps <= 0) {
        engine::Console::Warning("Invalid number of steps to move forward.");
        return;
    }
    for (int i = 0; i < steps; ++i) {
        position = Info::GetAdjacentTilePosition(position, facing);
    }
}

// Replaces every non-overlapping occurrence, left to right; true when something was replaced.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Makes a single pass over the original text. A match formed by the joined remains is left for
    // another call: removing LR from LLRR gives LR, which is why Simplify repeats its calls until
    // nothing changes.
    size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    std::string result;
    size_t copied = 0;
    for (; at != std::string::npos; at = text.find(from, copied)) {
        result.append(text, copied, at - copied).append(to);
        // The search resumes behind the match, so matches do not overlap and replaced text is not
        // searched again.
        copied = at + from.size();
    }
    result.append(text, copied, std::string::npos);
    text = std::move(result);
    return true;
}

// Shortens the estimate's list the way its letter text is rewritten after every step.
void Simplify(std::vector<CommandActions>& commands) {
    // Each rewrite keeps the final cell and facing, so the caller's position and facing stay valid
    // while the list gets shorter.
    std::string text = SolutionSet::GetStringFromCmdList(commands);
    // One pass is enough, since the replacement brings in no R. RRR becomes LLR here and then L
    // below, one left turn for three right ones.
    ReplaceAll(text, "RR", "LL");
    // A step, a half turn and a step back amount to the half turn alone. Repeating unwinds longer
    // detours: FFLLFF, then FLLF, then LL.
    while (ReplaceAll(text, "FLLF", "LL")) {
    }
    while (ReplaceAll(text, "LR", "")) {
    }
    while (ReplaceAll(text, "RL", "")) {
    }
    // Three left turns equal one right turn. This comes after the LR and RL pairs have gone, so
    // what it sees are real runs of left turns.
    while (ReplaceAll(text, "LLL", "R")) {
    }
    commands = SolutionSet::GetCmdListFromString(text);
}

// The first turn, made only when the facing points away from the target along its own axis.
void TurnAwayFacing(std::vector<CommandActions>& commands, Direction& facing, int dx, int dy) {
    // Turns once towards the side the target lies on, or twice to the left when it lies exactly
    // behind. Facing Right with dx = -3 and dy = 2, side is positive and one left turn is made.
    const auto turnTowards = [&](int side, bool leftWhenPositive) {
        if (side == 0) {
            Turn(commands, facing, true);
            Turn(commands, facing, true);
        } else {
            Turn(commands, facing, (side > 0) == leftWhenPositive);
        }
    };
    // The branches form one chain because Turn changes the facing; separate tests could act on the
    // new facing and turn again.
    if (facing == Direction::Right && dx < 0) {
        turnTowards(dy, true);
    } else if (facing == Direction::Left && dx > 0) {
        turnTowards(dy, false);
    } else if (facing == Direction::Up && dy < 0) {
        turnTowards(dx, false);
    } else if (facing == Direction::Down && dy > 0) {
        turnTowards(dx, true);
    }
}

// The turn before one forward step, when the target lies straight to a side.
void TurnTowardsTarget(std::vector<CommandActions>& commands, Direction& facing, int dx, int dy) {
    // Acts when one offset has reached zero. While both are non-zero the walk keeps going straight
    // until it is level with the target.
    if (dx == 0 && dy != 0) {
        if (facing == Direction::Left) {
            Turn(commands, facing, dy < 0);
        } else if (facing == Direction::Right) {
            Turn(commands, facing, dy > 0);
        }
    } else if (dy == 0 && dx != 0) {
        if (facing == Direction::Down) {
            Turn(commands, facing, dx > 0);
        } else if (facing == Direction::Up) {
            Turn(commands, facing, dx < 0);
        }
    }
}

// The estimate's walk, step by step as the suggested answer depends on it.
std::vector<CommandActions> FindBestSolutionApprox(const Position& begin, const Position& target,
                                                   Direction direction) {
    std::vector<CommandActions> commands;
    Direction facing = direction;
    Position position = begin;
    // Offsets are taken once for the turn away from a wrong facing. From {0,0,0} facing Right to
    // {-3,2,0} the walk is L, FF, L, FFF: seven commands.
    TurnAwayFacing(commands, facing, Offset(target.x, begin.x), Offset(target.y, begin.y));
    // The comparison includes z, so equal x and y alone do not end the walk. A walk stopped by the
    // length limit returns at least 100 commands, beyond estimateBound, so such a crystal is not
    // chosen.
    while (position != target && commands.size() <= estimateMaxLength) {
        TurnTowardsTarget(commands, facing, Offset(target.x, position.x), Offset(target.y, position.y));
        MoveForward(position, facing, 1);
        commands.push_back(CommandActions::Forward);
        // Simplifying after each step, not once at the end, also keeps the length tested by the
        // loop that of the shortened list.
        Simplify(commands);
    }
    return commands;
}

// The estimate depends only on the offset and the facing; offsets within a created board's reach
// are worked out once.
constexpr int cachedReach = 8;
// Offsets from -8 to 8, so 17 values on each axis.
constexpr int cachedSide = 2 * cachedReach + 1;

const std::array<int, cachedSide * cachedSide * 4>& CachedEstimates() {
    // Filled on the first call, 17 * 17 * 4 = 1156 walks; the language makes this initialisation
    // run once even with several threads.
    static const auto table = [] {
        std::array<int, cachedSide * cachedSide * 4> values{};
        for (int dx = -cachedReach; dx <= cachedReach; ++dx) {
            for (int dy = -cachedReach; dy <= cachedReach; ++dy) {
                for (int facing = 1; facing <= 4; ++facing) {
                    // Ordered by dx, then dy, then facing; ComputeDistance must use the same
                    // formula. Offset (0,0) with facing 1 is (8 * 17 + 8) * 4 = 576.
                    const size_t index =
                        ((dx + cachedReach) * cachedSide + (dy + cachedReach)) * 4 + (facing - 1);
                    values[index] = static_cast<int>(
                        FindBestSolutionApprox({0, 0}, {dx, dy}, static_cast<Direction>(facing)).size());
                }
            }
        }
        return values;
    }();
    return table;
}

// Returns the index of the first of the column's four cells, or -1 when no tile stands there. The
// full coordinates arrive in 64 bits because they may lie one step outside the plane.
int FindColumn(const GridMap& map, int64_t x, int64_t y) {
    // An empty index means the box was too big or there were no tiles; in the second case the hash
    // table is empty too and the answer is -1.
    if (!map.columnIndex.empty()) {
        const int64_t column = x - map.minX;
        const int64_t row = y - map.minY;
        if (column < 0 || row < 0 || column >= map.width || row >= map.height) {
            return -1;
        }
        return map.columnIndex[static_cast<size_t>(row) * map.width + static_cast<size_t>(column)];
    }
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // Must come before the narrowing casts, which would wrap an outside coordinate round to a
    // column on the opposite edge.
    if (x < low || x > high || y < low || y > high) {
        return -1;
    }
    const auto found =
        map.sparseColumnIndex.find(ColumnKey(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    return found == map.sparseColumnIndex.end() ? -1 : found->second;
}

}  // namespace

SolutionSet::SolutionSet(Direction direction, std::vector<CommandActions> commands)
    : startDirection(direction), solutionCmdList(std::move(commands)) {}

SolutionSet::SolutionSet(Direction direction, std::vector<CommandActions> commands, std::vector<Cell> path)
    : startDirection(direction), solutionCmdList(std::move(commands)), solutionPath(std::move(path)) {}

SolutionSet::SolutionSet(Direction direction) : startDirection(direction) {}

void SolutionSet::AppendCommandList(const std::vector<CommandActions>& commands) {
    solutionCmdList.insert(solutionCmdList.end(), commands.begin(), commands.end());
}

// Returns the number of commands in the rough walk, a measure for ranking crystals and not the
// length of a route that can really be walked.
int SolutionSet::ComputeDistance(const Position& target, const Position& begin, Direction direction) {
    const int dx = Offset(target.x, begin.x);
    const int dy = Offset(target.y, begin.y);
    const int facing = static_cast<int>(direction);
    // The stored walks run at one height, so different z values take the direct walk, as do far
    // offsets and facings outside 1 to 4.
    if (target.z == begin.z && std::abs(dx) <= cachedReach && std::abs(dy) <= cachedReach && facing >= 1 &&
        facing <= 4) {
        return CachedEstimates()[((dx + cachedReach) * cachedSide + (dy + cachedReach)) * 4 + (facing - 1)];
    }
    return static_cast<int>(FindBestSolutionApprox(begin, target, direction).size());
}

std::vector<CommandActions> SolutionSet::FindCommands(const Position& target, const Position& begin,
                                                      Direction direction, const std::vector<Position>&) {
    return FindBestSolutionApprox(begin, target, direction);
}

GridMap GridMap::Build(const std::vector<Position>& tileCells, const Position& begin,
                       Direction beginDirection, const Position& target,
                       const std::vector<Position>& blockedCells) {
    GridMap map;
    // The facing takes the place of the height in z. The start is kept outside the cell list, so
    // it need not stand on a tile.
    map.startPointCell.position = {begin.x, begin.y, static_cast<int32_t>(beginDirection)};
    if (!tileCells.empty()) {
        const auto [minX, maxX] =
            std::minmax_element(tileCells.begin(), tileCells.end(),
                                [](const Position& a, const Position& b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(tileCells.begin(), tileCells.end(),
                                [](const Position& a, const Position& b) { return a.y < b.y; });
        // Widened before subtracting, as the extremes can lie further apart than an int holds.
        // Both ends count: columns 2 to 5 give a width of 4.
        const int64_t width = static_cast<int64_t>(maxX->x) - minX->x + 1;
        const int64_t height = static_cast<int64_t>(maxY->y) - minY->y + 1;
        if (width * height <= largestColumnIndex) {
            map.minX = minX->x;
            map.minY = minY->y;
            map.width = static_cast<int>(width);
            map.height = static_cast<int>(height);
            // -1 marks a column without a tile until the loop below fills it in.
            map.columnIndex.assign(static_cast<size_t>(width * height), -1);
        } else {
            map.sparseColumnIndex.reserve(tileCells.size());
        }
    }
    map.gridCellList.reserve(tileCells.size() * 4);
    for (const Position& tile : tileCells) {
        // Tiles that differ only in height share a column, because z is needed for the facing; the
        // first one listed creates the cells and later ones are skipped.
        if (FindColumn(map, tile.x, tile.y) >= 0) {
            continue;
        }
        // A blocked column keeps its four cells and is only marked unreachable. The match is on x
        // and y, whatever the heights.
        const bool reachable =
            std::none_of(blockedCells.begin(), blockedCells.end(),
                         [&tile](const Position& b) { return Position::CheckIsSameXYCoor(b, tile); });
        // A multiple of four, since every column adds exactly four cells. Solve depends on this
        // when it clears the low two bits of an index to get the column.
        const int first = static_cast<int>(map.gridCellList.size());
        if (!map.columnIndex.empty()) {
            map.columnIndex[static_cast<size_t>(tile.y - map.minY) * map.width + (tile.x - map.minX)] = first;
        } else {
            map.sparseColumnIndex.emplace(ColumnKey(tile.x, tile.y), first);
        }
        // The order must match DirectionIndex, so that first plus that index is the cell with the
        // wanted facing.
        for (int32_t direction = 1; direction <= 4; ++direction) {
            map.gridCellList.push_back({{tile.x, tile.y, direction}, reachable, 0, 1, -1});
        }
    }
    if (const int column = FindColumn(map, target.x, target.y); column >= 0) {
        // All four facings count as arrival. Without a tile at the target the list stays empty and
        // Solve finds nothing.
        map.endPointCellList = {column, column + 1, column + 2, column + 3};
    }
    return map;
}

// Breadth-first search in which a forward step and a quarter turn each cost one command, so the
// first target cell taken from the queue gives a shortest leg. Returns nullopt when the target has
// no column or cannot be reached.
std::optional<SolutionSet> SolutionSet::Solve(const GridMap& gridMap) {
    // The start gets the first index past the cell list, which is why the arrays below have one
    // extra place.
    const int startId = static_cast<int>(gridMap.gridCellList.size());
    const auto nodeAt = [&](int id) -> const Cell& {
        return id == startId ? gridMap.startPointCell : gridMap.gridCellList[static_cast<size_t>(id)];
    };
    const int targetColumn = gridMap.endPointCellList.empty() ? -1 : gridMap.endPointCellList.front();
    enum class State : uint8_t { Unseen, Waiting, Done };
    std::vector<State> state(static_cast<size_t>(startId) + 1, State::Unseen);
    std::vector<int> g(state.size(), 0);
    std::vector<int> parent(state.size(), -1);
    // A queue that is read by moving head and not by removing entries. A node joins when it leaves
    // Unseen, hence at most once, so the reserved room is enough and references stay valid.
    std::vector<int> waiting{startId};
    waiting.reserve(state.size());
    state[startId] = State::Waiting;
    int found = -1;
    for (size_t head = 0; head < waiting.size(); ++head) {
        const int n = waiting[head];
        state[n] = State::Done;
        // Clearing the low two bits turns a cell index into its column's first index: 14 becomes
        // 12. The start itself is not accepted, so a leg that begins on its target column still
        // needs a move to another cell.
        if (n != startId && targetColumn >= 0 && (n & ~3) == targetColumn) {
            found = n;
            break;
        }
        const Cell& node = nodeAt(n);
        const Direction facing = DirectionOf(node);
        const auto [aheadX, aheadY] = CellAhead(node.position, facing);
        const int aheadColumn = FindColumn(gridMap, aheadX, aheadY);
        // The start has no cell index to derive a column from, so it is looked up. If it stands on
        // no tile, turning on the spot is ruled out and only the step forward remains.
        const int ownColumn = n == startId ? FindColumn(gridMap, node.position.x, node.position.y) : (n & ~3);
        // Forward first, then the anticlockwise turn, then the clockwise one.
        const std::array<int, 3> neighbours{
            aheadColumn < 0 ? -1 : aheadColumn + DirectionIndex(facing),
            ownColumn < 0 ? -1 : ownColumn + DirectionIndex(Info::GetRotatedDirection(facing, true)),
            ownColumn < 0 ? -1 : ownColumn + DirectionIndex(Info::GetRotatedDirection(facing, false)),
        };
        // The order of the neighbours decides between routes of equal length: the one queued first
        // is kept, so changing the order changes the suggested answer.
        for (const int m : neighbours) {
            if (m < 0 || !gridMap.gridCellList[static_cast<size_t>(m)].isReachable ||
                state[m] == State::Done) {
                continue;
            }
            if (state[m] == State::Waiting) {
                if (g[n] + 1 < g[m]) {
                    parent[m] = n;
                    g[m] = g[n] + 1;
                }
                continue;
            }
            parent[m] = n;
            g[m] = g[n] + 1;
            state[m] = State::Waiting;
            waiting.push_back(m);
        }
    }
    if (found < 0) {
        return std::nullopt;
    }
    std::vector<Cell> path;
    // Follows the parents back until a cell with the start's column and facing, which is then
    // added once from startPointCell. The path therefore has at least one cell, even when there is
    // nothing to do.
    for (int id = found; id >= 0 && nodeAt(id).position != gridMap.startPointCell.position; id = parent[id]) {
        Cell cell = nodeAt(id);
        cell.g = g[id];
        // The start's index lies outside the cell list, so a parent that is the start is written
        // as -1.
        cell.parentIndex = parent[id] == startId ? -1 : parent[id];
        path.push_back(cell);
    }
    path.push_back(gridMap.startPointCell);
    std::reverse(path.begin(), path.end());
    std::vector<CommandActions> commands;
    for (size_t i = 1; i < path.size(); ++i) {
        const Position& from = path[i - 1].position;
        const Position& to = path[i].position;
        // Neighbouring path cells differ either in column, a step forward, or in facing, a turn.
        if (!Position::CheckIsSameXYCoor(from, to)) {
            // Turns follow from the facing numbers, which rise clockwise. From 4 to 1 the
            // difference is -3 and still a right turn; from 1 to 4 it is 3, a left turn.
            commands.push_back(CommandActions::Forward);
        } else if (const int turn = to.z - from.z; turn == 1 || turn == -3) {
            commands.push_back(CommandActions::RotateRight);
        } else if (turn == -1 || turn == 3) {
            commands.push_back(CommandActions::RotateLeft);
        }
    }
    return SolutionSet(DirectionOf(gridMap.startPointCell), std::move(commands), std::move(path));
}

// Builds a new grid for every leg, since the start, the target and the blocked cells can all
// differ from one leg to the next.
std::optional<SolutionSet> SolutionSet::SolveLeg(const std::vector<Position>& tileCells,
                                                 const Position& begin, Direction direction,
                                                 const Position& target,
                                                 const std::vector<Position>& blockedCells) {
    return Solve(GridMap::Build(tileCells, begin, direction, target, blockedCells));
}

// Solves one leg on a full rectangle of tiles from (0,0) to (width-1, height-1). A null obstacle
// list means no obstacles, and a size of zero or less gives no tiles and so no solution.
std::optional<SolutionSet> SolutionSet::FindBestSolutionAStarModified(
    int width, int height, const Position& start, const Position& end, Direction startDirection,
    const std::vector<Position>* obstacleCells) {
    std::vector<Position> cells;
    cells.reserve(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            cells.emplace_back(x, y);
        }
    }
    // A lasting empty list lets both branches below refer to an existing vector, so the obstacles
    // are not copied.
    static const std::vector<Position> none;
    return SolveLeg(cells, start, startDirection, end, obstacleCells != nullptr ? *obstacleCells : none);
}

// Uses up goodCrystals: each collected crystal is erased, and those left after a failed leg remain
// for the caller. A failure sets a flag on the result, which still carries the commands found so
// far.
SolutionSet SolutionSet::FindSuggestedSolnForCreativeSpace(const std::vector<Position>& tileCells,
                                                           const Position& startCell, const Position& endCell,
                                                           Direction startDirection,
                                                           const std::vector<Position>& obstacleCells,
                                                           std::vector<Position>& goodCrystals) {
    SolutionSet result(startDirection);
    Position current = startCell;
    Direction facing = startDirection;
    // Crystal legs never pass over the end cell.
    std::vector<Position> crystalBlocked = obstacleCells;
    // When start and end coincide the cell stays open; blocking it would make the start's own
    // turning cells unreachable and leave only the step forward.
    if (endCell != startCell) {
        crystalBlocked.push_back(endCell);
    }
    while (!goodCrystals.empty()) {
        int chosen = -1;
        // The comparison is strict, so 70 is the largest estimate accepted and the earlier crystal
        // wins a tie.
        int nearest = estimateBound;
        for (size_t i = 0; i < goodCrystals.size(); ++i) {
            if (const int estimate = ComputeDistance(goodCrystals[i], current, facing); estimate < nearest) {
                nearest = estimate;
                chosen = static_cast<int>(i);
            }
        }
        std::optional<SolutionSet> leg;
        if (chosen >= 0) {
            leg = SolveLeg(tileCells, current, facing, goodCrystals[chosen], crystalBlocked);
        }
        // Either no estimate was below the bound or the exact search found no way. No other
        // crystal is tried after that; the end leg still runs from the present cell.
        if (!leg) {
            engine::Console::Log("not accessible to crystal at " +
                                 (chosen >= 0 ? goodCrystals[chosen].ToString() : std::string{}));
            result.isAllCrystalReachable = false;
            break;
        }
        result.AppendCommandList(leg->solutionCmdList);
        result.solutionCmdList.push_back(CommandActions::Collect);
        // The last path cell holds the facing of arrival, from which the next estimate and search
        // must start.
        facing = DirectionOf(leg->solutionPath.back());
        // Copied before the erase, which shifts the later crystals down into this place.
        current = goodCrystals[chosen];
        goodCrystals.erase(goodCrystals.begin() + chosen);
    }
    // Uses the original obstacles, because the end cell blocked for the crystal legs has to be
    // entered now.
    if (std::optional<SolutionSet> endLeg = SolveLeg(tileCells, current, facing, endCell, obstacleCells)) {
        result.AppendCommandList(endLeg->solutionCmdList);
    } else {
        engine::Console::Log("not accessible end point");
        result.isEndPointReachable = false;
    }
    return result;
}

// Gathers the inputs from a map and returns nullopt, with an error logged, when it has no end
// point or no player.
std::optional<SolutionSet> SolutionSet::FindSuggestedSolnForCreativeSpace(const LCMapDataInfo& map) {
    using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
    std::vector<Position> tiles;
    std::vector<Position> obstacles;
    std::optional<Position> end;
    for (const auto& [cell, type] : map.GetTileDict()) {
        // The end point must also be a tile to walk on, or the last leg would have no target
        // column.
        if (type == TileTypeV2::Normal || type == TileTypeV2::SingleModeEndPoint) {
            tiles.push_back(cell);
        }
        if (type == TileTypeV2::Obstacle) {
            obstacles.push_back(cell);
        }
        // The first end point met in the table is used; later ones stay ordinary tiles.
        if (type == TileTypeV2::SingleModeEndPoint && !end) {
            end = cell;
        }
    }
    if (!end) {
        engine::Console::Error("end point position invalid");
        return std::nullopt;
    }
    // Checked before front() is called below, which is undefined on an empty list.
    if (map.GetPlayerStartPosList().empty()) {
        engine::Console::Error("FindSuggestedSolnForCreativeSpace: the map has no player to start from.");
        return std::nullopt;
    }
    // A local list, since the search erases crystals from it as they are collected.
    std::vector<Position> crystals =
        map.GetCollectablePosListByType(GameMapGeneralInfo::CollectableType::GoodCrystal);
    // The route is planned for the first player in the list.
    const auto& start = map.GetPlayerStartPosList().front();
    return FindSuggestedSolnForCreativeSpace(tiles, start.position, *end, start.direction, obstacles,
                                             crystals);
}

// One letter per turn, step or stop. Other actions, such as Collect, are dropped, so Forward,
// Collect, RotateLeft becomes FL and cannot be restored in full.
std::string SolutionSet::GetStringFromCmdList(const std::vector<CommandActions>& commands) {
    std::string text;
    text.reserve(commands.size());
    for (const CommandActions command : commands) {
        switch (command) {
            case CommandActions::RotateLeft:
                text += 'L';
                break;
            case CommandActions::RotateRight:
                text += 'R';
                break;
            case CommandActions::Forward:
                text += 'F';
                break;
            case CommandActions::Stop:
                text += 'W';
                break;
            default:
                break;
        }
    }
    return text;
}

// The reverse of GetStringFromCmdList for the letters L, R, F and W; any other character is
// skipped without a message.
std::vector<CommandActions> SolutionSet::GetCmdListFromString(std::string_view text) {
    std::vector<CommandActions> commands;
    commands.reserve(text.size());
    for (const char letter : text) {
        switch (letter) {
            case 'L':
                commands.push_back(CommandActions::RotateLeft);
                break;
            case 'R':
                commands.push_back(CommandActions::RotateRight);
                break;
            case 'F':
                commands.push_back(CommandActions::Forward);
                break;
            case 'W':
                commands.push_back(CommandActions::Stop);
                break;
            default:
                break;
        }
    }
    return commands;
}

std::string SolutionSet::GetStringFromPath(const std::vector<Cell>& path) {
    std::string text;
    for (const Cell& cell : path) {
        // The facing is held in z, so z is printed as 0 and the facing follows by name, one cell
        // to a line.
        text += "[" + Position(cell.position.x, cell.position.y, 0).ToString() + " - " +
                Info::DirectionName(DirectionOf(cell)) + "]\n";
    }
    return text;
}

}  // namespace tw::world
