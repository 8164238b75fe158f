/*
 * Reads programs from JSON into nested records and writes them back. Text goes through
 * ParseAndRead to a FromJson function, which reaches ReadBlocks and ReadBlock; these two call each
 * other once per nesting level. Between them an empty string means success, and other text is the
 * reason, led by the path to the faulty member. The outer functions turn that reason into a failed
 * Result through Refuse, which also logs it. Writing recurses in the same way through ToRecord and
 * ToRecords.
 */
#include "commands/AnswerJSON.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::commands {

using AnswerJSON = CommandManagerDetails::AnswerJSON;
using EntireAnswerJSON = CommandManagerDetails::EntireAnswerJSON;
using CollaborationAnswerJson = CommandManagerDetails::CollaborationAnswerJson;
using CollaborationPlayerCommands = CommandManagerDetails::CollaborationPlayerCommands;
using nlohmann::json;

namespace {

// A number member: absent or null reads as 0; anything that is not a whole number is a fault.
bool ReadNumber(const json& object, std::string_view key, int& value) {
    const json* member = tw::json::FindMember(object, key);
    if (member == nullptr || member->is_null()) {
        value = 0;
        return true;
    }
    // The value is set to 0 even when the read fails, so callers must go by the returned flag, not
    // by the number.
    const std::optional<int> number = tw::json::AsInt(*member);
    value = number.value_or(0);
    return number.has_value();
}

// A list member: absent or null reads as empty (a list never set); anything but an array is a fault.
const json* ReadListMember(const json& object, std::string_view key, bool& ok) {
    // The shared empty array is static because its address is returned and must outlive the call.
    static const json emptyArray = json::array();
    const json* member = tw::json::FindMember(object, key);
    if (member == nullptr || member->is_null()) {
        ok = true;
        return &emptyArray;
    }
    // The member is returned even when it is not an array, so callers must test ok before using it
    // as a list.
    ok = member->is_array();
    return member;
}

// Declared ahead of its definition because ReadBlock needs it for the child list.
std::string ReadBlocks(const json& array, const std::string& path, int depth,
                       std::vector<AnswerJSON>& blocks);

// Fills the block as it goes, so after a non-empty reason the block may be half filled; ReadBlocks
// then drops it instead of adding it to the list.
std::string ReadBlock(const json& node, const std::string& path, int depth, AnswerJSON& block) {
    if (!node.is_object()) {
        return path + " is not an object";
    }
    const json* action = tw::json::FindMember(node, "actionId");
    if (action == nullptr) {
        return path + " has no 'actionId'";
    }
    // The action is checked before the other members, so a block of an unknown kind is reported as
    // such even if its numbers are bad too.
    const std::optional<int> actionId = tw::json::AsInt(*action);
    if (!actionId || !CommandDetails::IsBlockAction(*actionId)) {
        return path + " has an unknown command type " + tw::json::Write(*action);
    }
    block.actionId = *actionId;
    // Each key is paired with the address of its field, so one loop reads all four numbers and the
    // first bad one is named in the reason, as in "answer[0].count".
    for (auto [key, field] : {std::pair{"id", &block.id}, std::pair{"order", &block.order},
                              std::pair{"count", &block.count}, std::pair{"condition", &block.condition}}) {
        if (!ReadNumber(node, key, *field)) {
            return path + "." + key + " is not a whole number";
        }
    }
    bool listOk = false;
    const json* child = ReadListMember(node, "child", listOk);
    if (!listOk) {
        return path + ".child is not an array";
    }
    // An absent child also takes this path with the empty array, which ends the recursion. The
    // path grows with each level, giving reasons such as "answer[0].child[0] has an unknown
    // command type 99".
    return ReadBlocks(*child, path + ".child", depth + 1, block.child);
}

std::string ReadBlocks(const json& array, const std::string& path, int depth,
                       std::vector<AnswerJSON>& blocks) {
    if (!array.is_array()) {
        return path + " is not an array";
    }
    // The top list has depth 0, and the limit is tested before any element is read, so empty lists
    // count too. A leaf block at depth 31 has its empty child list at 32 and passes; a leaf at 32
    // would put that list at 33 and be refused. This also bounds the recursion on input from
    // outside.
    if (depth > AnswerJSON::maxReadDepth) {
        return path + " nests blocks deeper than " + std::to_string(AnswerJSON::maxReadDepth) + " levels";
    }
    blocks.clear();
    blocks.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        AnswerJSON block;
        // On a failure the blocks read so far stay in the output list, so the callers must discard
        // it whenever a reason comes back.
        std::string error = ReadBlock(array[i], path + "[" + std::to_string(i) + "]", depth, block);
        if (!error.empty()) {
            return error;
        }
        blocks.push_back(std::move(block));
    }
    return {};
}

