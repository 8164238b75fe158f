/*
 * Shows and changes the condition of a placed if block. A pick or a preset ends in SetCondition,
 * which hands the value to the LCActionBlocksAnswer, reads back what that kept and draws the
 * picture from it, so the two agree. Preset entries get there through ShowCondition, which also
 * switches the picker's options on and off. SetConditionParts has to run before InitIf, because
 * the options, labels and pictures are looked up in the members it fills.
 */
#include "editor/LCIfActionBlock.h"

#include <nlohmann/json.hpp>

#include "editor/CommandEditorTutorial.h"
#include "editor/CommandManagerBase.h"
#include "editor/EditorRecords.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/json/JsonRead.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::editor {

using engine::Console;

// A widget may be null: the later uses test the Ref first and skip what is not there.
void LCIfActionBlock::SetConditionParts(const ConditionParts& parts) {
    ifImage = engine::Ref<engine::Image>(parts.ifImage);
    ifConditionImages = parts.ifConditionImages;
    for (int i = 0; i < conditionCount; ++i) {
        conditionsObject[i] = engine::Ref<engine::GameObject>(parts.conditionsObject[i]);
        conditionTexts[i] = engine::Ref<ui::TextLabel>(parts.conditionTexts[i]);
    }
}

// 1 needs no test of its own, as it is also the fallback: 3 stays 3, while 0, 5 and -1 give 1.
int LCIfActionBlock::GetConditionByTypeEnum(int conditionNum) {
    return conditionNum >= 2 && conditionNum <= 4 ? conditionNum : 1;
}

// The lock does not hold back the preset's condition, since SetCondition does not look at it.
// Passing false keeps that initial choice out of the usage records.
void LCIfActionBlock::InitIf(bool isIfConditionLock, const nlohmann::json* conditionsArray,
                             CommandManagerBase& editor) {
    SetCommandManager(editor);
    SetIsLocked(isIfConditionLock);
    ShowCondition(conditionsArray, false);
    SetConditionTexts();
}

void LCIfActionBlock::SetConditionTexts() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) {
        return;
    }
    ui::LanguageManager::LabelKeyList labels;
    const auto add = [&labels](ui::TextLabel* label, const char* key) {
        if (label != nullptr) labels.emplace_back(label, key);
    };
    // The index is the condition minus 1, so the order of these keys must follow IfTypeEnum.
    add(conditionTexts[0].Get(), "GOOD_CRYSTAL");
    add(conditionTexts[1].Get(), "CAN_GO_LEFT");
    add(conditionTexts[2].Get(), "CAN_GO_RIGHT");
    add(conditionTexts[3].Get(), "CANT_GO_FORWARD");
    language->SetWord(labels);
}

void LCIfActionBlock::SetCondition(IfTypeEnum chosenConditionEnum, bool isCalledByClick) {
    LCActionBlocksAnswer* block = GetActionBlocksAnswerComponent();
    if (block != nullptr) {
        block->SetCondition(chosenConditionEnum);
    }
    // Read back rather than taken from the argument, as the block may keep another value. It must
    // be 1 to 4 to index the pictures; without a block it is GoodCrystal, index 0.
    const IfTypeEnum stored = GetCurrentIfType();
    if (engine::Image* image = ifImage.Get()) {
        image->sprite = ifConditionImages[static_cast<int>(stored) - 1];
    }
    // The condition is stored by now, so what closing records already carries the new one; the
    // choice itself is recorded after it.
    CloseContainerPanel(isCalledByClick);
    CommandManagerBase* editor = GetCommandManager();
    if (isCalledByClick && editor != nullptr) {
        EditorRecords::RecordIfCondition(*editor, stored, Owner());
    }
}

void LCIfActionBlock::ShowCondition(const nlohmann::json* conditionsArray, bool isCalledByClick) {
    if (conditionsArray == nullptr || conditionsArray->is_null()) {
        return;
    }
    if (!conditionsArray->is_array()) {
        Console::Error(
            "ShowCondition: the if block's \"condition\" is not an array; its options stay as they are.");
        return;
    }
    // Surplus entries are ignored and missing ones leave their options alone: two entries touch
    // options 1 and 2.
    const size_t count = std::min<size_t>(conditionsArray->size(), conditionCount);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& entry = (*conditionsArray)[i];
        if (!entry.is_object()) {
            Console::Error("ShowCondition: condition entry " + std::to_string(i) +
                           " is not an object; that option stays as it is.");
            continue;
        }
        const bool isShow = json::ReadBool(entry, "isShow");
        if (engine::GameObject* option = conditionsObject[i].Get()) {
            option->SetActive(isShow);
        }
        // For shown flags false, true, true, false, i = 1 sets condition 2, CanGoLeft, and i = 2
        // finds the flag set. The flag outlives the call, so a later call changes options but not
        // the condition.
        if (isShow && !isFirstConditionSet) {
            SetCondition(static_cast<IfTypeEnum>(i + 1), isCalledByClick);
            isFirstConditionSet = true;
        }
    }
}

void LCIfActionBlock::OpenConditionPanel() {
    // Logged ahead of the checks, so a press on a locked block leaves a line too.
    Console::Log(std::string("clicked ::: isifconditionlock :::") + (GetIsLocked() ? "True" : "False"));
    if (!CheckPickerMayOpen()) {
        return;
    }
    CommandEditorTutorial* tutorial = CommandManagerBase::ActiveTutorialOf(GetCommandManager());
    if (tutorial != nullptr && !tutorial->ActionBeforeOpenIfContainer()) {
        return;
    }
    OpenPicker(upwardOptionGridTopInset, SpecialTarget::OpenIfList);
}

void LCIfActionBlock::CloseContainerPanel(bool isClosedByClick) { ClosePicker(isClosedByClick, true); }

commands::CommandDetails::IfTypeEnum LCIfActionBlock::GetCurrentIfType() const {
    const LCActionBlocksAnswer* block = GetActionBlocksAnswerComponent();
    return block ? block->GetCurrentIfType() : IfTypeEnum::GoodCrystal;
}

std::string LCIfActionBlock::GetIfImageSprite() const {
    const engine::Image* image = ifImage.Get();
    return image ? image->sprite : std::string();
}

bool LCIfActionBlock::IsOptionShown(IfTypeEnum condition) const {
    // Values outside the enum, such as 0 or 5, give -1 or 4 here and count as not shown.
    const int index = static_cast<int>(condition) - 1;
    const engine::GameObject* option =
        index >= 0 && index < conditionCount ? conditionsObject[index].Get() : nullptr;
    return option != nullptr && option->ActiveSelf();
}

}  // namespace tw::editor
