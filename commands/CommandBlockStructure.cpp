/*
 * Keeps a block's kind, lock and condition in step with the flags of its base node, so that the
 * tree code can count levels and remove blocks without asking what kind they are.
 */
#include "commands/CommandBlockStructure.h"

#include "commands/CommandMapping.h"

namespace tw::commands {

CommandBlockStructure::CommandBlockStructure(CommandActions action, bool locked)
    : CommandStructureBase(NodeKind::Block), commandAction(action) {
    InitBlock(action, locked);
}

void CommandBlockStructure::InitBlock(CommandActions action, bool locked) {
    commandAction = action;
    SetWithChildStructure(CommandMapping::CheckIsWithChildAction(action));
    UpdateIsLocked(locked);
}

// Writes the lock and its opposite together, because removal from the tree reads only the
// removable flag.
void CommandBlockStructure::UpdateIsLocked(bool isLockedValue) {
    isLocked = isLockedValue;
    SetStructureRemovable(!isLockedValue);
}

void CommandBlockStructure::SetCondition(IfTypeEnum chosenConditionEnum) {
    const auto value = static_cast<int32_t>(chosenConditionEnum);
    ifConditionEnum = (value >= 2 && value <= 4) ? chosenConditionEnum : IfTypeEnum::GoodCrystal;
}

bool CommandBlockStructure::GetIsCurrentlyLoopInfinitely() const {
    return loopCount == static_cast<int>(CommandDetails::LoopTypeEnum::LoopCountInfinity);
}

}  // namespace tw::commands
