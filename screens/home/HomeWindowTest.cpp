// The home scene in a real window against the local game server, pressed with the pointer: the
// forced terms accepted, the guest's main panel in English and in Arabic, a program entered, the
// account's card, the offline popup and the error screen of a failed preparation; a screenshot
// of each screen is written to the build folder, named after the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "account/AccountManager.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/home/HomeSceneLinks.h"
#include "screens/home/testing/HomeSceneFixture.h"

namespace tw::account::testing {
namespace {

constexpr const char* kMain = "HomeCanvas/MainPanel";
constexpr const char* kPrograms = "HomeCanvas/ProgramPanel/ProgramList";
// The grey of the screens' small print.
constexpr engine::Colour kSoftInk = engine::Colour::FromHex(0x6B7085);

class HomeWindowTest : public tw::testing::WindowTestOf<tw::screens::testing::HomeSceneFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 20;     // frames before a screenshot
    static constexpr int kTolerance = 20;  // of a colour's share

    // The order matters: the window is closed while the old game still exists and opened again on
    // the restarted one, so what is pressed and photographed afterwards belongs to the new game.
    void RestartWithWindow() {
        CloseWindow();
        RestartGame();
        OpenWindow();
    }
};

TEST_F(HomeWindowTest, TheGuestsHomeScreenIsPressedThroughInEnglishAndArabic) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    ASSERT_TRUE(TermsForced());
    Screenshot("HomeForcedTerms", kSettle);
    tw::testing::PointerDriver pointer(GetEngine());
    const std::string terms = std::string(GateScreens::TNCPanelRootName) + "/TNCPanel/Board";
    // The terms are accepted by real presses here, the toggle before the button, and not through
    // ConfirmAccept, so the panel's own controls are covered too.
    ASSERT_TRUE(pointer.Click(terms + "/AcceptToggleBase/AcceptToggle"));
    ASSERT_TRUE(pointer.Click(terms + "/AcceptButton"));
    Frames(5);
    EXPECT_FALSE(TermsForced());
    // The acceptance is stored as the installed version. An older number would have the terms
    // forced again at the next start.
    EXPECT_EQ(AccountManager::UserAcceptedTNCPPVersion(), AccountManager::CachedTNCPPVersion());

    Screenshot("HomeMainPanel", kSettle);
    EXPECT_GT(InkIn(std::string(kMain) + "/LoginButton/Label"), 30) << "\"Log in\" is drawn";
    // Only about a third of the button's box has to be yellow, which leaves room for the label and
    // the edges.
    EXPECT_GT(ShareOf(std::string(kMain) + "/LoginButton", engine::Colour::FromHex(0xFFC928), kTolerance),
              0.3f)
        << "the yellow button of the game's style";
    // The window is 1280 wide, so the button's left edge has to lie beyond 640.
    const Box fullVersion = BoxOf(std::string(kPrograms) + "/ProgramButton_FullVersion");
    EXPECT_GT(fullVersion.left, kWidth / 2) << "the programs stand on the right";
    const Box englishIcon = BoxOf(std::string(kPrograms) + "/ProgramButton_FullVersion/Icon");
    EXPECT_LT(englishIcon.left, fullVersion.CentreX());

    LanguageManager::Instance()->SetLang(LangType::Arab);
    Screenshot("HomeMainPanel_Arabic", kSettle);
    // Measured after the screenshot, whose settling frames give the layout time to turn round. The
    // button's box is still the English one, so the test counts on the button keeping its place
    // while the icon changes sides within it.
    const Box arabicIcon = BoxOf(std::string(kPrograms) + "/ProgramButton_FullVersion/Icon");
    EXPECT_GT(arabicIcon.left, fullVersion.CentreX()) << "right to left, the icon on the right";
    EXPECT_GT(InkIn(std::string(kMain) + "/LoginButton/Label"), 30);
    // Back to English before the program is pressed, so the rest of the test runs in the language
    // it began with.
    LanguageManager::Instance()->SetLang(LangType::English);

