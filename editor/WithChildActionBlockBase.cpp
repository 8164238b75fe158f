/*
 * Answers questions about a block's body from widget references handed in by SetParts, and moves
 * the block's picker between its home and a layer that belongs to the editor. Which picker is open
 * is recorded in the editor, not here: OpenPicker registers this block there, IsPickerOpen
 * compares against that record, and ClosePicker clears it. CheckPickerMayOpen has to hold before
 * OpenPicker runs, because opening uses the editor without a null check. Missing widgets are
 * skipped step by step, so a block with few parts still opens and closes.
 */
#include "editor/WithChildActionBlockBase.h"

#include <type_traits>

#include "editor/CommandManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/LayoutGroup.h"

namespace tw::editor {

using engine::GameObject;
using engine::Ref;

WithChildActionBlockBase* WithChildActionBlockBase::Of(const GameObject& object) {
    static_assert(std::is_final_v<LCLoopActionBlock> && std::is_final_v<LCIfActionBlock>);
    WithChildActionBlockBase* loop = object.GetComponent<LCLoopActionBlock>();
    WithChildActionBlockBase* choice = object.GetComponent<LCIfActionBlock>();
    // With at most one of the two present, the result is that one, or null when the object has
    // neither.
    if (loop == nullptr || choice == nullptr) return loop != nullptr ? loop : choice;
    // Both on one object (no template makes one): the earlier, as a search of the components finds.
    for (const engine::Component* component : object.Components()) {
        if (component == static_cast<const engine::Component*>(choice)) return choice;
        if (component == static_cast<const engine::Component*>(loop)) return loop;
    }
    return loop;
}

// Replaces every reference, so a part left null in `parts` drops the earlier one. The lock icon is
// not brought in line with the stored flag here; that happens at the next SetIsLocked.
void WithChildActionBlockBase::SetParts(const Parts& parts) {
    childParent = Ref<GameObject>(parts.childParent);
    picker = Ref<GameObject>(parts.picker);
    pickerHome = Ref<GameObject>(parts.pickerHome);
    optionGrid = Ref<engine::GridLayoutGroup>(parts.optionGrid);
    bottomLine = Ref<GameObject>(parts.bottomLine);
    bottomCollider = Ref<engine::Collider>(parts.bottomCollider);
    lockIcon = Ref<GameObject>(parts.lockIcon);
}

GameObject* WithChildActionBlockBase::GetChildParent() const { return childParent.Get(); }

std::vector<GameObject*> WithChildActionBlockBase::GetCurrentChildCommandList() const {
    std::vector<GameObject*> blocks;
    if (const GameObject* body = childParent.Get()) {
        for (GameObject* child : body->Children()) {
            // Other objects may sit under the same parent; a child counts as a block only if it
            // carries this component.
            if (child->GetComponent<LCActionBlocksAnswer>() != nullptr) {
                blocks.push_back(child);
            }
        }
    }
    return blocks;
}

GameObject* WithChildActionBlockBase::GetBottomLineIndicatorObject() const { return bottomLine.Get(); }

engine::Collider* WithChildActionBlockBase::GetBottomBoxCollider() const { return bottomCollider.Get(); }

LCActionBlocksAnswer* WithChildActionBlockBase::GetActionBlocksAnswerComponent() const {
    return Owner().GetComponent<LCActionBlocksAnswer>();
}

// Locking does not close a picker that is already open; the flag is read when one is about to
// open.
void WithChildActionBlockBase::SetIsLocked(bool locked) {
    isLocked = locked;
    if (GameObject* icon = lockIcon.Get()) {
        icon->SetActive(locked);
    }
}

bool WithChildActionBlockBase::IsPickerOpen() const {
    const CommandManagerBase* editor = GetCommandManager();
    return editor != nullptr && editor->GetContainerOpenedWithChildBlockComponent() == this;
}

GameObject* WithChildActionBlockBase::GetPicker() const { return picker.Get(); }

engine::GridLayoutGroup* WithChildActionBlockBase::GetOptionGrid() const { return optionGrid.Get(); }

CommandManagerBase* WithChildActionBlockBase::GetCommandManager() const {
    if (CommandManagerBase* editor = commandManager.Get()) {
        return editor;
    }
    // A block placed by a game manager rather than from the palette was never given its owner.
    const LCActionBlocksAnswer* block = GetActionBlocksAnswerComponent();
    // The fallback is looked up on each call and not stored, and gives null when there is no
    // placed block either.
    return block ? block->GetContainingCommandManager() : nullptr;
}

void WithChildActionBlockBase::SetCommandManager(CommandManagerBase& editor) {
    commandManager = Ref<CommandManagerBase>(&editor);
}

bool WithChildActionBlockBase::CheckPickerMayOpen() const {
    const CommandManagerBase* editor = GetCommandManager();
    return !isLocked && editor != nullptr && !editor->IsGameRunningPrograms();
}

engine::Vec3 WithChildActionBlockBase::OpenPicker(float upwardTopInset, SpecialTarget openTarget) {
    CommandManagerBase& editor = *GetCommandManager();
    GameObject* options = picker.Get();
    GameObject* layer = editor.GetTempLoopIfContainer();
    if (options != nullptr) {
        options->SetActive(true);
    }
    editor.SetWithChildBlockContainerOpen(true, this);
    engine::Vec3 position;
    if (options != nullptr && layer != nullptr) {
        options->SetParent(layer, true);
        position = options->GetTransform().LocalPosition();
    }
    engine::GridLayoutGroup* grid = optionGrid.Get();
    // The position is read after the move because the limit is measured in the layer. The limit
    // itself counts as low: -375 and -400 change the inset, -374 leaves it.
    if (position.y <= lowPickerPositionY && grid != nullptr) {
        grid->padding.top = upwardTopInset;
        needToAdjustContainer = true;
    }
    if (layer != nullptr) {
        layer->SetActive(true);
    }
    EditorRecords::RecordLoopIfSpecial(editor, openTarget, Owner());
    return position;
}

void WithChildActionBlockBase::ClosePicker(bool isClosedByClick, bool toHomeOrigin) {
    GameObject* options = picker.Get();
    // Read before the editor's record is cleared below, since afterwards the answer would be
    // false.
    const bool wasOpen = IsPickerOpen();
    if (options != nullptr) {
        options->SetActive(false);
    }
    if (!wasOpen) {
        return;
    }
    // An open picker implies an editor, so this needs no null check.
    CommandManagerBase& editor = *GetCommandManager();
    editor.SetWithChildBlockContainerOpen(false, nullptr);
    if (needToAdjustContainer) {
        if (engine::GridLayoutGroup* grid = optionGrid.Get()) {
            grid->padding.top = normalOptionGridTopInset;
        }
        // Cleared even without a grid, so the next opening decides afresh.
        needToAdjustContainer = false;
    }
    if (GameObject* home = pickerHome.Get(); home != nullptr && options != nullptr) {
        options->SetParent(home, true);
        if (toHomeOrigin) {
            options->GetTransform().SetLocalPosition({});
        }
    }
    if (GameObject* layer = editor.GetTempLoopIfContainer()) {
        layer->SetActive(false);
    }
    // Only a close by the player's tap is recorded, not one made by the program.
    if (isClosedByClick) {
        EditorRecords::RecordLoopIfSpecial(editor, SpecialTarget::UnselectLoopIfList, Owner());
    }
}

}  // namespace tw::editor
