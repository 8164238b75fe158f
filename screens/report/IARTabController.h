// One level tab of the report: its caption, its selected and unselected look, and its press, which
// shows its level unless it is the tab already shown. Made from the tab template by the report
// controller for each level; a component on the tab's object. Main thread only.
#pragma once

#include <array>
#include <string>

#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "screens/report/InAppReportJson.h"
#include "ui/Theme.h"

namespace tw::engine {
class Button;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class IARAssetRef;
class IARManager;

// Marks an outline drawn around a tab; it is shown exactly while the tab is selected.
class IARTabOutline : public engine::Component {};

class IARTabController : public engine::Component {
public:
    // `assets` (may be none) gives the tab's pictures.
    void Init(IARManager& manager, const IARAssetRef* assets, InAppReportJson::LevelTab level,
              core::LCEnum::ProgramType program, int levelOrder, bool isInteractable);
    void SetIsSelectedUI(bool selected);
    void SetIsInteractable(bool isInteractable);
    void OnTabBtnClick();

    const InAppReportJson::LevelTab& GetLevelTab() const { return levelTab; }
    core::LCEnum::ProgramType GetProgramType() const { return programType; }
    int GetLevelOrderByProgramType() const { return levelOrderByProgramType; }
    bool IsSelected() const { return isSelected; }

    engine::Ref<IARManager> iARManager;
    engine::Ref<engine::Button> tabButton;
    engine::Ref<ui::TextLabel> tabNameTxt;
    // The caption's colour: [0] not selected, [1] selected.
    std::array<engine::Colour, 2> tabNameColorDrawer = {ui::theme::hue::Black, ui::theme::hue::White};
    engine::Ref<engine::Image> tabBgImg;
    std::string tabSelectedSprite;
    std::string tabUnselectedSprite;
    engine::Ref<engine::GameObject> decorationObject;  // shown while the tab cannot be pressed
    bool isSelected = false;
    InAppReportJson::LevelTab levelTab;
    core::LCEnum::ProgramType programType = core::LCEnum::ProgramType::Undefined;
    int levelOrderByProgramType = -1;
};

// One row of the grade breakdown: a knowledge point's name and its grade on its band's label.
class IARGradeBreakdownController : public engine::Component {
public:
    // `assets` (may be none) gives the band's label.
    void Init(const IARAssetRef* assets, const std::string& breakdownName, const std::string& gradeText,
              IAREnum::Grade grade);

    engine::Ref<ui::TextLabel> breakdownNameTxt;
    engine::Ref<ui::TextLabel> gradeTxt;
    engine::Ref<engine::Image> gradeBgImg;
};

}  // namespace tw::screens
