// One node of a program's block tree: a panel root or a placed block, with its parent link and
// its children in program order. The tree holds plain links; the nodes belong to whoever made
// them (the editor's scene objects, a test's fixture), and a node that dies leaves the tree, so no
// link ever dangles. Main thread only; the tree does not change while a program runs.
#pragma once

#include <vector>

namespace tw::commands {

class CommandBlockStructure;

class CommandStructureBase {
public:
    // The deepest level at which a block may stand: a panel's own blocks are level 1, so at most
    // two loops or ifs nest. The same value as the game's shared constant of that name.
    static constexpr int maxCommandStructureLevel = 3;

    CommandStructureBase(const CommandStructureBase&) = delete;
    CommandStructureBase& operator=(const CommandStructureBase&) = delete;
    virtual ~CommandStructureBase();

    // Moves a node under `moveToParent` and gives the index at which it now stands, or -1 when
    // refused (no node, no parent, an index beyond the list, or a parent inside the moved node's
    // own subtree). The index counts positions as if the node were not yet taken out; -1 appends.
    static int TransferCommandStructure(CommandStructureBase* commandToMove,
                                        CommandStructureBase* moveToParent,
                                        int moveToChildIndexBaseOnNoTransferStatus);
    // Removes the node and every removable descendant; locked blocks inside move up into the place
    // of the removed container, in program order. Gives the removed nodes in pre-order.
    static std::vector<CommandStructureBase*> RemoveCommandStructure(CommandStructureBase* commandToRemove);
    static void RemoveCommandAndChildrenIfRemovable(
        CommandStructureBase* commandToRemove, std::vector<CommandStructureBase*>& accumulateRemovedList);

    void SetStructureRemovable(bool removable) { isStructureRemovable = removable; }
    void SetWithChildStructure(bool withChild) { isWithChildStructure = withChild; }
    // Plain link setter: does not touch any child list.
    void SetCommandStructureParent(CommandStructureBase* newParent) { parent = newParent; }
    // Inserts at `childOrderIndex` (0 first, the count last) without setting the child's parent.
    // An index outside 0..count is refused with a logged error.
    void AddCommandStructureChild(CommandStructureBase* child, int childOrderIndex);
    // Removes the child from the list when present, without touching its parent link.
    void RemoveCommandStructureChild(CommandStructureBase* childToRemove);
    // Empties the list; the children it held keep no parent link to this node.
    void ClearChildStructure();

    CommandStructureBase* GetCommandStructureParent() const { return parent; }
    const std::vector<CommandStructureBase*>& GetCommandStructureChildList() const {
        return orderedChildList;
    }
    bool IsStructureRemovable() const { return isStructureRemovable; }
    bool IsWithChildStructure() const { return isWithChildStructure; }
    bool IsPanelStructure() const { return kind == NodeKind::Panel; }
    // The placed block this node is; null for a panel root.
    CommandBlockStructure* AsBlock();
    const CommandBlockStructure* AsBlock() const;

    // The index of `child` in this node's list, or -1.
    int GetChildIndex(const CommandStructureBase* child) const;
    // This node's index in its parent's list; -1 without parent.
    int GetSelfCommandStructureChildIndex() const;
    CommandStructureBase* GetFirstCommandStructureChild() const;
    // The child after `currentChild`; null with a logged error when it is not a child or is the last.
    CommandStructureBase* GetNextCommandStructureChild(const CommandStructureBase* currentChild) const;
    // As above, but the last child is an expected miss and logs nothing.
    CommandStructureBase* FindNextCommandStructureChild(const CommandStructureBase* currentChild) const;
    // All descendants; a call block counts as one, its function's blocks are not added.
    int GetAllLevelChildCount() const;
    // True when `node` is this node or lies below it.
    bool CheckIsSelfOrAncestorOf(const CommandStructureBase* node) const;

    // The number of ancestors: a panel root 0, a panel's own block 1, a block in a loop 2, ...
    int GetSelfInLevel() const { return TraceParentLevel(0); }
    int TraceParentLevel(int currentLevel) const;
    // A plain block 0, an empty loop or if 1, otherwise 1 + the deepest child's contain level.
    int GetSelfContainLevel() const;
    // True when dropping this node under a parent at `targetParentInLevel` would nest too deep.
    bool CheckIfExceedMaxLevel(int targetParentInLevel) const;

protected:
    enum class NodeKind { Panel, Block };
    explicit CommandStructureBase(NodeKind nodeKind) : kind(nodeKind) {}

private:
    CommandStructureBase* parent = nullptr;  // the node whose list holds this one; cleared when it dies
    std::vector<CommandStructureBase*> orderedChildList;  // first runs first; children leave when they die
    bool isStructureRemovable = true;                     // false for panel roots and locked blocks
    bool isWithChildStructure = true;                     // panel roots, loops and ifs
    NodeKind kind;
};

}  // namespace tw::commands
