/*
 * Checks the progress report's view in two ways: the static formatting rules on bare values, and
 * the whole screen through the report fixture. The screen tests hand InAppReportJson levels to the
 * manager, let a counted number of frames run, then read the widgets back. The clock is pinned to
 * kNow, so texts that depend on the time come out the same on each run. The animation checks lean
 * on the view's default steps (a tenth of the target fill, 10 canvas units of slide), so changing
 * those defaults changes the frame counts needed here.
 */
#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "core/GameUtilConversions.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/report/IARAssetRef.h"
#include "screens/report/IARUIManager.h"
#include "screens/report/testing/ReportSceneFixture.h"

namespace tw::analytics {
namespace {

using Grade = IAREnum::Grade;
using Tamblewood::Core::GameUtilConversions;
using tw::screens::testing::Level;

// Two edges matter here: a total of 0 must give an empty bar instead of dividing by zero, and 5
// gained of 4 would be 1.25, which is held at 1.
TEST(IARFormatTest, ScoresFractionsAndPercentages) {
    EXPECT_EQ(IARUIManager::ScoreText(-5), "0");
    EXPECT_EQ(IARUIManager::ScoreText(0), "0");
    EXPECT_EQ(IARUIManager::ScoreText(72), "72");
    EXPECT_EQ(IARUIManager::OutOf(3, 10), "3 / 10");
    EXPECT_EQ(IARUIManager::PageText(2, 4), "2 / 4");
    EXPECT_EQ(IARUIManager::Percentage(40), "40%");
    EXPECT_EQ(IARUIManager::Percentage(0), "0%");
    EXPECT_FLOAT_EQ(IARUIManager::KnowledgePointFill(2, 4), 0.5f);
    EXPECT_FLOAT_EQ(IARUIManager::KnowledgePointFill(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(IARUIManager::KnowledgePointFill(5, 4), 1.0f);
}

// Minutes are cut, not rounded: 125'000 ms is 2 min 5 s and shows 02. Under an hour any time above
// zero shows at least 01, so even 1 ms does. From the hour on that minimum no longer applies:
// 7'259'999 ms is 2 h 0 min 59.999 s and shows 2 and 00.
TEST(IARFormatTest, TimeSpentInHoursAndTwoDigitMinutes) {
    struct Case {
        int milliseconds;
        const char* hours;
        const char* minutes;
    };
    for (const Case& c :
         {Case{0, "0", "00"}, Case{-60000, "0", "00"}, Case{1, "0", "01"}, Case{59'999, "0", "01"},
          Case{60'000, "0", "01"}, Case{125'000, "0", "02"}, Case{3'599'999, "0", "59"},
          // A whole hour shows no extra minute.
          Case{3'600'000, "1", "00"}, Case{3'660'000, "1", "01"}, Case{7'259'999, "2", "00"},
          Case{36'000'000, "10", "00"}}) {
        EXPECT_EQ(IARUIManager::TimeSpent(c.milliseconds), (IARUIManager::TimeSpentText{c.hours, c.minutes}))
            << c.milliseconds;
    }
}

TEST(IARFormatTest, TheGradeDiskFillsByGrade) {
    // The fills are written out here instead of being read from the dictionary, so a changed entry
    // fails the test.
    const std::pair<Grade, float> fills[] = {
        {Grade::None, 0.0f},     {Grade::Grade1, 0.248f}, {Grade::Grade2, 0.332f},
        {Grade::Grade3, 0.415f}, {Grade::Grade4, 0.499f}, {Grade::Grade5, 0.583f},
        {Grade::Grade6, 0.667f}, {Grade::Grade7, 0.75f},  {Grade::Grade8, 1.0f}};
    for (const auto& [grade, fill] : fills) EXPECT_FLOAT_EQ(IARUIManager::GradeFill(grade), fill);
    EXPECT_EQ(IARUIManager::GradeColorMaskTargetFillAmountDict().size(), 9u);
    // An enum class is an int underneath unless told otherwise, so 12 is a legal value with no
    // entry in the dictionary, and the lookup has to fall back to an empty disk.
    EXPECT_FLOAT_EQ(IARUIManager::GradeFill(static_cast<Grade>(12)), 0.0f);
}

class IARUIManagerTest : public tw::screens::testing::ReportSceneFixture {
protected:
    // Noon UTC, so the dates below read the same in every time zone.
    static constexpr std::int64_t kNow = 1699963200;  // 2023-11-14 12:00 UTC

    // The figures agree with one another: 2 + 1 + 2 missions make the total of 5, three of them
    // are played, and the shares are 40, 20 and 40 percent. Score 72 falls in Grade5, whose fill
    // of 0.583 the disk tests count on.
    static InAppReportJson::LevelTab PlayedLevel() {
        InAppReportJson::LevelTab level = Level(1, "Moon Base", true, 72);
        InAppReportJson::Report& report = level.report;
        report.grade = "Great";
        report.timeSpent = 3'720'000;
        report.missionTotal = 5;
        report.missionPlayed = 3;
        report.starTotal = 15;
        report.starCollected = 7;
        report.recommendation = "Play the 2 missions you have not tried yet.";
        report.kpTotal = 2;
        report.kpGained = 1;
        report.kps = {{"Learn: crystal walk", "Excellent", 12, 100}, {"Learn: jumps", "Keep going", 13, -10}};
        report.completeness = {{2, 40}, {1, 20}, {2, 40}};
        report.tryToImprove = {"Learn: jumps", "Replay the missions of Learn: jumps."};
        report.lastUpdateAt = kNow - 5 * 60;
        return level;
    }
    // The clock is replaced before ShowReport, because the "ago" text is worked out from it while
    // the report is filled. One frame has already run on return, so animation tests count from
    // frame 1, not 0.
    void ShowLevels(std::vector<InAppReportJson::LevelTab> levels) {
        OpenReport(false);
        Manager().clock = [] { return GameUtilConversions::ConvertTimestampLongToDateTime(kNow); };
        Manager().ShowReport(InAppReportJson{std::move(levels)});
        Frames(1);
    }
    static float DiskFill() { return View().gradeColorMaskImg.Get()->fillAmount; }
    static float BarFill() { return View().knowledgePointBarImg.Get()->fillAmount; }
    // Pages are numbered from 1 as on screen, while the array starts at 0.
    static engine::Vec2 PagePosition(int page) {
        return View()
            .pageObjsDrawer[static_cast<std::size_t>(page - 1)]
            .Get()
            ->GetComponent<engine::RectTransform>()
            ->AnchoredPosition();
    }
};

TEST_F(IARUIManagerTest, APlayedLevelShowsEveryFigureAsTheRulesSay) {
    // The name is stored before the report opens, so it is there when the view writes its labels.
    AccountStore::SetDisplayName("Ada");
    ShowLevels({PlayedLevel()});
    // Worked from the sample: 3'720'000 ms is 62 minutes, so 1 and 02; the last update lies 5 * 60
    // seconds before kNow, so 5 mins.
    const std::pair<const char*, const char*> shown[] = {
        {"UserNameTxt", "Ada"},
        {"GradeTextTxt", "Grade"},
        {"GradeTxt", "Great"},
        {"ScoreTxt", "72"},
        {"ScoreDenominatorTxt", " / 100"},
        {"OverallScoreTxt", "Overall Score"},
        {"TimeSpentHrTxt", "1"},
        {"TimeSpentMinTxt", "02"},
        {"TimeSpentHrUnitTxt", "h"},
        {"MissionPlayedNumTxt", "3 / 5"},
        {"StarCollectedNumTxt", "7 / 15"},
        {"LastUpdateTxt", "Last updated: 5 mins ago"},
        {"PageNumTxt", "1 / 4"},
    };
    for (const auto& [label, text] : shown) EXPECT_EQ(Shown(label), text) << label;
    // Grade5 belongs to the middle avatar band, Grade3 to Grade5.
    EXPECT_EQ(View().avatarImg.Get()->sprite, "Images/IAR/Avatar_Level2");
    EXPECT_EQ(View().levelIconImg.Get()->sprite, "Images/IAR/LevelIcon_FullVersion_1");
    EXPECT_FALSE(Active("NoData"));
    EXPECT_TRUE(Active("PageController"));
    EXPECT_TRUE(Interactable(View().playMissionBtn));

    // The other pages' texts are set while hidden.
    const auto text = [](const IARUIManager::Label& label) { return label.Get()->Value(); };
    EXPECT_EQ(text(View().completedNumTxt), "2");
    EXPECT_EQ(text(View().completedPercentageTxt), "40%");
    EXPECT_EQ(text(View().attemptedPercentageTxt), "20%");
    EXPECT_EQ(text(View().notPlayedNumTxt), "2");
    EXPECT_EQ(text(View().completedTxt), "3 stars");
    EXPECT_EQ(text(View().knowledgePointNumTxt), "1 / 2");
    EXPECT_EQ(text(View().recommendationContentTxt), "Play the 2 missions you have not tried yet.");
    EXPECT_EQ(text(View().tryImproveNameTxt), "Learn: jumps");
    EXPECT_EQ(text(View().tryImproveDescriptionTxt), "Replay the missions of Learn: jumps.");
    EXPECT_FALSE(View().tryImproveNameTxt_RTL.Get()->ActiveSelf());
    // The bar's target, 1 of 2, is worked out when the report is filled, before page 3 is ever
    // opened; the bar itself fills later.
    EXPECT_FLOAT_EQ(View().KnowledgePointBarTarget(), 0.5f);

    // One breakdown row per knowledge point, on its grade's label; a negative score is the lowest band.
    const auto& rows = Manager().iARGradeBreakdownControllers;
    // An assertion, since the lines below index both rows and must not run on a shorter list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Get()->breakdownNameTxt.Get()->Value(), "Learn: crystal walk");
    EXPECT_EQ(rows[0].Get()->gradeTxt.Get()->Value(), "Excellent");
    EXPECT_EQ(rows[0].Get()->gradeBgImg.Get()->sprite, "Images/IAR/GradeLabel_Level3");
    EXPECT_EQ(rows[1].Get()->gradeBgImg.Get()->sprite, "Images/IAR/GradeLabel_Level1");
}

TEST_F(IARUIManagerTest, EveryTextTakesTheLanguagesFontHiddenOnesToo) {
    // The language is set before the report opens, so the texts have to pick up its font while the
    // report is being set up.
    LanguageManager::Instance()->SetLang(LangType::Thai);
    ShowLevels({PlayedLevel()});
    const std::string font = LanguageManager::Instance()->GetFont();
    std::vector<engine::Text*> texts;
    Find("InAppReportCanvas")->GetComponentsInChildren(texts, true);
    // Guards the loop below, which would pass without checking anything if the search found no
    // texts.
    ASSERT_GT(texts.size(), 40u);
    for (engine::Text* text : texts) EXPECT_EQ(text->font, font) << text->Owner().PathName();
}

// The opposite of the animated case: after the single frame of ShowLevels the grade text is
// already opaque and page 1 stands at the end pose, {0, 0}. The score of -3 shows as 0.
TEST_F(IARUIManagerTest, AnUnplayedLevelShowsTheNoDataLayoutAtOnce) {
    InAppReportJson::LevelTab level = Level(2, "Red Planet", false, -3);
    level.report.grade = "Not started";
    ShowLevels({level});
    EXPECT_TRUE(Active("NoData"));
    EXPECT_EQ(Shown("NoDataTitleTxt"), "No Report Yet");
    EXPECT_FALSE(Active("PageController"));
    EXPECT_EQ(Shown("ScoreTxt"), "0");
    EXPECT_EQ(View().avatarImg.Get()->sprite, "Images/IAR/Avatar_Dim");
    EXPECT_FLOAT_EQ(View().gradeTxt.Get()->GetText().colour.a, 1) << "the grade text is there at once";
    EXPECT_EQ(PagePosition(1), View().pageSlideAnchoredPoses[1]) << "no page animation";
}

TEST_F(IARUIManagerTest, APlayedLevelAnimatesItsDiskGradeTextAndFirstPage) {
    ShowLevels({PlayedLevel()});  // one frame has run since
    const float target = IARUIManager::GradeFill(Grade::Grade5);
    // One frame adds a tenth of the target, not a tenth of the disk: 0.1 * 0.583 = 0.0583. Four
    // more frames bring it to half the target.
    EXPECT_NEAR(DiskFill(), 0.1f * target, 1e-5f);
    EXPECT_LT(View().gradeTxt.Get()->GetText().colour.a, 0.5f);
    EXPECT_NE(PagePosition(1), View().pageSlideAnchoredPoses[1]);
    Frames(4);
    EXPECT_NEAR(DiskFill(), 0.5f * target, 1e-5f);
    // Now 25 frames in all, well past the ten steps of the disk and the six of the slide (60 units
    // at 10 a frame), so the values must have stopped exactly at their ends.
    Frames(20);
    EXPECT_FLOAT_EQ(DiskFill(), target);
    EXPECT_GE(View().gradeTxt.Get()->GetText().colour.a, 1.0f);
    EXPECT_EQ(PagePosition(1), View().pageSlideAnchoredPoses[1]);
}

TEST_F(IARUIManagerTest, SwitchingTabsRestartsTheDiskFromEmpty) {
    InAppReportJson::LevelTab second = PlayedLevel();
    second.levelId = 2;
    second.levelName = "Red Planet";
    // Score 100 falls in Grade8, whose fill is 1, so a run towards the new target is easy to tell
    // from one towards 0.583.
    second.report.score = 100;
    ShowLevels({PlayedLevel(), second});
    Frames(3);
    // Four frames have run, so the first disk stands near 0.4 of its target and is still moving
    // when the tab is pressed.
    ASSERT_GT(DiskFill(), 0.3f * IARUIManager::GradeFill(Grade::Grade5));
    Tab(1).tabButton.Get()->Press();
    // The disk is emptied within the press itself, before another frame runs. The next frame must
    // show a single step of 0.1; an old run left going would also write to the same image.
    EXPECT_FLOAT_EQ(DiskFill(), 0.0f);
    Frames(1);
    EXPECT_NEAR(DiskFill(), 0.1f, 1e-5f) << "towards Grade8's full disk";
    Frames(12);
    EXPECT_FLOAT_EQ(DiskFill(), 1.0f);
}

TEST_F(IARUIManagerTest, ThePageArrowsStepThroughFourPagesAndGreyOutAtTheEnds) {
    ShowLevels({PlayedLevel()});
    const auto arrowColour = [](const engine::Ref<engine::Image>& arrow) { return arrow.Get()->colour; };
    EXPECT_FALSE(Interactable(View().prevPageBtn));
    EXPECT_TRUE(Interactable(View().nextPageBtn));
    EXPECT_EQ(arrowColour(View().prevPageArrowImg), GameDataConstant::LightGreyColor);
    EXPECT_EQ(arrowColour(View().nextPageArrowImg), GameDataConstant::BlueColor_BtnIcon);
    // Called directly, past the disabled button, so the manager's own limit is tested and not just
    // the button's state. The same is done after page 4.
    Manager().OnPrevBtnClick();
    EXPECT_EQ(Manager().currPage, 1) << "nothing before the first page";

    // After every step exactly one of the four pages may be active, the current one.
    for (int page = 2; page <= 4; ++page) {
        View().nextPageBtn.Get()->Press();
        Frames(1);
        EXPECT_EQ(Manager().currPage, page);
        EXPECT_EQ(Shown("PageNumTxt"), std::to_string(page) + " / 4");
        for (int other = 1; other <= 4; ++other) {
            EXPECT_EQ(View().pageObjsDrawer[static_cast<std::size_t>(other - 1)].Get()->ActiveSelf(),
                      other == page);
        }
    }
    EXPECT_FALSE(Interactable(View().nextPageBtn));
    EXPECT_EQ(arrowColour(View().nextPageArrowImg), GameDataConstant::LightGreyColor);
    EXPECT_EQ(arrowColour(View().prevPageArrowImg), GameDataConstant::BlueColor_BtnIcon);
    Manager().OnNextBtnClick();
    EXPECT_EQ(Manager().currPage, 4) << "nothing after the last page";
    View().prevPageBtn.Get()->Press();
    EXPECT_EQ(Manager().currPage, 3);
}

TEST_F(IARUIManagerTest, TheKnowledgeBarFillsOnceThePageHasSlidInAndEmptiesOnEveryPageChange) {
    ShowLevels({PlayedLevel()});
    // Two clicks with no frame between them, so page 2's slide is cut short and only page 3's
    // should be running.
    Manager().OnNextBtnClick();
    Manager().OnNextBtnClick();  // page 3
    EXPECT_FLOAT_EQ(BarFill(), 0.0f);
    // Three steps of 10 units cannot cover the 60 units of the slide, so the bar has to be waiting
    // still. The next 20 frames leave room for the rest of the slide and the ten steps of the bar.
    Frames(3);
    EXPECT_FLOAT_EQ(BarFill(), 0.0f) << "still sliding";
    Frames(20);
    EXPECT_FLOAT_EQ(BarFill(), 0.5f);
    Manager().OnPrevBtnClick();
    EXPECT_FLOAT_EQ(BarFill(), 0.0f);
}

// LastUpdatedText is static and takes the present as an argument, so no report is opened. 20
// seconds round up to 1 min, while 3 hours and 5 seconds drop the seconds; 14 days still count as
// days, and 20 days give the date.
TEST_F(IARUIManagerTest, TheLastUpdateCountsBackFromNow) {
    const auto now = GameUtilConversions::ConvertTimestampLongToDateTime(kNow);
    struct Case {
        std::int64_t ago;
        const char* text;
    };
    for (const Case& c :
         {Case{20, "Last updated: 1 min ago"}, Case{59 * 60, "Last updated: 59 mins ago"},
          Case{3 * 3600 + 5, "Last updated: 3 hours ago"}, Case{86400, "Last updated: 1 day ago"},
          Case{14 * 86400, "Last updated: 14 days ago"}, Case{20 * 86400, "Last updated: Oct 25, 2023"}}) {
        EXPECT_EQ(IARUIManager::LastUpdatedText(kNow - c.ago, now), c.text) << c.ago;
    }
}

TEST_F(IARUIManagerTest, PicturesComeFromTheTableByProgramLevelAndGradeBand) {
    // Showing a report first means the scene builder has filled the table being read.
    ShowLevels({PlayedLevel()});
    const IARAssetRef& assets = *Manager().assets.Get();
    using Program = LCEnum::ProgramType;
    EXPECT_EQ(assets.GetTagSelectedSprite(Program::Explorer, 2), "Images/IAR/Tab_Explorer");
    EXPECT_EQ(assets.GetLevelIconSprite(Program::HourOfCode, 2), "Images/IAR/LevelIcon_HourOfCode_2");
    EXPECT_EQ(assets.GetLevelIconSprite(Program::FullVersion, 3), "Images/IAR/LevelIcon_FullVersion_3")
        << "the third level has its own planet";
    EXPECT_EQ(assets.GetLevelIconSprite(Program::Explorer, 3), "Images/IAR/LevelIcon_Explorer_2")
        << "a level without one takes its program's nearest";
    EXPECT_EQ(assets.GetLevelIconSprite(Program::LearningKit, 1), "Images/IAR/LevelIcon_FullVersion_1")
        << "no entry: the first one";
    struct Case {
        int grade;
        const char* avatar;
        const char* label;
    };
    // The values sit on the edges of the bands: 1 to 2, 3 to 5 and 6 to 8. Outside 1 to 8 the
    // avatar goes dim, but there is no dim label, so the label takes the lowest one.
    for (const Case& c :
         {Case{0, "Avatar_Dim", "GradeLabel_Level1"}, Case{1, "Avatar_Level1", "GradeLabel_Level1"},
          Case{2, "Avatar_Level1", "GradeLabel_Level1"}, Case{3, "Avatar_Level2", "GradeLabel_Level2"},
          Case{5, "Avatar_Level2", "GradeLabel_Level2"}, Case{6, "Avatar_Level3", "GradeLabel_Level3"},
          Case{8, "Avatar_Level3", "GradeLabel_Level3"}, Case{9, "Avatar_Dim", "GradeLabel_Level1"},
          Case{-1, "Avatar_Dim", "GradeLabel_Level1"}}) {
        EXPECT_EQ(assets.GetAvatarSprite(static_cast<Grade>(c.grade)), std::string("Images/IAR/") + c.avatar);
        EXPECT_EQ(assets.GetGradeColorLabelSprite(static_cast<Grade>(c.grade)),
                  std::string("Images/IAR/") + c.label);
    }
    // A table nobody filled has no first entry to fall back on, so the lookups must report nothing
    // instead of reading past an empty list.
    IARAssetRef empty;
    EXPECT_EQ(empty.GetIARAssetsByLevel(Program::FullVersion, 1), nullptr);
    EXPECT_EQ(empty.GetTagSelectedSprite(Program::FullVersion, 1), std::nullopt);
}

}  // namespace
}  // namespace tw::analytics
