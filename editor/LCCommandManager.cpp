/*
 * Steers the command editor between the game and its view: it switches panels, fills the palette
 * for a level, creates placed blocks, swaps in a stage's program and drives the run and stop
 * display. The view is held through a handle that may read none, and display steps are then
 * skipped. Set the view before InitCommandManager, which resets it, and before a stage is set up,
 * which needs its palette. The focused panel is the state most paths share: it decides which panel
 * is shown, whether call blocks look dim and whether they can be dragged. Panel switches and stage
 * changes finish in routines, so their last effects come after the call returns.
 */
#include "editor/LCCommandManager.h"

#include <array>
#include <nlohmann/json.hpp>

#include "commands/CommandMapping.h"
#include "commands/WholeOperation.h"
#include "core/GameDataCtx.h"
#include "editor/CommandEditorGame.h"
#include "editor/CommandEditorTutorial.h"
#include "editor/CommandUIManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCActionBlocks.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandUIManager.h"
#include "editor/WithChildActionBlock.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace tw::editor {

using engine::Collider;
using engine::Console;
using engine::GameObject;
using engine::Ref;
using Actions = commands::CommandDetails::CommandActions;

namespace {

// Placed blocks are named after their kind, so the scene tree reads as the program.
std::string BlockObjectName(Actions action) {
    // Indexed by the action's numeric value, so the order must follow the enum: 10 gives "Loop",
    // 14 gives "FunctionOne". A new action needs its name at the matching place.
    static constexpr std::array<const char*, 16> names = {
        "Block",   "Up",   "Down", "Left", "Right", "RotateLeft",    "RotateRight", "Forward",
        "Collect", "Jump", "Loop", "If",   "Stop",  "TotalCommands", "FunctionOne", "FunctionTwo"};
    const auto index = static_cast<size_t>(action);
    // A value past the table falls back to "Block". A negative one does too, since the cast to
    // size_t turns it into a huge index.
    return index < names.size() ? names[index] : names[0];
}

bool IsCall(Actions action) { return action == Actions::FunctionOne || action == Actions::FunctionTwo; }

GameObject* PaletteOf(CommandUIManagerBase* view) {
    return view ? view->GetContainerObject(LCCommandManager::ContainerType::ActionBlock) : nullptr;
}

// The first live palette block of each action, in the palette's order; none for an action it lacks.
template <std::size_t N>
std::array<LCActionBlocks*, N> FirstPaletteBlocks(const GameObject* palette,
                                                  const std::array<Actions, N>& actions) {
    std::array<LCActionBlocks*, N> found{};
    if (palette == nullptr) {
        return found;
    }
    // Counts the actions still without a block, so the walk can stop as soon as the last is found
    // rather than look into every child.
    std::size_t missing = N;
    for (GameObject* child : palette->Children()) {
        auto* block = child->GetComponent<LCActionBlocks>();
        // A block already being destroyed can still be among the children; returning it would hand
        // out a pointer that is about to go stale.
        if (block == nullptr || child->IsDestroying()) {
            continue;
        }
        for (std::size_t i = 0; i < N; ++i) {
            // The null check keeps the first match and also keeps missing right: a second block of
            // the same action must not count it down again.
            if (found[i] == nullptr && block->GetCommandAction() == actions[i]) {
                found[i] = block;
                --missing;
            }
        }
        if (missing == 0) {
            break;
        }
    }
    return found;
}

}  // namespace

// --- Scene wiring ---------------------------------------------------------------------------------

void LCCommandManager::SetUIManager(CommandUIManagerBase* view) {
    uiManager = Ref<CommandUIManagerBase>(view);
}

CommandUIManagerBase* LCCommandManager::GetUIManager() const { return uiManager.Get(); }

void LCCommandManager::SetResultSources(AttemptResultSource* stage, AttemptResultSource* creativeSpace) {
    stageResult = Ref<AttemptResultSource>(stage);
    cSGameResult = Ref<AttemptResultSource>(creativeSpace);
}

void LCCommandManager::SetPanelColliders(PanelType panel, Collider* baseCollider, Collider* topCollider) {
    // Registering a panel again replaces its earlier pair.
    panelColliders[panel] = {Ref<Collider>(baseCollider), Ref<Collider>(topCollider)};
}

Collider* LCCommandManager::GetPanelBaseCollider(PanelType panel) const {
    // Looked up with find, so asking about an unknown panel adds no entry. The caller gets null
    // both for a panel never registered and for a collider that is gone.
    const auto found = panelColliders.find(panel);
    return found == panelColliders.end() ? nullptr : found->second.base.Get();
}

