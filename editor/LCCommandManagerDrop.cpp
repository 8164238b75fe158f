// Where a dragged block lands: the drop-target list and its refinement by the block's height, the
// insertion lines, the drop with its nesting limit, placement, pick-up, removal, the layout and
// counts of the panel in focus, and a block's position in the main panel.
#include <algorithm>

#include "editor/CommandEditorTutorial.h"
#include "editor/CommandUIManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/LCActionBlocks.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "editor/WithChildActionBlockBase.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::editor {

using engine::Collider;
using engine::Console;
using engine::GameObject;
using engine::Ref;
using Kind = commands::CommandManagerDetails::BlockParent;

namespace {

// Both collider tests below walk this list. A panel with drop colliders must be in it, or
// GetDropPlace would treat its strip and area as ordinary colliders and look for a block on them.
constexpr commands::CommandManagerDetails::PanelType kPanels[] = {
    commands::CommandManagerDetails::PanelType::MainPanel,
    commands::CommandManagerDetails::PanelType::FunctionOne,
    commands::CommandManagerDetails::PanelType::FunctionTwo};

// Gives null for a block that holds no body. Callers use that to tell loops and ifs from plain
// blocks.
WithChildActionBlockBase* BodyOf(const LCActionBlocksAnswer& block) {
    return WithChildActionBlockBase::Of(block.Owner());
}

// Works in world units, the same as the reference heights it is compared with, so scrolling or
// nesting needs no conversion.
float CentreY(const Collider& collider) {
    const engine::Bounds bounds = collider.WorldBounds();
    return (bounds.min.y + bounds.max.y) / 2;
}

}  // namespace

// --- Hit list -------------------------------------------------------------------------------------

bool LCCommandManager::IsPanelTopCollider(const Collider* collider) const {
    // The null test comes first because a panel without a strip also gives null, and a missing
    // collider would then match it. All three panels are checked, not just the one in focus.
    return collider != nullptr && std::any_of(std::begin(kPanels), std::end(kPanels), [&](PanelType panel) {
               return GetPanelTopCollider(panel) == collider;
           });
}

bool LCCommandManager::IsPanelBaseCollider(const Collider* collider) const {
    return collider != nullptr && std::any_of(std::begin(kPanels), std::end(kPanels), [&](PanelType panel) {
               return GetPanelBaseCollider(panel) == collider;
           });
}

void LCCommandManager::AddLastHitCollider(Collider& lastHitCollider, engine::Vec3 justHitLastHitObjectPos) {
    CommandManagerBase::AddLastHitCollider(lastHitCollider, justHitLastHitObjectPos);
    // The first-block strip counts only while the panel shows its beginning.
    CommandUIManagerBase* view = uiManager.Get();
    if (IsPanelTopCollider(&lastHitCollider) && view != nullptr &&
        !view->CheckIsPanelScrollRectOnTop(currentFocusPanel)) {
        // The base version is called on purpose: this class's own override would refresh the
        // target without a height, before the refresh below that has one.
        CommandManagerBase::RemoveHitCollider(lastHitCollider);
    }
    RefreshLastHitObjectAndLineIndicator(justHitLastHitObjectPos.y);
}

// No height is passed, so when the panel's area becomes the last target again, the place already
// shown is kept. The line therefore stays at the block just left instead of jumping.
void LCCommandManager::RemoveHitCollider(Collider& hitCollider) {
    CommandManagerBase::RemoveHitCollider(hitCollider);
    RefreshLastHitObjectAndLineIndicator(std::nullopt);
}

void LCCommandManager::ClearHitCollider() {
    CommandManagerBase::ClearHitCollider();
    RefreshLastHitObjectAndLineIndicator(std::nullopt);
}

