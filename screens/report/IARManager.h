// The progress report scene's controller: asks the server for the report, turns the reply into an
// ordered row of level tabs with one chosen, shows a tab's report page by page, and handles the
// back, play-mission, page and tab presses. Failures raise the network-error popup with close and
// try again. A scene component, reached through its scene instance while the scene lives; the
// tab and breakdown rows it makes belong to the scene. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/AccountErrorType.h"
#include "core/DateTime.h"
#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "screens/report/InAppReportJson.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class IARAssetRef;
class IARGradeBreakdownController;
class IARTabController;
class IARUIManager;

class IARManager : public engine::Component {
public:
    using Grade = IAREnum::Grade;
    using ProgramType = core::LCEnum::ProgramType;

    // One kept level of the reply on its way to becoming a tab.
    struct TabEntry {
        std::size_t level = 0;  // its index in the reply's levelTabs
        ProgramType program = ProgramType::Undefined;
        int order = -1;  // its display order in the program; -1 when the catalogue does not know it
        friend bool operator==(const TabEntry&, const TabEntry&) = default;
    };
    struct TabArrangement {
        std::vector<TabEntry> entries;  // in display order
        std::size_t chosen = 0;         // the entry shown first
    };
    // What the catalogue says of a level id.
    struct LevelLookup {
        std::function<ProgramType(int levelId)> programOf;
        std::function<int(int levelId)> orderOf;
    };

    static constexpr int maxPage = 4;
    static constexpr int breakdownGradeTotalScore = 100;  // the divisor of the scores

    static constexpr engine::SceneInstance<IARManager> instance{};
    static IARManager* Instance() { return instance.Get(); }

    // Shows the loading overlay and asks for the report.
    void Init();
    // What a successful reply shows: its tabs, the labels and the chosen tab's report.
    void ShowReport(InAppReportJson report);
    // The band of a score fraction: None below 0 or for NaN, then one grade a tenth from 0.4 on
    // (Grade1 below 0.4), Grade8 from 1.0.
    static Grade CalculateGrade(float f);
    // The level's grade (score / 100) and a knowledge point's (score / 100, never below 0).
    static Grade LevelGrade(const InAppReportJson::Report& report);
    static Grade KnowledgePointGrade(const InAppReportJson::KnowledgePoints& point);

    // The reply's levels as tabs: learning-kit levels left out, full-version levels first in their
    // order, then the others in reply order unless a program's own levels are out of order; the
    // chosen level first shown when a program is selected, else the first tab. A reply with no
    // level left gets one empty level (not played), which is shown.
    static TabArrangement ArrangeTabs(InAppReportJson& reply, const LevelLookup& lookup,
                                      ProgramType selectedProgram, int chosenLevelId);
    // Whether an entry may stay behind its left neighbour.
    static bool CompareTabs(const TabEntry& entry, const TabEntry& leftNeighbour);

    // Rebuilds the tab row from the reply; the tab to show first.
    IARTabController* CreateTabs(InAppReportJson& reply);
    void ShowAndCreateSingleTabContent(IARTabController& tab);

    void OnPrevBtnClick();
    void OnNextBtnClick();
    void OnBackBtnClick();
    void OnPlayMissionBtnClick();

    // The tabs on show and the report they came from.
    std::vector<engine::Ref<IARTabController>> iARTabControllers;
    InAppReportJson inAppReportJson;
    engine::Ref<IARTabController> showingTab;
    int currPage = 1;

    // Built by the scene.
    engine::Ref<IARUIManager> uiManager;
    engine::Ref<IARAssetRef> assets;                        // the pictures the tabs and breakdown rows take
    engine::Ref<engine::GameObject> tabParent_1_To_3;       // the row for up to three tabs
    engine::Ref<engine::GameObject> tabParent_More_Than_3;  // the row for four or more
    engine::Ref<engine::GameObject> gradeBreakdownParent;
    std::function<IARTabController&(engine::GameObject& parent)> tabTemplate;
    std::function<IARGradeBreakdownController&(engine::GameObject& parent)> gradeBreakdownTemplate;
    std::vector<engine::Ref<IARGradeBreakdownController>> iARGradeBreakdownControllers;
    // Now, for the "last updated" text.
    std::function<Tamblewood::Core::DateTime()> clock;
    bool requestOnStart = true;  // tests that show a prepared reply turn it off

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override { instance.Clear(*this); }

private:
    void OnReportFailed(core::AccountErrorType error);
    void ShowPage(int page, bool animate);
    void RebuildGradeBreakdown(const InAppReportJson::Report& report);
    static LevelLookup CatalogueLookup();

    bool requestInFlight = false;  // a second Init waits for the first to end
};

}  // namespace tw::screens
