/*
 * Gives a level tab its content and look, and passes its press on to the report controller. Init
 * stores the level and the pictures, connects the button and leaves the tab unselected; a press
 * then asks the controller to show the level, and SetIsSelectedUI switches caption colour,
 * background and outlines together. A breakdown row is filled once from ready-made values. Widgets
 * that are not set are skipped.
 */
#include "screens/report/IARTabController.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "screens/report/IARAssetRef.h"
#include "screens/report/IARManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

void UseCurrentFont(ui::TextLabel* label) {
    ui::LanguageManager* languages = ui::LanguageManager::Instance();
    if (label && languages) label->SetFontName(languages->GetFont());
}

}  // namespace

void IARTabController::Init(IARManager& manager, const IARAssetRef* assets, InAppReportJson::LevelTab level,
                            core::LCEnum::ProgramType program, int levelOrder, bool isInteractable) {
    iARManager = engine::Ref<IARManager>(&manager);
    levelTab = std::move(level);
    programType = program;
    levelOrderByProgramType = levelOrder;
    if (ui::TextLabel* name = tabNameTxt.Get()) {
        UseCurrentFont(name);
        name->SetText(levelTab.levelName);
    }
    if (assets != nullptr) {
        tabSelectedSprite = assets->GetTagSelectedSprite(programType, levelOrderByProgramType).value_or("");
        tabUnselectedSprite = assets->GetTagUnselectedSprite();
    }
    if (engine::Image* background = tabBgImg.Get()) background->colour = {1, 1, 1, 1};
    if (engine::Button* button = tabButton.Get()) {
        // The listener holds the tab through a Ref, so the button does not call into a tab that
        // has been destroyed.
        engine::Ref<IARTabController> self(this);
        button->onClick.AddListener(engine::WeakCallback(self, &IARTabController::OnTabBtnClick));
    }
    // This has to follow the picture assignments above, because it copies tabUnselectedSprite into
    // the background.
    SetIsSelectedUI(false);
    SetIsInteractable(isInteractable);
}

void IARTabController::SetIsSelectedUI(bool selected) {
    isSelected = selected;
    if (ui::TextLabel* name = tabNameTxt.Get()) name->SetColour(tabNameColorDrawer[selected ? 1 : 0]);
    if (engine::Image* background = tabBgImg.Get()) {
        background->sprite = selected ? tabSelectedSprite : tabUnselectedSprite;
    }
    std::vector<IARTabOutline*> outlines;
    // Outlines of an unselected tab are inactive, so the search must include inactive objects or a
    // later selection could not turn them on.
    Owner().GetComponentsInChildren(outlines, true);
    for (IARTabOutline* outline : outlines) outline->Owner().SetActive(selected);
}

void IARTabController::SetIsInteractable(bool isInteractable) {
    if (engine::Button* button = tabButton.Get()) button->SetInteractable(isInteractable);
    if (engine::GameObject* decoration = decorationObject.Get()) decoration->SetActive(!isInteractable);
}

void IARTabController::OnTabBtnClick() {
    IARManager* manager = iARManager.Get();
    // Without this check, pressing the tab on show would rebuild its report and lose the current
    // page.
    if (!manager || manager->showingTab.Get() == this) return;
    manager->ShowAndCreateSingleTabContent(*this);
}

void IARGradeBreakdownController::Init(const IARAssetRef* assets, const std::string& breakdownName,
                                       const std::string& gradeText, IAREnum::Grade grade) {
    UseCurrentFont(breakdownNameTxt.Get());
    UseCurrentFont(gradeTxt.Get());
    // Only the label picture needs the assets; without them the row still gets its name and grade
    // text.
    if (assets != nullptr) {
        if (engine::Image* background = gradeBgImg.Get()) {
            background->sprite = assets->GetGradeColorLabelSprite(grade);
        }
    }
    if (ui::TextLabel* name = breakdownNameTxt.Get()) name->SetText(breakdownName);
    if (ui::TextLabel* text = gradeTxt.Get()) text->SetText(gradeText);
}

}  // namespace tw::screens
