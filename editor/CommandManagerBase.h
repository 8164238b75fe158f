// The command editor of one character's program, as the game managers, the tutorial, the
// classroom games and the blocks reach it: the palette, the three panels with their block trees,
// drag and drop, limits and the run display. This base keeps what every editor shares (limits
// and counts, the ordered drop-target list with its placeholder entries, the picker that is open,
// the single-slot move cache, the panel roots) and declares, with their contracts, the operations
// each concrete editor fills, and holds the game scene around it (the game, the tutorial, the block
// registry), which the scene hands over and the blocks ask through their editor. A scene
// component that lives with its game scene; main thread only.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/AnswerJSON.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"
#include "commands/CommandOperationModel.h"
#include "commands/CommandPanelStructure.h"
#include "commands/CommandsAvailable.h"
#include "commands/ResultStarConditionJson.h"
#include "commands/ResultTrialJSON.h"
#include "platform/base/Result.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Collider;
class GameObject;
}  // namespace tw::engine

namespace tw::commands {
class IIfConditionEvaluator;
}  // namespace tw::commands

namespace tw::editor {

class CommandEditorGame;
class CommandEditorTutorial;
class GameSceneAssetRef;
class IWithContainerActionBlockAnswer;
class LCActionBlocksAnswer;

class CommandManagerBase : public engine::Component {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using EntireAnswerJSON = commands::CommandManagerDetails::EntireAnswerJSON;
    using ResultTrialsJSON = commands::CommandManagerDetails::ResultTrialsJSON;
    using ResultStarConditionJson = commands::CommandManagerDetails::ResultStarConditionJson;
    using CommandsAvailable = commands::CommandManagerDetails::CommandsAvailable;
    using OperationStepDetails = commands::CommandOperationModel::OperationStepDetails;
    using WholeOperation = commands::CommandOperationModel::WholeOperation;
    using UsagePanel = analytics::MicroBehaviourEnum::Panel;

    // The programs of the three panels at one moment, as every usage record of an edit carries them.
    struct PanelPrograms {
        EntireAnswerJSON main;
        EntireAnswerJSON functionOne;
        EntireAnswerJSON functionTwo;
    };

    CommandManagerBase();
    ~CommandManagerBase() override;

    // --- The game scene: the scene sets these when it builds the editor -------------------------
    // Each may be none: an editor outside a game scene edits freely, shows no tutorial and has no
    // block looks.
    void SetGame(CommandEditorGame* game);
    void SetTutorial(CommandEditorTutorial* tutorial);
    void SetBlockRegistry(GameSceneAssetRef* registry);
    // The game the scene handed over, or none.
    CommandEditorGame* GetGame() const;
    // Blocks may be dragged as far as the game's own rules go (a run, a tutorial overlay, a shown
    // solution); yes without a game.
    bool GameAllowsDragging() const;
    // The in-control players' programs are running: no drags, no loop or if changes.
    bool IsGameRunningPrograms() const;
    // The scene's tutorial while the game shows one; none otherwise, which refuses nothing.
    CommandEditorTutorial* ActiveTutorial() const;
    // The same for a block's editor, which may be none.
    static CommandEditorTutorial* ActiveTutorialOf(const CommandManagerBase* editor);
    // The looks of the blocks and the camera that turns pointer positions into world positions.
    GameSceneAssetRef* GetBlockRegistry() const;

    // --- Player, dragging flag ------------------------------------------------------------------
    int GetPlayerId() const { return playerId; }
    // The character that runs the program; none until bound.
    commands::IIfConditionEvaluator* GetplayerCtrl() const { return playerCtrl; }
    bool GetIsAnyCommandDragging() const { return isAnyCommandDragging; }
    void SetIsAnyCommandDragging(bool dragging) { isAnyCommandDragging = dragging; }

