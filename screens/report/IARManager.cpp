/*
 * Runs the report from request to display: the reply is stored and turned into sorted tabs, then
 * one tab's level fills the view and the breakdown rows. Tabs must exist before a level is shown,
 * since the content is read from the tab. Paging and the play button then act on the tab shown
 * last, through a shared page number and tab reference. A failed request ends in a popup that
 * leads out of the scene or back to the same request.
 */
#include "screens/report/IARManager.h"

#include <cmath>
#include <utility>

#include "account/AccountRequestRecords.h"
#include "account/AccountRequests.h"
#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/GameUtilConversions.h"
#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "screens/report/IARAssetRef.h"
#include "screens/report/IARTabController.h"
#include "screens/report/IARUIManager.h"

namespace tw::screens {
namespace {

using Tamblewood::Core::GameUtil;

// A free function, so the failure popup's leave action can call it without holding the manager.
// Without a GameUtil the call does nothing.
void LoadScene(core::SceneMapping::Scene scene) {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

void SetLoadingOverlay(bool shown) {
    GameUtil* util = GameUtil::Instance();
    if (!util) return;
    if (shown) {
        util->ShowLoadingCanvas(nullptr, true);
    } else {
        util->HideLoadingCanvas(nullptr);
    }
}

}  // namespace

// --- Grades -------------------------------------------------------------------------------------

IARManager::Grade IARManager::CalculateGrade(float f) {
    // NaN, which 0 / 0 gives, has to be caught here: every comparison with it is false, so the
    // loop would run through to Grade8.
    if (std::isnan(f) || f < 0.0f) return Grade::None;
    // Single-precision bounds, as the fraction is: 40 / 100.0f is exactly 0.4f.
    constexpr float kBounds[] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    int grade = 1;
    for (float bound : kBounds) {
        // A bound belongs to the grade above it: 0.39 gives grade 1, 0.4 gives grade 2 and 0.95
        // gives grade 7. From 1.0 up no bound matches, which leaves Grade8.
        if (f < bound) return static_cast<Grade>(grade);
        ++grade;
    }
    return Grade::Grade8;
}

IARManager::Grade IARManager::LevelGrade(const InAppReportJson::Report& report) {
    return CalculateGrade(static_cast<float>(report.score) / static_cast<float>(breakdownGradeTotalScore));
}

IARManager::Grade IARManager::KnowledgePointGrade(const InAppReportJson::KnowledgePoints& point) {
    // With a positive total, a negative score is raised to 0 and gets grade 1, whereas LevelGrade
    // turns a negative score into None.
    return CalculateGrade(
        std::max(static_cast<float>(point.score) / static_cast<float>(breakdownGradeTotalScore), 0.0f));
}

// --- Tabs ---------------------------------------------------------------------------------------

bool IARManager::CompareTabs(const TabEntry& entry, const TabEntry& leftNeighbour) {
    // True lets the entry stay to the right of its neighbour. Equal orders count as in place,
    // which keeps the sort stable. Full-version entries move left past other programs, and two
    // different programs that are both not the full version stay as they arrived.
    if (entry.program == leftNeighbour.program) return entry.order >= leftNeighbour.order;
    return entry.program != ProgramType::FullVersion;
}

IARManager::TabArrangement IARManager::ArrangeTabs(InAppReportJson& reply, const LevelLookup& lookup,
                                                   ProgramType selectedProgram, int chosenLevelId) {
    // The chosen index counts entries, not the reply's levels, because skipped learning-kit levels
    // shift the two apart: after one kit level, level 1 is entry 0. When no program is selected,
    // or the chosen level is absent or a kit level, the leftmost tab after sorting is taken. If an
    // id occurs twice, its first entry counts.
    TabArrangement arrangement;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < reply.levelTabs.size(); ++i) {
        const int levelId = reply.levelTabs[i].levelId;
        const ProgramType program = lookup.programOf ? lookup.programOf(levelId) : ProgramType::Undefined;
        if (program == ProgramType::LearningKit) continue;
        if (!chosen && selectedProgram != ProgramType::Undefined && levelId == chosenLevelId) {
            chosen = arrangement.entries.size();
        }
        arrangement.entries.push_back({i, program, lookup.orderOf ? lookup.orderOf(levelId) : -1});
    }
    // No level at all, or only learning-kit ones: one empty level stands in, so that a tab shows.
    if (arrangement.entries.empty()) {
        // This appends to the caller's reply, so the index is read afterwards. It also means the
        // result has at least one entry, which lets CreateTabs use the chosen index unchecked.
        reply.AddLevelTab({});
        arrangement.entries.push_back({reply.levelTabs.size() - 1, ProgramType::Undefined, -1});
    }
    // A stable insertion sort; the chosen entry is followed as it moves.
    std::vector<TabEntry>& entries = arrangement.entries;
    // For orders 3, 1, 2 of one program with the last one chosen, the passes give 1, 3, 2 and then
    // 1, 2, 3, and the chosen index goes from 2 to 1.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        for (std::size_t j = i; j > 0 && !CompareTabs(entries[j], entries[j - 1]); --j) {
            std::swap(entries[j], entries[j - 1]);
            if (chosen == j) {
                chosen = j - 1;
            } else if (chosen == j - 1) {
                // The chosen entry was the one displaced to the right by this swap.
                chosen = j;
            }
        }
    }
    arrangement.chosen = chosen.value_or(0);
    return arrangement;
}

