/*
 * Counts the main panel's loops by repeat count, its ifs by condition and its function calls.
 * OfMainPanel first creates the entries with a count of zero, then a recursive walk raises them,
 * so the entries must exist before the walk starts. Function panels are not entered.
 */
#include "commands/ResultStarConditionJson.h"

#include "commands/CommandBlockStructure.h"
#include "commands/CommandStructureBase.h"

namespace tw::commands {

namespace {

using Actions = CommandDetails::CommandActions;
using LoopType = CommandDetails::LoopTypeEnum;
using IfType = CommandDetails::IfTypeEnum;
using Counts = CommandManagerDetails::ResultStarConditionJson;

// Counts the blocks under `node` in program order, following loop and if bodies.
void CountBlocksUnder(const CommandStructureBase& node, const CommandStructureBase* leftOut, Counts& counts) {
    for (const CommandStructureBase* child : node.GetCommandStructureChildList()) {
        // The left-out block and a panel root both become null here and are skipped together with
        // everything below them.
        const CommandBlockStructure* block = child == leftOut ? nullptr : child->AsBlock();
        if (block == nullptr) {
            continue;
        }
        switch (block->GetCommandAction()) {
            case Actions::Loop:
                // Looked up with find, so a loop count without an entry adds none; the loop's body
                // is still counted.
                if (auto entry = counts.loopConditionDict.find(static_cast<LoopType>(block->GetLoopCount()));
                    entry != counts.loopConditionDict.end()) {
                    ++entry->second.loopCommandCount;
                }
                CountBlocksUnder(*block, leftOut, counts);
                break;
            case Actions::If:
                ++counts.ifConditionDict[block->GetCurrentIfType()].ifCommandCount;
                CountBlocksUnder(*block, leftOut, counts);
                break;
            // A call counts as one, whatever its function holds.
            case Actions::FunctionOne:
                ++counts.functionOneCount;
                break;
            case Actions::FunctionTwo:
                ++counts.functionTwoCount;
                break;
            default:
                break;
        }
    }
}

}  // namespace

// `numberOfCommandsValue` is passed on as given, not derived from the walk. Without a main panel
// the result keeps its full set of zero entries.
Counts Counts::OfMainPanel(int numberOfCommandsValue, const CommandStructureBase* mainPanel,
                           const CommandStructureBase* leftOut) {
    LoopConditionDict loops;
    for (LoopType count : {LoopType::LoopCountOne, LoopType::LoopCountTwo, LoopType::LoopCountThree,
                           LoopType::LoopCountFour, LoopType::LoopCountFive, LoopType::LoopCountInfinity}) {
        // The first field repeats the key as a number; the second is the tally the walk raises.
        loops[count] = {static_cast<int>(count), 0};
    }
    IfConditionDict ifs;
    for (IfType condition :
         {IfType::GoodCrystal, IfType::CanGoLeft, IfType::CanGoRight, IfType::CantGoForward}) {
        ifs[condition] = {static_cast<int>(condition), 0};
    }
    Counts counts(numberOfCommandsValue, std::move(loops), std::move(ifs), 0, 0);
    if (mainPanel != nullptr) {
        CountBlocksUnder(*mainPanel, leftOut, counts);
    }
    return counts;
}

}  // namespace tw::commands
