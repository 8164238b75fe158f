// A placed If block's condition: the picture of the chosen condition on the block, its lock, and
// the condition picker whose four options preset data may show or hide. The condition itself
// lives in the placed block beside it, which the interpreter and the answer writer read. Lives on
// the if block's object; main thread only.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "commands/CommandDetails.h"
#include "editor/WithChildActionBlockBase.h"

namespace tw::engine {
class Image;
}

namespace tw::ui {
class TextLabel;
}

namespace tw::editor {

class LCIfActionBlock final : public WithChildActionBlockBase {
public:
    using IfTypeEnum = commands::CommandDetails::IfTypeEnum;
    static constexpr int conditionCount = 4;
    // The if picker opens upwards with this top inset when the block sits low on the screen.
    static constexpr float upwardOptionGridTopInset = -365;

    // The widgets of the condition: the block's picture, the picture of each condition (in
    // IfTypeEnum order), the picker's options and their labels (same order).
    struct ConditionParts {
        engine::Image* ifImage = nullptr;
        std::array<std::string, conditionCount> ifConditionImages;
        std::array<engine::GameObject*, conditionCount> conditionsObject{};
        std::array<ui::TextLabel*, conditionCount> conditionTexts{};  // collect, left, right, can't forward
    };

    void SetConditionParts(const ConditionParts& parts);

    // The value when it is 2 to 4, else 1.
    static int GetConditionByTypeEnum(int conditionNum);
    // Owner, lock, the preset's options (null or empty: all as the template has them, GoodCrystal)
    // and the option labels. Palette ifs get (unlocked, none).
    void InitIf(bool isIfConditionLock, const nlohmann::json* conditionsArray,
                CommandManagerBase& commandManager);
    // Each option label in the current language's font and word.
    void SetConditionTexts();
    // The picker's options call this, as a click.
    void SetCondition(IfTypeEnum chosenConditionEnum) { SetCondition(chosenConditionEnum, true); }
    // Stores the condition (2 to 4, else GoodCrystal), shows its picture, closes the picker and,
    // for a click, records the choice.
    void SetCondition(IfTypeEnum chosenConditionEnum, bool isCalledByClick);
    // One entry per option in IfTypeEnum order with the boolean "isShow": options are shown or
    // hidden, and the first shown one becomes the condition unless preset data chose one before.
    void ShowCondition(const nlohmann::json* conditionsArray, bool isCalledByClick);
    void PresetCondition(const nlohmann::json* conditionsArray, bool isCalledByClick) {
        ShowCondition(conditionsArray, isCalledByClick);
    }
    // The block's condition area calls this when pressed.
    void OpenConditionPanel();
    void CloseContainerPanel(bool isClosedByClick) override;

    IfTypeEnum GetCurrentIfType() const;
    bool GetIsIfConditionLock() const { return GetIsLocked(); }
    bool GetIsFirstConditionSet() const { return isFirstConditionSet; }
    std::string GetIfImageSprite() const;
    bool IsOptionShown(IfTypeEnum condition) const;

private:
    engine::Ref<engine::Image> ifImage;
    std::array<std::string, conditionCount> ifConditionImages;  // index = condition - 1
    std::array<engine::Ref<engine::GameObject>, conditionCount> conditionsObject;
    std::array<engine::Ref<ui::TextLabel>, conditionCount> conditionTexts;
    bool isFirstConditionSet = false;  // preset data has chosen the initial condition
};

}  // namespace tw::editor
