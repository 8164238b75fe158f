// The command editor of one character's program in the single-player, created-map and online
// collaboration games: the palette in display order, the focus among the main panel and the two
// function panels, drag and drop with its insertion lines and nesting limit, the layout and
// counts of the panel in focus, the run display, and the program records (preset blocks, answers,
// attempts, star-condition counts). Its view (an LCCommandUIManager in these games) holds every
// widget. A scene component that lives with its game scene; main thread only.
//
// The work is split by topic: LCCommandManager.cpp (scene wiring, focus, palette, blocks, stage
// set-up, run protocol), LCCommandManagerDrop.cpp (drop targets, placement, removal, layout,
// counts, positions) and LCCommandManagerRecords.cpp (presets, answers, attempts, star counts).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands/ResultStarConditionJson.h"
#include "commands/ResultTrialJSON.h"
#include "editor/CommandManagerBase.h"

namespace tw::editor {

class AttemptResultSource;
class CommandUIManagerBase;
class LCActionBlocks;

class LCCommandManager : public CommandManagerBase {
public:
    using AnswerJSON = commands::CommandManagerDetails::AnswerJSON;
    using BlockParent = commands::CommandManagerDetails::BlockParent;
    using LoopConditionDict = ResultStarConditionJson::LoopConditionDict;
    using IfConditionDict = ResultStarConditionJson::IfConditionDict;

    // The view's layers: open pickers, the palette, blocks being created or dragged.
    enum class ContainerType : int32_t { TempLoopIf = 0, ActionBlock = 1, ActionBlockAnswer = 2 };

    // A position count over a panel's blocks: how many were passed and whether the one sought was.
    struct TraverseReturn {
        int count = 0;
        bool isFound = false;
    };

    // Where a block released on a drop target lands: under `parent` at `index` (as the tree's
    // transfer counts it). isPanelCollider for a panel's own collider, which no nesting rule limits.
    struct DropPlace {
        commands::CommandStructureBase* parent = nullptr;
        int index = -1;
        bool isPanelCollider = false;
    };

    // What the game manager hands over to set up one stage.
    struct StageSetUp {
        int mainPanelLimit = -1;  // -1: no limit
        std::vector<CommandsAvailable> commandsAvailable;
        std::shared_ptr<const nlohmann::json> presetCommands;  // none: the stage has none
    };

    // Seconds between a panel's fade-out and the fade-in of the panel then in focus.
    static constexpr double waitSecond = 0.5;
    // Preset items nested deeper than this are refused: no panel lays out or runs such depths.
    static constexpr int maxPresetDepth = 32;

    // --- Scene wiring: the scene sets these when it builds the editor -----------------------------
    void SetUIManager(CommandUIManagerBase* view);
    CommandUIManagerBase* GetUIManager() const;
    // The result bookkeeping of the scene (the created-map game's is read in its mode).
    void SetResultSources(AttemptResultSource* stageResult, AttemptResultSource* creativeSpaceResult);
    // A panel's drop colliders: its whole content area and the strip above its first block.
    void SetPanelColliders(PanelType panel, engine::Collider* baseCollider, engine::Collider* topCollider);
    engine::Collider* GetPanelBaseCollider(PanelType panel) const;
    engine::Collider* GetPanelTopCollider(PanelType panel) const;

    PanelType GetCurrentFocusPanel() const { return currentFocusPanel; }

    // The base part, the attempts emptied, the focus on the main panel, the view scrolled to the
    // top and initialised.
    void InitCommandManager(int playerId, commands::IIfConditionEvaluator* playerCtrl) override;

    // --- Panel focus ----------------------------------------------------------------------------
    // The panel in focus fades out, the target takes the focus, and waitSecond later the panel
    // then in focus fades in.
    void SwitchCurrentPanel(PanelType target);
    void ShowMainPanel() override;
    void OpenNonMainPanel(PanelType panelType) override;
    void CloseNonMainPanel(PanelType panelType) override;
    // The palette's call blocks look dim while a function panel has the focus.
    void UpdateFunctionsBlockSprite();
    // The fade-out of the panel in focus.
    void HidePanel();
    void ShowCommandUI();
    // The scene binds these to the function panels' close buttons and the picker layer's backdrop.
    void OnCloseFunctionOnePanelBtnClick() { CloseNonMainPanel(PanelType::FunctionOne); }
    void OnCloseFunctionTwoPanelBtnClick() { CloseNonMainPanel(PanelType::FunctionTwo); }
    // The picker layer's backdrop: the open picker closed.
    virtual void OnTempLoopIfContainerBtnClick();