    // --- Limits and counts ----------------------------------------------------------------------
    // -1 means no limit. Limits survive RemoveAllCommandsFromAllPanel.
    void SetCommandLimit(PanelType panelType, int commandLimit) {
        commandLimitDict[panelType] = commandLimit;
    }
    // Forgets every panel's limit: a stage starts with only the limits it gives itself.
    void ResetCommandLimits() { commandLimitDict.clear(); }
    // -1 when the panel never received a limit.
    int GetCommandLimit(PanelType panelType) const;
    void SetCurrentCommandCount(PanelType panelType, int count) {
        currentCommandCountDict[panelType] = count;
    }
    // 0 when never set.
    int GetCurrentCommandCount(PanelType panelType) const;
    void ResetCurrentCommandCount() { currentCommandCountDict.clear(); }
    int GetCurrentMainPanelCommandCount() const { return GetCurrentCommandCount(PanelType::MainPanel); }
    // Some counted panel is above a limit other than -1. A limit never refuses a drop.
    bool CheckIfCurrentlyExceedCommandLimit() const;
    bool CheckIfExceedCommandLimit(PanelType panelType, int targetCount) const;

    // --- Drop targets ---------------------------------------------------------------------------
    // The last live entry of the ordered list: the drop target; none when empty.
    engine::Collider* GetLastHitCollider() const;
    const std::vector<engine::Ref<engine::Collider>>& GetHitColliderOrderedList() const {
        return hitColliderOrderedList;
    }
    bool IsVirtuallyAddedHitCollider(const engine::Collider& collider) const;
    // Placeholders out, then the collider moved to (or appended at) the end. The position is the
    // dragged block's collider position, for the overrides.
    virtual void AddLastHitCollider(engine::Collider& lastHitCollider, engine::Vec3 justHitLastHitObjectPos);
    // Placeholders out, then the collider out if present.
    virtual void RemoveHitCollider(engine::Collider& hitCollider);
    virtual void ClearHitCollider();
    // Placeholders out, the collider moved to the end, and recorded as a placeholder when it was
    // not in the list: shows where a picked-up block came from until it overlaps something real.
    void VirtuallyAddLastHitCollider(engine::Collider& lastHitCollider);
    void RemoveVirtuallyAddedHitColliders();

    // --- Pickers ----------------------------------------------------------------------------------
    // A loop's count picker or an if's condition picker is open; `withChildBlock` is its owner
    // (a component implementing IWithContainerActionBlockAnswer), kept only while open.
    void SetWithChildBlockContainerOpen(bool isOpen, engine::Component* withChildBlock);
    bool GetIsWithChildBlockContainerOpened() const { return isWithChildBlockContainerOpened; }
    // The open picker's owner, or none.
    IWithContainerActionBlockAnswer* GetContainerOpenedWithChildBlock() const;
    engine::Component* GetContainerOpenedWithChildBlockComponent() const;
    // The block's action is Loop or If; false for no block.
    static bool CheckIsWithChildBlock(const LCActionBlocksAnswer* block);
    static bool CheckIsWithChildBlock(const engine::GameObject* blockObject);

    // --- Tutorial placement question --------------------------------------------------------------
    // Would dropping on `lastHitCollider` put the block at index targetNewPos of the target list?
    // originalPos is the dragged block's index before the drag, -1 for a new block.
    bool CheckIsCommandObjectPlacedAtCorrectPos(const engine::Collider* lastHitCollider, int originalPos,
                                                int targetNewPos) const;

    // --- Move cache -------------------------------------------------------------------------------
    // Remembers the block, its parent and its index.
    void SaveCommandCaching(LCActionBlocksAnswer& block);
    // Caches the block's place and shows it leaving; the tree keeps it until the drop.
    void RemoveCommandWithCaching(LCActionBlocksAnswer& block);
    void ClearCommandCaching();
    // The block picked up from a panel and not yet dropped; none when the cache is empty.
    LCActionBlocksAnswer* GetCachedCommandToMove() const;
    int GetCachedCommandChildIndex() const { return cachedCommandChildIndex; }
    commands::CommandStructureBase* GetCachedCommandParent() const;
    // Empties the cache, moves the block in the tree when isStructureChanged, and shows it there.
    // A move the tree refuses (into the block's own contents, say) puts a block from a panel back
    // where the tree still has it, or discards a new one; false then.
    bool ConfirmAddCommand(LCActionBlocksAnswer& commandToMove, commands::CommandStructureBase& moveToParent,
                           int moveToChildIndexBaseOnNoTransferStatus, bool isStructureChanged);
    // Puts the cached block back where the tree still has it; false with an empty cache.
    bool ResetCommandFromCaching();
    // Empties the cache and removes the block: a new block alone, a placed one with its removable
    // contents (locked blocks inside move up into its place).
    void ConfirmRemoveCommand(LCActionBlocksAnswer& commandToRemove);