// The logged text and the text in the returned status are the same, so a caller passing the status
// on need not log again.
template <typename Record>
Result<Record> Refuse(std::string_view what, const std::string& reason) {
    std::string message = std::string(what) + " refused: " + reason + ".";
    tw::engine::Console::Error(message);
    return Status::Invalid(std::move(message));
}

// Taking the reader as a function pointer lets both text readers share the parse step. A reader
// logs its own refusals, so only a parse failure is refused here.
template <typename Record>
Result<Record> ParseAndRead(std::string_view what, std::string_view text,
                            Result<Record> (*read)(const json&)) {
    const tw::Result<json> parsed = tw::json::Parse(text);
    if (!parsed.Ok()) {
        return Refuse<Record>(what, "not JSON (" + parsed.Message() + ")");
    }
    return read(parsed.Value());
}

}  // namespace

AnswerJSON::AnswerJSON(int idValue, int orderValue, int actionIdValue, int countValue, int conditionValue,
                       std::vector<AnswerJSON> childValue)
    : id(idValue),
      order(orderValue),
      actionId(actionIdValue),
      count(countValue),
      condition(conditionValue),
      child(std::move(childValue)) {}

Result<std::vector<AnswerJSON>> AnswerJSON::ReadList(const json& array) {
    std::vector<AnswerJSON> blocks;
    std::string error = ReadBlocks(array, "answer", 0, blocks);
    if (!error.empty()) {
        return Refuse<std::vector<AnswerJSON>>("Answer JSON", error);
    }
    return Result<std::vector<AnswerJSON>>::Success(std::move(blocks));
}

CommandDetails::LoopTypeEnum AnswerJSON::GetLoopTypeEnum() const {
    // The range is checked before the cast, so a stray number never becomes an enum value without
    // a name: 3 stays 3, 999 is the infinite loop, and 6 or 0 falls back to one round.
    if ((count >= 1 && count <= 5) || count == static_cast<int>(LoopTypeEnum::LoopCountInfinity)) {
        return static_cast<LoopTypeEnum>(count);
    }
    return LoopTypeEnum::LoopCountOne;
}

CommandDetails::IfTypeEnum AnswerJSON::GetIfTypeEnum() const {
    return (condition >= 1 && condition <= 4) ? static_cast<IfTypeEnum>(condition) : IfTypeEnum::CanGoLeft;
}

// The nested bodies are converted first through ToRecords, which calls back here for each child;
// an empty list ends the recursion.
tw::json::RecordWriter AnswerJSON::ToRecord() const {
    tw::json::RecordWriter record;
    record.Add("id", id)
        .Add("order", order)
        .Add("actionId", actionId)
        .Add("count", count)
        .Add("condition", condition)
        .AddRecords("child", ToRecords(child));
    return record;
}

std::vector<tw::json::RecordWriter> AnswerJSON::ToRecords(const std::vector<AnswerJSON>& blocks) {
    std::vector<tw::json::RecordWriter> records;
    records.reserve(blocks.size());
    for (const AnswerJSON& block : blocks) {
        records.push_back(block.ToRecord());
    }
    return records;
}