    // --- Palette and blocks ---------------------------------------------------------------------
    void ShowCommandsForLevel(const std::vector<CommandsAvailable>& commandsAvailable) override;
    // The first palette block of the action, or none.
    LCActionBlocks* FindActionBlock(CommandActions action) const;
    LCActionBlocks* GetActionBlockScript(CommandActions action) const { return FindActionBlock(action); }
    bool CheckIsAbleToDragCommands(CommandActions action) override;
    LCActionBlocksAnswer* CreateUserCommandActionAnswerBlock(CommandActions action, bool isLocked,
                                                             commands::CommandStructureBase& moveToParent,
                                                             int moveToIndex) override;
    LCActionBlocksAnswer* CreateCommandActionAnswerBlock(CommandActions action, bool isLocked) override;
    void SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, engine::Vec3 startPos, bool isLocked,
                                            bool isDisplayOutscreen) override;
    std::unique_ptr<WholeOperation> GetCurrentWholeOperation() override;
    void ResetPanelStructure() override;
    engine::GameObject* GetTempLoopIfContainer() override;
    engine::GameObject* GetCommandsAnswerContainer() override;

    // --- Drop targets (LCCommandManagerDrop.cpp) ------------------------------------------------
    // The base part, then the insertion line refreshed; a panel's top strip counts only while the
    // panel in focus shows its beginning, and the dragged block's height refines a drop on a
    // panel's area to the place between two blocks.
    void AddLastHitCollider(engine::Collider& lastHitCollider, engine::Vec3 justHitLastHitObjectPos) override;
    void RemoveHitCollider(engine::Collider& hitCollider) override;
    void ClearHitCollider() override;
    // The place a block released on `target` would take; no parent for a collider that names none.
    DropPlace GetDropPlace(const engine::Collider* target) const;
    engine::Collider* GetCurrentLineIndicatorBelongCollider() const;
    void HideAllLineIndicator() override;
    // A block released over a panel's area, no block under it, takes the place its release height
    // gives (below the program: the end), not the place shown when it came in; then the drop.
    void StickToContainer(LCActionBlocksAnswer& draggingBlock) override;
    // Over a panel's area (no block under it), the insertion line shows the place the release
    // height would take, so the line and the drop agree.
    void DraggedBlockMoved(LCActionBlocksAnswer& draggingBlock) override;
    void CommandDragEnd() override;
    void DisplayAddCommand(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent, int index,
                           bool isOriginallyFromCommandPanel) override;
    void DisplayRemoveCommandWithCaching(LCActionBlocksAnswer& block) override;
    void DisplayConfirmRemoveCommand(const std::vector<LCActionBlocksAnswer*>& blocks,
                                     bool isOriginallyFromCommandPanel) override;
    int GetCurrentPositionInPanel(const engine::GameObject& blockObject) override;
    // The blocks passed in a depth-first walk of `parentObject`'s block objects until `target`.
    TraverseReturn TraverseThroughParent(const engine::GameObject& target,
                                         const engine::GameObject& parentObject) const;
    UsagePanel GetCurrentPanelInMicroBehaviorEquivalent() override;
    // Lays the focus panel out again and counts its blocks.
    virtual void RefreshCommandPanel();

    // --- Stage set-up and run protocol ----------------------------------------------------------
    // Empties the panels now and, in the next frame, applies the stage (ApplyStageSetUp); with
    // showMainPanel the main panel takes the focus first.
    void SetUpStage(StageSetUp stage, bool showMainPanel);
    // Every limit forgotten, then the stage's main-panel limit, its palette and its preset blocks;
    // the run button refreshed. Gives the outcome of reading the presets.
    Status ApplyStageSetUp(const StageSetUp& stage);
    void SetStartButton(bool isForceHideButton) override;
    void RemoveAllCommandsFromAllPanel(bool isControllStartBtn) override;
    void ResetAndReadyToRunCommands() override;
    void RunCommand(const OperationStepDetails& step) override;
    void FinishedRunAllCommands() override;
    void StopRunningSimulation(bool resetPosition, bool isSaveTrial) override;
    void WinAndStopSimulation(bool isSaveTrial) override;
    void CollaborationTryAgainButton();

    // --- Presets (LCCommandManagerRecords.cpp) --------------------------------------------------
    // Fills the panels from the stage's preset array and lays each panel out; the focus ends on
    // the main panel. The blocks take nothing from the palette and write no usage record.
    Status AddPresetCommands(const nlohmann::json* presetCommands) override;
    // The recursive reader: appends the items of `array` under `parent`. An item that names no
    // block, a call inside a function panel, or a block without a template is skipped with a
    // logged error; a loop without a usable "count" repeats once. The blocks' own positions wait
    // for the panels' layout, which the caller runs (AddPresetCommands does).
    Status CreatePresetCommandInsideLoop(commands::CommandStructureBase& parent, const nlohmann::json* array);