// Turns a bare panel area into a definite place. The order of preference is the line already
// shown, then the height if one was given, then the strip above the first block. Any other last
// target is used as it is.
void LCCommandManager::RefreshLastHitObjectAndLineIndicator(std::optional<float> referenceY) {
    Collider* last = GetLastHitCollider();
    if (last == nullptr) {
        HideAllLineIndicator();
        return;
    }
    if (IsPanelBaseCollider(last)) {
        commands::CommandPanelStructure* root = GetCommandPanelStructureFromPanelType(currentFocusPanel);
        if (Collider* shown = currentLineIndicatorBelongCollider.Get()) {
            // Over the panel's area between blocks, the place already shown stays the target.
            VirtuallyAddLastHitCollider(*shown);
        } else if (referenceY && root != nullptr) {
            // Reached only while no line is shown. A caller that wants the height to decide must
            // hide the line first, as TakePlaceFromReleaseHeight does.
            ReassignLastHitObjectByPos(*referenceY, *root);
        } else if (Collider* top = GetPanelTopCollider(currentFocusPanel)) {
            VirtuallyAddLastHitCollider(*top);
        }
    }
    RefreshCurrentLineIndicator();
}

// Finds the block that the given height falls just below and adds its collider as the target. With
// plain blocks centred at 300, 200 and 100 and a reference of 150, the second wins, and
// GetDropPlace then gives index 2. A loop or if whose bottom strip lies lower is searched in turn,
// level by level.
void LCCommandManager::ReassignLastHitObjectByPos(float referenceY, commands::CommandStructureBase& node) {
    const LCActionBlocksAnswer* moving = GetCachedCommandToMove();
    LCActionBlocksAnswer* best = nullptr;
    for (commands::CommandStructureBase* child : node.GetCommandStructureChildList()) {
        LCActionBlocksAnswer* candidate = LCActionBlocksAnswer::FromNode(child);
        // The block being moved is passed over, or it could become its own drop target. A block
        // without a collider has no height to compare.
        if (candidate == nullptr || candidate == moving || candidate->GetBoxCollider() == nullptr) {
            continue;
        }
        // Blocks stand top down: the last one whose centre is at or above the reference wins.
        if (CentreY(*candidate->GetBoxCollider()) < referenceY) {
            break;
        }
        best = candidate;
    }
    Collider* target = nullptr;
    // The height is above every block at this level. Inside a loop or if, its own collider stands
    // for the first place in the body; at panel level the top strip does.
    if (best == nullptr) {
        auto* container = LCActionBlocksAnswer::FromNode(&node);
        target = container ? static_cast<Collider*>(container->GetBoxCollider())
                           : GetPanelTopCollider(currentFocusPanel);
    } else if (WithChildActionBlockBase* body = BodyOf(*best)) {
        Collider* bottom = body->GetBottomBoxCollider();
        // At or below the middle of the bottom strip means after the whole loop or if; above it
        // means somewhere inside, so the search goes on in the body.
        if (bottom == nullptr || referenceY <= CentreY(*bottom)) {
            target = bottom ? bottom : best->GetBoxCollider();
        } else {
            ReassignLastHitObjectByPos(referenceY, *best);
            return;
        }
    } else {
        target = best->GetBoxCollider();
    }
    if (target != nullptr) {
        VirtuallyAddLastHitCollider(*target);
    }
}

// --- Line indicator -------------------------------------------------------------------------------

void LCCommandManager::SetLineIndicatorActive(Collider* collider, bool isActive) {
    if (collider == nullptr) {
        return;
    }
    GameObject* line = nullptr;
    if (IsPanelTopCollider(collider)) {
        CommandUIManagerBase* view = uiManager.Get();
        line = view ? view->GetFirstBarLine(currentFocusPanel) : nullptr;
    } else if (auto* block = collider->Owner().GetComponent<LCActionBlocksAnswer>()) {
        line = block->GetLineIndicator();
    } else if (GameObject* holder = collider->Owner().Parent()) {
        if (auto* body = WithChildActionBlockBase::Of(*holder)) {
            line = body->GetBottomLineIndicatorObject();
        }
    }
    if (line != nullptr) {
        line->SetActive(isActive);
    }
}

