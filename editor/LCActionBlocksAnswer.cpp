/*
 * Runs a placed block from set-up through dragging to the decision where it lands. A drag starts
 * in StartDrag, called by OnPointerDown for a block in a panel or by the palette for a new one,
 * then goes through MoveDrag to EndDrag. Meanwhile the trigger callbacks report overlaps to the
 * editor and keep the panel flags up to date, and DecideDrop uses the state at release to place,
 * restore or remove the block. InitBlock must come first, since the editor it stores is needed
 * throughout; isStartedDrag guards the steps that end a drag or count overlaps.
 */
#include "editor/LCActionBlocksAnswer.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "commands/CommandMapping.h"
#include "core/startup/ApplicationFocus.h"
#include "editor/CommandEditorTutorial.h"
#include "editor/CommandManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/GameSceneAssetRef.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::editor {

using engine::Collider;
using engine::Console;
using engine::GameObject;
using engine::Ref;
using Actions = commands::CommandDetails::CommandActions;
using Tamblewood::Core::ApplicationFocus;

namespace {

// The kinds whose placed blocks show no icon: their family picture and label say it all.
bool HasNoIcon(Actions action) {
    return action == Actions::Loop || action == Actions::If || action == Actions::Stop ||
           action == Actions::FunctionOne || action == Actions::FunctionTwo;
}

// The root counts as part of its own subtree, so a block's own object is matched as well as its
// descendants.
bool IsInSubtreeOf(const GameObject& object, const GameObject& root) {
    for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
        if (node == &root) {
            return true;
        }
    }
    return false;
}

void PlayClick() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) {
        audio->PlayClickCommand();
    }
}

void PlayRelease() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) {
        audio->PlayReleaseCommand();
    }
}

}  // namespace

// Stop is only a starting value for the base class; InitBlock gives the real action.
LCActionBlocksAnswer::LCActionBlocksAnswer() : commands::CommandBlockStructure(Actions::Stop) {}

// Gives null for a null node and for a node that is not a placed block, such as another kind of
// structure.
LCActionBlocksAnswer* LCActionBlocksAnswer::FromNode(commands::CommandStructureBase* node) {
    return dynamic_cast<LCActionBlocksAnswer*>(node);
}

engine::Vec3 LCActionBlocksAnswer::PointerWorldPosition(const engine::Camera* camera,
                                                        engine::Vec2 screenPosition) {
    // Without a camera the screen position is used directly as the world position, at depth 0.
    if (camera == nullptr) {
        return {screenPosition.x, screenPosition.y, 0};
    }
    return camera->ScreenPointToRay(screenPosition).GetPoint(pointerRayDistance);
}

void LCActionBlocksAnswer::SetParts(const Parts& parts) {
    line = Ref<GameObject>(parts.line);
    arrowHighlight = Ref<GameObject>(parts.arrowHighlight);
    actionImage = Ref<engine::Image>(parts.actionImage);
    actionText = Ref<ui::TextLabel>(parts.actionText);
    tubeLock = Ref<engine::RectTransform>(parts.tubeLock);
    boxCollider = Ref<engine::BoxCollider2D>(parts.boxCollider);
}

// The order matters: ApplyIcon reaches the registry through the stored editor, and both ApplyIcon
// and ApplyLabel read the action that the base InitBlock sets.
void LCActionBlocksAnswer::InitBlock(CommandActions action, CommandManagerBase& manager,
                                     bool interactionActive, bool isLocked) {
    commandManager = Ref<CommandManagerBase>(&manager);
    isInteractionActive = interactionActive;
    commands::CommandBlockStructure::InitBlock(action, isLocked);
    if (GameSceneAssetRef* registry = manager.GetBlockRegistry()) {
        uiCamera = Ref<engine::Camera>(registry->GetCameraForInteraction());
    }
    ApplyIcon();
    ApplyLabel();
    UpdateIsLocked(isLocked);
    isInitialized = true;
}

