// What the interpreter asks of the stage while a program runs: does an if block's condition hold
// for the character now, at its logical cell and facing? The character controllers of the stage
// world implement it (through the grid rules); tests implement it with a scripted answer.
// Main thread only.
#pragma once

#include "commands/CommandDetails.h"

namespace tw::commands {

class IIfConditionEvaluator {
public:
    virtual ~IIfConditionEvaluator() = default;

    virtual bool CheckCurrentIfCondition(CommandDetails::IfTypeEnum ifType) = 0;
};

}  // namespace tw::commands
