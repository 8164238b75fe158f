/*
 * Turns a map's star-condition text and the counts of a finished run into a rating.
 * SetStarCondition parses the record and keeps two expressions; CheckResultStarCondition bundles
 * the counts and sends each expression through IsStarEarned and CheckIsConditionMet to
 * CheckIsPartMet, which measures one part and compares it. The stored expressions and the
 * unreadable flag link the two calls, so the conditions have to be set before rating: until then
 * both expressions are absent and any run rates 3.
 */
#include "world/LCStarConditionManager.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace tw::world {

using engine::Console;
using Keys = LCStarConditionManager::ConditionKeys;

namespace {

// One row of the key table. The two texts differ for "if", which is searched for as "if" but
// logged as "ifCondition".
struct NamedKey {
    std::string_view text;  // what a part contains
    Keys key;
    std::string_view name;  // what the log calls it
};

// Tried in this order; the first one found anywhere in a part is its key.
constexpr NamedKey namedKeys[] = {
    {"no_of_cmds", Keys::no_of_cmds, "no_of_cmds"},
    {"no_of_cst", Keys::no_of_cst, "no_of_cst"},
    {"loop", Keys::loop, "loop"},
    {"if", Keys::ifCondition, "ifCondition"},
    {"fcn1", Keys::fcn1, "fcn1"},
    {"fcn2", Keys::fcn2, "fcn2"},
};

// Always returns at least one piece and keeps empty ones: "a&&" gives "a" and "". The pieces are
// views into `text`, so they must not outlive it. The separator must not be empty, or the search
// would find the same place forever.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// A decimal integer with optional surrounding blanks and one leading sign.
std::optional<int> ParseNumber(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Covers empty text too, such as the selector of a part without brackets.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars takes a minus but no plus, so the plus is dropped here. It stays in "+-3", which
    // is then refused, as is a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to reach the end of the text, so "3x" and "2.0" are refused, as is a value
    // too large for int.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool Compare(int measured, std::string_view op, int number) {
    if (op == "<=") return measured <= number;
    if (op == "<") return measured < number;
    if (op == ">=") return measured >= number;
    if (op == ">") return measured > number;
    // Reached for "=", the only operator left from operatorsArray.
    return measured == number;
}

// The text member of the record; false when it is there but neither text, number nor null.
bool ReadExpression(const nlohmann::json& record, std::string_view key,
                    std::optional<std::string>& expression) {
    // Absent and null leave the expression without a value and still return true, because a star
    // without an expression is earned.
    expression.reset();
    const nlohmann::json* member = json::FindMember(record, key);
    if (member == nullptr || member->is_null()) {
        return true;
    }
    expression = json::AsString(*member);
    return expression.has_value();
}

}  // namespace

void LCStarConditionManager::Awake() { instance.Set(*this); }

void LCStarConditionManager::OnDestroy() { instance.Clear(*this); }

void LCStarConditionManager::SetStarCondition(std::string_view starConditionJson) {
    Console::Log("presetConditionJson :: " + std::string(starConditionJson));
    const tw::Result<nlohmann::json> parsed = json::Parse(starConditionJson);
    StarConditionJSON record;
    // The order matters: the value is used only after a good parse, and members are looked up only
    // in an object. star_1 is never rated, but a wrong type there still makes the whole record
    // unreadable.
    const bool readable = parsed.Ok() && parsed.Value().is_object() &&
                          ReadExpression(parsed.Value(), "star_1", record.star_1) &&
                          ReadExpression(parsed.Value(), "star_2", record.star_2) &&
                          ReadExpression(parsed.Value(), "star_3", record.star_3);
    // Set on every call, so a readable record also lifts the effect of an earlier unreadable one.
    isConditionUnreadable = !readable;
    if (!readable) {
        Console::Error("SetStarCondition: '" + std::string(starConditionJson) +
                       "' is not a star-condition record; the second and third stars cannot be earned.");
        // star_2 may already have been read when star_3 fails, so both are dropped together.
        record = {};
    }
    Console::Log("starCondition.3 :: " + record.star_3.value_or(""));
    Console::Log("starCondition.2 :: " + record.star_2.value_or(""));
    starCondition2String = std::move(record.star_2);
    starCondition3String = std::move(record.star_3);
}

int LCStarConditionManager::CheckResultStarCondition(const ResultStarConditionJson& counts,
                                                     int crystalsCollected) const {
    return CheckResultStarCondition(counts.numberOfCommands, crystalsCollected, counts.loopConditionDict,
                                    counts.ifConditionDict, counts.functionOneCount, counts.functionTwoCount);
}

int LCStarConditionManager::CheckResultStarCondition(int numberOfCommands, int crystalsCollected,
                                                     const LoopConditionDict& loops,
                                                     const IfConditionDict& ifs, int functionOneCount,
                                                     int functionTwoCount) const {
    Console::Log("check result star condition");
    // Holds references to the two dictionaries, so it must not be kept beyond this call.
    const RunCounts counts{numberOfCommands, crystalsCollected, loops, ifs,
                           functionOneCount, functionTwoCount};
    int rating = 1;
    // The third star is looked at only after the second is earned: a run that meets star_3 but not
    // star_2 rates 1.
    if (!isConditionUnreadable && IsStarEarned(starCondition2String, counts)) {
        rating = IsStarEarned(starCondition3String, counts) ? 3 : 2;
    }
    Console::Log("resultStarCount:: " + std::to_string(rating));
    return rating;
}

bool LCStarConditionManager::IsStarEarned(const std::optional<std::string>& expression,
                                          const RunCounts& counts) const {
    return !expression || expression->empty() || CheckIsConditionMet(*expression, counts);
}

