// The interpreter's records: one step handed out, and the interpreter of one player's program
// (defined in WholeOperation.h). Plain values; main thread only.
#pragma once

#include "commands/CommandManagerDetails.h"

namespace tw::commands {

class CommandBlockStructure;

class CommandOperationModel {
public:
    struct OperationStepDetails {
        int stepOrder = 0;  // running number within the current run, from 0
        CommandBlockStructure* actionBlocksAnswer =
            nullptr;  // the block to act out or show; a node of the live tree
        CommandManagerDetails::PanelType panel =
            CommandManagerDetails::PanelType::MainPanel;  // whose blocks run
    };

    class WholeOperation;

    CommandOperationModel() = delete;
};

}  // namespace tw::commands
