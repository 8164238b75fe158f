// Test support for the command editor's core: a small editor that fills the operations the full
// single-player editor will (placement at the drop target without refinement, a plain layout,
// palette counts), a game scene around it (camera canvas, palette, three panels with their drop
// colliders, drag and picker layers, the block registry with the real templates), result
// bookkeeping with set values, and a tutorial that refuses what a test tells it to. Header-only
// so the benchmarks can use it; main thread only, inside one engine.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandMapping.h"
#include "commands/WholeOperation.h"
#include "commands/editor/CommandBlockTemplates.h"
#include "commands/editor/CommandEditorGame.h"
#include "commands/editor/CommandEditorTutorial.h"
#include "commands/editor/GameSceneAssetRef.h"
#include "commands/editor/LCActionBlocks.h"
#include "commands/editor/LCActionBlocksAnswer.h"
#include "commands/editor/LCCommandManager.h"
#include "commands/editor/LCIfActionBlock.h"
#include "commands/editor/LCLoopActionBlock.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::commands::testing {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// The result bookkeeping of a finished or unfinished run, with the values a test sets.
class FixedAttemptResult final : public AttemptResultSource {
public:
    int GetResultStarCount() override { return stars; }
    int GetCollectedGoodCrystalCount() const override { return crystals; }
    int GetTimeSpent() const override { return milliseconds; }

    int stars = 0;
    int crystals = 0;
    int milliseconds = 0;
};

// A running game whose answers a test sets.
class TestGame final : public CommandEditorGame {
public:
    // A run in progress overrides the flag: with running set, dragging is refused even while
    // allowsDragging is true.
    bool CheckIsAbleToDragCommands() override { return allowsDragging && !running; }
    bool IsRunningInControlPlayersCommands() const override { return running; }

    bool allowsDragging = true;
    bool running = false;
};

// A tutorial that refuses the kinds and questions a test names, and notes what it was told.
class TestTutorial final : public CommandEditorTutorial {
public:
    bool CheckIsBlockedActionBlockDragging(CommandActions action) override {
        return blockedKinds.contains(action);
    }
    // The block is ignored, so acceptsDrops decides for every kind alike; refusing one kind at the
    // start of its drag goes through blockedKinds instead.
    bool ActionBeforeAddToContainer(const LCActionBlocksAnswer&) override { return acceptsDrops; }
    // Counts are accepted unless listed, so an empty refusedLoopCounts lets every number through.
    bool ActionBeforeSetLoopCount(int count) override { return !refusedLoopCounts.contains(count); }
    bool CheckCanCloseLoopContainer() override { return canCloseLoopPicker; }
    bool ActionBeforeOpenLoopContainer(engine::GameObject&) override { return opensLoopPickers; }
    void UpdateTutorialState() override { ++updates; }
    void ActionAfterRemoveFromContainer(const LCActionBlocksAnswer& block, bool isDragFromPanel) override {
        // Records the action by value, not the block, so an entry can still be read after the
        // block has been destroyed.
        removed.push_back({block.GetCommandAction(), isDragFromPanel});
    }
    void Tut_1_05_01() override { ++lockedBlockHints; }
    // Back to refusing nothing, at step 0 (the hint count is kept).
    void Reset() {
        // The updates counter is not cleared here either, so a test that counts updates or hints
        // across a Reset should compare with a value it read earlier.
        blockedKinds.clear();
        refusedLoopCounts.clear();
        acceptsDrops = true;
        canCloseLoopPicker = true;
        opensLoopPickers = true;
        removed.clear();
        SetTutorialState(0);
    }

    std::set<CommandActions> blockedKinds;
    std::set<int> refusedLoopCounts;
    bool acceptsDrops = true;
    bool canCloseLoopPicker = true;
    bool opensLoopPickers = true;
    int updates = 0;
    int lockedBlockHints = 0;
    // One entry per removal, in call order: the block's action, then whether the drag began in a
    // panel.
    std::vector<std::pair<CommandActions, bool>> removed;
};

// The editor's own layers and drop colliders, made by EditorTestScene.
struct EditorParts {
    // Needs an entry for all three panel types before the editor uses it: PanelObject looks up
    // with at(), which throws on a missing key.
    std::map<CommandManagerDetails::PanelType, GameObject*> panels;
    GameObject* palette = nullptr;
    GameObject* dragLayer = nullptr;
    GameObject* tempLoopIf = nullptr;
    engine::Collider* baseCollider = nullptr;  // the panels' area, "CommandsParent"
    engine::Collider* topCollider = nullptr;   // the strip above the first block, "1stChildCollider"
};

