// The progress report in a real window against the local game server: two results stored through
// the game's own result request, the report opened, its tabs and pages pressed with the pointer,
// and a screenshot of the screen written to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/report/testing/ReportServerSupport.h"

namespace tw::analytics {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 450;

class ReportWindowTest : public testing::ReportServerFixture {
protected:
    using Box = tw::testing::WindowTesting::Box;

    void SetUp() override {
        ReportServerFixture::SetUp();
        if (HasFatalFailure()) return;
        host = tw::testing::WindowTesting::OpenHiddenWindow(GetEngine(), kWidth, kHeight);
        if (!host) GTEST_SKIP() << "no display can be opened";
    }
    void TearDown() override { host.reset(); }

    Box BoxOf(const std::string& name) {
        return tw::testing::WindowTesting::BoxOf(GetEngine(), name.c_str(), kHeight);
    }
    static int InkIn(const desktop::PixelImage& image, const Box& box) {
        return tw::testing::WindowTesting::InkIn(image, box);
    }
    static float ShareOf(const desktop::PixelImage& image, const Box& box, engine::Colour colour) {
        return tw::testing::WindowTesting::ShareOf(image, box, colour);
    }

    std::unique_ptr<desktop::DesktopHost> host;
};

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

    const std::filesystem::path file = std::filesystem::path(TW_BINARY_DIR) / "InAppReport.png";
    ASSERT_TRUE(host->SaveScreenshot(file));
    const desktop::PixelImage image = host->Capture();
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
