// Test support: a map drawn as rows of text, for tests and benchmarks of the games. Header-only.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "world/LCMapDataInfo.h"

namespace tw::session::testing {

// Rows of cells from the top (the last row is y = 0): '.' a tile, 'x' a broken tile, 'S' the start
// facing up, 'E' the end point, 'g' a good crystal and 'b' a bad one on a tile, ' ' water. For
// several players, '1' to '4' are the starts of players 1 to 4 and 'A' to 'D' their end points
// ('S' and 'E' are player 1's). Every block of the palette is unlimited. The map's JSON, as the
// server sends it; DrawMap reads it.
inline nlohmann::json DrawMapJson(const std::vector<std::string>& rows) {
    nlohmann::json map{{"stageMap", nlohmann::json::array()},
                       {"additonal", nlohmann::json::array()},
                       {"limitation", nlohmann::json::array()}};
    std::vector<nlohmann::json> players(1, nlohmann::json::object());
    const auto player = [&players](char cell, char first) -> nlohmann::json& {
        const auto index = static_cast<std::size_t>(cell - first);
        if (players.size() <= index) players.resize(index + 1, nlohmann::json::object());
        return players[index];
    };
    int crystals = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int y = static_cast<int>(rows.size() - 1 - row);
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const int x = static_cast<int>(column);
            const char cell = rows[row][column];
            if (cell == ' ') continue;
            if (cell == 'E' || (cell >= 'A' && cell <= 'D')) {
                nlohmann::json& end = player(cell == 'E' ? 'A' : cell, 'A');
                end["endPosX"] = x, end["endPosY"] = y, end["endPosZ"] = 0;
                continue;
            }
            map["stageMap"].push_back(
                {{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", cell == 'x' ? 2 : 1}});
            if (cell == 'S' || (cell >= '1' && cell <= '4')) {
                nlohmann::json& start = player(cell == 'S' ? '1' : cell, '1');
                start["startPosX"] = x, start["startPosY"] = y, start["startPosZ"] = 0;
                start["startRotation"] = 1;
            } else if (cell == 'g' || cell == 'b') {
                crystals += cell == 'g' ? 1 : 0;
                map["additonal"].push_back({{"typeId", cell == 'g' ? 1 : 5},
                                            {"pos1X", x},
                                            {"pos1Y", y},
                                            {"pos1Z", 0},
                                            {"pos2X", 0},
                                            {"pos2Y", 0},
                                            {"pos2Z", 0}});
            }
        }
    }
    map["players"] = players;
    for (int action : {5, 6, 7, 8, 9, 10, 11, 14, 15}) {
        map["limitation"].push_back({{"typeId", action}, {"limitCount", -1}});
    }
    map["totalNoOfCrystal"] = crystals;
    return map;
}

inline tw::Result<world::LCMapDataInfo> DrawMap(const std::vector<std::string>& rows) {
    return world::LCMapDataInfo::FromJson(DrawMapJson(rows));
}

}  // namespace tw::session::testing
