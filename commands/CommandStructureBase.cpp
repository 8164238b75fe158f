/*
 * Maintains the tree of panels and blocks through two links that must agree: a parent's ordered
 * child list and each child's parent pointer. TransferCommandStructure is the full move; it checks
 * everything first and then changes both links, so a refused move leaves the tree as it was.
 * RemoveCommandStructure takes out removable nodes and lifts their children into the gap. The
 * level functions measure depth upwards and downwards for the nesting limit. Nodes are linked by
 * raw pointers and none is deleted here, so whoever receives a detached node still has to deal
 * with its lifetime.
 */
#include "commands/CommandStructureBase.h"

#include <algorithm>
#include <string>

#include "commands/CommandBlockStructure.h"
#include "platform/engine/Console.h"

namespace tw::commands {

using tw::engine::Console;

// Unlinks the node from both sides so that no list or parent pointer still refers to it. The
// children are left alive without a parent.
CommandStructureBase::~CommandStructureBase() {
    if (parent != nullptr) {
        parent->RemoveCommandStructureChild(this);
    }
    for (CommandStructureBase* child : orderedChildList) {
        // The list and the pointer can disagree, so a child that already names another parent
        // keeps it.
        if (child->parent == this) {
            child->parent = nullptr;
        }
    }
}

CommandBlockStructure* CommandStructureBase::AsBlock() {
    return kind == NodeKind::Block ? static_cast<CommandBlockStructure*>(this) : nullptr;
}

const CommandBlockStructure* CommandStructureBase::AsBlock() const {
    return kind == NodeKind::Block ? static_cast<const CommandBlockStructure*>(this) : nullptr;
}

// Changes only the child list; the child's parent pointer is left as it is.
void CommandStructureBase::AddCommandStructureChild(CommandStructureBase* child, int childOrderIndex) {
    if (child == nullptr) {
        Console::Error("AddCommandStructureChild: child must not be null. Return.");
        return;
    }
    // An index equal to the size is allowed and appends.
    if (childOrderIndex < 0 || childOrderIndex > static_cast<int>(orderedChildList.size())) {
        Console::Error("AddCommandStructureChild: index " + std::to_string(childOrderIndex) +
                       " is outside 0.." + std::to_string(orderedChildList.size()) + ". Return.");
        return;
    }
    orderedChildList.insert(orderedChildList.begin() + childOrderIndex, child);
}

void CommandStructureBase::RemoveCommandStructureChild(CommandStructureBase* childToRemove) {
    const auto found = std::find(orderedChildList.begin(), orderedChildList.end(), childToRemove);
    if (found != orderedChildList.end()) {
        orderedChildList.erase(found);
    }
}

void CommandStructureBase::ClearChildStructure() {
    for (CommandStructureBase* child : orderedChildList) {
        if (child->parent == this) {
            child->parent = nullptr;
        }
    }
    orderedChildList.clear();
}

int CommandStructureBase::GetChildIndex(const CommandStructureBase* child) const {
    const auto found = std::find(orderedChildList.begin(), orderedChildList.end(), child);
    return found == orderedChildList.end() ? -1 : static_cast<int>(found - orderedChildList.begin());
}

int CommandStructureBase::GetSelfCommandStructureChildIndex() const {
    return parent == nullptr ? -1 : parent->GetChildIndex(this);
}

CommandStructureBase* CommandStructureBase::GetFirstCommandStructureChild() const {
    return orderedChildList.empty() ? nullptr : orderedChildList.front();
}

// Logs an error when asked to go past the last child, whereas FindNextCommandStructureChild treats
// the end of the list as a normal result and returns null silently.
CommandStructureBase* CommandStructureBase::GetNextCommandStructureChild(
    const CommandStructureBase* currentChild) const {
    const int index = GetChildIndex(currentChild);
    // An unknown child has index -1 and skips this branch, so it is reported once, by the call
    // below.
    if (index >= 0 && index + 1 == static_cast<int>(orderedChildList.size())) {
        Console::Error("Currently is already the last child. Return null.");
        return nullptr;
    }
    return FindNextCommandStructureChild(currentChild);
}

CommandStructureBase* CommandStructureBase::FindNextCommandStructureChild(
    const CommandStructureBase* currentChild) const {
    const int index = GetChildIndex(currentChild);
    if (index < 0) {
        Console::Error("Cannot find index by this CommandStructure. Please check.");
        return nullptr;
    }
    const size_t next = static_cast<size_t>(index) + 1;
    return next < orderedChildList.size() ? orderedChildList[next] : nullptr;
}

// Counts descendants without the node itself: a loop holding a move and an if with one move inside
// gives 3.
int CommandStructureBase::GetAllLevelChildCount() const {
    int count = 0;
    for (const CommandStructureBase* child : orderedChildList) {
        count += 1 + child->GetAllLevelChildCount();
    }
    return count;
}

bool CommandStructureBase::CheckIsSelfOrAncestorOf(const CommandStructureBase* node) const {
    for (; node != nullptr; node = node->parent) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

// Adds one for each ancestor, so starting from 0 a block directly in a panel gets 1 and a block in
// a loop there gets 2.
int CommandStructureBase::TraceParentLevel(int currentLevel) const {
    for (const CommandStructureBase* node = parent; node != nullptr; node = node->parent) {
        ++currentLevel;
    }
    return currentLevel;
}

// Measures the levels below this node. A plain move gives 0, an empty loop gives 1 because it
// reserves room for contents, and a loop around an empty loop gives 2.
int CommandStructureBase::GetSelfContainLevel() const {
    if (orderedChildList.empty()) {
        return isWithChildStructure ? 1 : 0;
    }
    int deepest = 0;
    for (const CommandStructureBase* child : orderedChildList) {
        deepest = std::max(deepest, child->GetSelfContainLevel());
    }
    return 1 + deepest;
}

// The extra 1 is the moved block's own level. An empty loop going into a parent at level 1 needs 1
// + 1 + 1 = 3 levels.
bool CommandStructureBase::CheckIfExceedMaxLevel(int targetParentInLevel) const {
    return targetParentInLevel + GetSelfContainLevel() + 1 > maxCommandStructureLevel;
}

// Takes the index as the caller sees the list before the move, with -1 meaning the end, and
// returns the index where the block really lands, or -1 if the move is refused.
int CommandStructureBase::TransferCommandStructure(CommandStructureBase* commandToMove,
                                                   CommandStructureBase* moveToParent,
                                                   int moveToChildIndexBaseOnNoTransferStatus) {
    if (commandToMove == nullptr) {
        Console::Error("commandToMove must not be null. Return.");
        return -1;
    }
    if (moveToParent == nullptr) {
        Console::Error("moveToParent must not be null. Return.");
        return -1;
    }
    // A node moved into its own subtree would become its own ancestor and leave the panel.
    if (commandToMove->CheckIsSelfOrAncestorOf(moveToParent)) {
        Console::Error(
            "TransferCommandStructure: cannot move a block into itself or its own contents. Return.");
        return -1;
    }
    CommandStructureBase* oldParent = commandToMove->parent;
    // Requires the block to be in the list as well as to name this parent, because only then does
    // taking it out shorten the list.
    const bool staysInParent = oldParent == moveToParent && moveToParent->GetChildIndex(commandToMove) >= 0;
    const int countAfterTakeOut =
        static_cast<int>(moveToParent->orderedChildList.size()) - (staysInParent ? 1 : 0);
    int targetIndex = moveToChildIndexBaseOnNoTransferStatus;
    // Taking the block out shifts later entries down by one. In a list of four, moving the block
    // at 1 to index 4 lands it at 3, the new end.
    if (staysInParent && commandToMove->GetSelfCommandStructureChildIndex() < targetIndex) {
        --targetIndex;
    }
    if (moveToChildIndexBaseOnNoTransferStatus == -1) {
        targetIndex = countAfterTakeOut;
    }
    // Checked before anything is unlinked, so a bad index can't leave the block outside every
    // list.
    if (targetIndex < 0 || targetIndex > countAfterTakeOut) {
        Console::Error("TransferCommandStructure: index " +
                       std::to_string(moveToChildIndexBaseOnNoTransferStatus) +
                       " is outside the target's list. Return.");
        return -1;
    }
    if (oldParent != nullptr) {
        oldParent->RemoveCommandStructureChild(commandToMove);
    }
    moveToParent->orderedChildList.insert(moveToParent->orderedChildList.begin() + targetIndex,
                                          commandToMove);
    commandToMove->parent = moveToParent;
    return targetIndex;
}

std::vector<CommandStructureBase*> CommandStructureBase::RemoveCommandStructure(
    CommandStructureBase* commandToRemove) {
    std::vector<CommandStructureBase*> removed;
    if (commandToRemove == nullptr) {
        Console::Error("commandToRemove must not be null. Return.");
        return removed;
    }
    RemoveCommandAndChildrenIfRemovable(commandToRemove, removed);
    return removed;
}

// Works from the top down. A locked node stays where it is, but its contents are still visited, so
// a removable block inside a locked loop goes while the loop remains.
void CommandStructureBase::RemoveCommandAndChildrenIfRemovable(
    CommandStructureBase* commandToRemove, std::vector<CommandStructureBase*>& accumulateRemovedList) {
    CommandStructureBase* holder = commandToRemove->parent;
    if (holder == nullptr) {
        Console::Error("No parent to remove from. Return.");
        return;
    }
    const int index = holder->GetChildIndex(commandToRemove);
    if (index < 0) {
        Console::Error("Cannot find index by this CommandStructure. Please check.");
        return;
    }
    // A copy is needed because the original list is cleared below, and the recursion can change it
    // too.
    const std::vector<CommandStructureBase*> children = commandToRemove->orderedChildList;
    if (commandToRemove->isStructureRemovable) {
        holder->RemoveCommandStructureChild(commandToRemove);
        commandToRemove->ClearChildStructure();
        commandToRemove->parent = nullptr;
        // Puts the children where their parent stood, in the same order. Removing a loop at index
        // 1 that holds A and B places A at 1 and B at 2.
        auto insertAt = holder->orderedChildList.begin() + index;
        for (CommandStructureBase* child : children) {
            insertAt = holder->orderedChildList.insert(insertAt, child) + 1;
            child->parent = holder;
        }
        accumulateRemovedList.push_back(commandToRemove);
    }
    // Runs after the children have been relinked, since each call looks up its holder through the
    // parent pointer. Locked children of a removed loop therefore end up in the loop's former
    // parent.
    for (CommandStructureBase* child : children) {
        RemoveCommandAndChildrenIfRemovable(child, accumulateRemovedList);
    }
}

}  // namespace tw::commands