bool LCStarConditionManager::CheckIsConditionMet(std::string_view expression, const RunCounts& counts) const {
    const std::vector<std::string_view> parts = Split(expression, "&&");
    int metCount = 0;
    for (std::string_view part : parts) {
        // Goes on after a failed part so that each part is logged. For
        // "no_of_cmds<=8&&no_of_cst>=3" with 7 commands and 2 crystals, one of two parts is met
        // and the star is not earned. A trailing "&&" adds an empty part, which is never met.
        metCount += CheckIsPartMet(part, counts) ? 1 : 0;
    }
    Console::Log("condition to meet:: " + std::to_string(parts.size()) +
                 "    conditionMetCount:: " + std::to_string(metCount));
    const bool met = metCount == static_cast<int>(parts.size());
    if (met) {
        Console::Log("condition is met");
    }
    return met;
}

bool LCStarConditionManager::CheckIsPartMet(std::string_view part, const RunCounts& counts) {
    Console::Log("currentCondition :: " + std::string(part));
    const std::string quoted = "Star condition part '" + std::string(part) + "'";
    const NamedKey* key = nullptr;
    for (const NamedKey& candidate : namedKeys) {
        if (part.find(candidate.text) != std::string_view::npos) {
            key = &candidate;
            break;
        }
    }
    if (key == nullptr) {
        Console::Error(quoted + " names no condition key; it is not met.");
        return false;
    }
    std::string_view op;
    // Longer operators come before those they contain. If ">" were tried before ">=",
    // "no_of_cst>=3" would split into "no_of_cst" and "=3", which is not a number.
    for (std::string_view candidate : operatorsArray) {
        if (part.find(candidate) != std::string_view::npos) {
            op = candidate;
            break;
        }
    }
    if (op.empty()) {
        Console::Error(quoted + " has no comparison; it is not met.");
        return false;
    }
    // The operator was found in the part, so there are at least two pieces and index 1 exists.
    const std::vector<std::string_view> pieces = Split(part, op);
    const std::optional<int> number = ParseNumber(pieces[1]);
    if (!number) {
        Console::Error(quoted + " has no number to compare with; it is not met.");
        return false;
    }
    // The selector is the single character after the first bracket: "k" in "loop(k)=0". It is
    // empty when there is no bracket or nothing follows it. Only the loop and if keys use it.
    const size_t open = part.find('(');
    const std::string_view selector =
        open == std::string_view::npos ? std::string_view{} : part.substr(open + 1, 1);
    // Stays empty only when a loop or if selector cannot be understood, which is kept apart from a
    // measured 0.
    std::optional<int> measured;
    switch (key->key) {
        case Keys::no_of_cmds:
            measured = counts.numberOfCommands;
            break;
        case Keys::no_of_cst:
            measured = counts.crystalsCollected;
            break;
        case Keys::loop:
            measured = MeasureLoops(selector, counts.loops);
            break;
        case Keys::ifCondition:
            measured = MeasureIfs(selector, counts.ifs);
            break;
        case Keys::fcn1:
            measured = counts.functionOneCount;
            break;
        case Keys::fcn2:
            measured = counts.functionTwoCount;
            break;
    }
    if (!measured) {
        Console::Error(quoted +
                       " selects no kind of block (expected n, k or a number in brackets); it is not met.");
        return false;
    }
    const bool met = Compare(*measured, op, *number);
    Console::Log("condition :: " + std::string(key->name) +
                 "    valuetoCompare:: " + std::to_string(*measured) + "  operator:: " + std::string(op) +
                 "     conditionValue :: " + std::to_string(*number));
    Console::Log(std::string("is condition met :::") + (met ? "True" : "False"));
    return met;
}

// Adds up loopCommandCount over the loops chosen: "n" takes all, a digit those with that
// loopCount, and "k" those with loopCount 999. With 3 commands under loopCount 2 and 1 under 999,
// "n" gives 4, "2" gives 3 and "k" gives 1. No match gives 0, so "loop(3)=0" is then met.
std::optional<int> LCStarConditionManager::MeasureLoops(std::string_view selector,
                                                        const LoopConditionDict& loops) {
    const bool all = selector == "n";
    std::optional<int> count = selector == "k" ? std::optional<int>(999) : ParseNumber(selector);
    if (!all && !count) {
        return std::nullopt;
    }
    int total = 0;
    for (const auto& [kind, loop] : loops) {
        // `count` is empty for "n"; testing `all` first keeps it from being read.
        if (all || loop.loopCount == *count) {
            total += loop.loopCommandCount;
        }
    }
    return total;
}

std::optional<int> LCStarConditionManager::MeasureIfs(std::string_view selector, const IfConditionDict& ifs) {
    // "k" selects nothing here but measures 0 instead of failing, so "if(k)=0" is met, while an
    // unknown letter makes the part fail.
    if (selector == "k") {
        Console::Log("k does not exist in loop");
        return 0;
    }
    const bool all = selector == "n";
    const std::optional<int> id = ParseNumber(selector);
    if (!all && !id) {
        return std::nullopt;
    }
    // Ids above 4 also measure 0, so "if(7)=0" is met and "if(7)>=1" is not.
    if (!all && *id > 4) {
        Console::Log("id cannot be greater than 4");
        return 0;
    }
    int total = 0;
    for (const auto& [kind, condition] : ifs) {
        // As with loops, `id` has no value for "n", so `all` has to be tested first.
        if (all || condition.ifConditionId == *id) {
            total += condition.ifCommandCount;
        }
    }
    return total;
}

}  // namespace tw::world
