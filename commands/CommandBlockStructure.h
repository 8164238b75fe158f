// A placed block as a node of the block tree: its kind, its lock and, for a loop or an if, the
// repeat count or condition that the interpreter and the answer writer read. The on-screen block
// derives from it (or holds one), so the program's logic never needs a widget. Main thread only.
#pragma once

#include "commands/CommandDetails.h"
#include "commands/CommandStructureBase.h"

namespace tw::commands {

class CommandBlockStructure : public CommandStructureBase {
public:
    using CommandActions = CommandDetails::CommandActions;
    using IfTypeEnum = CommandDetails::IfTypeEnum;

    explicit CommandBlockStructure(CommandActions action, bool isLocked = false);

    // Sets the kind and the lock: only loops and ifs hold children, only unlocked blocks are removable.
    void InitBlock(CommandActions action, bool isLocked);
    void UpdateIsLocked(bool isLockedValue);
    // Stored as given; the picker and stage data offer 1 to 5 and 999 (forever).
    void SetLoopCount(int chosenLoopCount) { loopCount = chosenLoopCount; }
    // Conditions 2 to 4 are kept; any other value becomes GoodCrystal.
    void SetCondition(IfTypeEnum chosenConditionEnum);

    CommandActions GetCommandAction() const { return commandAction; }
    bool GetIsLocked() const { return isLocked; }
    int GetLoopCount() const { return loopCount; }
    bool GetIsCurrentlyLoopInfinitely() const;
    IfTypeEnum GetCurrentIfType() const { return ifConditionEnum; }

private:
    CommandActions commandAction;
    bool isLocked = false;                                 // a preset block that may not be removed
    int loopCount = 1;                                     // loops only
    IfTypeEnum ifConditionEnum = IfTypeEnum::GoodCrystal;  // ifs only
};

}  // namespace tw::commands
