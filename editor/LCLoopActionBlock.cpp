/*
 * Shows and changes the repeat count of a placed loop block and opens the picker for it. The
 * initial count and a pick both go through SetLoopCount, which asks the tutorial, writes the text,
 * stores the count in the LCActionBlocksAnswer and closes the picker. The text is display only;
 * GetLoopCount reads the block. Closing asks the tutorial separately, so a picker can stay open
 * after its count was taken.
 */
#include "editor/LCLoopActionBlock.h"

#include <string>

#include "editor/CommandEditorTutorial.h"
#include "editor/CommandManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace tw::editor {

namespace {

std::string FormatPosition(engine::Vec3 position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
           std::to_string(position.z) + ")";
}

}  // namespace

void LCLoopActionBlock::SetLoopNumberText(engine::Text* text) {
    loopNumber = engine::Ref<engine::Text>(text);
}

int LCLoopActionBlock::GetLoopCountByTypeEnum(int loopCount) {
    // 999 passes as it is, while 0 and 7 both become 1.
    return (loopCount >= 1 && loopCount <= 5) || loopCount == infiniteCount ? loopCount : 1;
}

// The manager comes first because SetLoopCount gets the tutorial through it. The lock does not
// affect the initial count, as SetLoopCount never looks at it.
void LCLoopActionBlock::InitLoop(int chosenLoopCount, bool setIsLocked, CommandManagerBase& editor) {
    SetCommandManager(editor);
    SetLoopCount(chosenLoopCount, false);
    SetIsLocked(setIsLocked);
}

void LCLoopActionBlock::SetLoopCount(int chosenLoopCount, bool isCalledByClick) {
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(GetCommandManager());
    // Asked before anything is written, so a refusal leaves text, stored count and picker
    // untouched.
    if (tutorial != nullptr && !tutorial->ActionBeforeSetLoopCount(chosenLoopCount)) {
        return;
    }
    if (engine::Text* text = loopNumber.Get()) {
        text->text = chosenLoopCount == infiniteCount ? "\u221E" : std::to_string(chosenLoopCount);
    }
    if (LCActionBlocksAnswer* block = GetActionBlocksAnswerComponent()) {
        block->SetLoopCount(chosenLoopCount);
    }
    CloseContainerPanel(isCalledByClick);
    CommandManagerBase* editor = GetCommandManager();
    if (isCalledByClick && editor != nullptr) {
        EditorRecords::RecordLoopCount(*editor, chosenLoopCount, Owner());
    }
}

void LCLoopActionBlock::OpenLoopCounterPanel() {
    if (!CheckPickerMayOpen()) {
        return;
    }
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(GetCommandManager());
    if (tutorial != nullptr && !tutorial->ActionBeforeOpenLoopContainer(Owner())) {
        return;
    }
    const engine::Vec3 position = OpenPicker(upwardOptionGridTopInset, SpecialTarget::OpenLoopList);
    engine::Console::Log("containerLocalPos :: " + FormatPosition(position));
}

void LCLoopActionBlock::CloseContainerPanel(bool isClosedByClick) {
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(GetCommandManager());
    // The tutorial is asked about an open picker only; with a shut one, the call goes straight on
    // to ClosePicker.
    if (IsPickerOpen() && tutorial != nullptr && !tutorial->CheckCanCloseLoopContainer()) {
        return;
    }
    ClosePicker(isClosedByClick, false);
}

int LCLoopActionBlock::GetLoopCount() const {
    const LCActionBlocksAnswer* block = GetActionBlocksAnswerComponent();
    return block ? block->GetLoopCount() : 1;
}

std::string LCLoopActionBlock::GetLoopNumberText() const {
    const engine::Text* text = loopNumber.Get();
    return text ? text->text : std::string();
}

}  // namespace tw::editor
