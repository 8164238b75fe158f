/*
 * Builds a map from the created-map editor's tables and answers questions about a map however it
 * was made. FromTables merges the players' end cells into the tile table, derives the obstacle
 * list from the result and moves the other tables across unchanged. The query methods compute
 * their answers from those stored tables at each call and keep no cache, so they can be called in
 * any order. CheckPlayable is separate because building accepts a map without players.
 */
#include "world/LCMapDataInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/json/JsonRead.h"
#include "world/MapJsonValue.h"

namespace tw::world {

Result<LCMapDataInfo> LCMapDataInfo::FromTables(Tables tables) {
    LCMapDataInfo map;
    map.tileDict = std::move(tables.tiles);
    for (size_t i = 0; i < tables.players.size(); ++i) {
        const MapInfoPlayer& player = tables.players[i];
        // The editor's tiles are already in the table, so this one insertion catches both an end
        // on a tile and an end shared with an earlier player.
        if (!map.tileDict.TryAdd(player.endPos, TileTypeV2::SingleModeEndPoint)) {
            std::string message = "Map tables refused: the end cell " + player.endPos.ToString() +
                                  " of player " + std::to_string(i) +
                                  " is already a tile or another player's end.";
            engine::Console::Error(message);
            return Status::Invalid(std::move(message));
        }
        map.playerStartPosList.push_back(player.startPosDir);
    }
    for (const auto& [cell, type] : map.tileDict) {
        if (type == TileTypeV2::Obstacle) {
            map.obstaclePosList.push_back(cell);
        }
    }
    // Moved only now because the loop above still reads the players. Setting this member also
    // marks the map as editor-built, and the upload writer takes its players from here.
    map.mapInfoPlayers = std::move(tables.players);
    map.floorSwitchPosList = std::move(tables.switches);
    map.doorSwitchPosList = std::move(tables.doors);
    map.collectablesDict = std::move(tables.collectables);
    map.commandsAvailableList = std::move(tables.commandsAvailable);
    map.entireCommandsSizeList = tables.commandsSizeLimit;
    map.presetCommands = std::move(tables.presetCommands);
    map.isArModeOn = tables.isArModeOn;
    map.goodCrystalCount = tables.goodCrystalCount;
    map.starConditionJson = std::move(tables.starConditionJson);
    return map;
}

std::vector<Position> LCMapDataInfo::GetCollectablePosListByType(CollectableType type) const {
    std::vector<Position> cells;
    for (const auto& [cell, collectable] : collectablesDict) {
        if (collectable == type) {
            cells.push_back(cell);
        }
    }
    return cells;
}

int LCMapDataInfo::GetCollectableCountByType(CollectableType type) const {
    return static_cast<int>(std::count_if(collectablesDict.begin(), collectablesDict.end(),
                                          [type](const auto& entry) { return entry.second == type; }));
}

int LCMapDataInfo::GetHiddenGoodCrystalCount() const {
    if (GetCollectableCountByType(CollectableType::MagicBox) == 0) {
        return 0;
    }
    // With a total of 5, one magic box and 3 good crystals in the table, 2 are hidden.
    return goodCrystalCount - GetCollectableCountByType(CollectableType::GoodCrystal);
}

std::vector<LCMapDataInfo::CommandActions> LCMapDataInfo::GetSuggestedSolutionCmdList() const {
    if (!suggestedAnswerJsonArry) {
        engine::Console::Error(
            "GetSuggestedSolutionCmdList: the map has no suggested answer; check the question with "
            "CheckIfCreativeSpaceQuesitonHasSuggestedAnswer first.");
        return {};
    }
    std::vector<CommandActions> commands;
    for (const nlohmann::json& block : *suggestedAnswerJsonArry) {
        commands.push_back(static_cast<CommandActions>(ReadMapInt(block, "actionId")));
    }
    return commands;
}

// Both constructors add an end tile for each player, but a switch or door read from JSON later
// takes over the type of its cell. A map with players can therefore still fail the second check.
tw::Status LCMapDataInfo::CheckPlayable() const {
    if (playerStartPosList.empty()) {
        return tw::Status::Invalid("the map has no player");
    }
    const bool hasEnd = std::any_of(tileDict.begin(), tileDict.end(), [](const auto& entry) {
        return entry.second == TileTypeV2::SingleModeEndPoint;
    });
    if (!hasEnd) {
        return tw::Status::Invalid("the map has no end tile");
    }
    return tw::Status::Success();
}

// An empty "answer" array counts as no answer here, although the reader still stores it;
// GetSuggestedSolutionCmdList then returns an empty list without logging.
bool LCMapDataInfo::CheckIfCreativeSpaceQuesitonHasSuggestedAnswer(const nlohmann::json& questionJson) {
    const nlohmann::json* answer = json::FindMember(json::Member(questionJson, "suggestedAnswer"), "answer");
    return answer != nullptr && answer->is_array() && !answer->empty();
}

}  // namespace tw::world
