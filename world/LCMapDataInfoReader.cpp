// Map JSON in and out: the reading constructor of LCMapDataInfo and the upload writer.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "commands/AnswerJSON.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"
#include "world/LCMapDataInfo.h"
#include "world/MapJsonValue.h"

namespace tw::world {

using Json = nlohmann::json;
using Result = tw::Result<LCMapDataInfo>;  // this file's readers give maps only

// Fills a map from its JSON; each step returns the reason for a refusal, or empty text.
class LCMapDataInfoReader {
public:
    static Result Read(const Json& node);

private:
    using TileTypeV2 = LCMapDataInfo::TileTypeV2;
    using CollectableType = LCMapDataInfo::CollectableType;
    using CommandActions = LCMapDataInfo::CommandActions;

    // The keys are parameters because tiles, players and additional items name their coordinates
    // differently.
    static Position ReadCell(const Json& item, const char* xKey, const char* yKey, const char* zKey) {
        return {ReadMapInt(item, xKey), ReadMapInt(item, yKey), ReadMapInt(item, zKey)};
    }
    static std::string ReadTiles(const Json& stageMap, LCMapDataInfo& map);
    static std::string ReadPlayers(const Json& players, LCMapDataInfo& map);
    static std::string ReadStarCondition(const Json& node, LCMapDataInfo& map);
    static void ReadPlainValues(const Json& node, LCMapDataInfo& map);
    static std::string ReadAdditional(const Json& node, LCMapDataInfo& map);
    static std::string ReadLimitation(const Json& node, LCMapDataInfo& map);
};

namespace {

// Logs and returns the same text. The prefix and the closing full stop are added here, so callers
// pass a bare reason without end punctuation.
Result Refuse(const std::string& reason) {
    std::string message = "Map JSON refused: " + reason + ".";
    engine::Console::Error(message);
    return Status::Invalid(std::move(message));
}

// An array member that must be there.
const Json* RequiredArray(const Json& node, std::string_view key) {
    // The result points into `node` and is valid only while that document lives. A missing member
    // and one of another type both give null, which is why the callers' messages name both cases.
    const Json* member = json::FindMember(node, key);
    return member != nullptr && member->is_array() ? member : nullptr;
}

}  // namespace

// The order of the steps matters. Tiles go in before players so that an end cell on a tile is
// noticed, and the additional items come after both because switches and doors change tile types.
// The first refusal ends the reading, and the partly filled map is dropped with it, so a caller
// gets either a complete map or a reason.
Result LCMapDataInfoReader::Read(const Json& node) {
    if (!node.is_object()) {
        return Refuse("the map is not a JSON object");
    }
    const Json* stageMap = RequiredArray(node, "stageMap");
    if (stageMap == nullptr) {
        return Refuse("'stageMap' is missing or not an array");
    }
    const Json* players = RequiredArray(node, "players");
    if (players == nullptr) {
        return Refuse("'players' is missing or not an array");
    }
    LCMapDataInfo map;
    if (std::string error = ReadTiles(*stageMap, map); !error.empty()) {
        return Refuse(error);
    }
    if (std::string error = ReadPlayers(*players, map); !error.empty()) {
        return Refuse(error);
    }
    ReadPlainValues(node, map);
    // These steps share one signature and can each refuse, so they run in a loop. ReadPlainValues
    // stands outside it because it has no refusal to report.
    for (auto step : {&ReadStarCondition, &ReadAdditional, &ReadLimitation}) {
        if (std::string error = step(node, map); !error.empty()) {
            return Refuse(error);
        }
    }
    return Result::Success(std::move(map));
}

std::string LCMapDataInfoReader::ReadTiles(const Json& stageMap, LCMapDataInfo& map) {
    for (const Json& item : stageMap) {
        const Position cell = ReadCell(item, "posX", "posY", "posZ");
        const auto type = static_cast<TileTypeV2>(ReadMapInt(item, "typeId"));
        // A repeated cell refuses the whole map instead of letting the later tile win, so each
        // cell has one type from "stageMap".
        if (!map.tileDict.TryAdd(cell, type)) {
            return "two 'stageMap' tiles at " + cell.ToString();
        }
        // Collected while reading, so the obstacles keep the order of "stageMap". FromTables gets
        // the same list by scanning its finished table.
        if (type == TileTypeV2::Obstacle) {
            map.obstaclePosList.push_back(cell);
        }
    }
    return {};
}

// An empty list and a player without end members read as the format says (no player; an end at
// the origin); whether a game can be played on the result is CheckPlayable's question.
std::string LCMapDataInfoReader::ReadPlayers(const Json& players, LCMapDataInfo& map) {
    for (size_t i = 0; i < players.size(); ++i) {
        const Json& item = players[i];
        const std::string who = "player " + std::to_string(i);
        const Position start = ReadCell(item, "startPosX", "startPosY", "startPosZ");
        // The JSON holds the facing as a rotation number; the upload writer turns it back with
        // ConvertJSONRotationFromDirection, so the two conversions have to stay in step.
        const auto facing =
            GameMapGeneralInfo::ConvertDirectionFromQuestionJSON(ReadMapInt(item, "startRotation"));
        const Position end = ReadCell(item, "endPosX", "endPosY", "endPosZ");
        // Since a player without end members ends at the origin, two such players collide at (0,
        // 0, 0) and the second is refused. One alone is refused too when "stageMap" has a tile
        // there.
        if (!map.tileDict.TryAdd(end, TileTypeV2::SingleModeEndPoint)) {
            return "the end cell " + end.ToString() + " of " + who +
                   " is already a tile or another player's end";
        }
        // Each accepted player adds exactly one entry, so the index in this list is the player's
        // number in the JSON.
        map.playerStartPosList.push_back({start, facing});
    }
    return {};
}

// Given conditions are stored as JSON text without being checked here. Otherwise a default is
// built: with a crystal total of 5 and an answer of 3 blocks, the second and third stars get
// "no_of_cmds<=3&&no_of_cst>=5", and without a suggested answer just "no_of_cst>=5".
std::string LCMapDataInfoReader::ReadStarCondition(const Json& node, LCMapDataInfo& map) {
    if (const Json* condition = json::FindMember(node, "starCondition")) {
        map.starConditionJson = json::Write(*condition);
        return {};
    }
    // No conditions given: both stars ask for every crystal, and for no more blocks than the
    // suggested answer when there is one.
    const std::string crystals = "no_of_cst>=" + ReadMapText(node, "totalNoOfCrystal");
    std::string expression = crystals;
    if (const Json* suggested = json::FindMember(node, "suggestedAnswer")) {
        const Json* answer = json::FindMember(*suggested, "answer");
        // Only the default needs the answer's length, so a malformed suggested answer is refused
        // only on this path. When the map brings its own "starCondition", this line is not reached
        // and ReadPlainValues simply leaves the answer null.
        if (answer == nullptr || !answer->is_array()) {
            return "'suggestedAnswer' has no 'answer' array";
        }
        expression = "no_of_cmds<=" + std::to_string(answer->size()) + "&&" + crystals;
    }
    json::RecordWriter record;
    record.Add("star_1", "").Add("star_2", expression).Add("star_3", expression);
    map.starConditionJson = record.Text();
    return {};
}

// Takes the members that cannot cause a refusal. JSON parts are copied into shared, read-only
// nodes, so the map does not depend on the source document and copies of the map share one node.
void LCMapDataInfoReader::ReadPlainValues(const Json& node, LCMapDataInfo& map) {
    if (const Json* preset = json::FindMember(node, "presetCommand")) {
        map.presetCommands = std::make_shared<const Json>(*preset);
    }
    // The flag is optional, so its presence is tested before its value is read; a value other than
    // 1 leaves the mode off.
    map.isArModeOn = json::HasMember(node, "isArModeOn") && ReadMapInt(node, "isArModeOn") == 1;
    map.goodCrystalCount = ReadMapInt(node, "totalNoOfCrystal");
    // Anything but an array leaves the pointer null, the state GetSuggestedSolutionCmdList reports
    // as an error. An empty array still gives a non-null pointer.
    if (const Json* answer = json::FindMember(json::Member(node, "suggestedAnswer"), "answer");
        answer != nullptr && answer->is_array()) {
        map.suggestedAnswerJsonArry = std::make_shared<const Json>(*answer);
    }
    map.difficulty = ReadMapText(node, "difficulty");
}

// One list carries two kinds of item, told apart by "typeId": a switch with its door, or a
// collectable. The member name has to keep this exact spelling, since the upload writer uses it as
// well.
std::string LCMapDataInfoReader::ReadAdditional(const Json& node, LCMapDataInfo& map) {
    const Json* additional = json::FindMember(node, "additonal");
    if (additional == nullptr) {
        return {};
    }
    if (!additional->is_array()) {
        return "'additonal' is not an array";
    }
    constexpr int switchTypeId = 2;  // CollectableType::None: the value cannot name a collectable
    for (const Json& item : *additional) {
        const int typeId = ReadMapInt(item, "typeId");
        const Position first = ReadCell(item, "pos1X", "pos1Y", "pos1Z");
        if (typeId == switchTypeId) {
            // Both lists grow together, which keeps a switch and its door at the same index. An
            // item with pos1 (1, 0, 2) and pos2 (4, 0, 2) as the first switch makes those cells
            // entry 0 of the two lists.
            map.floorSwitchPosList.push_back(first);
            map.doorSwitchPosList.push_back(ReadCell(item, "pos2X", "pos2Y", "pos2Z"));
        } else if (!map.collectablesDict.TryAdd(first, static_cast<CollectableType>(typeId))) {
            // Only collectables are checked for a shared cell. Switch and door cells are not, so
            // two switches may name the same door.
            return "two collectables at " + first.ToString();
        }
    }
    // Set is used instead of TryAdd because a switch or door may lie on a cell that "stageMap"
    // already listed; there the type is replaced, and elsewhere the cell is added. This is why the
    // step has to follow the tiles and players.
    for (const auto* cells : {&map.floorSwitchPosList, &map.doorSwitchPosList}) {
        for (const Position& cell : *cells) {
            map.tileDict.Set(cell, TileTypeV2::SwitchAndDoor);
        }
    }
    return {};
}

// A missing list and an empty one differ. Without "limitation" the palette gets the four basic
// commands, each unlimited; with an empty array it gets no command at all. In both cases the main
// panel has no block limit.
std::string LCMapDataInfoReader::ReadLimitation(const Json& node, LCMapDataInfo& map) {
    const Json* limitation = json::FindMember(node, "limitation");
    if (limitation == nullptr) {
        map.entireCommandsSizeList = -1;
        for (CommandActions action : {CommandActions::Forward, CommandActions::RotateLeft,
                                      CommandActions::RotateRight, CommandActions::Collect}) {
            map.commandsAvailableList.emplace_back(action, -1);
        }
        return {};
    }
    if (!limitation->is_array()) {
        return "'limitation' is not an array";
    }
    // A list that does not limit the main panel leaves it unlimited.
    map.entireCommandsSizeList = -1;
    for (const Json& item : *limitation) {
        const int typeId = ReadMapInt(item, "typeId");
        const int limit = ReadMapInt(item, "limitCount");
        // TotalCommands is not a palette command but carries the limit of the main panel. For
        // example, a TotalCommands item with limit 10 and a Forward item with limit 3 give a panel
        // limit of 10 and a palette holding only Forward, up to 3 times. If TotalCommands is
        // repeated, the last one counts; other items are kept in list order, repeats included.
        if (typeId == static_cast<int>(CommandActions::TotalCommands)) {
            map.entireCommandsSizeList = limit;
        } else {
            map.commandsAvailableList.emplace_back(static_cast<CommandActions>(typeId), limit);
        }
    }
    return {};
}

Result LCMapDataInfo::FromJson(const Json& mapJson) { return LCMapDataInfoReader::Read(mapJson); }

// Text that does not parse is refused in the same form as a bad map, with the parser's message
// inside. The parsed document ends with this call, which is fine because the reader copies what it
// keeps.
Result LCMapDataInfo::FromJsonText(std::string_view text) {
    const tw::Result<Json> parsed = json::Parse(text);
    if (!parsed.Ok()) {
        return Refuse("not JSON (" + parsed.Message() + ")");
    }
    return FromJson(parsed.Value());
}

// Writes the players, tiles, collectables and crystal total, plus the suggested commands when
// given. It relies on the players kept by FromTables: a map read from JSON has none, so its
// "players" would be empty and its end cells would stay among the tiles.
std::optional<json::RecordWriter> LCMapDataInfo::GetJSONFromMapDataInfo(
    const LCMapDataInfo* map, const std::vector<CommandActions>& suggestedCommands) {
    if (map == nullptr) {
        return std::nullopt;
    }
    // A lasting empty list lets the reference below bind to either choice without copying the
    // players.
    static const std::vector<MapInfoPlayer> noPlayers;
    const std::vector<MapInfoPlayer>& players = map->mapInfoPlayers ? *map->mapInfoPlayers : noPlayers;
    std::vector<json::RecordWriter> playerRecords;
    for (const MapInfoPlayer& player : players) {
        const Position& start = player.startPosDir.position;
        json::RecordWriter record;
        record.AddNumberAsString("startPosX", start.x)
            .AddNumberAsString("startPosY", start.y)
            .AddNumberAsString("startPosZ", start.z)
            .AddNumberAsString("startRotation", GameMapGeneralInfo::ConvertJSONRotationFromDirection(
                                                    player.startPosDir.direction))
            .AddNumberAsString("team", player.team)
            .AddNumberAsString("endPosX", player.endPos.x)
            .AddNumberAsString("endPosY", player.endPos.y)
            .AddNumberAsString("endPosZ", player.endPos.z);
        playerRecords.push_back(std::move(record));
    }
    // The end cells go back through "players"; the reader adds them to the tiles again.
    const auto isEndCell = [&players](const Position& cell) {
        return std::any_of(players.begin(), players.end(),
                           [&cell](const MapInfoPlayer& p) { return p.endPos == cell; });
    };
    std::vector<json::RecordWriter> tileRecords;
    for (const auto& [cell, type] : map->tileDict) {
        // Writing an end cell here as well would make the upload unreadable: ReadPlayers would
        // find the cell already taken and refuse the map.
        if (isEndCell(cell)) {
            continue;
        }
        json::RecordWriter record;
        record.AddNumberAsString("posX", cell.x)
            .AddNumberAsString("posY", cell.y)
            .AddNumberAsString("posZ", cell.z)
            .AddNumberAsString("typeId", static_cast<int>(type));
        tileRecords.push_back(std::move(record));
    }
    std::vector<json::RecordWriter> collectableRecords;
    for (const auto& [cell, type] : map->collectablesDict) {
        json::RecordWriter record;
        // The second position has a meaning only for switch items. Collectables write it as zeros,
        // and ReadAdditional does not look at it for them.
        record.AddNumberAsString("pos1X", cell.x)
            .AddNumberAsString("pos1Y", cell.y)
            .AddNumberAsString("pos1Z", cell.z)
            .AddNumberAsString("pos2X", 0)
            .AddNumberAsString("pos2Y", 0)
            .AddNumberAsString("pos2Z", 0)
            .AddNumberAsString("typeId", static_cast<int>(type));
        collectableRecords.push_back(std::move(record));
    }
    json::RecordWriter root;
    root.AddRecords("players", playerRecords)
        .AddRecords("stageMap", tileRecords)
        .AddRecords("additonal", collectableRecords)
        .AddNumberAsString("totalNoOfCrystal", map->goodCrystalCount);
    // An empty list leaves the member out altogether, so a reader of the upload can tell "no
    // suggestion" by its absence.
    if (!suggestedCommands.empty()) {
        root.AddRecord("suggestedSolution", GetJsonFromCommandActionList(suggestedCommands));
    }
    return root;
}

// The block layout comes from EntireAnswerJSON in the commands code, so a change to the answer
// format there also changes the uploaded suggestion.
json::RecordWriter LCMapDataInfo::GetJsonFromCommandActionList(const std::vector<CommandActions>& commands) {
    return commands::CommandManagerDetails::EntireAnswerJSON(commands).ToRecord();
}

}  // namespace tw::world
