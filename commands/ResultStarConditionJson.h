// The counts of a main-panel program that the star conditions are tested against. Kept in memory
// only; filled by the editor (or a checker playing a program tree), read by the star rating.
// Plain values; any thread.
#pragma once

#include <map>
#include <utility>

#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::commands {

class CommandStructureBase;

// How many loop blocks of one count the main panel holds, at any depth.
struct LoopConditionJson {
    int loopCount = 0;  // 1 to 5, or 999 for forever
    int loopCommandCount = 0;
};

// How many if blocks with one condition the main panel holds, at any depth.
struct IfConditionJson {
    int ifConditionId = 0;  // an IfTypeEnum value
    int ifCommandCount = 0;
};

struct CommandManagerDetails::ResultStarConditionJson {
    using LoopConditionDict = std::map<CommandDetails::LoopTypeEnum, LoopConditionJson>;
    using IfConditionDict = std::map<CommandDetails::IfTypeEnum, IfConditionJson>;

    ResultStarConditionJson(int numberOfCommandsValue, LoopConditionDict loops, IfConditionDict ifs,
                            int functionOneCountValue, int functionTwoCountValue)
        : numberOfCommands(numberOfCommandsValue),
          loopConditionDict(std::move(loops)),
          ifConditionDict(std::move(ifs)),
          functionOneCount(functionOneCountValue),
          functionTwoCount(functionTwoCountValue) {}

    // The counts of the program under `mainPanel` (none: an empty program): loops of each count and
    // ifs of each condition at any depth, and the calls of each function, not followed into the
    // function; `leftOut` (a block being dragged; may be null) is left out with its body. The block
    // count is the caller's, who keeps it.
    static ResultStarConditionJson OfMainPanel(int numberOfCommandsValue,
                                               const CommandStructureBase* mainPanel,
                                               const CommandStructureBase* leftOut);

    int numberOfCommands = 0;             // main-panel blocks at all levels; a call counts as one
    LoopConditionDict loopConditionDict;  // one entry for each of the six loop counts
    IfConditionDict ifConditionDict;      // one entry for each of the four conditions
    int functionOneCount = 0;             // calls of function 1 in the main panel
    int functionTwoCount = 0;             // calls of function 2 in the main panel
};

}  // namespace tw::commands
