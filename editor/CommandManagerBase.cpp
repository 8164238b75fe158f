/*
 * Holds an editor's state between the dragged blocks, the command trees and the display. While a
 * block is dragged, the ordered hit list gives the collider it was last over, and the cached
 * block, parent and index remember where it came from. A drag ends in ConfirmAddCommand,
 * ResetCommandFromCaching or ConfirmRemoveCommand; these clear the cache, settle the tree and only
 * then tell the display. The game, tutorial and registry are optional references, so each getter
 * may return null.
 */
#include "editor/CommandManagerBase.h"

#include <algorithm>

#include "commands/CommandMapping.h"
#include "core/GameDataCtx.h"
#include "editor/CommandEditorGame.h"
#include "editor/CommandEditorTutorial.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/WithChildActionBlock.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace tw::editor {

using engine::Collider;
using engine::Console;
using engine::Ref;

namespace {

// Compares references, so an entry matches only when it names this same collider.
bool Holds(const std::vector<Ref<Collider>>& list, const Collider& collider) {
    const Ref<Collider> wanted(&collider);
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

}  // namespace

CommandManagerBase::CommandManagerBase() = default;

// The roots go before the blocks that may still name them; each side unlinks itself.
CommandManagerBase::~CommandManagerBase() = default;

void CommandManagerBase::SetGame(CommandEditorGame* scene) { game = Ref<CommandEditorGame>(scene); }

CommandEditorGame* CommandManagerBase::GetGame() const { return game.Get(); }

void CommandManagerBase::SetTutorial(CommandEditorTutorial* lessons) {
    tutorial = Ref<CommandEditorTutorial>(lessons);
}

void CommandManagerBase::SetBlockRegistry(GameSceneAssetRef* registry) {
    blockRegistry = Ref<GameSceneAssetRef>(registry);
}

// With no game set this answers true and IsGameRunningPrograms answers false, so both leave the
// editor free to edit.
bool CommandManagerBase::GameAllowsDragging() const {
    CommandEditorGame* running = game.Get();
    return running == nullptr || running->CheckIsAbleToDragCommands();
}

bool CommandManagerBase::IsGameRunningPrograms() const {
    const CommandEditorGame* running = game.Get();
    return running != nullptr && running->IsRunningInControlPlayersCommands();
}

// The flag is read on each call, so a result should not be kept; null means either that tutorials
// are off or that none is set.
CommandEditorTutorial* CommandManagerBase::ActiveTutorial() const {
    return core::GameDataCtx::Current().isShowTutorial ? tutorial.Get() : nullptr;
}

CommandEditorTutorial* CommandManagerBase::ActiveTutorialOf(const CommandManagerBase* editor) {
    return editor != nullptr ? editor->ActiveTutorial() : nullptr;
}

GameSceneAssetRef* CommandManagerBase::GetBlockRegistry() const { return blockRegistry.Get(); }

// A panel without an entry gives -1, which CheckIfExceedCommandLimit reads as no limit.
int CommandManagerBase::GetCommandLimit(PanelType panelType) const {
    const auto found = commandLimitDict.find(panelType);
    return found == commandLimitDict.end() ? -1 : found->second;
}

int CommandManagerBase::GetCurrentCommandCount(PanelType panelType) const {
    const auto found = currentCommandCountDict.find(panelType);
    return found == currentCommandCountDict.end() ? 0 : found->second;
}

// One panel over its own limit is enough; counts are not added up across panels.
bool CommandManagerBase::CheckIfCurrentlyExceedCommandLimit() const {
    return std::any_of(
        currentCommandCountDict.begin(), currentCommandCountDict.end(),
        [this](const auto& entry) { return CheckIfExceedCommandLimit(entry.first, entry.second); });
}

// The limit itself is still allowed: with a limit of 6, a count of 6 passes and 7 exceeds. A limit
// of 0 refuses the first block.
bool CommandManagerBase::CheckIfExceedCommandLimit(PanelType panelType, int targetCount) const {
    const int limit = GetCommandLimit(panelType);
    return limit != -1 && limit < targetCount;
}

// The newest hit is at the back. Entries whose collider has gone are skipped here rather than
// erased, since this method is const; PruneDeadEntries removes them at the next change.
Collider* CommandManagerBase::GetLastHitCollider() const {
    for (auto entry = hitColliderOrderedList.rbegin(); entry != hitColliderOrderedList.rend(); ++entry) {
        if (Collider* collider = entry->Get()) {
            return collider;
        }
    }
    return nullptr;
}

bool CommandManagerBase::IsVirtuallyAddedHitCollider(const Collider& collider) const {
    return Holds(virtuallyAddedHitCollider, collider);
}

// Each add or remove of a hit starts here, so a virtual entry lasts only until the next change to
// the list.
void CommandManagerBase::DropVirtualEntries() {
    RemoveVirtuallyAddedHitColliders();
    PruneDeadEntries();
}

void CommandManagerBase::PruneDeadEntries() {
    std::erase_if(hitColliderOrderedList, [](const Ref<Collider>& entry) { return !entry; });
}

void CommandManagerBase::AddLastHitCollider(Collider& lastHitCollider,
                                            engine::Vec3 /*justHitLastHitObjectPos*/) {
    DropVirtualEntries();
    const Ref<Collider> entry(&lastHitCollider);
    // Erasing before appending keeps a collider from being listed twice and makes a repeated hit
    // the newest: A, B followed by a hit on A becomes B, A.
    std::erase(hitColliderOrderedList, entry);
    hitColliderOrderedList.push_back(entry);
}

// Once the newest hit is removed, GetLastHitCollider falls back to the one hit before it that is
// still listed.
void CommandManagerBase::RemoveHitCollider(Collider& hitCollider) {
    DropVirtualEntries();
    std::erase(hitColliderOrderedList, Ref<Collider>(&hitCollider));
}

void CommandManagerBase::ClearHitCollider() {
    hitColliderOrderedList.clear();
    virtuallyAddedHitCollider.clear();
}

void CommandManagerBase::VirtuallyAddLastHitCollider(Collider& lastHitCollider) {
    DropVirtualEntries();
    const Ref<Collider> entry(&lastHitCollider);
    // This has to be read after the old virtual entries are dropped and before the erase below.
    // Earlier, a leftover virtual entry would count as a real hit; later, the answer would be
    // false for every collider.
    const bool wasListed = Holds(hitColliderOrderedList, lastHitCollider);
    std::erase(hitColliderOrderedList, entry);
    hitColliderOrderedList.push_back(entry);
    // A collider that was really hit is only moved to the back and not marked, otherwise the next
    // clean-up would erase a hit that still holds.
    if (!wasListed) {
        virtuallyAddedHitCollider.push_back(entry);
    }
}

void CommandManagerBase::RemoveVirtuallyAddedHitColliders() {
    for (const Ref<Collider>& placeholder : virtuallyAddedHitCollider) {
        std::erase(hitColliderOrderedList, placeholder);
    }
    virtuallyAddedHitCollider.clear();
}

// Closing forgets the block whatever is passed as the second argument.
void CommandManagerBase::SetWithChildBlockContainerOpen(bool isOpen, engine::Component* withChildBlock) {
    isWithChildBlockContainerOpened = isOpen;
    containerOpenedWithChildBlock =
        isOpen ? Ref<engine::Component>(withChildBlock) : Ref<engine::Component>();
}

engine::Component* CommandManagerBase::GetContainerOpenedWithChildBlockComponent() const {
    return containerOpenedWithChildBlock.Get();
}

// Null when no container is open, when the block has gone, or when the component does not
// implement the interface.
IWithContainerActionBlockAnswer* CommandManagerBase::GetContainerOpenedWithChildBlock() const {
    return dynamic_cast<IWithContainerActionBlockAnswer*>(containerOpenedWithChildBlock.Get());
}

bool CommandManagerBase::CheckIsWithChildBlock(const LCActionBlocksAnswer* block) {
    return block != nullptr && commands::CommandMapping::CheckIsWithChildAction(block->GetCommandAction());
}

bool CommandManagerBase::CheckIsWithChildBlock(const engine::GameObject* blockObject) {
    return blockObject != nullptr && CheckIsWithChildBlock(blockObject->GetComponent<LCActionBlocksAnswer>());
}

// Tells whether targetNewPos is the place that follows from the collider last hit. No collider is
// never correct, and a collider whose object is not a block stands for the top of the list,
// position 0.
bool CommandManagerBase::CheckIsCommandObjectPlacedAtCorrectPos(const Collider* lastHitCollider,
                                                                int originalPos, int targetNewPos) const {
    if (lastHitCollider == nullptr) {
        return false;
    }
    const auto* block = lastHitCollider->Owner().GetComponent<LCActionBlocksAnswer>();
    if (block == nullptr) {
        return targetNewPos == 0;
    }
    // Taking the dragged block out of the same list first moves the places after it up by one.
    const bool shiftsUp = originalPos != -1 && originalPos < targetNewPos;
    // Over the block at index 2, a block from elsewhere (originalPos -1) belongs at 2 + 1 = 3. One
    // dragged from index 0 of the same list belongs at 2, as the hit block itself moves to 1.
    return block->GetSelfCommandStructureChildIndex() + (shiftsUp ? 0 : 1) == targetNewPos;
}

void CommandManagerBase::SaveCommandCaching(LCActionBlocksAnswer& block) {
    cachedCommandToMove = Ref<LCActionBlocksAnswer>(&block);
    cachedCommandParent = block.GetCommandStructureParent();
    cachedCommandChildIndex = block.GetSelfCommandStructureChildIndex();
}

// Only the display is told of the removal. The tree is left alone, which lets
// ResetCommandFromCaching put the block back without a transfer.
void CommandManagerBase::RemoveCommandWithCaching(LCActionBlocksAnswer& block) {
    SaveCommandCaching(block);
    DisplayRemoveCommandWithCaching(block);
}

void CommandManagerBase::ClearCommandCaching() {
    cachedCommandToMove.Reset();
    cachedCommandParent = nullptr;
    cachedCommandChildIndex = -1;
}

LCActionBlocksAnswer* CommandManagerBase::GetCachedCommandToMove() const { return cachedCommandToMove.Get(); }

commands::CommandStructureBase* CommandManagerBase::GetCachedCommandParent() const {
    // The tree keeps a picked-up block in place, so a parent it no longer names has gone.
    const LCActionBlocksAnswer* block = cachedCommandToMove.Get();
    // The stored parent is only compared here and not followed, so a pointer to a destroyed parent
    // does no harm; the caller gets null.
    return block != nullptr && block->GetCommandStructureParent() == cachedCommandParent ? cachedCommandParent
                                                                                         : nullptr;
}

// With isStructureChanged false the tree is taken to be right already, and the block is only
// displayed at the given index. Returns false only when the tree refuses the move.
bool CommandManagerBase::ConfirmAddCommand(LCActionBlocksAnswer& commandToMove,
                                           commands::CommandStructureBase& moveToParent,
                                           int moveToChildIndexBaseOnNoTransferStatus,
                                           bool isStructureChanged) {
    ClearCommandCaching();
    // Read before the transfer, because afterwards a block fresh from the palette has a parent too
    // and would pass for one moved within the panels.
    const bool isOriginallyFromCommandPanel = commandToMove.GetCommandStructureParent() != nullptr;
    int index = moveToChildIndexBaseOnNoTransferStatus;
    if (isStructureChanged) {
        // The display below uses the index returned here instead of the requested one, as the two
        // can differ. A negative result means the move was refused.
        index = commands::CommandStructureBase::TransferCommandStructure(
            &commandToMove, &moveToParent, moveToChildIndexBaseOnNoTransferStatus);
        if (index < 0) {
            Console::Error("ConfirmAddCommand: the tree refused to move '" + commandToMove.Owner().Name() +
                           "'; it goes back where it was.");
            // After a refusal, a block that still has a parent is displayed again at its own index
            // there. One without a parent has no place to return to and is removed.
            if (commands::CommandStructureBase* parent = commandToMove.GetCommandStructureParent()) {
                DisplayAddCommand(commandToMove, *parent, commandToMove.GetSelfCommandStructureChildIndex(),
                                  true);
            } else {
                ConfirmRemoveCommand(commandToMove);
            }
            return false;
        }
    }
    DisplayAddCommand(commandToMove, moveToParent, index, isOriginallyFromCommandPanel);
    return true;
}

// Returns false, with the cache cleared, when nothing was cached, the block has gone or it no
// longer has the cached parent; the caller then has to deal with the block itself.
bool CommandManagerBase::ResetCommandFromCaching() {
    LCActionBlocksAnswer* block = cachedCommandToMove.Get();
    commands::CommandStructureBase* parent = GetCachedCommandParent();
    const int index = cachedCommandChildIndex;
    if (block == nullptr || parent == nullptr) {
        ClearCommandCaching();
        return false;
    }
    return ConfirmAddCommand(*block, *parent, index, false);
}

void CommandManagerBase::ConfirmRemoveCommand(LCActionBlocksAnswer& commandToRemove) {
    ClearCommandCaching();
    // A block that never joined a tree has nothing to unlink, so the display gets that block
    // alone, and false to say it was not in a panel.
    if (commandToRemove.GetCommandStructureParent() == nullptr) {
        DisplayConfirmRemoveCommand({&commandToRemove}, false);
        return;
    }
    std::vector<LCActionBlocksAnswer*> removedBlocks;
    // The tree is changed first, and the display then gets all the removed blocks in a single
    // call. Nodes that are not blocks are left out of that list.
    for (commands::CommandStructureBase* node :
         commands::CommandStructureBase::RemoveCommandStructure(&commandToRemove)) {
        if (auto* block = dynamic_cast<LCActionBlocksAnswer*>(node)) {
            removedBlocks.push_back(block);
        }
    }
    DisplayConfirmRemoveCommand(removedBlocks, true);
}

bool CommandManagerBase::CheckIsPanelStructure(const commands::CommandStructureBase* node) const {
    return node != nullptr && std::any_of(panelStructureDict.begin(), panelStructureDict.end(),
                                          [node](const auto& entry) { return entry.second == node; });
}

// An unknown or null root also gives MainPanel, so ask CheckIsPanelStructure first where the
// difference matters.
CommandManagerBase::PanelType CommandManagerBase::GetPanelTypeFromPanelStructure(
    const commands::CommandStructureBase* root) const {
    for (const auto& [panel, panelRoot] : panelStructureDict) {
        if (panelRoot == root) {
            return panel;
        }
    }
    return PanelType::MainPanel;
}

commands::CommandPanelStructure* CommandManagerBase::GetCommandPanelStructureFromPanelType(
    PanelType panelType) const {
    const auto found = panelStructureDict.find(panelType);
    return found == panelStructureDict.end() ? nullptr : found->second;
}

// Climbs to the topmost node: a block inside a loop in function one goes from the loop to that
// panel's root and gives FunctionOne. A block outside every tree is its own top and gives
// MainPanel.
CommandManagerBase::PanelType CommandManagerBase::GetPanelTypeOfNode(
    const commands::CommandStructureBase& node) const {
    const commands::CommandStructureBase* root = &node;
    while (root->GetCommandStructureParent() != nullptr) {
        root = root->GetCommandStructureParent();
    }
    return GetPanelTypeFromPanelStructure(root);
}

CommandManagerBase::UsagePanel CommandManagerBase::GetPanelInMicroBehaviorEquivalent(PanelType panelType) {
    return static_cast<UsagePanel>(commands::CommandMapping::GetUsagePanelCode(panelType));
}

// The order is fixed: main panel, function one, function two.
CommandManagerBase::PanelPrograms CommandManagerBase::GetPanelPrograms() {
    return {GetAnswerJson(PanelType::MainPanel), GetAnswerJson(PanelType::FunctionOne),
            GetAnswerJson(PanelType::FunctionTwo)};
}

void CommandManagerBase::InitCommandManager(int newPlayerId, commands::IIfConditionEvaluator* newPlayerCtrl) {
    playerId = newPlayerId;
    playerCtrl = newPlayerCtrl;
    ResetPanelStructure();
    ClearHitCollider();
}

void CommandManagerBase::CreateOrClearPanelRoots() {
    // The cache goes first because it may hold a raw pointer to a parent that clearing the trees
    // takes away.
    ClearCommandCaching();
    // The roots are made once and later only emptied, so pointers to them stay valid when the
    // editor is reset.
    if (!panelRoots.empty()) {
        for (auto& [panel, root] : panelRoots) {
            root->ClearChildStructure();
        }
        return;
    }
    for (PanelType panel : {PanelType::MainPanel, PanelType::FunctionOne, PanelType::FunctionTwo}) {
        auto root = std::make_unique<commands::CommandPanelStructure>();
        // panelRoots owns the root and this dictionary only points to it. Moving the unique_ptr
        // below does not move the root itself, so the pointer stays good.
        panelStructureDict[panel] = root.get();
        panelRoots[panel] = std::move(root);
    }
}

}  // namespace tw::editor