Collider* LCCommandManager::GetPanelTopCollider(PanelType panel) const {
    const auto found = panelColliders.find(panel);
    return found == panelColliders.end() ? nullptr : found->second.top.Get();
}

void LCCommandManager::InitCommandManager(int newPlayerId, commands::IIfConditionEvaluator* newPlayerCtrl) {
    CommandManagerBase::InitCommandManager(newPlayerId, newPlayerCtrl);
    resultTrials.Clear();
    // Set directly and not through SwitchCurrentPanel, so a new game starts on the main panel
    // without a fade or a wait. The base has been initialised by then, and the view is reset last.
    currentFocusPanel = PanelType::MainPanel;
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->ResetScrollsVerticalNormPos();
        view->Init();
    }
}

// --- Panel focus ----------------------------------------------------------------------------------

void LCCommandManager::SwitchCurrentPanel(PanelType target) {
    // Hiding must come before the focus changes, because currentFocusPanel still names the panel
    // to hide. The new focus counts at once, for dragging too, though its panel appears only after
    // the wait in ShowPanel.
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->HidePanel(currentFocusPanel);
    }
    currentFocusPanel = target;
    StartRoutine(ShowPanel());
}

engine::Routine LCCommandManager::ShowPanel() {
    co_await engine::WaitSeconds{waitSecond};
    // Whatever has the focus now: a second switch within the wait shows its own panel.
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->ShowPanel(currentFocusPanel);
    }
}

void LCCommandManager::ShowMainPanel() {
    // The tutorial is told even when the main panel already has the focus and no switch follows.
    if (CommandEditorTutorial* tutorial = ActiveTutorial()) {
        tutorial->ActionBeforeShowMainPanel();
    }
    // Without this check, switching to the panel already shown would hide it and fade it in again.
    if (currentFocusPanel != PanelType::MainPanel) {
        SwitchCurrentPanel(PanelType::MainPanel);
    }
    // Runs whether or not the panel changed, and must follow the switch, since the look depends on
    // the new focus.
    UpdateFunctionsBlockSprite();
}

void LCCommandManager::OpenNonMainPanel(PanelType panelType) {
    if (panelType == PanelType::MainPanel) {
        Console::Warning(
            "This method to to switch non main panel and you are trying to switch main panel. Return.");
        return;
    }
    // The main panel has been turned away above, so only function panels are recorded as opened
    // here.
    EditorRecords::RecordSwitchPanel(GetPanelInMicroBehaviorEquivalent(panelType));
    SwitchCurrentPanel(panelType);
    UpdateFunctionsBlockSprite();
}

void LCCommandManager::CloseNonMainPanel(PanelType panelType) {
    if (panelType == PanelType::MainPanel) {
        Console::Warning(
            "This method to to close non main panel and you are trying to close main panel. Return.");
        return;
    }
    // panelType only tells the records and the tutorial which panel was closed. The panel actually
    // hidden is the one in focus, through ShowMainPanel, which gives the tutorial a second call of
    // its own.
    EditorRecords::TrackFunctionPanelClosed(panelType);
    if (CommandEditorTutorial* tutorial = ActiveTutorial()) {
        tutorial->ActionBeforeCloseNonMainPanel(panelType);
    }
    EditorRecords::RecordSwitchPanel(UsagePanel::Main);
    ShowMainPanel();
}

void LCCommandManager::UpdateFunctionsBlockSprite() {
    // Both calls found in one walk of the palette: the walk looks into every block's components.
    const auto calls = FirstPaletteBlocks(PaletteOf(uiManager.Get()),
                                          std::array{Actions::FunctionOne, Actions::FunctionTwo});
    for (LCActionBlocks* call : calls) {
        // The cast yields null both for a call the level doesn't offer and for a block of another
        // type, so neither needs its own check. Dimming follows the rule in
        // CheckIsAbleToDragCommands: calls can be dragged only from the main panel.
        if (auto* block = dynamic_cast<FunctionActionBlock*>(call)) {
            block->SetImageToDim(currentFocusPanel != PanelType::MainPanel);
        }
    }
}

void LCCommandManager::HidePanel() {
    // Hides the panel but leaves the focus as it is, so a later ShowPanel brings the same one
    // back.
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->HidePanel(currentFocusPanel);
    }
}

void LCCommandManager::ShowCommandUI() {
    // Acts only on an LCCommandUIManager or a type derived from it; with another kind of view the
    // call does nothing.
    if (auto* view = dynamic_cast<LCCommandUIManager*>(uiManager.Get())) {
        view->SetCommandUIActive(true);
    }
}