IARManager::LevelLookup IARManager::CatalogueLookup() {
    // The catalogue is fetched on each call, not captured. Without one, a level gets Undefined and
    // -1: it still has a tab, but its mission can't be opened.
    return {[](int levelId) {
                const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
                return catalogue ? catalogue->GetProgramTypeByLevelId(levelId) : ProgramType::Undefined;
            },
            [](int levelId) {
                const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
                return catalogue ? catalogue->GetLevelOrderById(levelId) : -1;
            }};
}

IARTabController* IARManager::CreateTabs(InAppReportJson& reply) {
    for (const auto& tab : iARTabControllers) {
        if (IARTabController* old = tab.Get()) old->Owner().Destroy();
    }
    iARTabControllers.clear();
    // Cleared along with the old tabs, so that the play button can't act on a level of the
    // previous reply, even if no new tab can be built below.
    showingTab.Reset();
    const TabArrangement arrangement =
        ArrangeTabs(reply, CatalogueLookup(), account::AccountStore::LCSelectedProgramType(),
                    account::AccountStore::ChosenLevelId());
    // Three tabs still use the small row; the fourth switches to the large one.
    const bool manyTabs = arrangement.entries.size() > 3;
    if (engine::GameObject* few = tabParent_1_To_3.Get()) few->SetActive(!manyTabs);
    if (engine::GameObject* many = tabParent_More_Than_3.Get()) many->SetActive(manyTabs);
    engine::GameObject* row = (manyTabs ? tabParent_More_Than_3 : tabParent_1_To_3).Get();
    if (!row || !tabTemplate) {
        engine::Console::Error(
            "IARManager.CreateTabs : the scene has no tab row or tab template; no tab is shown.");
        return nullptr;
    }
    // A lone tab has no other to switch to, so it does not take presses.
    const bool interactable = arrangement.entries.size() != 1;
    for (const TabEntry& entry : arrangement.entries) {
        IARTabController& tab = tabTemplate(*row);
        tab.Owner().SetName("LevelTab_" + std::to_string(reply.levelTabs[entry.level].levelId));
        tab.Init(*this, assets.Get(), reply.levelTabs[entry.level], entry.program, entry.order, interactable);
        iARTabControllers.emplace_back(&tab);
    }
    return iARTabControllers[arrangement.chosen].Get();
}

// --- Showing a level ----------------------------------------------------------------------------

void IARManager::ShowAndCreateSingleTabContent(IARTabController& tab) {
    showingTab = engine::Ref<IARTabController>(&tab);
    currPage = 1;
    const InAppReportJson::LevelTab& level = tab.GetLevelTab();
    if (IARUIManager* view = uiManager.Get()) {
        const Tamblewood::Core::DateTime now = clock ? clock() : Tamblewood::Core::GameUtilConversions::Now();
        view->FillReport(level, tab.GetProgramType(), tab.GetLevelOrderByProgramType(), now);
        // A level that was never played shows its first page without animation.
        view->ShowPage(1, level.played);
        // A level the catalogue does not know (the stand-in tab too) has no program to open.
        view->SetPlayMissionInteractable(tab.GetProgramType() != ProgramType::Undefined &&
                                         tab.GetLevelOrderByProgramType() >= 0);
    }
    RebuildGradeBreakdown(level.report);
    // Going through all tabs also unmarks the previous selection, so it need not be remembered
    // separately.
    for (const auto& each : iARTabControllers) {
        if (IARTabController* other = each.Get()) other->SetIsSelectedUI(other == &tab);
    }
}

