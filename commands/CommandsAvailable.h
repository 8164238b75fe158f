// One palette entry of a stage: the block offered and how many may be taken. A plain value.
#pragma once

#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::commands {

struct CommandManagerDetails::CommandsAvailable {
    CommandsAvailable() = default;
    CommandsAvailable(CommandDetails::CommandActions action, int limitValue)
        : commandAction(action), limit(limitValue) {}

    CommandDetails::CommandActions commandAction{};
    int limit = 0;  // -1 for no limit
};

}  // namespace tw::commands