void LCActionBlocksAnswer::ApplyIcon() {
    const Actions action = GetCommandAction();
    const CommandManagerBase* editor = commandManager.Get();
    GameSceneAssetRef* registry = editor != nullptr ? editor->GetBlockRegistry() : nullptr;
    std::string icon = registry ? registry->GetActionAnswerBlockIconSprite(action) : std::string();
    engine::Image* image = actionImage.Get();
    // The template's own picture stays when there is no icon. That is normal for the kinds in
    // HasNoIcon and an error for others.
    if (icon.empty()) {
        if (!HasNoIcon(action)) {
            Console::Error("Cannot find icon");
        }
        return;
    }
    if (image == nullptr) {
        return;
    }
    image->sprite = std::move(icon);
    // One image can serve several directions: mirroring is a half turn about the vertical axis,
    // and the rotation is about the axis facing the viewer. Mirrored with 90 degrees gives Euler
    // angles (0, 180, 90).
    const commands::CommandMapping::IconOrientation orientation =
        commands::CommandMapping::GetIconOrientation(action);
    image->GetTransform().SetLocalRotation(
        engine::Quat::Euler({0, orientation.mirrored ? 180.0f : 0.0f, orientation.rotationDegrees}));
}

void LCActionBlocksAnswer::ApplyLabel() {
    ui::TextLabel* label = actionText.Get();
    const auto& keys = commands::CommandMapping::CommandActionLangKeyDict();
    const auto key = keys.find(GetCommandAction());
    // A missing label, key or language manager leaves the template's text as it is.
    if (label == nullptr || key == keys.end()) {
        return;
    }
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) {
        return;
    }
    label->SetFontName(language->GetFont());
    label->SetText(language->GetWord(key->second) +
                   std::string(commands::CommandMapping::GetBlockLabelSuffix(key->first)));
}

void LCActionBlocksAnswer::UpdateIsLocked(bool isLockedValue) {
    commands::CommandBlockStructure::UpdateIsLocked(isLockedValue);
    if (engine::RectTransform* decoration = tubeLock.Get()) {
        // The holder above the decoration is switched, not the decoration itself, so whatever else
        // sits under that holder appears and disappears with the lock.
        if (GameObject* holder = decoration->Owner().Parent()) {
            holder->SetActive(isLockedValue);
        }
    }
}

void LCActionBlocksAnswer::AdjustTubeLock(float tubeLockWidth) {
    // An unlocked block has its decoration hidden, so the width is left alone.
    if (!GetIsLocked()) {
        return;
    }
    if (engine::RectTransform* decoration = tubeLock.Get()) {
        decoration->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, tubeLockWidth);
    }
}

void LCActionBlocksAnswer::ShowArrowHighlight(bool isShow) {
    if (GameObject* highlight = arrowHighlight.Get()) {
        highlight->SetActive(isShow);
    }
}

bool LCActionBlocksAnswer::CheckIsDraggable() {
    CommandManagerBase* editor = commandManager.Get();
    if (editor == nullptr || !editor->CheckIsAbleToDragCommands(GetCommandAction())) {
        return false;
    }
    CommandEditorTutorial* tutorial = editor->ActiveTutorial();
    return tutorial == nullptr || !tutorial->CheckIsBlockedActionBlockAnswerDragging(*this);
}

// Looks only at the editor's last hit collider, so the answer follows the drag as overlaps come
// and go. A collider whose object carries no block gives false.
bool LCActionBlocksAnswer::CheckIsStickIntoTargetContainer(CommandActions targetCommandAction) const {
    const CommandManagerBase* editor = commandManager.Get();
    const Collider* target = editor ? editor->GetLastHitCollider() : nullptr;
    const auto* block = target ? target->Owner().GetComponent<LCActionBlocksAnswer>() : nullptr;
    return block != nullptr && block->GetCommandAction() == targetCommandAction;
}

void LCActionBlocksAnswer::OnPointerDown(engine::PointerEventData& data) {
    CommandManagerBase* editor = commandManager.Get();
    if (!isInteractionActive || editor == nullptr || editor->GetIsAnyCommandDragging() ||
        !CheckIsDraggable()) {
        return;
    }
    // Panel and position are read before StartDrag, which takes the block out of its panel.
    EditorRecords::RecordTaken(*editor, GetCommandAction(),
                               editor->GetCurrentPanelInMicroBehaviorEquivalent(),
                               editor->GetCurrentPositionInPanel(Owner()));
    if (CommandEditorTutorial* tutorial = editor->ActiveTutorial()) {
        EditorRecords::RecordTutorialTip(tutorial->GetActionBlockAnswerMicroBehaviourTutorialFlag(*this));
        tutorial->CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(GetCommandAction());
    }
    StartDrag(data.position, true, false,
              GrabPoint(Owner().GetComponent<engine::RectTransform>(), data.position));
    PlayClick();
}

