/*
 * Checks the report controller in two ways. The first tests call its static grading and
 * tab-ordering rules on hand-built replies, with a small catalogue passed in as a lookup, so they
 * need no scene. The rest use a fixture that shows a reply in the report scene, press buttons, let
 * a frame pass and read the tabs, the page, the account state and the active scene. Shared state
 * such as the chosen level is set before the reply is shown, because the tab is chosen while the
 * row is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "screens/report/IARManager.h"
#include "screens/report/testing/ReportSceneFixture.h"

namespace tw::screens {
namespace {

using Grade = IAREnum::Grade;
using ProgramType = core::LCEnum::ProgramType;
using screens::testing::Level;

// Each band includes its lower edge: 0.39 is still Grade1 and 0.4 is Grade2, while 0.999 stays
// Grade7 because nothing is rounded up. NaN compares false with every number, so a chain of
// threshold checks could drop it into some band by accident; it has to give None.
TEST(IARGradeTest, GradeBandsAtTheirEdges) {
    struct Case {
        float f;
        Grade grade;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{nan, Grade::None}, Case{-0.01f, Grade::None}, Case{-5.0f, Grade::None},
                          Case{0.0f, Grade::Grade1}, Case{0.39f, Grade::Grade1}, Case{0.4f, Grade::Grade2},
                          Case{0.49f, Grade::Grade2}, Case{0.5f, Grade::Grade3}, Case{0.6f, Grade::Grade4},
                          Case{0.7f, Grade::Grade5}, Case{0.8f, Grade::Grade6}, Case{0.9f, Grade::Grade7},
                          Case{0.999f, Grade::Grade7}, Case{1.0f, Grade::Grade8}, Case{1.7f, Grade::Grade8},
                          Case{std::numeric_limits<float>::infinity(), Grade::Grade8}}) {
        EXPECT_EQ(IARManager::CalculateGrade(c.f), c.grade) << c.f;
    }
    // Scores as the screen divides them.
    struct ScoreCase {
        int score;
        Grade level;
        Grade knowledgePoint;
    };
    // The two grades part only below zero: -20 gives the level -0.2 and so None, while the
    // knowledge point is held at 0 and lands in Grade1. At 130 both are 1.3, still Grade8.
    for (const ScoreCase& c :
         {ScoreCase{-20, Grade::None, Grade::Grade1}, ScoreCase{0, Grade::Grade1, Grade::Grade1},
          ScoreCase{39, Grade::Grade1, Grade::Grade1}, ScoreCase{40, Grade::Grade2, Grade::Grade2},
          ScoreCase{70, Grade::Grade5, Grade::Grade5}, ScoreCase{90, Grade::Grade7, Grade::Grade7},
          ScoreCase{100, Grade::Grade8, Grade::Grade8}, ScoreCase{130, Grade::Grade8, Grade::Grade8}}) {
        InAppReportJson::Report report;
        report.score = c.score;
        InAppReportJson::KnowledgePoints point;
        point.score = c.score;
        EXPECT_EQ(IARManager::LevelGrade(report), c.level) << c.score;
        EXPECT_EQ(IARManager::KnowledgePointGrade(point), c.knowledgePoint) << c.score;
    }
}

// A catalogue of its own: level id -> program and order.
IARManager::LevelLookup Catalogue(std::map<int, std::pair<ProgramType, int>> levels) {
    // Both functions capture the same shared table, which keeps it alive after this call and
    // through copies of the lookup. An id outside the table answers Undefined and -1.
    auto table = std::make_shared<std::map<int, std::pair<ProgramType, int>>>(std::move(levels));
    return {[table](int id) { return table->contains(id) ? table->at(id).first : ProgramType::Undefined; },
            [table](int id) { return table->contains(id) ? table->at(id).second : -1; }};
}

// Ids 42 and 99 are absent on purpose and serve as unknown levels. Only the ArrangeTabs tests pass
// this table in; the scene tests depend on the controller's own lookup.
const IARManager::LevelLookup kCatalogue = Catalogue({{1, {ProgramType::FullVersion, 1}},
                                                      {2, {ProgramType::FullVersion, 2}},
                                                      {3, {ProgramType::Explorer, 1}},
                                                      {4, {ProgramType::Explorer, 2}},
                                                      {5, {ProgramType::HourOfCode, 1}},
                                                      {7, {ProgramType::LearningKit, 1}}});

// An entry holds an index into levelTabs, not an id, so the reply given here must be the object
// ArrangeTabs worked on.
std::vector<int> LevelIds(const InAppReportJson& reply, const IARManager::TabArrangement& arrangement) {
    std::vector<int> ids;
    for (const auto& entry : arrangement.entries) ids.push_back(reply.levelTabs[entry.level].levelId);
    return ids;
}

TEST(IARTabOrderTest, FullVersionLevelsComeFirstInOrderAndLearningKitLevelsAreLeftOut) {
    struct Case {
        std::vector<int> reply;
        std::vector<int> shown;
    };
    // In the first case 7 drops out as a learning-kit level, and 2 and 1 move to the front sorted
    // by order. The rest keep the reply order 3, 5, 4, since Explorer's 3 and 4 are already in
    // order around 5. In the second case 4 and 3 share a program but stand in the wrong order, so
    // they are sorted.
    for (const Case& c : std::vector<Case>{
             {{3, 2, 5, 1, 7, 4}, {1, 2, 3, 5, 4}},
             {{4, 3}, {3, 4}},
             {{5, 99, 1}, {1, 5, 99}},  // a level the catalogue does not know stays among the others
             {{1, 2}, {1, 2}},
         }) {
        InAppReportJson reply;
        for (int id : c.reply) reply.AddLevelTab(Level(id, "L" + std::to_string(id)));
        const auto arrangement = IARManager::ArrangeTabs(reply, kCatalogue, ProgramType::Undefined, 1);
        EXPECT_EQ(LevelIds(reply, arrangement), c.shown);
        EXPECT_EQ(arrangement.chosen, 0u) << "without a chosen program the first tab is shown";
    }
}

TEST(IARTabOrderTest, TheChosenLevelFollowsItsEntryThroughTheOrdering) {
    InAppReportJson reply;
    for (int id : {3, 7, 4, 2, 1}) reply.AddLevelTab(Level(id, "L" + std::to_string(id)));
    struct Case {
        ProgramType selected;
        int chosenLevelId;
        int shownLevelId;
    };
    // Level 4 moves from index 2 of the reply to index 3 of the row, and the choice must move with
    // it. The first tab is shown instead for 7, which is left out, for 42, which the reply lacks,
    // and for 4 while the program is Undefined.
    for (const Case& c : {Case{ProgramType::Explorer, 4, 4}, Case{ProgramType::FullVersion, 1, 1},
                          Case{ProgramType::FullVersion, 7, 1}, Case{ProgramType::Undefined, 4, 1},
                          Case{ProgramType::HourOfCode, 42, 1}}) {
        // ArrangeTabs may add a level to the reply it is given, so each case works on its own
        // copy.
        InAppReportJson copy = reply;
        const auto arrangement = IARManager::ArrangeTabs(copy, kCatalogue, c.selected, c.chosenLevelId);
        ASSERT_EQ(LevelIds(copy, arrangement), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(copy.levelTabs[arrangement.entries[arrangement.chosen].level].levelId, c.shownLevelId)
            << "chosen " << c.chosenLevelId;
    }
}

TEST(IARTabOrderTest, AReplyWithNoLevelToShowGetsOneEmptyLevel) {
    // Covers both ways to end up with nothing: no levels at all, and only learning-kit levels. The
    // chosen id 7 occurs in the second reply, yet must not bring a dropped level back.
    for (const std::vector<int>& levels : {std::vector<int>{}, std::vector<int>{7, 7}}) {
        InAppReportJson reply;
        for (int id : levels) reply.AddLevelTab(Level(id, "Kit"));
        const auto arrangement = IARManager::ArrangeTabs(reply, kCatalogue, ProgramType::FullVersion, 7);
        ASSERT_EQ(arrangement.entries.size(), 1u);
        const InAppReportJson::LevelTab& shown = reply.levelTabs[arrangement.entries[0].level];
        EXPECT_FALSE(shown.played);
        EXPECT_EQ(shown.levelName, "");
        EXPECT_EQ(shown.report.score, 0);
        EXPECT_TRUE(shown.report.kps.empty());
        EXPECT_EQ(arrangement.entries[0].program, ProgramType::Undefined);
        EXPECT_EQ(arrangement.entries[0].order, -1);
    }
}

class IARManagerTest : public testing::ReportSceneFixture {};

TEST_F(IARManagerTest, UpToThreeTabsGoInTheFirstRowMoreInTheSecond) {
    InAppReportJson three;
    for (int id : {5, 2, 1}) three.AddLevelTab(Level(id, "L" + std::to_string(id)));
    ShowReply(three);
    EXPECT_TRUE(Active("TabRow_1_To_3"));
    EXPECT_FALSE(Active("TabRow_More_Than_3"));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"L1", "L2", "L5"}));
    EXPECT_EQ(Tab(0).Owner().Parent()->Name(), "TabRow_1_To_3");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Interactable(Tab(i).tabButton));
    EXPECT_FALSE(Tab(0).decorationObject.Get()->ActiveSelf());

    // Level 3 is appended after 5 and stays there in the row, so ids do not decide the order.
    // Reusing the same manager also checks that a second report replaces the first one's tabs;
    // leftovers would make the count below 7 instead of 4.
    InAppReportJson four = three;
    four.AddLevelTab(Level(3, "L3"));
    Manager().ShowReport(four);
    Frames(1);
    EXPECT_FALSE(Active("TabRow_1_To_3"));
    EXPECT_TRUE(Active("TabRow_More_Than_3"));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"L1", "L2", "L5", "L3"}));
    EXPECT_EQ(Tab(3).Owner().Parent()->Name(), "TabRow_More_Than_3");
    std::vector<IARTabController*> all;
    Find("InAppReportCanvas")->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 4u) << "the first build's tabs are gone";
}

// The only tab is selected without a press. Its decoration shows because SetIsInteractable gives
// it the opposite state of the button.
TEST_F(IARManagerTest, ASingleTabCannotBePressedAndShowsItsDecoration) {
    InAppReportJson one;
    one.AddLevelTab(Level(1, "Moon Base"));
    ShowReply(one);
    ASSERT_EQ(TabNames().size(), 1u);
    EXPECT_FALSE(Interactable(Tab(0).tabButton));
    EXPECT_TRUE(Tab(0).decorationObject.Get()->ActiveSelf());
    EXPECT_TRUE(Tab(0).IsSelected());
}

TEST_F(IARManagerTest, TheChosenLevelOfTheChosenProgramIsShownFirst) {
    account::AccountStore::SetLCSelectedProgramType(ProgramType::Explorer);
    account::AccountStore::SetChosenLevelId(4);
    InAppReportJson reply;
    for (int id : {3, 4, 7, 1}) reply.AddLevelTab(Level(id, "L" + std::to_string(id)));
    ShowReply(reply);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"L1", "L3", "L4"}));
    EXPECT_EQ(ShownLevel(), "L4");
    EXPECT_TRUE(Tab(2).IsSelected());
    EXPECT_FALSE(Tab(0).IsSelected());
}

TEST_F(IARManagerTest, PressingATabShowsItsLevelAndPressingItAgainChangesNothing) {
    InAppReportJson reply;
    reply.AddLevelTab(Level(1, "Moon Base", true, 80));
    reply.AddLevelTab(Level(2, "Red Planet", true, 30));
    ShowReply(reply);
    EXPECT_EQ(ShownLevel(), "Moon Base");
    // Page 2 serves as a marker: showing a tab's report returns to page 1, so a redraw caused by
    // the next press would be noticed.
    Manager().OnNextBtnClick();
    Frames(1);
    ASSERT_EQ(Manager().currPage, 2);

    Tab(0).tabButton.Get()->Press();  // the tab on show
    Frames(1);
    EXPECT_EQ(Manager().currPage, 2) << "nothing was redrawn";

    Tab(1).tabButton.Get()->Press();
    Frames(1);
    EXPECT_EQ(ShownLevel(), "Red Planet");
    EXPECT_EQ(Manager().currPage, 1);
    EXPECT_TRUE(Tab(1).IsSelected());
    EXPECT_FALSE(Tab(0).IsSelected());
    // The selected picture depends on the tab's program, while the unselected one is shared by all
    // tabs.
    EXPECT_EQ(Tab(1).tabBgImg.Get()->sprite, "Images/IAR/Tab_FullVersion");
    EXPECT_EQ(Tab(0).tabBgImg.Get()->sprite, "Images/IAR/Tab_Unselected");
    EXPECT_EQ(Tab(1).tabNameTxt.Get()->GetText().colour.r, 1);
    EXPECT_EQ(Tab(0).tabNameTxt.Get()->GetText().colour.r, 0);
    EXPECT_TRUE(Tab(1).Owner().FindChild("SelectedMark")->ActiveSelf());
    EXPECT_FALSE(Tab(0).Owner().FindChild("SelectedMark")->ActiveSelf());
}

TEST_F(IARManagerTest, PlayMissionOpensTheShownLevelOfItsProgram) {
    InAppReportJson reply;
    reply.AddLevelTab(Level(4, "Kelp Forest"));
    reply.AddLevelTab(Level(1, "Moon Base"));
    ShowReply(reply);
    Tab(1).tabButton.Get()->Press();  // Kelp Forest, after the full version's level
    Frames(1);
    ASSERT_TRUE(Interactable(View().playMissionBtn));
    View().playMissionBtn.Get()->Press();
    Frames(1);
    // The press has to store the id, program and key as well as change the scene. Values left from
    // level 1, the tab to the left, would fail here.
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 4);
    EXPECT_EQ(account::AccountStore::LCSelectedProgramType(), ProgramType::Explorer);
    EXPECT_EQ(account::AccountStore::ChosenLevelKey(), 2);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "LearningCenterLevel");
}

TEST_F(IARManagerTest, PlayMissionIsOffForALevelTheCatalogueDoesNotKnowAndForTheEmptyTab) {
    for (const InAppReportJson& reply : {InAppReportJson{{Level(99, "Unknown")}}, InAppReportJson{}}) {
        ShowReply(reply);
        EXPECT_FALSE(Interactable(View().playMissionBtn));
        // The handler is called directly, past the disabled button, to check that it refuses by
        // itself: the scene stays and a warning is logged.
        Manager().OnPlayMissionBtnClick();
        Frames(1);
        EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "InAppReport");
        EXPECT_TRUE(LoggedWarning("not in the content catalogue"));
    }
}

TEST_F(IARManagerTest, BackReturnsToTheSceneThatOpenedTheReport) {
    // The back press leads to the scene stored here, whichever level is shown, so an empty reply
    // is enough.
    core::GameDataCtx::Current().IAREntryScene = core::SceneMapping::Scene::LearningKit;
    ShowReply({});
    Find("BackButton")->GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "LearningKit");
}

}  // namespace
}  // namespace tw::screens