void LCCommandManager::OnTempLoopIfContainerBtnClick() {
    // Clicks on the picker layer's backdrop arrive here. With no picker open there is nothing to
    // close.
    if (IWithContainerActionBlockAnswer* open = GetContainerOpenedWithChildBlock()) {
        open->CloseContainerPanel(true);
    }
}

// --- Palette and blocks ---------------------------------------------------------------------------

void LCCommandManager::ShowCommandsForLevel(const std::vector<CommandsAvailable>& commandsAvailable) {
    CommandUIManagerBase* view = uiManager.Get();
    GameObject* palette = PaletteOf(view);
    if (palette == nullptr) {
        Console::Error(
            "ShowCommandsForLevel: the editor has no palette; call SetUIManager with a view first.");
        return;
    }
    // A copy, because taking a block out of the palette changes the list being walked.
    const std::vector<GameObject*> oldBlocks = palette->Children();
    for (GameObject* old : oldBlocks) {
        // Taken out before it is destroyed, so the searches of the palette below meet only the new
        // blocks even if the old objects last a little longer.
        old->SetParent(nullptr);
        old->Destroy();
    }
    GameSceneAssetRef* registry = GetBlockRegistry();
    // The display list sets the palette's order, not the level. If a level lists Jump before Up,
    // they still appear in the display order; an action missing from that list is not shown, and
    // of two entries for one action the first one's limit counts.
    for (Actions action : commands::CommandMapping::CommandActionListInGameSceneDisplayOrder()) {
        const auto entry =
            std::find_if(commandsAvailable.begin(), commandsAvailable.end(),
                         [action](const CommandsAvailable& c) { return c.commandAction == action; });
        if (entry == commandsAvailable.end()) {
            continue;
        }
        // Without a registry each offered action ends in the error below and the palette stays
        // empty, but the loop still runs to its end.
        GameSceneAssetRef::Template makeBlock = registry ? registry->GetActionBlockPrefab(action) : nullptr;
        GameObject* object = makeBlock ? makeBlock(*palette) : nullptr;
        if (object == nullptr) {
            Console::Error("ShowCommandsForLevel: the scene has no palette template for " +
                           BlockObjectName(action) + "; the palette goes without it.");
            continue;
        }
        object->SetName("Palette" + BlockObjectName(action));
        object->GetTransform().SetLocalPosition({});
        // Asked for first because a call block is also an LCActionBlocks: the general branch would
        // accept it and leave it without its normal and dim sprites. The view can't be null here,
        // since the palette came from it.
        if (auto* call = object->GetComponent<FunctionActionBlock>()) {
            const bool isOne = action == Actions::FunctionOne;
            call->InitBlock(
                action, entry->limit, *this,
                isOne ? view->GetFunctionOneBlockSprite() : view->GetFunctionTwoBlockSprite(),
                isOne ? view->GetFunctionOneBlockDimSprite() : view->GetFunctionTwoBlockDimSprite());
        } else if (auto* block = object->GetComponent<LCActionBlocks>()) {
            block->InitBlock(action, entry->limit, *this);
        }
    }
    // The new call blocks haven't been told the focus yet; if a function panel is open, this dims
    // them.
    UpdateFunctionsBlockSprite();
}

LCActionBlocks* LCCommandManager::FindActionBlock(CommandActions action) const {
    return FirstPaletteBlocks(PaletteOf(uiManager.Get()), std::array{action})[0];
}

bool LCCommandManager::CheckIsAbleToDragCommands(CommandActions action) {
    // An open picker blocks dragging for every action, and the game's own rule is asked last, once
    // the editor's two checks have passed.
    if (GetIsWithChildBlockContainerOpened()) {
        return false;
    }
    // A call cannot be placed in a function panel: no function calls another.
    if (IsCall(action) && currentFocusPanel != PanelType::MainPanel) {
        return false;
    }
    return GameAllowsDragging();
}

LCActionBlocksAnswer* LCCommandManager::CreateUserCommandActionAnswerBlock(
    CommandActions action, bool isLocked, commands::CommandStructureBase& moveToParent, int moveToIndex) {
    LCActionBlocksAnswer* block = CreateCommandActionAnswerBlock(action, isLocked);
    // When no block could be made, nothing is added to the program and the caller gets null, so
    // callers must check the result.
    if (block != nullptr) {
        ConfirmAddCommand(*block, moveToParent, moveToIndex, true);
    }
    return block;
}