// Supplies the steps LCCommandManager leaves open, working on two trees kept in step: the command
// structure (parents and child indexes) and the scene objects that show it. Drops are resolved
// from the last hit collider to a parent and an index, SetCommandToPanel moves the object to match
// the structure, and RefreshCommandPanel then lays out and recounts the focused panel. Bind has to
// come first, since creation, palette lookup and layout all reach the scene through parts.
class TestCommandEditor final : public LCCommandManager {
public:
    using BlockParent = CommandManagerDetails::BlockParent;

    // Takes a copy, so the parts must be complete by now; an entry added to the caller's struct
    // later is not seen here.
    void Bind(const EditorParts& editorParts) { parts = editorParts; }

    // The first palette block of the action, or none.
    LCActionBlocks* FindActionBlock(CommandActions action) const {
        // Before Bind there is no palette, and the answer is none rather than a null dereference.
        if (parts.palette == nullptr) return nullptr;
        for (GameObject* child : parts.palette->Children()) {
            auto* block = child->GetComponent<LCActionBlocks>();
            // Blocks marked for destruction are passed over, so a lookup straight after
            // ShowCommandsForLevel has replaced the palette cannot return one of the old blocks.
            if (block != nullptr && !child->IsDestroying() && block->GetCommandAction() == action)
                return block;
        }
        return nullptr;
    }
    GameObject* PanelObject(PanelType panel) const { return parts.panels.at(panel); }
    // The backdrop of the picker layer was tapped.
    void OnTempLoopIfContainerBtnClick() {
        // With no picker open there is nothing to close and the tap is ignored.
        if (IWithContainerActionBlockAnswer* open = GetContainerOpenedWithChildBlock())
            open->CloseContainerPanel(true);
    }