void LCCommandManager::RefreshCurrentLineIndicator() {
    // The old line goes off before the new one goes on. When both are the same collider, the
    // reverse order would leave the line dark.
    SetLineIndicatorActive(currentLineIndicatorBelongCollider.Get(), false);
    currentLineIndicatorBelongCollider = Ref<Collider>(GetLastHitCollider());
    SetLineIndicatorActive(currentLineIndicatorBelongCollider.Get(), true);
}

void LCCommandManager::HideAllLineIndicator() {
    SetLineIndicatorActive(currentLineIndicatorBelongCollider.Get(), false);
    // Forgetting the collider matters as much as hiding the line: the next refresh over a panel's
    // area would otherwise hold on to that place.
    currentLineIndicatorBelongCollider.Reset();
}

Collider* LCCommandManager::GetCurrentLineIndicatorBelongCollider() const {
    return currentLineIndicatorBelongCollider.Get();
}

// --- Drop -----------------------------------------------------------------------------------------

LCCommandManager::DropPlace LCCommandManager::GetDropPlace(const Collider* target) const {
    commands::CommandPanelStructure* root = GetCommandPanelStructureFromPanelType(currentFocusPanel);
    if (target == nullptr || root == nullptr) {
        return {};
    }
    if (IsPanelTopCollider(target)) {
        return {root, 0, true};
    }
    if (IsPanelBaseCollider(target)) {
        return {root, static_cast<int>(root->GetCommandStructureChildList().size()), true};
    }
    if (auto* block = target->Owner().GetComponent<LCActionBlocksAnswer>()) {
        // A loop or if takes the block as the first in its body, while a plain block takes it as
        // the next sibling: dropping on a plain block at index 2 gives index 3 under the same
        // parent.
        if (CheckIsWithChildBlock(block)) {
            return {block, 0, false};
        }
        return {block->GetCommandStructureParent(), block->GetSelfCommandStructureChildIndex() + 1, false};
    }
    // A loop's or if's bottom strip: the place after that block.
    GameObject* holder = target->Owner().Parent();
    auto* container = holder ? holder->GetComponent<LCActionBlocksAnswer>() : nullptr;
    if (container != nullptr && CheckIsWithChildBlock(container)) {
        return {container->GetCommandStructureParent(), container->GetSelfCommandStructureChildIndex() + 1,
                false};
    }
    return {};
}

void LCCommandManager::RefuseDrop(LCActionBlocksAnswer& block) {
    // The result of the reset makes the choice: false means no earlier place was restored, and the
    // block is then removed. The block may be gone afterwards, so callers return without touching
    // it.
    if (!ResetCommandFromCaching()) {
        ConfirmRemoveCommand(block);
    }
}

bool LCCommandManager::CheckLockedBlockLessonPlacement(LCActionBlocksAnswer& block) {
    CommandEditorTutorial* tutorial = ActiveTutorial();
    if (tutorial == nullptr || !tutorial->IsLockedBlockLesson()) {
        return true;
    }
    // Indexes start at zero, so 1 is the second place the lesson asks for.
    const bool isSecond = CheckIsCommandObjectPlacedAtCorrectPos(
        GetLastHitCollider(), block.GetSelfCommandStructureChildIndex(), 1);
    if (!isSecond) {
        Console::Log("wrong pos");
        EditorRecords::RecordLockedBlockThrowTip();
        RefuseDrop(block);
        tutorial->Tut_1_05_01();
        return false;
    }
    Console::Log("correct pos");
    // The state moves on only for a correct placement, and before the lesson step is called. A
    // wrong one calls the same step with the state unchanged.
    tutorial->AddTutorialState();
    tutorial->Tut_1_05_01();
    return true;
}