void LCActionBlocksAnswer::OnDrag(engine::PointerEventData& data) {
    // The flag test keeps out pointers whose press was refused. The palette does not come through
    // here; it calls MoveDrag and EndDrag on its new block directly.
    if (isInteractionActive && isStartedDrag) {
        MoveDrag(data.position);
    }
}

void LCActionBlocksAnswer::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (isInteractionActive && isStartedDrag) {
        EndDrag();
    }
}

// Gives the pressed point as a fraction of the rectangle, from 0 to 1 on each axis. With a left
// edge at -50, a width of 200 and a local x of 0, the result is 50 / 200 = 0.25. Without a usable
// rectangle the centre is taken, which also avoids dividing by a zero size.
engine::Vec2 LCActionBlocksAnswer::GrabPoint(const engine::RectTransform* rect, engine::Vec2 screenPosition) {
    engine::Vec2 local;
    if (rect == nullptr || !engine::UiSystem::Get().ScreenPointToLocalPoint(*rect, screenPosition, local)) {
        return {0.5f, 0.5f};
    }
    const engine::Rect area = rect->GetRect();
    if (area.width <= 0 || area.height <= 0) {
        return {0.5f, 0.5f};
    }
    return {std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f),
            std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f)};
}

void LCActionBlocksAnswer::StartDrag(engine::Vec2 screenPosition, bool isInitiallyFromCommandPanel,
                                     bool isDisplayOutscreen, engine::Vec2 grabbed) {
    CommandManagerBase* editor = commandManager.Get();
    if (editor == nullptr) {
        Console::Warning("StartDrag: '" + Owner().Name() + "' has no editor; call InitBlock first.");
        return;
    }
    isDragFromPanel = isInitiallyFromCommandPanel;
    // A block taken from a panel starts as being inside it, so letting go at once does not count
    // as dropping it outside.
    enterContainer = isInitiallyFromCommandPanel;
    firstChildContainer = false;
    isStartedDrag = true;
    // Detection is on and old hits are cleared before the block moves, so the drag collects only
    // its own overlaps.
    SetDetectingOverlaps(true);
    editor->ClearHitCollider();
    if (isInitiallyFromCommandPanel) {
        // The editor remembers the place the block came from, which is what
        // ResetCommandFromCaching relies on later.
        editor->RemoveCommandWithCaching(*this);
    }
    engine::Vec3 start = PointerWorldPosition(uiCamera.Get(), screenPosition);
    // A locked block keeps to the column of its outermost enclosing block and moves only up and
    // down.
    if (GetIsLocked()) {
        start.x = TopLevelAncestorWorldX();
    }
    editor->SetStartDraggingBlockSizeAndAnchor(*this, start, GetIsLocked(), isDisplayOutscreen);
    // The editor hangs the block from its pivot at the finger; it moves so the grabbed point is
    // there instead, and keeps that offset for the whole drag.
    grabOffset = {};
    if (const auto* rect = Owner().GetComponent<engine::RectTransform>()) {
        const std::array<engine::Vec3, 4> corners = rect->GetWorldCorners();
        const engine::Vec2 pivot = rect->Pivot();
        // The offset is the distance from the grabbed point to the pivot, in world units. With
        // pivot 0.5, grabbed 0.25 and a width of 200, the block moves (0.5 - 0.25) * 200 = 50 to
        // the right, which puts its quarter point under the finger.
        grabOffset = {(pivot.x - grabbed.x) * (corners[2].x - corners[1].x),
                      (pivot.y - grabbed.y) * (corners[1].y - corners[0].y), 0};
        if (GetIsLocked()) grabOffset.x = 0;
        GetTransform().SetPosition(GetTransform().Position() + grabOffset);
    }
    if (GetIsLocked()) {
        // Read after the offset is applied, because MoveDrag puts this x back on each move.
        lockedWorldPosXInMainPanel = GetTransform().Position().x;
    }
    if (isInitiallyFromCommandPanel) {
        if (GameObject* dragLayer = editor->GetCommandsAnswerContainer()) {
            Owner().SetParent(dragLayer, true);
        }
    }
    // While this is set, both OnPointerDown handlers refuse a new press, so one drag runs at a
    // time in this editor.
    editor->SetIsAnyCommandDragging(true);
}