LCActionBlocksAnswer* LCCommandManager::CreateCommandActionAnswerBlock(CommandActions action, bool isLocked) {
    GameSceneAssetRef* registry = GetBlockRegistry();
    GameObject* layer = GetCommandsAnswerContainer();
    // Needs both a template and the drag layer. Each missing piece gives a null further down, so
    // one check on the block catches them all, and the message names the layer when that is what
    // was missing.
    GameSceneAssetRef::Template makeBlock = registry ? registry->GetActionAnswerBlockPrefab(action) : nullptr;
    GameObject* object = makeBlock && layer ? makeBlock(*layer) : nullptr;
    auto* block = object ? object->GetComponent<LCActionBlocksAnswer>() : nullptr;
    if (block == nullptr) {
        Console::Error("CreateCommandActionAnswerBlock: the scene has no placed-block template for " +
                       BlockObjectName(action) + (layer ? "." : ", or the editor no drag layer."));
        // The template made an object without a placed-block component; it is removed so that no
        // stray object stays in the drag layer.
        if (object != nullptr) {
            object->Destroy();
        }
        return nullptr;
    }
    object->SetName(BlockObjectName(action));
    // The editor's own object lies outside the canvas, so the new block stays out of sight until
    // it is dragged or placed.
    object->GetTransform().SetLocalPosition(GetTransform().LocalPosition());
    object->GetTransform().SetLocalRotation({});
    block->InitBlock(action, *this, true, isLocked);
    return block;
}

void LCCommandManager::SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, engine::Vec3 startPos,
                                                          bool isLocked, bool isDisplayOutscreen) {
    // For a block that should start unseen, the caller's position is dropped for the editor's
    // world position, which lies off the canvas.
    if (isDisplayOutscreen) {
        startPos = GetTransform().Position();
    }
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->SetStartDraggingBlockSizeAndAnchor(block, startPos, isLocked);
    }
}

std::unique_ptr<CommandManagerBase::WholeOperation> LCCommandManager::GetCurrentWholeOperation() {
    // Each call builds a new operation, and the caller owns it.
    return std::make_unique<WholeOperation>(GetplayerCtrl(), GetPanelStructureDict());
}

void LCCommandManager::ResetPanelStructure() { CreateOrClearPanelRoots(); }

GameObject* LCCommandManager::GetTempLoopIfContainer() {
    CommandUIManagerBase* view = uiManager.Get();
    return view ? view->GetContainerObject(ContainerType::TempLoopIf) : nullptr;
}

GameObject* LCCommandManager::GetCommandsAnswerContainer() {
    CommandUIManagerBase* view = uiManager.Get();
    return view ? view->GetContainerObject(ContainerType::ActionBlockAnswer) : nullptr;
}

// --- Stage set-up ---------------------------------------------------------------------------------

void LCCommandManager::RemoveAllCommandsFromAllPanel(bool isControllStartBtn) {
    StartRoutine(RemoveAllCommandsEnumator(isControllStartBtn));
}

engine::Routine LCCommandManager::RemoveAllCommandsEnumator(bool isControllStartBtn) {
    if (CommandUIManagerBase* view = uiManager.Get()) {
        for (PanelType panel : {PanelType::MainPanel, PanelType::FunctionOne, PanelType::FunctionTwo}) {
            GameObject* panelObject = view->GetPanelObject(panel);
            if (panelObject == nullptr) continue;
            // Taken out at once, so the panels' children are the new program's alone.
            const std::vector<GameObject*> blocks = panelObject->Children();
            for (GameObject* block : blocks) {
                block->SetParent(nullptr);
                block->Destroy();
            }
        }
    }
    // The count and the panel structure go along with the blocks, before the wait, so commands
    // added in the next frame start from an empty program.
    ResetCurrentCommandCount();
    ResetPanelStructure();
    co_await engine::NextFrame{};
    // The lines and the layout are put right one frame later, once the removed blocks have had
    // time to go.
    HideAllLineIndicator();
    RefreshCommandPanel();
    // SetUpStage passes false here, because ApplyStageSetUp sets the button itself after the
    // presets are in.
    if (isControllStartBtn) {
        SetStartButton(false);
    }
}

void LCCommandManager::SetUpStage(StageSetUp stage, bool showMainPanel) {
    // The old program is cleared first and the new one applied a frame later, so the presets go
    // into emptied panels.
    RemoveAllCommandsFromAllPanel(false);
    if (showMainPanel) {
        ShowMainPanel();
    }
    StartRoutine(ApplyStageNextFrame(std::move(stage)));
}

