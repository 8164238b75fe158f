/*
 * Brings a stage's presets and a model answer into the same plain block lists, then judges whether
 * a player could build that answer on the stage. The presets come from JSON and the answer from a
 * parsed program tree. The check first pairs answer blocks with preset blocks, then charges only
 * the unpaired ones to the palette, and last looks at panel sizes, nesting, loop counts and calls.
 * The pairing is kept as addresses of answer blocks, so the answer's lists must not change while
 * it is in use. Reading stops at the first bad item, whereas the check gathers its problems as
 * texts and goes on.
 */
#include "tools/contentcheck/MissionProgram.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "commands/CommandBlockStructure.h"
#include "commands/testing/TestProgram.h"
#include "platform/json/JsonRead.h"

namespace tw::tools {

namespace {

using Actions = ProgramBlock::Actions;
using IfType = ProgramBlock::IfType;
using Json = nlohmann::json;
namespace reader = tw::json;

bool IsCall(Actions action) { return action == Actions::FunctionOne || action == Actions::FunctionTwo; }
bool HasBody(Actions action) { return action == Actions::Loop || action == Actions::If; }

// One level of preset items, as the editor's recursive reader places them: a call item puts its
// call block where it stands only when "inMain" says so, and always fills its function's panel.
tw::Status ReadPresetItems(const Json& items, BlockList& into, StagePresets& presets, bool inFunction) {
    if (!items.is_array()) {
        return tw::Status::Success();  // a missing "commands" adds nothing
    }
    for (const Json& item : items) {
        const int type = reader::ReadInt(item, "type");
        // Tested before the cast below, so a number that is no block becomes an error and not an
        // action that no later code knows.
        if (!commands::CommandDetails::IsBlockAction(type)) {
            return tw::Status::Invalid("a preset item has type " + std::to_string(type) +
                                       ", which is no block");
        }
        ProgramBlock block;
        block.action = static_cast<Actions>(type);
        block.locked = reader::ReadBool(item, "isLocked");
        if (IsCall(block.action)) {
            // A call item's commands may hold loops and ifs but no further call items, at whatever
            // depth, because the flag is handed down unchanged through their bodies.
            if (inFunction) {
                return tw::Status::Invalid("a preset call stands inside a function panel");
            }
            // The limit is stored even when the call block itself is not placed in the main panel.
            // If two items name the same function, the later limit replaces the earlier one, while
            // the blocks of both are appended to the panel.
            const bool one = block.action == Actions::FunctionOne;
            (one ? presets.functionOneLimit : presets.functionTwoLimit) = reader::ReadInt(item, "count");
            BlockList& panel = one ? presets.blocks.functionOne : presets.blocks.functionTwo;
            if (tw::Status read = ReadPresetItems(reader::Member(item, "commands"), panel, presets, true);
                !read.Ok()) {
                return read;
            }
            // The block goes in without children, since its commands were read into the function's
            // panel above.
            if (reader::ReadBool(item, "inMain")) {
                into.push_back(std::move(block));
            }
            continue;
        }
        if (block.action == Actions::Loop) {
            block.count = reader::ReadInt(item, "count");
            block.countLocked = reader::ReadBool(item, "isCountLocked");
        } else if (block.action == Actions::If) {
            block.conditionLocked = reader::ReadBool(item, "isConditionLocked");
            const Json& options = reader::Member(item, "condition");
            bool chosen = false;
            // Option i stands for the condition with value i + 1, and the first option shown
            // becomes the current condition. With options hidden, shown, shown, the condition is 2
            // and offered is false, true, true. The loop ends at the shorter of the two lists;
            // places past the JSON's end keep their defaults, as does the condition when no option
            // is shown.
            for (size_t i = 0; options.is_array() && i < options.size() && i < block.offered.size(); ++i) {
                block.offered[i] = reader::ReadBool(options[i], "isShow");
                if (block.offered[i] && !chosen) {
                    block.condition = static_cast<IfType>(i + 1);
                    chosen = true;
                }
            }
        }
        if (HasBody(block.action)) {
            // The body is read into the local block before that block is moved into the list, as
            // the local is not to be used after the move.
            if (tw::Status read =
                    ReadPresetItems(reader::Member(item, "commands"), block.children, presets, inFunction);
                !read.Ok()) {
                return read;
            }
        }
        into.push_back(std::move(block));
    }
    return tw::Status::Success();
}

// Copies the tree by value, so the result stays usable once the program that owns the tree is
// gone. Lock flags and offered conditions are not copied and keep their defaults; they matter only
// on the preset side of a match.
BlockList FromTree(const commands::CommandStructureBase& node) {
    BlockList blocks;
    for (const commands::CommandStructureBase* child : node.GetCommandStructureChildList()) {
        const commands::CommandBlockStructure& source = *child->AsBlock();
        ProgramBlock block;
        block.action = source.GetCommandAction();
        block.count = source.GetLoopCount();
        block.condition = source.GetCurrentIfType();
        block.children = FromTree(source);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// --- Preset blocks kept in the answer --------------------------------------------------------

// Which answer blocks are the stage's preset blocks. A locked preset stays in its own list (the
// player may move it within the list, never out of it nor away); an unlocked one may go anywhere
// in its panel or be thrown away, so it is a credit that any block of its kind may use.
struct Matching {
    // Holds addresses of blocks in the answer, not in the presets. Two equal blocks are told apart
    // by where they are stored, so copying a list or adding to it would break the lookup.
    std::set<const ProgramBlock*> presetBlocks;
    std::vector<std::string> problems;
};

// Whether the answer's block can be the preset block after the player's changes: same kind, a
// locked count or condition unchanged, a condition the preset's picker offers.
bool CanBe(const ProgramBlock& preset, const ProgramBlock& block) {
    if (preset.action != block.action) {
        return false;
    }
    // Only a locked count is compared: an unlocked preset loop of 2 can stand for a loop of 5 in
    // the answer, because the player may change the number.
    if (preset.action == Actions::Loop && preset.countLocked && preset.count != block.count) {
        return false;
    }
    if (preset.action == Actions::If) {
        if (preset.conditionLocked && preset.condition != block.condition) {
            return false;
        }
        // Condition values start at 1 and the array at 0, so condition 1 reads offered[0]. The
        // condition must therefore be at least 1 here; 0 would wrap round to a huge index.
        if (!preset.offered[static_cast<size_t>(block.condition) - 1]) {
            return false;
        }
    }
    return true;
}

// Flattens an unlocked container into separate credits, since the player may take its contents
// out. An unlocked loop holding two plain blocks gives three credits, each spent on its own. A
// locked block found on the way is reported, and its own contents are not visited.
void CollectCredits(const BlockList& presets, const std::string& where,
                    std::vector<const ProgramBlock*>& credits, std::vector<std::string>& problems) {
    for (const ProgramBlock& preset : presets) {
        if (preset.locked) {
            // A locked block inside a movable one would move up when its container is thrown away;
            // stages keep locked blocks in panels and locked containers only.
            problems.push_back(where + ": the locked preset " + Describe({preset}) +
                               " stands in a block that is not locked");
            continue;
        }
        credits.push_back(&preset);
        CollectCredits(preset.children, where, credits, problems);
    }
}

// Pairs locked presets level by level and puts the unlocked ones aside as credits for
// SpendCredits, which runs afterwards on the whole panel.
void MatchLocked(const BlockList& presets, const BlockList& answer, const std::string& where,
                 Matching& matching, std::vector<const ProgramBlock*>& credits) {
    for (const ProgramBlock& preset : presets) {
        if (!preset.locked) {
            credits.push_back(&preset);
            CollectCredits(preset.children, where, credits, matching.problems);
            continue;
        }
        // Starts from the front for each preset, so a changed order within the list is accepted.
        // Blocks already taken are passed over, so two equal locked presets need two blocks in the
        // answer. The first one that fits is taken.
        const auto found = std::find_if(answer.begin(), answer.end(), [&](const ProgramBlock& block) {
            return !matching.presetBlocks.contains(&block) && CanBe(preset, block);
        });
        if (found == answer.end()) {
            matching.problems.push_back(where + ": the locked preset " + Describe({preset}) +
                                        " is not kept in its place");
            // The contents of a missing container are not looked for, so its loss is reported once
            // and not again for each locked block inside.
            continue;
        }
        matching.presetBlocks.insert(&*found);
        // Searches only the children of the block just paired, which is what holds a locked preset
        // to its own container.
        MatchLocked(preset.children, found->children, where, matching, credits);
    }
}

void SpendCredits(const BlockList& answer, Matching& matching, std::vector<const ProgramBlock*>& credits) {
    for (const ProgramBlock& block : answer) {
        if (!matching.presetBlocks.contains(&block)) {
            // A credit pays for one block and is then erased. With one loop credit and two fitting
            // loops in the answer, the first in reading order is free and the second counts
            // against the palette.
            const auto credit = std::find_if(credits.begin(), credits.end(), [&](const ProgramBlock* preset) {
                return CanBe(*preset, block);
            });
            if (credit != credits.end()) {
                matching.presetBlocks.insert(&block);
                credits.erase(credit);
            }
        }
        // Goes into each body, whether or not its container was paired, because a credit may be
        // spent at any depth of the panel.
        SpendCredits(block.children, matching, credits);
    }
}

void MatchPresets(const BlockList& presets, const BlockList& answer, const std::string& where,
                  Matching& matching) {
    // The credits live for one panel only, so an unlocked preset of the main panel cannot pay for
    // a block in a function.
    std::vector<const ProgramBlock*> credits;
    // Has to come first: it fills the credits, and it marks the blocks kept as locked presets so
    // that they do not use up a credit as well.
    MatchLocked(presets, answer, where, matching, credits);
    SpendCredits(answer, matching, credits);
}

// --- Palette, limits and nesting -------------------------------------------------------------

void CountPaletteUse(const BlockList& blocks, const Matching& matching, std::map<Actions, int>& used) {
    for (const ProgramBlock& block : blocks) {
        if (!matching.presetBlocks.contains(&block)) {
            ++used[block.action];
        }
        // The children of a preset block are still counted, since the player may have filled a
        // preset loop with blocks from the palette.
        CountPaletteUse(block.children, matching, used);
    }
}

// How deep the block's own body reaches: 0 for a plain block, 1 for an empty loop or if.
int ContainLevel(const ProgramBlock& block) {
    if (!HasBody(block.action)) {
        return 0;
    }
    // An if holding a plain block gives 1, and a loop around that if gives 2.
    int deepest = 0;
    for (const ProgramBlock& child : block.children) {
        deepest = std::max(deepest, ContainLevel(child));
    }
    return 1 + deepest;
}

void CheckBlocks(const BlockList& blocks, int level, bool inFunction, const std::string& where,
                 std::vector<std::string>& problems) {
    constexpr int maxLevel = commands::CommandStructureBase::maxCommandStructureLevel;
    for (const ProgramBlock& block : blocks) {
        // Blocks directly in a panel are at level 1. For a loop in a loop around a plain block the
        // sums are 1 + 2, 2 + 1 and 3 + 0, so the sum stays the same down the deepest chain. A
        // chain that is too deep is thus reported once for each block on it.
        if (level + ContainLevel(block) > maxLevel) {
            problems.push_back(where + ": " + Describe({block}) + " nests deeper than the editor allows");
        }
        if (inFunction && IsCall(block.action)) {
            problems.push_back(where + ": a function panel cannot hold a call");
        }
        // Allows the counts 1 to 5 and, apart from those, 999, the count that Describe writes as a
        // star.
        if (block.action == Actions::Loop && !(block.count >= 1 && block.count <= 5) && block.count != 999) {
            problems.push_back(where + ": a loop of " + std::to_string(block.count) + " cannot be chosen");
        }
        CheckBlocks(block.children, level + 1, inFunction, where, problems);
    }
}

// Run on the main panel alone, because CheckBlocks already reports a call inside a function panel.
// It enters loop and if bodies, where calls may stand too.
void CheckCalls(const BlockList& blocks, const PanelPrograms& answer, std::vector<std::string>& problems) {
    for (const ProgramBlock& block : blocks) {
        if (block.action == Actions::FunctionOne && answer.functionOne.empty()) {
            problems.push_back("main panel: calls function 1, whose panel is empty");
        }
        if (block.action == Actions::FunctionTwo && answer.functionTwo.empty()) {
            problems.push_back("main panel: calls function 2, whose panel is empty");
        }
        CheckCalls(block.children, answer, problems);
    }
}

std::string ActionName(Actions action) { return commands::testing::ActionName(action); }

}  // namespace

tw::Result<StagePresets> ReadPresets(const world::LCMapDataInfo::JsonNode& presetArray) {
    StagePresets presets;
    // A stage without presets is no error: the lists stay empty and both function limits stay
    // unset.
    if (presetArray) {
        if (tw::Status read = ReadPresetItems(*presetArray, presets.blocks.main, presets, false);
            !read.Ok()) {
            return read;
        }
    }
    return presets;
}

tw::Result<PanelPrograms> ReadAnswer(const ModelAnswer& answer) {
    using Panel = commands::CommandManagerDetails::PanelType;
    // The parser reports bad text by throwing; this turns it into a failed result, so that callers
    // deal with a status as they do for ReadPresets.
    try {
        commands::testing::TestProgram program(answer.main, answer.functionOne, answer.functionTwo);
        return PanelPrograms{FromTree(program.Root(Panel::MainPanel)),
                             FromTree(program.Root(Panel::FunctionOne)),
                             FromTree(program.Root(Panel::FunctionTwo))};
    } catch (const std::invalid_argument& error) {
        return tw::Status::Invalid(std::string("the model answer is not a program: ") + error.what());
    }
}

int CountBlocks(const BlockList& blocks) {
    int count = 0;
    for (const ProgramBlock& block : blocks) {
        // A container counts as one block besides its contents, so a loop around two plain blocks
        // makes 3.
        count += 1 + CountBlocks(block.children);
    }
    return count;
}

std::vector<std::string> CheckWithinPaletteAndLimits(const world::LCMapDataInfo& map,
                                                     const StagePresets& presets,
                                                     const PanelPrograms& answer) {
    Matching matching;
    MatchPresets(presets.blocks.main, answer.main, "main panel", matching);
    MatchPresets(presets.blocks.functionOne, answer.functionOne, "function 1", matching);
    MatchPresets(presets.blocks.functionTwo, answer.functionTwo, "function 2", matching);
    // Takes only the texts out of the matching; its set of paired blocks is still needed for the
    // palette count below.
    std::vector<std::string> problems = std::move(matching.problems);

    std::map<Actions, int> used;
    // The three panels are added up before the comparison, because a palette limit covers the
    // whole answer. Two loops in the main panel and one in a function use 3 of the loop limit.
    for (const BlockList* panel : {&answer.main, &answer.functionOne, &answer.functionTwo}) {
        CountPaletteUse(*panel, matching, used);
    }
    std::map<Actions, int> palette;
    for (const auto& entry : map.GetCommandsAvailableList()) {
        // If the palette lists an action twice, emplace keeps the first limit.
        palette.emplace(entry.commandAction, entry.limit);
    }
    for (const auto& [action, count] : used) {
        const auto offered = palette.find(action);
        if (offered == palette.end()) {
            // A limit of -1 means no limit. With a limit of 3, three blocks pass and the fourth is
            // reported.
            problems.push_back("uses " + ActionName(action) + ", which the palette does not offer");
        } else if (offered->second != -1 && count > offered->second) {
            problems.push_back("takes " + std::to_string(count) + " " + ActionName(action) +
                               " blocks; the palette gives " + std::to_string(offered->second));
        }
    }
    const int mainLimit = map.GetCommandsSizeLimit();
    // Presets count here, unlike in the palette check, because they take up room in the panel just
    // as added blocks do.
    if (mainLimit != -1 && CountBlocks(answer.main) > mainLimit) {
        problems.push_back("the main panel holds " + std::to_string(CountBlocks(answer.main)) +
                           " blocks; the stage allows " + std::to_string(mainLimit));
    }
    // The entries hold references into the answer and the presets, so the table must not outlive
    // this call.
    const struct {
        Actions call;
        const BlockList& panel;
        const std::optional<int>& limit;
        const char* name;
    } functions[] = {{Actions::FunctionOne, answer.functionOne, presets.functionOneLimit, "function 1"},
                     {Actions::FunctionTwo, answer.functionTwo, presets.functionTwoLimit, "function 2"}};
    for (const auto& function : functions) {
        // The editor keeps a function panel's limit from the stage before until a preset sets it.
        if (palette.contains(function.call) && !function.limit) {
            problems.push_back(std::string("the palette offers ") + function.name +
                               " but no preset call item sets its panel's limit");
        }
        // An unset limit is not compared with anything, and -1 again means no limit. Preset blocks
        // in the function's panel count as well.
        if (function.limit && *function.limit != -1 && CountBlocks(function.panel) > *function.limit) {
            problems.push_back(std::string(function.name) + " holds " +
                               std::to_string(CountBlocks(function.panel)) + " blocks; the stage allows " +
                               std::to_string(*function.limit));
        }
    }
    // The starting level of 1 is what CheckBlocks expects for blocks that stand directly in a
    // panel.
    CheckBlocks(answer.main, 1, false, "main panel", problems);
    CheckBlocks(answer.functionOne, 1, true, "function 1", problems);
    CheckBlocks(answer.functionTwo, 1, true, "function 2", problems);
    CheckCalls(answer.main, answer, problems);
    return problems;
}

// Writes the blocks on one line: the action's name, then the count or condition, then an
// exclamation mark if locked, then the body in braces. A locked loop of 3 with no body ends in
// "3!{}". An empty list gives an empty text.
std::string Describe(const BlockList& blocks) {
    std::string text;
    for (const ProgramBlock& block : blocks) {
        if (!text.empty()) {
            text += ' ';
        }
        text += ActionName(block.action);
        if (block.action == Actions::Loop) {
            text += block.count == 999 ? "*" : std::to_string(block.count);
        } else if (block.action == Actions::If) {
            // A condition missing from the name table adds nothing, so the text then shows the if
            // alone.
            for (const auto& named : commands::testing::namedConditions) {
                if (named.condition == block.condition) {
                    text += named.name;
                }
            }
        }
        if (block.locked) {
            text += '!';
        }
        if (HasBody(block.action)) {
            text += "{" + Describe(block.children) + "}";
        }
    }
    return text;
}

}  // namespace tw::tools
