// Programs as records: one block with its nested body (AnswerJSON), one panel's program
// (EntireAnswerJSON) and the programs of a collaboration room as received. Written in the member
// order the server expects, numbers as JSON numbers; read leniently (numbers may come as numeric
// strings) but refused whole, with a logged error, when a block is malformed or of an unknown kind.
// Plain values; any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"
#include "platform/base/Result.h"
#include "platform/json/RecordWriter.h"

namespace tw::commands {

struct CommandManagerDetails::AnswerJSON {
    using CommandActions = CommandDetails::CommandActions;
    using LoopTypeEnum = CommandDetails::LoopTypeEnum;
    using IfTypeEnum = CommandDetails::IfTypeEnum;

    // Blocks nested deeper than this in a record read from outside are refused; a program the
    // editors allow nests at most four deep (two loops or ifs inside a call's copied function).
    static constexpr int maxReadDepth = 32;

    AnswerJSON() = default;
    AnswerJSON(int id, int order, int actionId, int count, int condition, std::vector<AnswerJSON> child);

    // Reads a JSON array of block objects. A missing `child` reads as empty; a missing number as 0.
    static Result<std::vector<AnswerJSON>> ReadList(const nlohmann::json& array);

    void SetActionId(CommandActions commandAction) { actionId = static_cast<int>(commandAction); }

    CommandActions GetCommandActions() const { return static_cast<CommandActions>(actionId); }
    // `count` when it is 1 to 5 or 999, else LoopCountOne.
    LoopTypeEnum GetLoopTypeEnum() const;
    // `condition` when it is 1 to 4, else CanGoLeft.
    IfTypeEnum GetIfTypeEnum() const;
    // {"id":..,"order":..,"actionId":..,"count":..,"condition":..,"child":[..]}
    tw::json::RecordWriter ToRecord() const;
    static std::vector<tw::json::RecordWriter> ToRecords(const std::vector<AnswerJSON>& blocks);

    bool operator==(const AnswerJSON& other) const;

    int id = 0;                     // always 0 in what this program writes
    int order = 0;                  // 1-based position among its siblings
    int actionId = 0;               // a CommandActions value
    int count = 0;                  // loops: the repeat count; otherwise 0
    int condition = 0;              // ifs: the IfTypeEnum value; otherwise 0
    std::vector<AnswerJSON> child;  // loop or if body, or a call's copy of its function; else empty
};

struct CommandManagerDetails::EntireAnswerJSON {
    using CommandActions = CommandDetails::CommandActions;

    EntireAnswerJSON() = default;
    explicit EntireAnswerJSON(std::vector<AnswerJSON> blocks) : answer(std::move(blocks)) {}
    // A flat program: the i-th action (from 1) becomes a block of order i with no body.
    explicit EntireAnswerJSON(const std::vector<CommandActions>& actions);

    // Reads {"answer":[..]}; the refusal is also logged.
    static Result<EntireAnswerJSON> FromJson(const nlohmann::json& node);
    static Result<EntireAnswerJSON> FromJsonText(std::string_view text);

    tw::json::RecordWriter ToRecord() const;
    std::string ToJsonText() const;

    std::vector<AnswerJSON> answer;  // the panel's top-level blocks in order
};

struct CommandManagerDetails::CollaborationPlayerCommands {
    int zebID = 0;                    // the player's user id on the account service
    std::vector<AnswerJSON> answers;  // that player's main-panel program
};

struct CommandManagerDetails::CollaborationAnswerJson {
    // Reads {"playerCommands":[{"zebID":..,"answers":[..]}, ..]}; the refusal is also logged.
    static Result<CollaborationAnswerJson> FromJson(const nlohmann::json& node);
    static Result<CollaborationAnswerJson> FromJsonText(std::string_view text);

    std::vector<CollaborationPlayerCommands> playerCommands;
};

}  // namespace tw::commands