    bool CheckIsAbleToDragCommands(CommandActions action) override {
        // An open picker refuses every kind, before the panel rule or the game is asked.
        if (GetIsWithChildBlockContainerOpened()) return false;
        const bool isCall = action == CommandActions::FunctionOne || action == CommandActions::FunctionTwo;
        // Call blocks can be dragged while the main panel has the focus and not from a function
        // panel, so a function body gets no calls by dragging. With FunctionOne focused,
        // FunctionOne and FunctionTwo are both refused, while Forward goes on to the game's own
        // answer.
        if (isCall && GetCurrentFocusPanel() != PanelType::MainPanel) return false;
        return CommandEditorGame::AllowsDragging();
    }
    LCActionBlocksAnswer* CreateUserCommandActionAnswerBlock(CommandActions action, bool isLocked,
                                                             CommandStructureBase& moveToParent,
                                                             int moveToIndex) override {
        LCActionBlocksAnswer* block = CreateCommandActionAnswerBlock(action, isLocked);
        // If no block could be made, nothing is added and the caller gets the null back; the error
        // has been logged by then.
        if (block != nullptr) ConfirmAddCommand(*block, moveToParent, moveToIndex, true);
        return block;
    }
    void ShowMainPanel() override { Focus(PanelType::MainPanel); }
    void OpenNonMainPanel(PanelType panel) override {
        // Asking for the main panel here logs a warning and leaves the focus where it was.
        if (panel == PanelType::MainPanel) {
            engine::Console::Warning("OpenNonMainPanel: the main panel is not a function panel.");
            return;
        }
        Focus(panel);
    }
    void CloseNonMainPanel(PanelType panel) override {
        // Closing either function panel returns to the main panel, whichever panel has the focus
        // at the time.
        if (panel != PanelType::MainPanel) ShowMainPanel();
    }
    LCActionBlocksAnswer* CreateCommandActionAnswerBlock(CommandActions action, bool isLocked) override {
        GameSceneAssetRef* registry = GameSceneAssetRef::Instance();
        GameSceneAssetRef::Template makeBlock =
            registry ? registry->GetActionAnswerBlockPrefab(action) : nullptr;
        // The template builds the block in the drag layer, not in a panel; SetCommandToPanel moves
        // it once it has a place in the structure.
        GameObject* object = makeBlock ? makeBlock(*parts.dragLayer) : nullptr;
        auto* block = object ? object->GetComponent<LCActionBlocksAnswer>() : nullptr;
        // One check covers a missing registry, a missing template and a template whose object has
        // no LCActionBlocksAnswer, since each of them leaves block null.
        if (block == nullptr) {
            engine::Console::Error("CreateCommandActionAnswerBlock: no template for " + ActionName(action));
            return nullptr;
        }
        object->SetName(ActionName(action));
        block->InitBlock(action, *this, true, isLocked);
        return block;
    }
    void HideAllLineIndicator() override { ++lineHides; }
    // Where a block released now would go: the parent and the index among its children, or no
    // parent when nothing is targeted. The full editor refines the target by the finger's height.
    struct DropTarget {
        CommandStructureBase* parent = nullptr;
        // Means nothing while parent is null. Otherwise it is the place the block takes: 0 puts it
        // first, the current child count puts it last.
        int index = -1;
        bool onPanel = false;  // a panel's own collider, which no nesting rule limits
    };
    // Starts from the end of the focused panel and narrows that down by what was hit. Callers must
    // test parent for null, and must call this before CommandDragEnd clears the hit collider.
    DropTarget ResolveDropTarget() const {
        engine::Collider* target = GetLastHitCollider();
        CommandStructureBase* root = GetCommandPanelStructureFromPanelType(GetCurrentFocusPanel());
        if (target == nullptr || root == nullptr) return {};
        // The default is to append: in a panel with three top-level blocks the index is 3. A hit
        // on the base collider keeps this, as does a collider that matches none of the cases
        // below, though for the latter onPanel is false and the nesting limit applies.
        DropTarget drop{root, static_cast<int>(root->GetCommandStructureChildList().size()),
                        target == parts.topCollider || target == parts.baseCollider};
        if (target == parts.topCollider) {
            drop.index = 0;
        } else if (auto* onBlock = target->Owner().GetComponent<LCActionBlocksAnswer>()) {
            // A block with a body takes the drop inside it as its first child. Any other block
            // gets it as the next sibling: dropping on the block at index 2 gives index 3 under
            // the same parent.
            const bool into = CheckIsWithChildBlock(onBlock);
            drop.parent = into ? onBlock : onBlock->GetCommandStructureParent();
            drop.index = into ? 0 : onBlock->GetSelfCommandStructureChildIndex() + 1;
        } else if (GameObject* holder = target->Owner().Parent()) {
            // The hit collider belongs to a child object of a block rather than to the block
            // itself. The drop then goes after that whole block, beside it and not inside.
            if (auto* loopOrIf = holder->GetComponent<LCActionBlocksAnswer>()) {
                drop.parent = loopOrIf->GetCommandStructureParent();
                drop.index = loopOrIf->GetSelfCommandStructureChildIndex() + 1;
            }
        }
        return drop;
    }
    void StickToContainer(LCActionBlocksAnswer& block) override {
        const DropTarget drop = ResolveDropTarget();
        if (drop.parent == nullptr) {
            // Released over nothing: a block that is not inside a panel is removed, while one that
            // is inside is left untouched.
            if (!block.GetIsInsideCommandPanel()) ConfirmRemoveCommand(block);
            return;
        }
        // Nesting is tested against the level of the new parent. A block too deep goes back to its
        // cached place if ResetCommandFromCaching can do that, and is removed if it cannot.
        if (!drop.onPanel && block.CheckIfExceedMaxLevel(drop.parent->GetSelfInLevel())) {
            if (!ResetCommandFromCaching()) ConfirmRemoveCommand(block);
            return;
        }
        ConfirmAddCommand(block, *drop.parent, drop.index, true);
    }
    void CommandDragEnd() override {
        SetIsAnyCommandDragging(false);
        // ResolveDropTarget reads this collider, so StickToContainer has to run before it is
        // cleared. Left set, it would still be the target when the next block is released.
        ClearHitCollider();
        SetStartButton(false);
    }
    void DisplayAddCommand(LCActionBlocksAnswer& block, CommandStructureBase& parent, int index,
                           bool isOriginallyFromCommandPanel) override {
        // The object must be under its holder before the refresh, because LayOut writes positions
        // local to that holder.
        SetCommandToPanel(block, parent, index);
        HideAllLineIndicator();
        RefreshCommandPanel();
        LCActionBlocks* palette = FindActionBlock(block.GetCommandAction());
        // Moving a block that was already in a panel costs nothing. A new one is deducted while
        // the palette limit is above 0, so a limit of 0 is not taken any lower.
        if (!isOriginallyFromCommandPanel && palette != nullptr && palette->GetCountLimit() > 0) {
            palette->DeductCountToLimit();
        }
    }
    // LayOut passes over the cached block, so a refresh is enough to close the gap it leaves.
    void DisplayRemoveCommandWithCaching(LCActionBlocksAnswer&) override { RefreshCommandPanel(); }
    void DisplayConfirmRemoveCommand(const std::vector<LCActionBlocksAnswer*>& blocks,
                                     bool isOriginallyFromCommandPanel) override {
        // Children of removed loops and ifs that are to stay in the program. They are collected
        // first and placed after the loop, once every block in the list has been dealt with.
        std::vector<LCActionBlocksAnswer*> survivors;
        for (LCActionBlocksAnswer* block : blocks) {
            // A child listed after its parent was saved as a survivor on the parent's turn and
            // must come out again. Given a loop holding Forward and Jump and the list {loop,
            // Forward}, the loop saves both, Forward's turn erases it, and Jump alone is placed
            // again below.
            std::erase(survivors, block);
            // The palette gets a count back for each block that came from a panel; one that was
            // dragged in and dropped outside had none deducted.
            if (LCActionBlocks* palette = FindActionBlock(block->GetCommandAction());
                palette != nullptr && isOriginallyFromCommandPanel) {
                palette->AddCountToLimit();
            }
            if (auto* body = block->Owner().GetComponent<WithChildActionBlockBase>()) {
                for (GameObject* child : body->GetCurrentChildCommandList()) {
                    // The children leave the body before the block is destroyed, as they would
                    // otherwise go with it.
                    child->SetParent(block->Owner().Parent(), true);
                    survivors.push_back(child->GetComponent<LCActionBlocksAnswer>());
                }
            }
            // Detaching first takes the block out of its holder's children, whenever the
            // destruction itself is carried out.
            block->Owner().SetParent(nullptr);
            block->Owner().Destroy();
        }
        for (LCActionBlocksAnswer* survivor : survivors) {
            if (CommandStructureBase* parent = survivor->GetCommandStructureParent()) {
                // Parent and index come from the command structure, not from the object's
                // temporary place, so the structure has to be up to date before this method runs.
                // A survivor without a parent there stays where it is.
                SetCommandToPanel(*survivor, *parent, survivor->GetSelfCommandStructureChildIndex());
            }
        }
        RefreshCommandPanel();
    }
    void SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, Vec3 startPos, bool,
                                            bool isDisplayOutscreen) override {
        auto* rect = block.Owner().GetComponent<RectTransform>();
        // Dragging centres the block on the finger; SetCommandToPanel puts the pivot back to the
        // top left for the layout.
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 433);
        // A thin strip at the finger picks one drop target at a time.
        if (engine::BoxCollider2D* collider = block.GetBoxCollider()) {
            collider->fitRectTransform = false;
            collider->offset = {0, 0};
            collider->size = {433, 10};
        }
        // Off-screen drags start at the editor object's own position, which EditorTestScene puts
        // beyond the left edge; startPos is then ignored.
        block.GetTransform().SetPosition(isDisplayOutscreen ? GetTransform().Position() : startPos);
    }
    // Gives the zero-based position in reading order, bodies included, and searches the main panel
    // whatever the focus. For Forward, Loop{Collect}, Jump, the block Collect is the third one
    // counted and yields 2, and Jump yields 3.
    int GetCurrentPositionInPanel(const GameObject& blockObject) override {
        int count = 0;
        bool found = false;
        CountUntil(*GetCommandPanelStructureFromPanelType(PanelType::MainPanel), blockObject, count, found);
        return count - 1;
    }
    UsagePanel GetCurrentPanelInMicroBehaviorEquivalent() override {
        return GetPanelInMicroBehaviorEquivalent(GetCurrentFocusPanel());
    }
    void SetStartButton(bool) override { ++startButtonRefreshes; }
    void WinAndStopSimulation(bool isSaveTrial) override { StopRunningSimulation(false, isSaveTrial); }
    void RemoveAllCommandsFromAllPanel(bool) override {
        for (auto& [panel, object] : parts.panels) {
            for (GameObject* child : object->Children()) child->Destroy();
        }
        // Destroying the objects does not touch the command structure or the counts, so both are
        // reset separately; otherwise the next layout would walk nodes whose objects are gone.
        ResetCurrentCommandCount();
        ResetPanelStructure();
    }
    void ResetAndReadyToRunCommands() override { ShowMainPanel(); }
    void RunCommand(const OperationStepDetails& step) override {
        // A step whose block is null or of another type gives a null cast and highlights nothing.
        if (auto* block = dynamic_cast<LCActionBlocksAnswer*>(step.actionBlocksAnswer))
            block->ShowArrowHighlight(true);
    }
    void FinishedRunAllCommands() override {}
    void StopRunningSimulation(bool, bool isSaveTrial) override {
        if (isSaveTrial) SaveCommandToList();
        FinishedRunAllCommands();
    }
    void ShowCommandsForLevel(const std::vector<CommandsAvailable>& commandsAvailable) override {
        for (GameObject* child : parts.palette->Children()) child->Destroy();
        GameSceneAssetRef* registry = GameSceneAssetRef::Instance();
        // The palette follows the game's display order, not the order of commandsAvailable. If an
        // action is listed twice, the first entry sets its limit.
        for (CommandActions action : CommandMapping::CommandActionListInGameSceneDisplayOrder()) {
            const auto entry =
                std::find_if(commandsAvailable.begin(), commandsAvailable.end(),
                             [action](const CommandsAvailable& c) { return c.commandAction == action; });
            GameSceneAssetRef::Template makeBlock =
                registry ? registry->GetActionBlockPrefab(action) : nullptr;
            // Actions the level does not offer, and those without a template, get no palette block
            // and raise no error.
            if (entry == commandsAvailable.end() || !makeBlock) continue;
            GameObject* object = makeBlock(*parts.palette);
            object->SetName("Palette" + ActionName(action));
            // Call blocks are tried first because they need the InitBlock that also takes their
            // two sprites. FunctionActionBlock is an LCActionBlocks too, so the general branch
            // would set them up without the sprites.
            if (auto* call = object->GetComponent<FunctionActionBlock>()) {
                call->InitBlock(action, entry->limit, *this,
                                CommandBlockTemplates::FunctionBlockSprite(action, false),
                                CommandBlockTemplates::FunctionBlockSprite(action, true));
            } else {
                object->GetComponent<LCActionBlocks>()->InitBlock(action, entry->limit, *this);
            }
        }
    }
    std::unique_ptr<WholeOperation> GetCurrentWholeOperation() override {
        // Each call builds a new object from the panel structures as they are now, and the caller
        // owns it.
        return std::make_unique<WholeOperation>(GetplayerCtrl(), GetPanelStructureDict());
    }
    void ResetPanelStructure() override { CreateOrClearPanelRoots(); }
    GameObject* GetTempLoopIfContainer() override { return parts.tempLoopIf; }
    GameObject* GetCommandsAnswerContainer() override { return parts.dragLayer; }

    int lineHides = 0;
    int startButtonRefreshes = 0;