// Takes the stage by value, so the routine owns it: the caller's copy may be gone when the routine
// resumes.
engine::Routine LCCommandManager::ApplyStageNextFrame(StageSetUp stage) {
    co_await engine::NextFrame{};
    // Each preset the reader refused or repaired was logged as it was read, and the stage plays
    // with the blocks it could read; no caller waits for this frame's outcome.
    ApplyStageSetUp(stage).IgnoreError();
}

Status LCCommandManager::ApplyStageSetUp(const StageSetUp& stage) {
    // A stage without function presets is never held back by another stage's function limits.
    ResetCommandLimits();
    // Must follow ResetCommandLimits, which would otherwise wipe the limit just set.
    SetCommandLimit(PanelType::MainPanel, stage.mainPanelLimit);
    ShowCommandsForLevel(stage.commandsAvailable);
    Status status = AddPresetCommands(stage.presetCommands.get());
    // Comes last because the button depends on the number of commands and the limits set above.
    // The returned status speaks only for the presets; a palette block that couldn't be made is
    // only logged.
    SetStartButton(false);
    return status;
}

// --- Run protocol ---------------------------------------------------------------------------------

void LCCommandManager::SetStartButton(bool isForceHideButton) {
    CommandUIManagerBase* view = uiManager.Get();
    if (view == nullptr) {
        return;
    }
    // Only the main panel counts: with commands in a function panel alone, there is still no run
    // button.
    if (isForceHideButton || GetCurrentMainPanelCommandCount() == 0) {
        view->HideRunStopButton();
        return;
    }
    const core::GameDataCtx& game = core::GameDataCtx::Current();
    // Collaboration and creative space skip both the limits and the tutorial, so any program with
    // a command on the main panel gets a working button.
    if (!game.isSinglePlayer ||
        game.CurrentInGameGameMode == core::GameDataCtx::InGameGameMode::CreativeSpace) {
        view->ShowRunButton(true, true);
        return;
    }
    // Over a limit the button greys out; a limit never refuses a drop.
    const bool isInteractable = !CheckIfCurrentlyExceedCommandLimit();
    CommandEditorTutorial* tutorial = ActiveTutorial();
    const bool isEnabled = tutorial == nullptr || !tutorial->CheckIsBlockedRunButton();
    // The two flags are separate: a program over its limit with no tutorial gives enabled but not
    // interactable, while a tutorial block within the limit gives the reverse.
    view->ShowRunButton(isEnabled, isInteractable);
}

void LCCommandManager::ResetAndReadyToRunCommands() {
    // A run is shown from the main panel, so the editor returns there first. Old step marks are
    // then cleared before the buttons change to their running state.
    if (currentFocusPanel != PanelType::MainPanel) {
        ShowMainPanel();
    }
    CommandUIManagerBase* view = uiManager.Get();
    if (view == nullptr) {
        return;
    }
    view->ResetPanelRunningCommandDisplay();
    view->ShowRunningCommandsBtn();
    if (!core::GameDataCtx::Current().isSinglePlayer) {
        view->CollaborationReadyToStartSimulation();
    }
}

void LCCommandManager::RunCommand(const OperationStepDetails& step) {
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->SetPanelRunningCommandDisplay(step);
    }
}

void LCCommandManager::FinishedRunAllCommands() {
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->SetPanelFinishedRunningCommandDisplay();
    }
}

void LCCommandManager::StopRunningSimulation(bool resetPosition, bool isSaveTrial) {
    // The trial is saved before the display is reset.
    if (isSaveTrial) {
        SaveCommandToList();
    }
    FinishedRunAllCommands();
    if (CommandUIManagerBase* view = uiManager.Get()) {
        view->ShowNotRunningCommandsBtn();
    }
    // Without a reset the button keeps the state the view has just given it. With one, it is
    // worked out again from the program, so it hides if the main panel is empty.
    if (resetPosition) {
        SetStartButton(false);
    }
}

void LCCommandManager::WinAndStopSimulation(bool isSaveTrial) {
    if (isSaveTrial) {
        SaveCommandToList();
    }
    // Also drops any panel switch or stage change still waiting in a routine, so neither takes
    // effect after the win. Unlike StopRunningSimulation, this leaves the run and stop buttons
    // alone.
    StopAllRoutines();
    FinishedRunAllCommands();
}

void LCCommandManager::CollaborationTryAgainButton() {
    CommandUIManagerBase* view = uiManager.Get();
    if (view == nullptr) {
        return;
    }
    view->CollaborationTryAgainButton();
    // An empty main panel gets no run button, the same rule as in SetStartButton.
    if (GetCurrentMainPanelCommandCount() > 0) {
        view->ShowRunButton(true, true);
    }
}

}  // namespace tw::editor