    // --- Panel roots ------------------------------------------------------------------------------
    bool CheckIsPanelStructure(const commands::CommandStructureBase* node) const;
    // The panel whose root it is; MainPanel when none.
    PanelType GetPanelTypeFromPanelStructure(const commands::CommandStructureBase* root) const;
    // The root, or none before ResetPanelStructure.
    commands::CommandPanelStructure* GetCommandPanelStructureFromPanelType(PanelType panelType) const;
    const commands::PanelStructureDict& GetPanelStructureDict() const { return panelStructureDict; }
    // The panel whose tree holds `node` (its root's panel); MainPanel for a node in no panel.
    PanelType GetPanelTypeOfNode(const commands::CommandStructureBase& node) const;
    static UsagePanel GetPanelInMicroBehaviorEquivalent(PanelType panelType);

    // --- Usage records --------------------------------------------------------------------------
    PanelPrograms GetPanelPrograms();

    // Stores the player and the character, makes or empties the panel roots and clears the drop
    // targets. The game manager calls it for each in-use editor when it binds the players.
    virtual void InitCommandManager(int playerId, commands::IIfConditionEvaluator* playerCtrl);

    // --- Operations every concrete editor fills --------------------------------------------------
    // May a block of this action be picked up now: no while a picker is open, no for a function
    // block while a function panel has the focus, otherwise what the running game says.
    virtual bool CheckIsAbleToDragCommands(CommandActions action) = 0;
    // Makes a placed block and inserts it under `moveToParent` at `moveToIndex` (-1 appends), as
    // a block from the palette would be dropped there; gives it, or none without a template.
    virtual LCActionBlocksAnswer* CreateUserCommandActionAnswerBlock(
        CommandActions action, bool isLocked, commands::CommandStructureBase& moveToParent,
        int moveToIndex) = 0;
    // Focus: the main panel; a function panel; back from a function panel to the main panel.
    virtual void ShowMainPanel() = 0;
    virtual void OpenNonMainPanel(PanelType panelType) = 0;
    virtual void CloseNonMainPanel(PanelType panelType) = 0;
    // Instantiates the placed-block template of the action's family in the drag layer and
    // initialises it for this editor, interactive, with no tree parent; none (with a logged error)
    // when the scene has no template for it.
    virtual LCActionBlocksAnswer* CreateCommandActionAnswerBlock(CommandActions action, bool isLocked) = 0;
    virtual void HideAllLineIndicator() = 0;
    // A block was released over a panel: place it at the drop target, or refuse (nesting limit)
    // and send it back (from a panel) or discard it (new).
    virtual void StickToContainer(LCActionBlocksAnswer& draggingBlock) = 0;
    // The dragged block moved: the shown drop place may follow it.
    virtual void DraggedBlockMoved(LCActionBlocksAnswer& /*draggingBlock*/) {}
    // A drag is over: not dragging, drop targets cleared, run button refreshed.
    virtual void CommandDragEnd() = 0;
    // Shows a block at its place in the tree and lays the panel out again; a block new from the
    // palette (not from a panel) takes one from its palette block's count.
    virtual void DisplayAddCommand(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent,
                                   int index, bool isOriginallyFromCommandPanel) = 0;
    // Shows that a picked-up block has left its place (the tree still holds it).
    virtual void DisplayRemoveCommandWithCaching(LCActionBlocksAnswer& block) = 0;
    // Destroys the removed blocks; with isOriginallyFromCommandPanel each gives one count back
    // to its palette block. Locked blocks that stay in the tree are not in the list.
    virtual void DisplayConfirmRemoveCommand(const std::vector<LCActionBlocksAnswer*>& blocks,
                                             bool isOriginallyFromCommandPanel) = 0;
    // Sizes and places a block that starts being dragged; with isDisplayOutscreen it starts at
    // the editor's own position, out of sight.
    virtual void SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, engine::Vec3 startPos,
                                                    bool isLocked, bool isDisplayOutscreen) = 0;
    // The block's 0-based position in the main panel counted over all levels, for usage records.
    virtual int GetCurrentPositionInPanel(const engine::GameObject& blockObject) = 0;
    // The usage-record code of the panel that has the focus.
    virtual UsagePanel GetCurrentPanelInMicroBehaviorEquivalent() = 0;
    virtual void SetStartButton(bool isForceHideButton) = 0;
    // A run was won: the attempt is saved when asked, the run display ends.
    virtual void WinAndStopSimulation(bool isSaveTrial) = 0;
    // The attempts of the current question, oldest first.
    virtual const ResultTrialsJSON& GetEntireGameResult() const = 0;
    // The counts of the main panel's program that the star conditions test.
    virtual ResultStarConditionJson GetResultStarConditionJson() = 0;
    // Empties all three panels: counts reset, limits kept.
    virtual void RemoveAllCommandsFromAllPanel(bool isControllStartBtn) = 0;
    // Prepares the display for a run: main panel focus, highlights off, stop button shown.
    virtual void ResetAndReadyToRunCommands() = 0;
    // Shows one interpreter step (highlights its block).
    virtual void RunCommand(const OperationStepDetails& step) = 0;
    virtual void FinishedRunAllCommands() = 0;
    // A run was stopped: the attempt is saved when asked, the run display ends.
    virtual void StopRunningSimulation(bool resetPosition, bool isSaveTrial) = 0;
    // Places the stage's preset blocks (null: the stage has none). Items that cannot be placed
    // are skipped with a logged error and reported in the status; the others are placed.
    virtual Status AddPresetCommands(const nlohmann::json* presetCommands) = 0;
    // Rebuilds the palette in the display order with the stage's limits.
    virtual void ShowCommandsForLevel(const std::vector<CommandsAvailable>& commandsAvailable) = 0;
    // A new interpreter over this editor's panel roots and character.
    virtual std::unique_ptr<WholeOperation> GetCurrentWholeOperation() = 0;
    // Makes the three panel roots on first use, otherwise empties them (CreateOrClearPanelRoots).
    virtual void ResetPanelStructure() = 0;
    virtual EntireAnswerJSON GetAnswerJson(PanelType panelType) = 0;
    // {"answer":[..]}
    virtual std::string GetAnswerJSONString(PanelType panelType) = 0;
    // The layer in which an open picker is shown above the panels.
    virtual engine::GameObject* GetTempLoopIfContainer() = 0;
    // The layer that holds blocks while they are created and dragged.
    virtual engine::GameObject* GetCommandsAnswerContainer() = 0;