Collider* LCCommandManager::PanelAreaUnderBlock() const {
    // Walks from the newest hit backwards, and the first real one decides. Virtually added
    // colliders are skipped because the refresh itself puts them on top of the area, where they
    // would hide that the block still lies over it. Dead references are skipped too.
    const std::vector<Ref<Collider>>& hits = GetHitColliderOrderedList();
    for (auto entry = hits.rbegin(); entry != hits.rend(); ++entry) {
        Collider* collider = entry->Get();
        if (collider == nullptr || IsVirtuallyAddedHitCollider(*collider)) {
            continue;
        }
        return IsPanelBaseCollider(collider) ? collider : nullptr;
    }
    return nullptr;
}

void LCCommandManager::TakePlaceFromReleaseHeight(LCActionBlocksAnswer& draggingBlock) {
    Collider* area = PanelAreaUnderBlock();
    if (area == nullptr) {
        return;
    }
    // Entering the area keeps the place shown last; while the block moves on over it, touching no
    // block, and where it is let go (below the program, say), its height decides. The shown line
    // is let go so the height decides.
    const Collider* own = draggingBlock.GetBoxCollider();
    // The collider's position is preferred to the block's own, since the two can differ and the
    // height is compared with the centres of other blocks' colliders.
    const engine::Vec3 at =
        own != nullptr ? own->GetTransform().Position() : draggingBlock.GetTransform().Position();
    HideAllLineIndicator();
    // The class name in the call keeps it on this version even if a derived class overrides the
    // method. Its refresh finds no line shown and so picks the place by height.
    LCCommandManager::AddLastHitCollider(*area, at);
}

void LCCommandManager::DraggedBlockMoved(LCActionBlocksAnswer& draggingBlock) {
    TakePlaceFromReleaseHeight(draggingBlock);
}

void LCCommandManager::StickToContainer(LCActionBlocksAnswer& draggingBlock) {
    // The place must be settled first, because both the lesson check and the drop read the last
    // hit collider.
    TakePlaceFromReleaseHeight(draggingBlock);
    DropOnLastHitCollider(draggingBlock);
}

// Runs its checks in order: the lesson, a usable target, the nesting limit, then the placement
// itself. Each failure ends the drop, and only a placement that went through reaches the tutorial
// and the usage record.
void LCCommandManager::DropOnLastHitCollider(LCActionBlocksAnswer& draggingBlock) {
    if (!CheckLockedBlockLessonPlacement(draggingBlock)) {
        return;
    }
    Collider* last = GetLastHitCollider();
    const DropPlace place = GetDropPlace(last);
    if (place.parent == nullptr) {
        // Released over a panel with nothing to drop on: refused, never left half placed.
        if (last != nullptr) {
            Console::Warning("StickToContainer: '" + last->Owner().Name() +
                             "' is no drop target; the drop is refused.");
        }
        // Only a block already inside a panel may have a place to return to; a new one from the
        // palette is removed directly.
        if (draggingBlock.GetIsInsideCommandPanel()) {
            RefuseDrop(draggingBlock);
        } else {
            ConfirmRemoveCommand(draggingBlock);
        }
        return;
    }
    if (!place.isPanelCollider) {
        Console::Log("last hit commands::::" + last->Owner().Name() + " (Collider)");
        // The check gets the new parent's level, since that decides how deep the dragged block
        // ends up. Drops on a panel's own colliders skip it, as they land at the top level.
        if (draggingBlock.CheckIfExceedMaxLevel(place.parent->GetSelfInLevel())) {
            Console::Log("Exceed Max Command Structure Level");
            EditorRecords::RecordDropTooDeep(*this, draggingBlock.GetCommandAction());
            RefuseDrop(draggingBlock);
            return;
        }
    }
    if (!ConfirmAddCommand(draggingBlock, *place.parent, place.index, true)) {
        return;
    }
    if (CommandEditorTutorial* tutorial = ActiveTutorial()) {
        tutorial->ActionAfterStickToContainer(draggingBlock.Owner());
    }
    // The position is read after the placement because it is counted over the scene objects, not
    // the tree.
    EditorRecords::RecordDropped(*this, draggingBlock.GetCommandAction(),
                                 GetCurrentPanelInMicroBehaviorEquivalent(),
                                 GetCurrentPositionInPanel(draggingBlock.Owner()));
}