void IARManager::RebuildGradeBreakdown(const InAppReportJson::Report& report) {
    // The old rows go before the check for a parent and template, so an early return can't leave
    // another level's rows on screen.
    for (const auto& row : iARGradeBreakdownControllers) {
        if (IARGradeBreakdownController* old = row.Get()) old->Owner().Destroy();
    }
    iARGradeBreakdownControllers.clear();
    engine::GameObject* parent = gradeBreakdownParent.Get();
    if (!parent || !gradeBreakdownTemplate) return;
    for (const InAppReportJson::KnowledgePoints& point : report.kps) {
        IARGradeBreakdownController& row = gradeBreakdownTemplate(*parent);
        row.Init(assets.Get(), point.kpName, point.grade, KnowledgePointGrade(point));
        iARGradeBreakdownControllers.emplace_back(&row);
    }
}

void IARManager::ShowPage(int page, bool animate) {
    // The page is taken as given; the two button handlers keep it from 1 to maxPage by checking
    // before they call.
    currPage = page;
    if (IARUIManager* view = uiManager.Get()) view->ShowPage(page, animate);
}

void IARManager::OnPrevBtnClick() {
    if (currPage <= 1) return;
    ShowPage(currPage - 1, true);
}

void IARManager::OnNextBtnClick() {
    if (currPage >= maxPage) return;
    ShowPage(currPage + 1, true);
}

// --- Leaving ------------------------------------------------------------------------------------

void IARManager::OnBackBtnClick() { LoadScene(core::GameDataCtx::Current().IAREntryScene); }

void IARManager::OnPlayMissionBtnClick() {
    IARTabController* tab = showingTab.Get();
    // The same condition that disables the button in the view, with the added case that no tab is
    // showing.
    if (!tab || tab->GetProgramType() == ProgramType::Undefined || tab->GetLevelOrderByProgramType() < 0) {
        engine::Console::Warning(
            "IARManager.OnPlayMissionBtnClick : the level shown is not in the content catalogue; staying "
            "here.");
        return;
    }
    // The choice is stored before the scene changes. CreateTabs reads this id and program, so a
    // later report opens on the same level unless the choice has changed since.
    account::AccountStore::SetChosenLevelId(tab->GetLevelTab().levelId);
    account::AccountStore::SetLCSelectedProgramType(tab->GetProgramType());
    account::AccountStore::SetChosenLevelKey(tab->GetLevelOrderByProgramType());
    LoadScene(core::SceneMapping::Scene::LearningCenterLevel);
}

// --- The request --------------------------------------------------------------------------------

void IARManager::Start() {
    if (IARUIManager* view = uiManager.Get()) view->ApplyCurrentFont();
    if (requestOnStart) Init();
}

void IARManager::Init() {
    // A second call while a reply is awaited is dropped. Both outcomes clear the flag, so a retry
    // can pass.
    if (requestInFlight) return;
    requestInFlight = true;
    SetLoadingOverlay(true);
    engine::Ref<IARManager> self(this);
    account::AccountRequests::GetStudentGameReportList<InAppReportJson>(
        engine::IfAlive(
            self, [](IARManager& manager, InAppReportJson report) { manager.ShowReport(std::move(report)); }),
        engine::WeakCallback(self, &IARManager::OnReportFailed));
}

void IARManager::ShowReport(InAppReportJson report) {
    requestInFlight = false;
    // Stored before the tabs are built, so that they are made from the member, which outlives this
    // call, and not from the parameter.
    inAppReportJson = std::move(report);
    IARTabController* chosen = CreateTabs(inAppReportJson);
    if (IARUIManager* view = uiManager.Get()) view->SetLabels();
    // Without a tab row or template there is no tab and no level is filled in, but the overlay is
    // still taken down.
    if (chosen) ShowAndCreateSingleTabContent(*chosen);
    SetLoadingOverlay(false);
}

void IARManager::OnReportFailed(core::AccountErrorType /*error*/) {
    // Has to be cleared before the popup opens: its retry calls Init, which would otherwise return
    // at once.
    requestInFlight = false;
    SetLoadingOverlay(false);
    // Every failure reads the same: the player can only leave or try again.
    engine::Ref<IARManager> self(this);
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "SERVER_CONNECTION_FAILED", [] { LoadScene(core::GameDataCtx::Current().IAREntryScene); },
        engine::WeakCallback(self, &IARManager::Init));
}

}  // namespace tw::screens