    // --- Answers ----------------------------------------------------------------------------------
    EntireAnswerJSON GetAnswerJson(PanelType panelType) override;
    std::string GetAnswerJSONString(PanelType panelType) override;
    // The blocks under a panel root or a loop or if as answer records; a block being dragged is
    // left out, every call carries its whole function panel, and `order` restarts in every body.
    std::vector<AnswerJSON> CreateAnswer(const commands::CommandStructureBase& parent) const;

    // --- Attempts ---------------------------------------------------------------------------------
    // Appends one attempt: the main panel's program, its number, and the result bookkeeping's
    // stars, crystals and time.
    void SaveCommandToList();
    const ResultTrialsJSON& GetEntireGameResult() const override { return resultTrials; }
    void ResetResultTrials() { resultTrials.Clear(); }

    // --- Star counts ------------------------------------------------------------------------------
    ResultStarConditionJson GetResultStarConditionJson() override;
    // Loops of each of the six counts and ifs of each of the four conditions in the main panel, at
    // any depth; a call is not followed into its function.
    LoopConditionDict GetLoopConditionList() const;
    IfConditionDict GetIfConditionList() const;
    int GetFunctionOneCount() const;
    int GetFunctionTwoCount() const;

protected:
    void SetCurrentFocusPanel(PanelType panel) { currentFocusPanel = panel; }
    // Shows a block under its tree parent: under the panel's object for a panel root, else in the
    // parent block's body; at `index` among its siblings (-1 last), on the placed-block layer,
    // sized for its level. `fromTemplate`: the block is the one its template built just now.
    virtual void SetCommandToPanel(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent,
                                   int index, bool fromTemplate = false);
    // Stacks the blocks top down at the kind's spacing, bodies inside their loops and ifs (the
    // block being moved left out); gives the height they take with the kind's bottom spacing.
    float RecursiveFixLoopChildPosition(const std::vector<commands::CommandStructureBase*>& blocks,
                                        BlockParent kind);
    void CalculateCommandCountOfCurrentFocusPanel();
    // The two steps of StickToContainer: over a panel's area the target is picked again from the
    // block's release height; then the block is dropped on the target.
    void TakePlaceFromReleaseHeight(LCActionBlocksAnswer& draggingBlock);
    void DropOnLastHitCollider(LCActionBlocksAnswer& draggingBlock);

private:
    class PresetReader;

    // The star counts of the main panel's program, the block being dragged left out.
    ResultStarConditionJson StarCountsOfMainPanel() const;
    bool IsPanelTopCollider(const engine::Collider* collider) const;
    bool IsPanelBaseCollider(const engine::Collider* collider) const;
    // A panel's area when it is what the dragged block really lies over last (no block under it),
    // else none.
    engine::Collider* PanelAreaUnderBlock() const;
    // After a change of the hit list: the insertion line follows the drop target; a drop on a
    // panel's area keeps the shown line's place, or is refined by `referenceY` (world units).
    void RefreshLastHitObjectAndLineIndicator(std::optional<float> referenceY);
    void RefreshCurrentLineIndicator();
    void ReassignLastHitObjectByPos(float referenceY, commands::CommandStructureBase& node);
    void SetLineIndicatorActive(engine::Collider* collider, bool isActive);
    // A refused drop: a block from a panel goes back to its place, a new block is removed.
    void RefuseDrop(LCActionBlocksAnswer& block);
    void RecordTooMuchLayers(LCActionBlocksAnswer& block);
    // The tutorial's locked-block lesson wants the block second in its new parent; false when the
    // lesson refused the drop (the block is back or gone).
    bool CheckLockedBlockLessonPlacement(LCActionBlocksAnswer& block);
    void FindAndMinusCommandLimit(CommandActions action);
    void FindAndAddCommandLimit(CommandActions action);
    engine::Routine ShowPanel();
    engine::Routine RemoveAllCommandsEnumator(bool isControllStartBtn);
    engine::Routine ApplyStageNextFrame(StageSetUp stage);

    struct PanelColliders {
        engine::Ref<engine::Collider> base;  // the panel's whole content area
        engine::Ref<engine::Collider> top;   // the strip above its first block
    };

    ResultTrialsJSON resultTrials;                  // the attempts of the current question
    engine::Ref<CommandUIManagerBase> uiManager;    // the view
    engine::Ref<AttemptResultSource> stageResult;   // result bookkeeping of the scene
    engine::Ref<AttemptResultSource> cSGameResult;  // the created-map game's, read instead in that mode
    std::map<PanelType, PanelColliders> panelColliders;
    PanelType currentFocusPanel = PanelType::MainPanel;
    engine::Ref<engine::Collider> currentLineIndicatorBelongCollider;  // whose insertion line is shown
};

}  // namespace tw::editor