void LCCommandManager::CommandDragEnd() {
    SetIsAnyCommandDragging(false);
    // Emptying the hit list also takes the insertion line away, because the refresh hides it when
    // there is no last target.
    ClearHitCollider();
    SetStartButton(false);
}

// --- Placement, pick-up and removal ---------------------------------------------------------------

void LCCommandManager::DisplayAddCommand(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent,
                                         int index, bool isOriginallyFromCommandPanel) {
    SetCommandToPanel(block, parent, index);
    HideAllLineIndicator();
    RefreshCommandPanel();
    // Only a new block uses up the palette's limit. One moved within the program was already
    // counted when it first came in.
    if (!isOriginallyFromCommandPanel) {
        FindAndMinusCommandLimit(block.GetCommandAction());
    }
}

void LCCommandManager::SetCommandToPanel(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent,
                                         int index, bool fromTemplate) {
    CommandUIManagerBase* view = uiManager.Get();
    GameObject* holder = nullptr;
    if (CheckIsPanelStructure(&parent)) {
        holder = view ? view->GetPanelObject(GetPanelTypeFromPanelStructure(&parent)) : nullptr;
    } else if (auto* container = LCActionBlocksAnswer::FromNode(&parent)) {
        WithChildActionBlockBase* body = BodyOf(*container);
        holder = body ? body->GetChildParent() : nullptr;
    }
    // Leaving here keeps the block under its present object; setting a null parent would detach it
    // from the panel.
    if (holder == nullptr) {
        Console::Error("SetCommandToPanel: no object shows the blocks of the parent of '" +
                       block.Owner().Name() + "'; it stays where it is.");
        return;
    }
    // The local transform is kept rather than the world one, as the layout sets the position
    // within the new holder.
    block.Owner().SetParent(holder, false);
    if (index >= 0) {
        block.Owner().SetSiblingIndex(index);
    }
    block.Owner().SetLayer(LCActionBlocksAnswer::placedBlockLayer);
    // The size follows the block's own level, so the block must already stand in its new place in
    // the tree when this method is called.
    if (view != nullptr) {
        view->SetInPanelBlockRectAndCollider(
            block, commands::CommandManagerDetails::GetBlockParentFromLevel(block.GetSelfInLevel()),
            fromTemplate);
    }
}

void LCCommandManager::FindAndMinusCommandLimit(CommandActions action) {
    LCActionBlocks* palette = FindActionBlock(action);
    // A limit of zero or below is left alone, so a deduction cannot push a used-up count under
    // zero.
    if (palette != nullptr && palette->GetCountLimit() > 0) {
        palette->DeductCountToLimit();
    }
}

void LCCommandManager::FindAndAddCommandLimit(CommandActions action) {
    if (LCActionBlocks* palette = FindActionBlock(action)) {
        palette->AddCountToLimit();
    }
}

