/*
 * Runs the report scene against the local game server and checks the figures, tabs and popup it
 * ends up showing. Play results are stored through the game's own result request before the report
 * opens, because the figures come from the server's reply. OpenReport returns true for a report
 * and for an error popup alike, so the tests tell the two apart by the popup's buttons.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "platform/engine/ui/Button.h"
#include "screens/report/testing/ReportServerFixture.h"

namespace tw::analytics {
namespace {

class ReportServerTest : public screens::testing::ReportServerFixture {
protected:
    // Find sees active objects only, so pressing a hidden button fails the assertion. A failed
    // assertion leaves just this helper, and the calling test goes on.
    void Press(const std::string& name) {
        engine::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Press();
        Frames(1);
    }
};

TEST_F(ReportServerTest, TwoPlayedQuestionsShowTheirMissionsAndStarsInTheirLevel) {
    PlayTwoQuestions();
    ASSERT_TRUE(OpenReport());
    ASSERT_FALSE(Active("GeneralYellowButton_TRY_AGAIN"));
    // The learning kit's levels are left out; the full version comes first.
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Moon Base", "Red Planet", "Coral Reef", "Kelp Forest",
                                                    "First Steps", "Loops"}));
    EXPECT_TRUE(Active("TabRow_More_Than_3"));
    EXPECT_EQ(ShownLevel(), "Moon Base") << "the chosen level of the chosen program";
    EXPECT_FALSE(Active("NoData"));
    // Five missions at three stars each make 15, of which 3 + 2 were won; 5 / 15 is 33.3%, shown
    // as 33. The times add up to 42 + 65 = 107 seconds, shown as one whole minute.
    EXPECT_EQ(Shown("MissionPlayedNumTxt"), "2 / 5");
    EXPECT_EQ(Shown("StarCollectedNumTxt"), "5 / 15");
    EXPECT_EQ(Shown("ScoreTxt"), "33");
    EXPECT_EQ(Shown("GradeTxt"), "Keep going");
    EXPECT_EQ(Shown("TimeSpentHrTxt"), "0");
    EXPECT_EQ(Shown("TimeSpentMinTxt"), "01");
    EXPECT_EQ(Shown("LastUpdateTxt").rfind("Last updated: ", 0), 0u);
    // The three-star mission counts as completed and the two-star one as attempted; the three left
    // of five give 60% not played.
    EXPECT_EQ(View().completedNumTxt.Get()->Value(), "1");
    EXPECT_EQ(View().attemptedNumTxt.Get()->Value(), "1");
    EXPECT_EQ(View().notPlayedPercentageTxt.Get()->Value(), "60%");
    EXPECT_EQ(View().knowledgePointNumTxt.Get()->Value(), "0 / 2");
    ASSERT_EQ(Manager().iARGradeBreakdownControllers.size(), 2u);
    EXPECT_EQ(Manager().iARGradeBreakdownControllers[0].Get()->breakdownNameTxt.Get()->Value(),
              "Learn: crystal walk");
    EXPECT_EQ(Manager().iARGradeBreakdownControllers[0].Get()->gradeTxt.Get()->Value(), "Good");

    // A level nobody played shows the no-data layout.
    Press("LevelTab_2");
    EXPECT_EQ(ShownLevel(), "Red Planet");
    EXPECT_TRUE(Active("NoData"));
    EXPECT_FALSE(Active("PageController"));
}

TEST_F(ReportServerTest, TheServerDownShowsThePopupAndTryAgainShowsTheReport) {
    PlayTwoQuestions();
    core::GameConfig::SetBaseURL("http://127.0.0.1:1");  // nothing listens there
    ASSERT_TRUE(OpenReport());
    ASSERT_TRUE(Active("GeneralYellowButton_CLOSE"));
    ASSERT_TRUE(Active("GeneralYellowButton_TRY_AGAIN"));
    EXPECT_EQ(Shown("ContentText"), ui::LanguageManager::Instance()->GetWord("SERVER_CONNECTION_FAILED"));
    EXPECT_TRUE(Manager().iARTabControllers.empty());

    core::GameConfig::SetBaseURL(root);  // the server is back
    Press("GeneralYellowButton_TRY_AGAIN");
    // This wait also ends on a popup, so the check after it is what proves the retry worked.
    ASSERT_TRUE(WaitForReportOrPopup());
    EXPECT_FALSE(Active("GeneralYellowButton_TRY_AGAIN"));
    EXPECT_EQ(Shown("MissionPlayedNumTxt"), "2 / 5");
}

TEST_F(ReportServerTest, CloseOnThePopupReturnsToTheSceneThatOpenedTheReport) {
    core::GameDataCtx::Current().IAREntryScene = core::SceneMapping::Scene::LearningCenterLevel;
    FailNext("api/user/report", "envelope", 500);
    ASSERT_TRUE(OpenReport());
    Press("GeneralYellowButton_CLOSE");
    // Press has already run one frame; this one lets the scene change take effect.
    Frames(1);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "LearningCenterLevel");
}

}  // namespace
}  // namespace tw::analytics
