// The result panel of the created-map game. CSResultPanelViewPresenter is the view: the marks
// shown after the typing, the view-solution button and the time line by the best flag, the bottom
// row's home and replay buttons in their blue and white styles, the texts typed letter by letter,
// and the solution dialog. CSResultPanelManager fills it (labels by string-table key with their
// parameters, colours by how the run compares with the suggested answer) and hands its buttons to
// the result bookkeeping. Build makes the widgets in code under a canvas. Scene components; main
// thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class CSResultPanelViewPresenter : public engine::Component {
public:
    static constexpr double FIRST_TIME_SHOW_DELAY = 0.2;  // seconds before a typed text starts

    void HideAllAnimNoticeObject();
    void ShowAnimObjectByIsBestSolution(bool isBestSolution);
    void SetGeneralViewByIsBestSolution(bool isBestSolution);
    // The time line for the best run only, "m’ss”".
    void SetUsedTimeByIsBestSolution(bool isBestSolution, int usedTime);
    // Best: replay (blue) then home (white); otherwise home (blue) then replay (white).
    void SetBottomBtnGroup(bool isBestSolution);
    // The title typed, then the description, then the mark.
    engine::Routine SetShowAnimatedTextFlow(bool isBestSolution, std::string solutionTypeDescStr);
    engine::Routine ShowTypingText(engine::Ref<ui::TextLabel> targetText, std::string fullText);
    // Every text being typed shows in full, the Wrong mark shows; run when the view is disabled.
    void ForceCompleteShowPanelAnim();

    // The widgets, set by Build.
    engine::Ref<engine::GameObject> blackBackgroundMaskObj;
    engine::Ref<ui::TextLabel> missionCompletedTitleText, viewSolutionBtnText, solutionTypeText,
        solutionTypeDescriptionText, uniqueIdText, collectedCrystalCountText, commandCountText, timeUsedTxt,
        timeUsedTimeTxt;
    engine::Ref<engine::GameObject> animObj_Perfect, animObj_Wrong;
    engine::Ref<engine::Button> viewSolutionBtn;
    engine::Ref<engine::HorizontalLayoutGroup> bottomBtnsLayoutGroup;
    engine::Ref<engine::GameObject> btnParent_HomeBlue, btnParent_ReplayBlue, btnParent_ReplayWhite,
        btnParent_HomeWhite;
    engine::Ref<engine::GameObject> timeUsedObj;
    engine::Ref<engine::GameObject> viewSolutionObj;
    engine::Ref<ui::TextLabel> viewSolutionTitleText, viewSolutionDescriptionText, viewBtnText;
    engine::Ref<engine::Button> viewSolutionCloseBtn, viewSolutionViewBtn;

    // The full text of each text being typed.
    std::map<const ui::TextLabel*, std::pair<engine::Ref<ui::TextLabel>, std::string>> TextAndFullStringDict;

protected:
    void OnDisable() override { ForceCompleteShowPanelAnim(); }

private:
    engine::RoutineHandle typing;
};

class CSResultPanelManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* TEXT_COLOR_CODE_BEST_SOLUTION = "FED90C";
    static constexpr const char* TEXT_COLOR_CODE_NOT_BEST_SOLUTION = "FF848D";

    // The panel's widgets under `canvas`, hidden, with the manager on its root and the view wired.
    static CSResultPanelManager& Build(engine::GameObject& canvas);
    // Minutes, "’", seconds as two digits, "”": 83,500 ms reads 1’23”.
    static std::string FormatTimeSpent(int milliseconds);

    // Fills the panel, opens it with its mask and starts the typing.
    void InitAndShowResultPanel(bool isBestSolution, int collectedCrystalCnt, int usedCmdsCnt,
                                int totalCrystalCnt, int bestCmdsCnt, int usedTime, Action onHome,
                                Action onReplay, Action onView);
    // Sets the label's key, and its parameters when given.
    void AddOrUpdateLabelToKeyDict(ui::TextLabel* label, std::string keyStr,
                                   const std::vector<std::string>* paramStrArr = nullptr);

    void OnHomeBtnClick();
    void OnReplayBtnClick();
    void OnViewSolutionBtnClick();
    void OnViewSolutionCloseBtnClick();
    void OnViewSolutionViewBtnClick();

    bool GetIsBestSolution() const { return isBestSolution; }
    // The key and parameters a label was last given.
    std::string KeyOf(const ui::TextLabel* label) const;
    std::vector<std::string> ParamsOf(const ui::TextLabel* label) const;

    engine::Ref<CSResultPanelViewPresenter> viewPresenter;

private:
    void ApplyLabels();
    void HidePanelAndMask();

    bool isBestSolution = false;
    int totalCrystalCnt = 0;
    int bestCmdsCnt = 0;
    Action onHomeBtnClickAction, onReplayBtnClickAction, onViewBtnClickAction;
    std::map<const ui::TextLabel*, std::pair<engine::Ref<ui::TextLabel>, std::string>> labelToKeyDict;
    std::map<const ui::TextLabel*, std::vector<std::string>> labelToParamsDict;
};

}  // namespace tw::screens