protected:
    void SetCommandToPanel(LCActionBlocksAnswer& block, CommandStructureBase& parent, int index) override {
        GameObject* holder = nullptr;
        // The new holder is the panel's object for a top-level block and the body area for a block
        // inside a loop or if. A parent that is neither a panel root nor an LCActionBlocksAnswer
        // makes the reference cast throw.
        if (CheckIsPanelStructure(&parent)) {
            holder = PanelObject(GetPanelTypeFromPanelStructure(&parent));
        } else if (auto* body = dynamic_cast<LCActionBlocksAnswer&>(parent)
                                    .Owner()
                                    .GetComponent<WithChildActionBlockBase>()) {
            holder = body->GetChildParent();
        }
        block.Owner().SetParent(holder, false);
        // A negative index leaves the block at the place SetParent gave it among its siblings.
        if (index >= 0) block.Owner().SetSiblingIndex(index);
        block.Owner().SetLayer(LCActionBlocksAnswer::placedBlockLayer);
        auto* rect = block.Owner().GetComponent<RectTransform>();
        // LayOut positions blocks by their top left corner, so the pivot must be there before the
        // refresh.
        rect->SetPivot({0, 1});
        if (engine::BoxCollider2D* collider = block.GetBoxCollider()) {
            // Undoes the thin strip set for dragging. For a loop or if, LayOut then narrows the
            // collider again to the header.
            collider->fitRectTransform = true;
            collider->offset = {0, 0};
        }
    }
    void RefreshCommandPanel() override {
        CommandPanelStructure* root = GetCommandPanelStructureFromPanelType(GetCurrentFocusPanel());
        if (root == nullptr) return;
        // Lays out and recounts the focused panel and no other, so a change to another panel shows
        // up after that panel has been focused and refreshed.
        LayOut(*root, BlockParent::RootParent);
        SetCurrentCommandCount(GetCurrentFocusPanel(), root->GetAllLevelChildCount());
    }