void LCActionBlocksAnswer::MoveDrag(engine::Vec2 screenPosition) {
    engine::Vec3 position = PointerWorldPosition(uiCamera.Get(), screenPosition) + grabOffset;
    if (GetIsLocked()) {
        position.x = lockedWorldPosXInMainPanel;
    }
    GetTransform().SetPosition(position);
    // The editor is told after the position is set, so it sees where the block is now.
    if (CommandManagerBase* editor = commandManager.Get()) {
        editor->DraggedBlockMoved(*this);
    }
}

float LCActionBlocksAnswer::TopLevelAncestorWorldX() const {
    const commands::CommandStructureBase* node = this;
    // Climbs until the parent is the root, which has no parent of its own. For root, loop, if and
    // this block, nested in that order, it stops at the loop and gives the loop's x. A block with
    // no parent gives its own x.
    while (node->GetCommandStructureParent() != nullptr &&
           node->GetCommandStructureParent()->GetCommandStructureParent() != nullptr) {
        node = node->GetCommandStructureParent();
    }
    const auto* topBlock = dynamic_cast<const LCActionBlocksAnswer*>(node);
    return (topBlock ? topBlock : this)->GetTransform().Position().x;
}

void LCActionBlocksAnswer::SetDetectingOverlaps(bool detecting) {
    if (engine::BoxCollider2D* collider = boxCollider.Get()) {
        collider->SetTrigger(detecting);
    }
}

void LCActionBlocksAnswer::EndDrag() {
    if (!isStartedDrag) {
        return;
    }
    // Cleared first, for two reasons: a second call, such as a pointer-up after a loss of focus,
    // does nothing, and CountsAsDropTarget ignores overlap events from now on, so switching the
    // trigger off cannot change the panel flags before the drop is decided.
    isStartedDrag = false;
    SetDetectingOverlaps(false);
    CommandManagerBase* editor = commandManager.Get();
    if (editor == nullptr) {
        return;
    }
    // Reset before the drop is decided, so the editor is no longer in its dragging state while it
    // places or removes the block.
    editor->SetIsAnyCommandDragging(false);
    PlayRelease();
    DecideDrop(*editor);
}

// Ends the drag like EndDrag but without the release sound, the drop decision or the tutorial
// update, because a tap on a function block was never meant to place anything.
void LCActionBlocksAnswer::DiscardTappedBlock() {
    if (!isStartedDrag) {
        return;
    }
    isStartedDrag = false;
    SetDetectingOverlaps(false);
    if (CommandManagerBase* editor = commandManager.Get()) {
        editor->SetIsAnyCommandDragging(false);
        editor->ConfirmRemoveCommand(*this);
    }
}

void LCActionBlocksAnswer::DecideDrop(CommandManagerBase& editor) {
    CommandEditorTutorial* tutorial = editor.ActiveTutorial();
    // Inside a panel the block is placed unless the tutorial refuses. A refused block goes back to
    // its old place if it came from a panel, and is removed if it came from the palette. Outside,
    // a locked block goes back and any other is thrown away.
    if (GetIsInsideCommandPanel()) {
        if (tutorial == nullptr || tutorial->ActionBeforeAddToContainer(*this)) {
            editor.StickToContainer(*this);
        } else if (isDragFromPanel) {
            editor.ResetCommandFromCaching();
        } else {
            EditorRecords::RecordDropRefusedByTutorial(editor, GetCommandAction());
            editor.ConfirmRemoveCommand(*this);
        }
    } else if (GetIsLocked()) {
        ReturnLockedBlock(editor);
    } else {
        ThrowAway(editor);
    }
    // Comes after each of the outcomes above, and the tutorial updates last so that it judges the
    // program as the drop left it.
    editor.CommandDragEnd();
    if (tutorial != nullptr) {
        tutorial->UpdateTutorialState();
    }
}

void LCActionBlocksAnswer::ReturnLockedBlock(CommandManagerBase& editor) {
    // A locked block may not be removed, so dropping it outside puts it back where it was.
    editor.ResetCommandFromCaching();
    CommandEditorTutorial* tutorial = editor.ActiveTutorial();
    if (tutorial != nullptr && tutorial->IsLockedBlockLesson()) {
        EditorRecords::RecordLockedBlockThrowTip();
        tutorial->Tut_1_05_01();
    }
}