// Shows a picked-up block's old place as the current target, so letting go at once would put it
// back. Without a cached parent and index for this very block, only the line and the layout are
// refreshed.
void LCCommandManager::DisplayRemoveCommandWithCaching(LCActionBlocksAnswer& block) {
    commands::CommandStructureBase* parent = GetCachedCommandParent();
    const int index = GetCachedCommandChildIndex();
    if (parent != nullptr && index != -1 && GetCachedCommandToMove() == &block) {
        if (Collider* base = GetPanelBaseCollider(currentFocusPanel)) {
            // The area goes in first and the virtual place on top of it, so the place is the last
            // target. The base version avoids a refresh in between, which could choose another
            // place by height.
            CommandManagerBase::AddLastHitCollider(*base, block.GetTransform().Position());
        }
        // The place just before the old one shows, so the block is seen to have come from there.
        Collider* before = nullptr;
        if (index == 0) {
            auto* container = LCActionBlocksAnswer::FromNode(parent);
            before = container ? static_cast<Collider*>(container->GetBoxCollider())
                               : GetPanelTopCollider(currentFocusPanel);
        } else if (auto* previous =
                       LCActionBlocksAnswer::FromNode(parent->GetCommandStructureChildList()[index - 1])) {
            WithChildActionBlockBase* body = BodyOf(*previous);
            // For a block lifted from index 2, the block at index 1 is used, and GetDropPlace
            // turns it back into index 2. A loop or if gives its bottom strip, since its own
            // collider would mean the inside of its body.
            before = body ? body->GetBottomBoxCollider() : previous->GetBoxCollider();
        }
        if (before != nullptr) {
            VirtuallyAddLastHitCollider(*before);
        }
    }
    RefreshCurrentLineIndicator();
    RefreshCommandPanel();
}

// Works in two passes: first the blocks are destroyed and the contents of their bodies moved out,
// then whatever remains is shown under its tree parent. The tree must already hold the new parents
// and indexes of those that stay.
void LCCommandManager::DisplayConfirmRemoveCommand(const std::vector<LCActionBlocksAnswer*>& blocks,
                                                   bool isOriginallyFromCommandPanel) {
    std::vector<LCActionBlocksAnswer*> survivors;
    for (LCActionBlocksAnswer* block : blocks) {
        // A block moved out of a loop may itself be on the list. For a loop holding A and a locked
        // B, with the loop and A listed, both step out, A is struck off at its own turn, and only
        // B is placed again.
        std::erase(survivors, block);
        if (isOriginallyFromCommandPanel) {
            // Mirrors DisplayAddCommand: only a block that had been in a panel was deducted from
            // the palette, so only that one is given back.
            FindAndAddCommandLimit(block->GetCommandAction());
        }
        if (WithChildActionBlockBase* body = BodyOf(*block)) {
            // The body's blocks step out first; the locked ones among them stay in the program.
            for (GameObject* child : body->GetCurrentChildCommandList()) {
                child->SetParent(block->Owner().Parent(), true);
                if (auto* survivor = child->GetComponent<LCActionBlocksAnswer>()) {
                    survivors.push_back(survivor);
                }
            }
        }
        // Detaching first means that no walk over the former parent's children meets the block,
        // whenever the destruction takes effect.
        block->Owner().SetParent(nullptr);
        block->Owner().Destroy();
    }
    // Waiting until every removed block is detached keeps them from taking up sibling positions
    // while the others are inserted at their tree indexes.
    for (LCActionBlocksAnswer* survivor : survivors) {
        if (commands::CommandStructureBase* parent = survivor->GetCommandStructureParent()) {
            SetCommandToPanel(*survivor, *parent, survivor->GetSelfCommandStructureChildIndex());
        }
    }
    RefreshCommandPanel();
}

// --- Layout and counts ----------------------------------------------------------------------------

void LCCommandManager::RefreshCommandPanel() {
    commands::CommandPanelStructure* root = GetCommandPanelStructureFromPanelType(currentFocusPanel);
    CommandUIManagerBase* view = uiManager.Get();
    // The layout below uses the view without testing it, so this check has to come first.
    if (root == nullptr || view == nullptr) {
        return;
    }
    const float height =
        RecursiveFixLoopChildPosition(root->GetCommandStructureChildList(), Kind::RootParent);
    view->SetCommandPanelScrollRectSize(height, currentFocusPanel);
    CalculateCommandCountOfCurrentFocusPanel();
}