    // In the shared-device classroom game a block marks itself over a panel only for its own
    // editor's main-panel base and top colliders; editors without those give none.
    virtual engine::Collider* GetMainPanelBaseCollider() const { return nullptr; }
    virtual engine::Collider* GetMainPanelTopCollider() const { return nullptr; }

protected:
    // The body of ResetPanelStructure: the three roots made on the first call, emptied (with the
    // move cache) on later ones.
    void CreateOrClearPanelRoots();

private:
    void DropVirtualEntries();
    void PruneDeadEntries();

    engine::Ref<CommandEditorGame> game;
    engine::Ref<CommandEditorTutorial> tutorial;
    engine::Ref<GameSceneAssetRef> blockRegistry;
    int playerId = -1;  // -1 until bound
    commands::IIfConditionEvaluator* playerCtrl =
        nullptr;                        // the character; the game manager rebinds before it goes
    bool isAnyCommandDragging = false;  // set by the blocks, read before a run
    std::vector<engine::Ref<engine::Collider>>
        hitColliderOrderedList;  // oldest first; the last is the target
    std::vector<engine::Ref<engine::Collider>> virtuallyAddedHitCollider;  // placeholder entries of the list
    bool isWithChildBlockContainerOpened = false;
    engine::Ref<engine::Component> containerOpenedWithChildBlock;  // the open picker's owner
    std::map<PanelType, int> commandLimitDict;                     // missing: no limit
    std::map<PanelType, int> currentCommandCountDict;              // missing: 0
    std::map<PanelType, std::unique_ptr<commands::CommandPanelStructure>> panelRoots;  // owned here
    commands::PanelStructureDict
        panelStructureDict;  // the same roots, as the interpreter and writers read them
    engine::Ref<LCActionBlocksAnswer> cachedCommandToMove;
    // The cached block's parent at pick-up: a root of this editor or a block of its tree. It is
    // used only while the cached block still names it as its parent, which a parent that died
    // cannot be.
    commands::CommandStructureBase* cachedCommandParent = nullptr;
    int cachedCommandChildIndex = -1;  // -1 when the cache is empty
};

}  // namespace tw::editor