private:
    void Focus(PanelType panel) {
        SetCurrentFocusPanel(panel);
        // Exactly one panel object stays active. The focus is set but nothing is laid out here, so
        // callers that changed blocks still need RefreshCommandPanel.
        for (auto& [type, object] : parts.panels) object->SetActive(type == panel);
        for (CommandActions call : {CommandActions::FunctionOne, CommandActions::FunctionTwo}) {
            if (auto* block = dynamic_cast<FunctionActionBlock*>(FindActionBlock(call))) {
                // Dims the call blocks exactly where CheckIsAbleToDragCommands refuses them,
                // outside the main panel. A level that offers no calls gives a null cast and is
                // skipped.
                block->SetImageToDim(panel != PanelType::MainPanel);
            }
        }
    }
    // The layout of the full editor's panel view, in short: blocks stacked top down, bodies inside.
    float LayOut(const CommandStructureBase& node, BlockParent kind) {
        // Returns the full height the node needs, which the caller uses as the height of a loop or
        // if. Two blocks of 100 inside a loop sit at -8 and -116, the offset ends at 224, and the
        // loop becomes 224 + 175 = 399 high. In the root that loop starts at -12 and the next
        // block at -(12 + 399 + 12) = -423. An empty loop is 8 + 175 = 183 high.
        const bool inside = kind != BlockParent::RootParent;
        const float spacing = inside ? 8.0f : 12.0f;
        const float bottom = inside ? 175.0f : 40.0f;
        const float width = kind == BlockParent::RootParent    ? 463.0f
                            : kind == BlockParent::OneLoopOrIf ? 425.0f
                                                               : 398.0f;
        const float x = kind == BlockParent::RootParent    ? -208.0f
                        : kind == BlockParent::OneLoopOrIf ? -210.0f
                                                           : -200.0f;
        float offset = spacing;
        for (CommandStructureBase* child : node.GetCommandStructureChildList()) {
            auto* block = LCActionBlocksAnswer::FromNode(child);
            // The cached block takes no space, so the blocks after it move up while it is being
            // dragged.
            if (block == nullptr || block == GetCachedCommandToMove()) continue;
            auto* rect = block->Owner().GetComponent<RectTransform>();
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
            block->GetTransform().localPosition = {x, -offset, 0};
            float height = rect->Height();
            if (CheckIsWithChildBlock(block)) {
                // The body is laid out first because its result sets this block's height, and with
                // it the offset of the next sibling. A plain block keeps the height it has.
                height = LayOut(*block, CommandManagerDetails::GetNextLevelBlockParent(kind));
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
                // A loop or if catches drops on its header only, short of its count or condition.
                if (engine::BoxCollider2D* collider = block->GetBoxCollider()) {
                    collider->fitRectTransform = false;
                    // Measured from the top left pivot: at root level the box is 463 - 100 = 363
                    // wide and centred at (181.5, -50), so it covers x from 0 to 363 and the top
                    // 100 units. Drops lower down reach the child blocks instead.
                    collider->size = {width - 100, 100};
                    collider->offset = {(width - 100) / 2, -50};
                }
            }
            offset += height + spacing;
        }
        return offset + bottom;
    }
    // Walks depth first, a parent before its children. count and found are shared by the whole
    // recursion, so once the target is met the remaining siblings at every level are skipped and
    // count stands still.
    void CountUntil(const CommandStructureBase& node, const GameObject& target, int& count, bool& found) {
        for (CommandStructureBase* child : node.GetCommandStructureChildList()) {
            auto* block = LCActionBlocksAnswer::FromNode(child);
            if (found || block == nullptr || block == GetCachedCommandToMove()) continue;
            // The target counts itself, which is why GetCurrentPositionInPanel subtracts 1.
            ++count;
            if (&block->Owner() == &target) {
                found = true;
                return;
            }
            CountUntil(*block, target, count, found);
        }
    }

    EditorParts parts;
};