    ASSERT_TRUE(pointer.Click(std::string(kPrograms) + "/ProgramButton_Explorer"));
    RunUntil([&] { return !loadedScenes.empty(); });
    EXPECT_EQ(AccountManager::IsGuestAccount(), 1) << "played as a guest first";
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LearningCenterLevel"});
    EXPECT_EQ(AccountManager::LCSelectedProgramType(), LCEnum::ProgramType::Explorer);
}

TEST_F(HomeWindowTest, AnAccountsCardShowsItsNameAndId) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    TNCPanelManager::ConfirmAccept();
    ASSERT_NO_FATAL_FAILURE(SignUp("window"));
    // The card is photographed in a new process, so its name and id come from the account kept on
    // the device and not from the sign-up just done.
    RestartWithWindow();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    ASSERT_TRUE(Shown(std::string(kMain) + "/UserDetailsPanel"));
    Screenshot("HomeAccountCard", kSettle);
    // Thin letters fill little of their box, so a small share is enough. Measuring the grey itself
    // also shows that the text has its intended colour, which counting ink would not.
    EXPECT_GT(ShareOf(std::string(kMain) + "/UserDetailsPanel/UserIdText", kSoftInk, kTolerance), 0.02f);
    EXPECT_GT(InkIn(std::string(kMain) + "/UserDetailsPanel/NameFrame"), 20);
}

TEST_F(HomeWindowTest, OfflineWithoutContentThePopupIsPhotographedAndItsRetryPressed) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    std::filesystem::remove_all(LCLevelManager::GetJSONBaseFolderPath());
    Offline();
    ASSERT_EQ(StartHome(), Outcome::NetworkPopup);
    Screenshot("HomeNetworkPopup", kSettle);
    // The connection has to be back before the press, or the retry would only bring the popup up
    // again.
    Online();
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    EXPECT_EQ(AwaitRest(Outcome::MainPanel), Outcome::MainPanel);
}

TEST_F(HomeWindowTest, TheErrorScreenOfAFailedPreparationIsPhotographedAndItsQuitPressed) {
    // Chosen before the restart, because the new process must already find the incomplete folder
    // when it prepares its data.
    shippedDir = PartlyShippedFolder();
    RestartWithWindow();
    HomeSceneLinks::Hooks().logFilePath = (DataDir() / "data/Logs/game.log").string();
    ASSERT_EQ(StartHome(), Outcome::PreparationFailure);
    Screenshot("HomePreparationFailure", kSettle);
    const std::string board = std::string(HomeScene::FailureCanvasName) + "/PreparationFailurePanel/Board";
    EXPECT_GT(InkIn(board + "/TitleText"), 50);
    // The threshold is lower than the account card's, as the details' box may hold much more empty
    // space around its text.
    EXPECT_GT(ShareOf(board + "/DetailsText", kSoftInk, kTolerance), 0.01f)
        << "the reason and the log file's place";
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(board + "/QuitButton"));
    EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(HomeWindowTest, AFileThatCannotBeUpdatedIsSetAsideByStartFreshAndTheGameGoesOn) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    // Swapped only after a good start, so that a database is already in place for the broken
    // update to fail on and for the button to set aside.
    shippedDir = ShippedFolderWithABrokenUpdate();
    RestartWithWindow();
    HomeSceneLinks::Hooks().logFilePath = (DataDir() / "data/Logs/game.log").string();
    ASSERT_EQ(StartHome(), Outcome::PreparationFailure);
    Screenshot("HomePreparationOutdated", kSettle);
    const std::string board = std::string(HomeScene::FailureCanvasName) + "/PreparationFailurePanel/Board";
    EXPECT_GT(InkIn(board + "/MessageText"), 50);
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(board + "/StartFreshButton"));
    EXPECT_EQ(AwaitRest(Outcome::MainPanel), Outcome::MainPanel);
}

}  // namespace
}  // namespace tw::account::testing
