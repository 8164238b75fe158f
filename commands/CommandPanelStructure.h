// The root of one command panel's block tree: no parent, never removable, never a child.
// One per panel and player, made and kept by the editor and emptied, not replaced, between stages.
#pragma once

#include "commands/CommandStructureBase.h"

namespace tw::commands {

class CommandPanelStructure : public CommandStructureBase {
public:
    CommandPanelStructure() : CommandStructureBase(NodeKind::Panel) { SetStructureRemovable(false); }
};

}  // namespace tw::commands
