// The progress report in a real window against the local game server: two results stored through
// the game's own result request, the report opened, its tabs and pages pressed with the pointer,
// and a screenshot of the screen written to the build folder.
#include <gtest/gtest.h>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/report/testing/ReportServerFixture.h"

namespace tw::analytics {
namespace {

class ReportWindowTest : public tw::testing::WindowTestOf<tw::screens::testing::ReportServerFixture> {};

TEST_F(ReportWindowTest, TheReportOfTwoPlayedQuestionsIsPressedThroughAndPhotographed) {
    PlayTwoQuestions();
    ASSERT_TRUE(OpenReport());
    ASSERT_EQ(ShownLevel(), "Moon Base");
    Frames(30);  // the disk, the grade and the first page settle
    tw::testing::PointerDriver pointer(GetEngine());

    ASSERT_TRUE(pointer.Click("LevelTab_2"));
    EXPECT_EQ(ShownLevel(), "Red Planet");
    EXPECT_TRUE(Active("NoData"));
    ASSERT_TRUE(pointer.Click("LevelTab_1"));
    EXPECT_EQ(ShownLevel(), "Moon Base");
    Frames(30);

    ASSERT_TRUE(pointer.Click("NextPageButton"));
    EXPECT_EQ(Manager().currPage, 2);
    Frames(30);
    const desktop::PixelImage completeness = host->Capture();
    EXPECT_GT(InkIn(completeness, BoxOf("CompletedNumTxt")), 20) << "the three-star count is drawn";
    ASSERT_TRUE(pointer.Click("PrevPageButton"));
    EXPECT_EQ(Manager().currPage, 1);
    Frames(30);

    const desktop::PixelImage image = Screenshot("InAppReport", 0);
    EXPECT_GT(InkIn(image, BoxOf("MissionPlayedNumTxt")), 50) << "\"2 / 5\" is drawn";
    EXPECT_GT(InkIn(image, BoxOf("StarCollectedNumTxt")), 50) << "\"5 / 15\" is drawn";
    EXPECT_GT(InkIn(image, BoxOf("ScoreTxt")), 50);
    // A third of the stars: the lowest band's orange avatar, and a disk filled a quarter with yellow.
    EXPECT_GT(ShareOf(image, BoxOf("Avatar"), engine::Colour::FromHex(0xF2994A)), 0.2f);
    EXPECT_GT(ShareOf(image, BoxOf("GradeDisk"), engine::Colour::FromHex(0xFFC928)), 0.02f);
    EXPECT_GT(ShareOf(image, BoxOf("LevelTab_1"), engine::Colour::FromHex(0x2F80ED)), 0.3f)
        << "the chosen tab in its program's colour";
}

}  // namespace
}  // namespace tw::analytics