void LCActionBlocksAnswer::ThrowAway(CommandManagerBase& editor) {
    const bool wasDraggedFromPanel = isDragFromPanel;
    // The block is still read after this call, for the record and for the tutorial, so
    // ConfirmRemoveCommand must not destroy it before this method returns.
    editor.ConfirmRemoveCommand(*this);
    EditorRecords::RecordDroppedOutside(editor, GetCommandAction());
    if (CommandEditorTutorial* tutorial = editor.ActiveTutorial()) {
        tutorial->ActionAfterRemoveFromContainer(*this, wasDraggedFromPanel);
    }
}

bool LCActionBlocksAnswer::CountsAsDropTarget(const Collider& other) const {
    // Overlaps outside a drag are ignored. Flags and hits left from an earlier drag are therefore
    // reset by StartDrag and not by a late exit event.
    if (!isInteractionActive || !isStartedDrag) {
        return false;
    }
    const int layer = other.Owner().Layer();
    if (layer != panelColliderLayer && layer != placedBlockLayer) {
        return false;
    }
    // A block dragged with its body carries its own colliders along; dropping onto them would
    // put the block inside itself.
    return !IsInSubtreeOf(other.Owner(), Owner());
}

void LCActionBlocksAnswer::UpdatePanelFlags(const Collider& other, OverlapChange change) {
    const bool value = change == OverlapChange::Entered;
    const CommandManagerBase* editor = commandManager.Get();
    // With a main panel collider known, colliders are compared by identity and any other collider
    // leaves the flags unchanged.
    if (editor != nullptr && editor->GetMainPanelBaseCollider() != nullptr) {
        // Players sharing one screen may drop only into their own main panel.
        if (&other == editor->GetMainPanelBaseCollider()) {
            enterContainer = value;
        } else if (&other == editor->GetMainPanelTopCollider()) {
            firstChildContainer = value;
        }
        return;
    }
    // Without one, panels are recognised by a part of their object name, so renaming those objects
    // would stop drops from being noticed.
    const std::string& name = other.Owner().Name();
    if (name.find("CommandsParent") != std::string::npos) {
        enterContainer = value;
    } else if (name.find("1stChildCollider") != std::string::npos) {
        firstChildContainer = value;
    }
}

void LCActionBlocksAnswer::OnTriggerEnter(Collider& other) {
    if (!CountsAsDropTarget(other)) {
        return;
    }
    if (CommandManagerBase* editor = commandManager.Get()) {
        const engine::BoxCollider2D* own = boxCollider.Get();
        // The hit is stored with the position of the block's own collider, or of the block itself
        // if it has none.
        editor->AddLastHitCollider(other, own ? own->GetTransform().Position() : GetTransform().Position());
    }
    UpdatePanelFlags(other, OverlapChange::Entered);
}

void LCActionBlocksAnswer::OnTriggerExit(Collider& other) {
    if (!CountsAsDropTarget(other)) {
        return;
    }
    if (CommandManagerBase* editor = commandManager.Get()) {
        editor->RemoveHitCollider(other);
    }
    // The flags change even without an editor, in which case the names decide.
    UpdatePanelFlags(other, OverlapChange::Left);
}

void LCActionBlocksAnswer::OnEnable() {
    focusListener = ApplicationFocus::AddListener(
        engine::IfAlive(Ref<LCActionBlocksAnswer>(this), [](LCActionBlocksAnswer& block, bool hasFocus) {
            // Losing the focus mid-drag ends a drag from a panel as a release would.
            if (!hasFocus && block.isStartedDrag && block.isDragFromPanel) block.EndDrag();
        }));
}

void LCActionBlocksAnswer::OnDisable() { ApplicationFocus::RemoveListener(focusListener); }

GameObject* LCActionBlocksAnswer::GetLineIndicator() const { return line.Get(); }
GameObject* LCActionBlocksAnswer::GetArrowHighlight() const { return arrowHighlight.Get(); }
engine::Image* LCActionBlocksAnswer::GetActionImage() const { return actionImage.Get(); }
ui::TextLabel* LCActionBlocksAnswer::GetActionText() const { return actionText.Get(); }
engine::RectTransform* LCActionBlocksAnswer::GetTubeLock() const { return tubeLock.Get(); }
engine::BoxCollider2D* LCActionBlocksAnswer::GetBoxCollider() const { return boxCollider.Get(); }
// Null until InitBlock has run.
CommandManagerBase* LCActionBlocksAnswer::GetContainingCommandManager() const { return commandManager.Get(); }

}  // namespace tw::editor
