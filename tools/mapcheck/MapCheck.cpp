/*
 * Collects the map files under a folder, sorts them, then takes each through a chain of tests
 * where the first failure ends that file's turn: parsing, CheckPlayable, and, for boards that
 * IsCreatedBoard recognises, SolveProblem. Failures become lines in the report instead of stopping
 * the run, so one bad map does not hide the next. The helpers keep no state; the counts and
 * problem lines gather in the one report that CheckMapFolder returns.
 */
#include "tools/mapcheck/MapCheck.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/base/Result.h"
#include "world/LCMapDataInfo.h"
#include "world/SolutionSet.h"

namespace tw::tools {

namespace {

using world::LCMapDataInfo;
using TileTypeV2 = world::GameMapGeneralInfo::TileTypeV2;

constexpr int createdBoardSide = 7;

// What the created-map editor makes: 49 cells of a 7x7 board at ground level, holding only
// floor, obstacles and the end, with no switches.
bool IsCreatedBoard(const LCMapDataInfo& map) {
    std::set<std::pair<int, int>> columns;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [cell, type] : map.GetTileDict()) {
        if (cell.z != 0 || (type != TileTypeV2::Normal && type != TileTypeV2::Obstacle &&
                            type != TileTypeV2::SingleModeEndPoint)) {
            return false;
        }
        // The first cell sets both ends of each range. Starting from 0 would stretch a board at x
        // 5 to 11 to a span of 11 instead of 6.
        if (columns.empty()) {
            minX = maxX = cell.x;
            minY = maxY = cell.y;
        }
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
        columns.emplace(cell.x, cell.y);
    }
    // Both tests are needed: 49 distinct columns within a span of 6 each way leave no room for a
    // gap, while either alone would admit a longer or a holed shape.
    return columns.size() == createdBoardSide * createdBoardSide && maxX - minX == createdBoardSide - 1 &&
           maxY - minY == createdBoardSide - 1 && map.GetSwitchesPosList().empty();
}

// An empty string means solved. When both a crystal and the end are out of reach, the crystal is
// the one named.
std::string SolveProblem(const LCMapDataInfo& map) {
    const auto solution = world::SolutionSet::FindSuggestedSolnForCreativeSpace(map);
    if (!solution) {
        return "the solver found no start or end";
    }
    if (!solution->GetIsAllCrystalReachable()) {
        return "a crystal cannot be reached";
    }
    if (!solution->GetIsEndPointReachable()) {
        return "the end cannot be reached";
    }
    return {};
}

}  // namespace

MapCheckReport CheckMapFolder(const std::filesystem::path& folder) {
    MapCheckReport report;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // A walk that breaks off midway drops the files already found, so no map counts as checked.
    if (error) {
        report.problems.push_back(folder.string() + ": cannot be read (" + error.message() + ")");
        return report;
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = std::filesystem::relative(file, folder).generic_string();
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        // Counted before parsing, so unreadable maps are included.
        ++report.checkedMaps;
        const auto map = LCMapDataInfo::FromJsonText(text.str());
        if (!map.Ok()) {
            report.problems.push_back(name + ": " + map.Message());
            continue;
        }
        if (const tw::Status playable = map.Value().CheckPlayable(); !playable.Ok()) {
            report.problems.push_back(name + ": it cannot be played: " + playable.Message() + ".");
            continue;
        }
        if (!IsCreatedBoard(map.Value())) {
            continue;
        }
        ++report.createdMaps;
        if (std::string problem = SolveProblem(map.Value()); !problem.empty()) {
            report.problems.push_back(name + ": " + problem + ".");
        }
    }
    return report;
}

}  // namespace tw::tools