// Positions run downwards from the top as negative offsets. With spacing 10, bottom spacing 5 and
// blocks 40 and 60 high, the blocks go to -10 and -60 and the result is 135. An empty list still
// gives 15, so an empty body keeps some height.
float LCCommandManager::RecursiveFixLoopChildPosition(
    const std::vector<commands::CommandStructureBase*>& blocks, BlockParent kind) {
    CommandUIManagerBase* view = uiManager.Get();
    const float spacing = view->GetCommandYSpacingOffset(kind);
    const float bottom = view->GetCommandBottomSpacing(kind);
    const LCActionBlocksAnswer* moving = GetCachedCommandToMove();
    float offset = spacing;
    for (commands::CommandStructureBase* node : blocks) {
        LCActionBlocksAnswer* block = LCActionBlocksAnswer::FromNode(node);
        // The block being moved takes no space, so the blocks below it close the gap while it is
        // dragged.
        if (block == nullptr || block == moving) {
            continue;
        }
        float height = view->AdjustInPanelBlockRectAndPos(*block, kind, -offset);
        if (CheckIsWithChildBlock(block)) {
            // The height of the body replaces the block's own, so the next sibling starts below
            // everything inside. The spacing changes with each level through the next parent kind.
            height =
                RecursiveFixLoopChildPosition(block->GetCommandStructureChildList(),
                                              commands::CommandManagerDetails::GetNextLevelBlockParent(kind));
            if (auto* rect = block->Owner().GetComponent<engine::RectTransform>()) {
                rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
            }
        }
        offset += height + spacing;
    }
    return offset + bottom;
}

void LCCommandManager::CalculateCommandCountOfCurrentFocusPanel() {
    const commands::CommandPanelStructure* root = GetCommandPanelStructureFromPanelType(currentFocusPanel);
    if (root == nullptr) {
        return;
    }
    const int count = root->GetAllLevelChildCount();
    // The count is stored before the view is looked up, so it stays current even when there is no
    // view to show it.
    SetCurrentCommandCount(currentFocusPanel, count);
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->SetMainPanelCurrentStepCount(currentFocusPanel, count, GetCommandLimit(currentFocusPanel));
    }
}

// --- Position -------------------------------------------------------------------------------------

int LCCommandManager::GetCurrentPositionInPanel(const GameObject& blockObject) {
    CommandUIManagerBase* view = uiManager.Get();
    GameObject* main = view ? view->GetMainPanelObject() : nullptr;
    // Turns the running count into a position starting at zero. With A, a loop holding B and C,
    // then D, the walk reaches C as the fourth block, giving 3. Without a main panel object the
    // answer is -1.
    return main ? TraverseThroughParent(blockObject, *main).count - 1 : -1;
}

LCCommandManager::TraverseReturn LCCommandManager::TraverseThroughParent(
    const GameObject& target, const GameObject& parentObject) const {
    TraverseReturn walk;
    for (const GameObject* child : parentObject.Children()) {
        const auto* block = child->GetComponent<LCActionBlocksAnswer>();
        if (block == nullptr) {
            continue;
        }
        // A loop or if counts before its contents, and the target itself is included. Children
        // that are not blocks, such as decorations, are passed over above.
        ++walk.count;
        if (child == &target) {
            walk.isFound = true;
            return walk;
        }
        const WithChildActionBlockBase* body = BodyOf(*block);
        if (const GameObject* inside = body ? body->GetChildParent() : nullptr) {
            const TraverseReturn bodyWalk = TraverseThroughParent(target, *inside);
            // The body's count is added whether or not the target was inside, because blocks
            // passed on the way still come before it.
            walk.count += bodyWalk.count;
            if (bodyWalk.isFound) {
                walk.isFound = true;
                return walk;
            }
        }
    }
    return walk;
}

CommandManagerBase::UsagePanel LCCommandManager::GetCurrentPanelInMicroBehaviorEquivalent() {
    return GetPanelInMicroBehaviorEquivalent(currentFocusPanel);
}

}  // namespace tw::editor