// A game scene with one editor: a camera canvas of 1920 x 1080 units over the headless screen, the
// palette down the left, the panels on the right (the drop colliders on layer 8 cover them), the
// drag layer and the picker layer on top, and the block registry with the real templates.
class EditorTestScene {
public:
    EditorTestScene() {
        GameObject& eye = GameObject::Create("EditorCamera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        engine::Canvas& canvasComponent = engine::Canvas::Create("EditorCanvas");
        canvasComponent.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvasComponent.worldCamera = engine::Ref<engine::Camera>(camera);
        canvasComponent.planeDistance = 10;
        // Makes the canvas 1080 units high on a screen of any height: 540 pixels give a factor of
        // 0.5. The width comes to 1920 units on a 16:9 screen, which the point helpers below rely
        // on.
        canvasComponent.scaleFactor = static_cast<float>(engine::Screen::Get().Height()) / canvasHeight;
        canvasComponent.UpdatePlacement();
        canvas = &canvasComponent.Owner();

        RectTransform& palette = Area("Palette", {0, 1}, {0, 1}, {600, canvasHeight}, {0, 0});
        auto& grid = palette.Owner().AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {128, 128};
        grid.spacing = {8, 8};
        grid.padding = {16, 16, 16, 16};
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Three columns need 3 x 128 + 2 x 8 + 2 x 16 = 432 units, which fits the 600 wide
        // palette.
        grid.constraintCount = 3;
        parts.palette = &palette.Owner();
        for (auto [panel, name] :
             {std::pair{Panel::MainPanel, "MainPanel"}, std::pair{Panel::FunctionOne, "FunctionOnePanel"},
              std::pair{Panel::FunctionTwo, "FunctionTwoPanel"}}) {
            // Anchored to the top right, 300 in and 20 down, so each panel is centred at x = 1620
            // and spans 1360 to 1880. panelsCentreX, panelsTop and DropCollider repeat these
            // numbers and have to change with them.
            RectTransform& area = Area(name, {1, 1}, {0.5f, 1}, {520, 2000}, {-300, -20});
            area.Owner().SetActive(panel == Panel::MainPanel);
            parts.panels[panel] = &area.Owner();
        }
        parts.baseCollider = &DropCollider("CommandsParent", {520, panelsHeight});
        // Lies over the top 24 units of the base collider, as both start at the same edge; a drop
        // here goes before the first block and not after the last.
        parts.topCollider = &DropCollider("1stChildCollider", {520, 24});
        RectTransform& dragLayer =
            Area("DragLayer", {0.5f, 0.5f}, {0.5f, 0.5f}, {canvasWidth, canvasHeight}, {0, 0});
        parts.dragLayer = &dragLayer.Owner();
        RectTransform& pickers =
            Area("TempLoopIf", {0.5f, 0.5f}, {0.5f, 0.5f}, {canvasWidth, canvasHeight}, {0, 0});
        pickers.Owner().AddComponent<engine::Image>(CommandBlockTemplates::Picture("backdrop"));
        auto& backdrop = pickers.Owner().AddComponent<engine::Button>();
        // The backdrop is a button the size of the canvas, so it starts inactive; left active it
        // would take the taps meant for the blocks underneath.
        pickers.Owner().SetActive(false);
        parts.tempLoopIf = &pickers.Owner();

        GameObject& registryObject = GameObject::Create("CommandBlockRegistry");
        registry = &registryObject.AddComponent<GameSceneAssetRef>();
        // The editor finds templates through GameSceneAssetRef::Instance() and gets none until
        // this has run, so the registry is filled before the editor is made.
        CommandBlockTemplates::FillRegistry(*registry, camera);

        // Off the left edge: where a call block's drag starts, out of sight.
        GameObject& editorObject = GameObject::Create("CommandEditor");
        editorObject.GetTransform().localPosition = {-20, 0, 9.8f};
        editor = &editorObject.AddComponent<TestCommandEditor>();
        // Comes after every area has been made, because the editor keeps its own copy of parts.
        editor->Bind(parts);
        // The listener holds a Ref and checks it on each tap, so a tap after the editor is gone
        // does nothing instead of using a stale pointer.
        const engine::Ref<TestCommandEditor> owner(editor);
        backdrop.onClick.AddListener([owner] {
            if (TestCommandEditor* e = owner.Get()) e->OnTempLoopIfContainerBtnClick();
        });
        result = &editorObject.AddComponent<FixedAttemptResult>();
        // One object serves as both result sources, so a value set through Result() shows up in
        // either.
        editor->SetResultSources(result, result);
    }

    TestCommandEditor& Editor() const { return *editor; }
    FixedAttemptResult& Result() const { return *result; }
    const EditorParts& Parts() const { return parts; }
    GameObject& Canvas() const { return *canvas; }

    // Where a finger pressing the object's rect at its centre (or at a fraction of its rect from
    // the top-left) touches the screen.
    Vec2 ScreenPointOf(const GameObject& object, Vec2 fraction = {0.5f, 0.5f}) const {
        auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
        // Corner 1 is the top left, with 2 to its right and 0 below it, so y grows downwards here.
        // A fraction of {0.25, 1} is a quarter of the way along the bottom edge. The object needs
        // a RectTransform and a canvas above it.
        const Vec3 point =
            corners[1] + (corners[2] - corners[1]) * fraction.x + (corners[0] - corners[1]) * fraction.y;
        return engine::UiSystem::Get().WorldToScreenPoint(*engine::UiSystem::CanvasOf(object), point);
    }
    // Where a finger touches the object `offset` canvas units right of and below its top-left corner.
    Vec2 ScreenPointInside(const GameObject& object, Vec2 offset) const {
        const Vec2 size = object.GetComponent<RectTransform>()->Size();
        // Turns units into a fraction of the current size, so the object must be laid out and not
        // zero in size. On a block of 400 x 100, an offset of {40, 50} becomes {0.1, 0.5}.
        return ScreenPointOf(object, {offset.x / size.x, offset.y / size.y});
    }
    // A point of the canvas, `fromTopLeft` canvas units right of and below its top-left corner.
    Vec2 CanvasPoint(Vec2 fromTopLeft) const {
        return ScreenPointOf(*canvas, {fromTopLeft.x / canvasWidth, fromTopLeft.y / canvasHeight});
    }
    // A point inside the panels' area, `fromTop` canvas units below its top edge.
    Vec2 PanelPoint(float fromTop) const { return CanvasPoint({panelsCentreX, panelsTop + fromTop}); }
    // A point outside every panel, between the palette and the panels: a dragged block's strip
    // (433 units wide about the finger) then misses the panels' colliders.
    Vec2 OutsidePoint() const { return CanvasPoint({900, canvasHeight / 2}); }
    // Below the panels: where a locked block, which keeps to its column, leaves them.
    Vec2 BelowPanelsPoint() const { return CanvasPoint({panelsCentreX, canvasHeight - 5}); }

    static constexpr float canvasWidth = 1920;
    static constexpr float canvasHeight = 1080;
    static constexpr float panelsCentreX = 1620;  // the panels are 520 wide, 300 in from the right
    static constexpr float panelsTop = 20;
    static constexpr float panelsHeight = 1040;

private:
    using Panel = CommandManagerDetails::PanelType;

    RectTransform& Area(std::string name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
        RectTransform& rect = RectTransform::Create(std::move(name), *canvas);
        rect.Place(anchor, pivot, size, position);
        return rect;
    }
    engine::Collider& DropCollider(std::string name, Vec2 size) {
        // Uses the panels' own anchor, pivot and offset, so a collider shares their centre line
        // and top edge and differs in size alone.
        RectTransform& area = Area(std::move(name), {1, 1}, {0.5f, 1}, size, {-300, -20});
        area.Owner().SetLayer(LCActionBlocksAnswer::panelColliderLayer);
        return area.Owner().AddComponent<engine::BoxCollider2D>();
    }

    // Plain pointers to objects created in the engine's scene; this class holds them for access
    // and does not destroy them.
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GameSceneAssetRef* registry = nullptr;
    TestCommandEditor* editor = nullptr;
    FixedAttemptResult* result = nullptr;
    EditorParts parts;
};

}  // namespace tw::commands::testing
