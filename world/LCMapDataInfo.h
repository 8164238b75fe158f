// One stage's map: tiles, start and end cells, collectables, switches with their doors, the
// command palette and limits, preset blocks, star conditions, the suggested answer and the
// difficulty. Read from a question's map JSON or built from the created-map editor's board, and
// written back to map JSON only for a created-map upload. Plain data, made once per stage and not
// changed afterwards; copies are independent (the JSON parts are shared read-only). Any thread.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandDetails.h"
#include "commands/CommandsAvailable.h"
#include "platform/base/Result.h"
#include "platform/json/RecordWriter.h"
#include "world/GameMapGeneralInfo.h"
#include "world/OrderedTable.h"
#include "world/Position.h"

namespace tw::world {

class LCMapDataInfo {
public:
    using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
    using CollectableType = GameMapGeneralInfo::CollectableType;
    using PlayerPositionAndDirection = GameMapGeneralInfo::PlayerPositionAndDirection;
    using CommandActions = commands::CommandDetails::CommandActions;
    using CommandsAvailable = commands::CommandManagerDetails::CommandsAvailable;
    using TileTable = OrderedTable<Position, TileTypeV2>;
    using CollectableTable = OrderedTable<Position, CollectableType>;
    using JsonNode = std::shared_ptr<const nlohmann::json>;  // null when absent

    // A player of an editor-built map.
    struct MapInfoPlayer {
        PlayerPositionAndDirection startPosDir;
        Position endPos;
        int team = 0;
        friend bool operator==(const MapInfoPlayer&, const MapInfoPlayer&) = default;
    };

    // What the created-map editor hands over; the end cells are not in `tiles`.
    struct Tables {
        TileTable tiles;
        std::vector<MapInfoPlayer> players;
        std::vector<Position> switches;
        std::vector<Position> doors;  // the door opened by the switch of the same index
        CollectableTable collectables;
        std::vector<CommandsAvailable> commandsAvailable;
        int commandsSizeLimit = -1;
        JsonNode presetCommands;
        bool isArModeOn = false;
        int goodCrystalCount = 0;
        std::string starConditionJson;
    };

    // The reading constructor: the map of a question's map JSON, or why it was refused (also logged).
    static tw::Result<LCMapDataInfo> FromJson(const nlohmann::json& mapJson);
    static tw::Result<LCMapDataInfo> FromJsonText(std::string_view text);
    // The table constructor: an editor-built map; refused when an end cell is already a tile.
    static tw::Result<LCMapDataInfo> FromTables(Tables tables);

    // The upload form of an editor-built map, every value a JSON string; none when `map` is null.
    // The suggested answer goes in "suggestedSolution" only when `suggestedCommands` is not empty.
    static std::optional<json::RecordWriter> GetJSONFromMapDataInfo(
        const LCMapDataInfo* map, const std::vector<CommandActions>& suggestedCommands = {});
    // {"answer":[..]}: one block per command, orders 1, 2, 3 ..., no bodies.
    static json::RecordWriter GetJsonFromCommandActionList(const std::vector<CommandActions>& commands);
    // True when the question has "suggestedAnswer" with at least one "answer" item.
    static bool CheckIfCreativeSpaceQuesitonHasSuggestedAnswer(const nlohmann::json& questionJson);

    const std::string& GetConditionJson() const { return starConditionJson; }
    int GetCommandsSizeLimit() const { return entireCommandsSizeList; }
    const std::vector<CommandsAvailable>& GetCommandsAvailableList() const { return commandsAvailableList; }
    const JsonNode& GetPresetCommands() const { return presetCommands; }
    bool GetIsArModeOn() const { return isArModeOn; }
    const std::string& GetDifficulty() const { return difficulty; }
    const TileTable& GetTileDict() const { return tileDict; }
    const CollectableTable& GetCollectablePosTypeDict() const { return collectablesDict; }
    const std::vector<PlayerPositionAndDirection>& GetPlayerStartPosList() const {
        return playerStartPosList;
    }
    const std::optional<std::vector<MapInfoPlayer>>& GetMapInfoPlayers() const { return mapInfoPlayers; }
    const std::vector<Position>& GetSwitchesPosList() const { return floorSwitchPosList; }
    const std::vector<Position>& GetDoorsPosList() const { return doorSwitchPosList; }
    const std::vector<Position>& GetObstaclePosList() const { return obstaclePosList; }
    int GetGoodCrystalCount() const { return goodCrystalCount; }
    const JsonNode& GetSuggestedAnswerJsonArray() const { return suggestedAnswerJsonArry; }

    // The cells holding collectables of `type`, in table order.
    std::vector<Position> GetCollectablePosListByType(CollectableType type) const;
    int GetCollectableCountByType(CollectableType type) const;
    // Good crystals hidden in magic boxes: 0 without a magic box, else the total less the visible ones.
    int GetHiddenGoodCrystalCount() const;
    // The "actionId" of each top-level block of the suggested answer; empty, with a logged error,
    // for a map without one (check first with CheckIfCreativeSpaceQuesitonHasSuggestedAnswer).
    std::vector<CommandActions> GetSuggestedSolutionCmdList() const;
    // Whether a game can be set up on the map: it needs a player and an end tile. Both
    // constructors accept maps without them, as the map format does; the game set-up asks here
    // and shows its not-available message when the answer is a failure (Invalid, with the reason).
    tw::Status CheckPlayable() const;

private:
    friend class LCMapDataInfoReader;

    TileTable tileDict;  // the end cells as SingleModeEndPoint, switch and door cells as SwitchAndDoor
    std::vector<PlayerPositionAndDirection> playerStartPosList;  // player 0, 1, ... in JSON order
    std::optional<std::vector<MapInfoPlayer>> mapInfoPlayers;    // editor-built maps only
    std::vector<Position> floorSwitchPosList;                    // parallel to doorSwitchPosList
    std::vector<Position> doorSwitchPosList;
    std::vector<Position> obstaclePosList;
    CollectableTable collectablesDict;
    std::vector<CommandsAvailable> commandsAvailableList;  // limit -1 means unlimited
    int entireCommandsSizeList = -1;                       // main-panel block limit; -1 none
    JsonNode presetCommands;                               // the raw "presetCommand" array
    bool isArModeOn = false;
    int goodCrystalCount = 0;          // hidden ones included
    std::string starConditionJson;     // empty in editor-built maps
    JsonNode suggestedAnswerJsonArry;  // the "answer" array, or null
    std::string difficulty;
};

}  // namespace tw::world
