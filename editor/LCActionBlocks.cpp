/*
 * Turns a press on a palette block into a drag of a newly made placed block. OnPointerDown checks
 * that a block may be taken, asks the editor for one and keeps it in createdObject; OnDrag passes
 * the pointer on to it, and Release ends the drag and empties createdObject. A press does not
 * change the count itself, which moves only through SetCountLimit, AddCountToLimit and
 * DeductCountToLimit. InitBlock must run before the first press, because without an editor a press
 * does nothing.
 */
#include "editor/LCActionBlocks.h"

#include "commands/CommandMapping.h"
#include "core/startup/ApplicationFocus.h"
#include "editor/CommandEditorTutorial.h"
#include "editor/CommandManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/AudioManager.h"

namespace tw::commands {

using engine::Console;
using engine::Ref;
using Actions = CommandDetails::CommandActions;
using UsagePanel = analytics::MicroBehaviourEnum::Panel;
using Tamblewood::Core::ApplicationFocus;

// The other methods skip a part that is null, so a block without a badge or picture still works.
void LCActionBlocksUIManager::SetParts(engine::GameObject* limitObject, engine::Image* image,
                                       engine::Text* limit) {
    commandLimitObject = Ref<engine::GameObject>(limitObject);
    commandImage = Ref<engine::Image>(image);
    commandLimit = Ref<engine::Text>(limit);
}

void LCActionBlocksUIManager::HideLimitObject() {
    if (engine::GameObject* badge = commandLimitObject.Get()) {
        badge->SetActive(false);
    }
}

void LCActionBlocksUIManager::SetCommandLimitText(int limit) {
    if (engine::GameObject* badge = commandLimitObject.Get()) {
        badge->SetActive(true);
    }
    if (engine::Text* text = commandLimit.Get()) {
        text->text = std::to_string(limit);
    }
}

void LCActionBlocksUIManager::SetImageSprite(const std::string& sprite) {
    if (engine::Image* image = commandImage.Get()) {
        image->sprite = sprite;
    }
}

// StartDrag is followed by a picture that no longer takes the pointer; Release must switch it back
// on, or the block could not be pressed again through its picture.
void LCActionBlocksUIManager::SetImageCatchesPointer(bool catches) {
    if (engine::Image* image = commandImage.Get()) {
        image->raycastTarget = catches;
    }
}

bool LCActionBlocksUIManager::IsLimitShown() const {
    const engine::GameObject* badge = commandLimitObject.Get();
    return badge != nullptr && badge->ActiveSelf();
}

std::string LCActionBlocksUIManager::GetLimitText() const {
    const engine::Text* text = commandLimit.Get();
    return text ? text->text : std::string();
}

std::string LCActionBlocksUIManager::GetImageSprite() const {
    const engine::Image* image = commandImage.Get();
    return image ? image->sprite : std::string();
}

void LCActionBlocks::SetUIManager(LCActionBlocksUIManager* uiManager) {
    lcActionBlocksUiManager = Ref<LCActionBlocksUIManager>(uiManager);
}

// SetUIManager must come first, because the badge and the picture are written here and are skipped
// without a view. A missing registry counts as a missing sprite: the error is logged and the
// template's own picture stays.
void LCActionBlocks::InitBlock(CommandActions action, int commandLimit, CommandManagerBase& manager) {
    commandManager = Ref<CommandManagerBase>(&manager);
    commandAction = action;
    SetCountLimit(commandLimit);
    GameSceneAssetRef* registry = manager.GetBlockRegistry();
    const std::string sprite = registry ? registry->GetActionBlockSprite(action) : std::string();
    if (sprite.empty()) {
        Console::Error("Command sprite missing");
    } else if (LCActionBlocksUIManager* view = GetUIManager()) {
        view->SetImageSprite(sprite);
    }
    uiCamera = Ref<engine::Camera>(registry ? registry->GetCameraForInteraction() : nullptr);
}

void LCActionBlocks::SetCountLimit(int count) {
    LCActionBlocksUIManager* view = GetUIManager();
    // A function block returns before countLimit is stored, so it keeps noLimit and is never
    // refused as used up.
    if (IsFunctionBlock()) {
        if (view) view->HideLimitObject();
        return;
    }
    // Only the first call finds the ceiling unset. A first count of 3 gives ceiling 3; a first
    // count of 0 or -1 gives 999, so a kind that starts at 0 can still gain blocks later. Later
    // calls change the count and leave the ceiling alone.
    if (countLimitMax == noLimit) {
        countLimitMax = count > 0 ? count : unlimitedCeiling;
    }
    countLimit = count;
    if (view == nullptr) {
        return;
    }
    // Zero still shows, as "0", because it means used up; only a negative count hides the badge.
    if (count >= 0) {
        view->SetCommandLimitText(count);
    } else {
        view->HideLimitObject();
    }
}

bool LCActionBlocks::CheckIfCanAddOrDeductLimit() const {
    return !IsFunctionBlock() && countLimit != noLimit;
}

void LCActionBlocks::AddCountToLimit() {
    if (!CheckIfCanAddOrDeductLimit()) {
        return;
    }
    // With a ceiling of 3 and a count of 3, the sum 4 is refused; with a count of 2 it passes and
    // the badge shows 3.
    if (countLimit + 1 > countLimitMax) {
        Console::Log("Try add exceed limit");
        return;
    }
    SetCountLimit(countLimit + 1);
}

void LCActionBlocks::DeductCountToLimit() {
    Console::Log("Deducted Countlimit");
    // The test for 0 matters beyond the badge: going from 0 to -1 would reach noLimit and make a
    // used-up kind unlimited.
    if (!CheckIfCanAddOrDeductLimit() || countLimit <= 0) {
        return;
    }
    SetCountLimit(countLimit - 1);
}

// The tests run from cheapest to most specific, and the first refusal wins. A refusal by the
// editor leaves the reason at None, so a caller cannot tell it from success by the reason alone
// and must use the returned value.
bool LCActionBlocks::CheckIsDraggable() {
    rejectedReason = RejectedReason::None;
    if (countLimit == 0) {
        rejectedReason = RejectedReason::UsedUp;
        return false;
    }
    CommandManagerBase* editor = Editor();
    if (editor == nullptr || !editor->CheckIsAbleToDragCommands(commandAction)) {
        return false;
    }
    CommandEditorTutorial* tutorial = editor->ActiveTutorial();
    if (tutorial != nullptr && tutorial->CheckIsBlockedActionBlockDragging(commandAction)) {
        rejectedReason = RejectedReason::Tutorial_Get;
        return false;
    }
    return true;
}

LCActionBlocksAnswer* LCActionBlocks::GetCreatedObject() const { return createdObject.Get(); }

// A block from the palette has no place in a panel yet, hence NotInPanel and position 0.
void LCActionBlocks::RecordTakenFromPalette() {
    CommandManagerBase* editor = Editor();
    if (editor == nullptr) {
        return;
    }
    EditorRecords::RecordTaken(*editor, commandAction, UsagePanel::NotInPanel, 0);
    if (CommandEditorTutorial* tutorial = editor->ActiveTutorial()) {
        EditorRecords::RecordTutorialTip(
            tutorial->GetCurrentActionBlockMicroBehaviourTutorialFlag(commandAction));
    }
}

void LCActionBlocks::OnPointerDown(engine::PointerEventData& data) {
    CommandManagerBase* editor = Editor();
    // A createdObject that is still set means the current press has not ended, so a second pointer
    // cannot start another block.
    if (editor == nullptr || createdObject || editor->GetIsAnyCommandDragging() || !CheckIsDraggable()) {
        return;
    }
    // A function block may turn out to be only tapped, so its record waits for the first OnDrag.
    // Other kinds are recorded at once, even if the tutorial then stops the press.
    if (IsFunctionBlock()) {
        isClickCommand = true;
    } else {
        RecordTakenFromPalette();
    }
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(Editor());
    if (tutorial != nullptr && !tutorial->ActionBeforeActionBlockMovement(commandAction)) {
        return;
    }
    LCActionBlocksUIManager* view = GetUIManager();
    if (view) view->SetImageCatchesPointer(false);
    LCActionBlocksAnswer* block = editor->CreateCommandActionAnswerBlock(commandAction, false);
    if (block == nullptr) {
        // No block means no drag to release, so the picture gets the pointer back here.
        if (view) view->SetImageCatchesPointer(true);
        return;
    }
    // Loop and if blocks get their own set-up before StartDrag, which reads the block's corners to
    // place it under the finger.
    if (auto* loop = block->Owner().GetComponent<LCLoopActionBlock>()) {
        loop->InitLoop(1, false, *editor);
    }
    if (auto* ifBlock = block->Owner().GetComponent<LCIfActionBlock>()) {
        ifBlock->InitIf(false, nullptr, *editor);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayClickCommand();
    }
    createdObject = Ref<LCActionBlocksAnswer>(block);
    // The grabbed point is a fraction of the palette block's size, so the new block hangs from the
    // same relative spot even if its size differs.
    block->StartDrag(
        data.position, false, IsFunctionBlock(),
        LCActionBlocksAnswer::GrabPoint(Owner().GetComponent<engine::RectTransform>(), data.position));
}

void LCActionBlocks::OnDrag(engine::PointerEventData& data) {
    LCActionBlocksAnswer* block = createdObject.Get();
    if (block == nullptr) {
        return;
    }
    // The first movement turns the tap into a drag. Clearing the flag makes the record happen once
    // per press and makes Release drop the block instead of opening the panel.
    if (isClickCommand) {
        isClickCommand = false;
        RecordTakenFromPalette();
    }
    block->MoveDrag(data.position);
}

void LCActionBlocks::OnPointerUp(engine::PointerEventData& /*data*/) { Release(); }

void LCActionBlocks::Release() {
    if (LCActionBlocksUIManager* view = GetUIManager()) {
        view->SetImageCatchesPointer(true);
    }
    LCActionBlocksAnswer* block = createdObject.Get();
    // The reference is emptied before the drag ends, so a pointer-up that follows a loss of focus
    // finds no block and does not drop it twice.
    createdObject.Reset();
    if (block == nullptr) {
        return;
    }
    // The block made at the press is discarded even when the tutorial keeps the panel closed.
    if (IsFunctionBlock() && isClickCommand) {
        isClickCommand = false;
        OpenFunctionPanel();
        block->DiscardTappedBlock();
        return;
    }
    EditorRecords::TrackDraggedCommand(commandAction);
    if (CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(Editor())) {
        // The tutorial is told before EndDrag, while the block is still being dragged and its drop
        // is undecided.
        tutorial->ActionBeforeReleaseActionBlock(block->Owner());
    }
    block->EndDrag();
}

void LCActionBlocks::OpenFunctionPanel() {
    // MainPanel stands for "not a function kind" here; it leads to the error below and no panel is
    // opened.
    const PanelType panel = commandAction == Actions::FunctionTwo   ? PanelType::FunctionTwo
                            : commandAction == Actions::FunctionOne ? PanelType::FunctionOne
                                                                    : PanelType::MainPanel;
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(Editor());
    if (tutorial != nullptr && !tutorial->ActionBeforeOpenFunctionPanel(panel)) {
        return;
    }
    if (panel == PanelType::MainPanel) {
        Console::Error("Should not go into this way: panelType = " +
                       std::string(CommandManagerDetails::PanelTypeName(panel)) + " . Please check.");
        return;
    }
    EditorRecords::TrackFunctionPanelOpened(panel);
    if (CommandManagerBase* editor = Editor()) {
        editor->OpenNonMainPanel(panel);
    }
}

void LCActionBlocks::Start() { createdObject.Reset(); }

void LCActionBlocks::OnEnable() {
    // The listener holds a Ref and tests it on each call, because it may be called when the block
    // is gone.
    focusListener = ApplicationFocus::AddListener([self = Ref<LCActionBlocks>(this)](bool hasFocus) {
        // Losing the focus mid-press releases the press as lifting the finger would.
        if (LCActionBlocks* palette = self.Get(); !hasFocus && palette != nullptr && palette->createdObject) {
            palette->Release();
        }
    });
}

void LCActionBlocks::OnDisable() { ApplicationFocus::RemoveListener(focusListener); }

void FunctionActionBlock::InitBlock(CommandActions action, int commandLimit, CommandManagerBase& manager,
                                    std::string sprite, std::string dimSprite) {
    // The base call leaves the registry's picture on the block; the two pictures stored here
    // appear only once SetImageToDim is called. The base also hides the badge, since
    // IsFunctionBlock is true.
    LCActionBlocks::InitBlock(action, commandLimit, manager);
    functionSprite = std::move(sprite);
    functionDimSprite = std::move(dimSprite);
}

void FunctionActionBlock::SetImageToDim(bool isDim) {
    if (LCActionBlocksUIManager* view = GetUIManager()) {
        view->SetImageSprite(isDim ? functionDimSprite : functionSprite);
    }
}

}  // namespace tw::commands