// Comparing the child vectors calls this operator again for each nested block, so two blocks are
// equal only if their whole trees match, sibling order included.
bool AnswerJSON::operator==(const AnswerJSON& other) const {
    return id == other.id && order == other.order && actionId == other.actionId && count == other.count &&
           condition == other.condition && child == other.child;
}

EntireAnswerJSON::EntireAnswerJSON(const std::vector<CommandActions>& actions) {
    answer.reserve(actions.size());
    int order = 0;
    for (const CommandActions action : actions) {
        // The counter is raised before use, so the first action gets order 1.
        answer.emplace_back(0, ++order, static_cast<int>(action), 0, 0, std::vector<AnswerJSON>{});
    }
}

Result<EntireAnswerJSON> EntireAnswerJSON::FromJson(const json& node) {
    const json* answer = tw::json::FindMember(node, "answer");
    if (answer == nullptr) {
        return Refuse<EntireAnswerJSON>("Answer JSON", "no 'answer' array");
    }
    Result<std::vector<AnswerJSON>> blocks = AnswerJSON::ReadList(*answer);
    if (!blocks.Ok()) {
        // ReadList has already logged the refusal, so only its status is handed on.
        return blocks.GetStatus();
    }
    return Result<EntireAnswerJSON>::Success(EntireAnswerJSON(std::move(blocks.Value())));
}

Result<EntireAnswerJSON> EntireAnswerJSON::FromJsonText(std::string_view text) {
    return ParseAndRead<EntireAnswerJSON>("Answer JSON", text, &EntireAnswerJSON::FromJson);
}

tw::json::RecordWriter EntireAnswerJSON::ToRecord() const {
    tw::json::RecordWriter record;
    record.AddRecords("answer", AnswerJSON::ToRecords(answer));
    return record;
}

std::string EntireAnswerJSON::ToJsonText() const { return ToRecord().Text(); }

Result<CollaborationAnswerJson> CollaborationAnswerJson::FromJson(const json& node) {
    constexpr std::string_view what = "Collaboration answer JSON";
    const json* players = tw::json::FindMember(node, "playerCommands");
    if (players == nullptr || !players->is_array()) {
        return Refuse<CollaborationAnswerJson>(what, "no 'playerCommands' array");
    }
    CollaborationAnswerJson room;
    for (size_t i = 0; i < players->size(); ++i) {
        const json& player = (*players)[i];
        const std::string path = "playerCommands[" + std::to_string(i) + "]";
        CollaborationPlayerCommands commands;
        // The object test must come first, because the number is looked up as a member of the
        // player.
        if (!player.is_object() || !ReadNumber(player, "zebID", commands.zebID)) {
            return Refuse<CollaborationAnswerJson>(what, path + " has no whole-number 'zebID'");
        }
        bool listOk = false;
        const json* answers = ReadListMember(player, "answers", listOk);
        // The depth starts again at 0 for each player, so the nesting limit applies to each
        // program on its own. The path names the player, as in "playerCommands[0].answers[0]".
        const std::string error = listOk ? ReadBlocks(*answers, path + ".answers", 0, commands.answers)
                                         : path + ".answers is not an array";
        if (!error.empty()) {
            // One bad program refuses the whole room; players already read are dropped with it.
            return Refuse<CollaborationAnswerJson>(what, error);
        }
        room.playerCommands.push_back(std::move(commands));
    }
    return Result<CollaborationAnswerJson>::Success(std::move(room));
}

Result<CollaborationAnswerJson> CollaborationAnswerJson::FromJsonText(std::string_view text) {
    return ParseAndRead<CollaborationAnswerJson>("Collaboration answer JSON", text,
                                                 &CollaborationAnswerJson::FromJson);
}

}  // namespace tw::commands
