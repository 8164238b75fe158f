// The learning-kit hub and its binding panels in a real window against the local game server,
// pressed by the engine's pointer driver: the hub with its cards, a mission's description, the
// board-game item and its reminder, and the binding chooser, the sign-in form, the sign-up form
// with all its warnings, the e-mail panel with its countdown and the confirmation. Each screen is
// saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/testing/WindowFixture.h"
#include "screens/kit/testing/HubFixture.h"
#include "ui/Theme.h"

namespace tw::screens {
namespace {

using desktop::PixelImage;

class LearningKitWindowTest : public tw::testing::WindowTestOf<testing::HubFixture> {};

TEST_F(LearningKitWindowTest, TheHubLeadsIntoAMissionAndTheBoardGame) {
    LogInAGuest();
    EnterHub();
    ASSERT_NE(FocusedCard(), nullptr);
    const PixelImage hub = Screenshot("LearningKitHub");
    const std::string card = FocusedCard()->Owner().PathName();
    EXPECT_GT(InkIn(hub, BoxOf(card + "/ChapterName")), 60) << "the stage's title is drawn";
    EXPECT_GT(InkIn(hub, BoxOf(At(LKBindingScreens::BindButtonName))), 40);
    EXPECT_GT(InkIn(hub, BoxOf(OnScreen("ChapterItemButton"))), 40);
    // Drawn pictures, not a typed ">" or plain squares: the arrow is white, each pawn has its edge.
    EXPECT_GT(CountIn(hub, BoxOf(OnScreen("MissionsItem/ChapterArrowsHolder/RightArrow/Label")),
                      [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }),
              80)
        << "the arrow's picture";
    EXPECT_GT(CountIn(hub, BoxOf(card + "/OverallStarStatus/StarIcon"),
                      [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 100; }),
              100)
        << "the star bar's star";
    for (const char* figure : {"Figure1", "Figure2", "Figure3"})
        EXPECT_GT(InkIn(hub, BoxOf(OnScreen(figure))), 60) << figure;

    ClickPath(TilePath(1));
    ASSERT_TRUE(IsShownOnScreen("StageDescriptionPanel"));
    Frames(60);  // the objective is typed out letter by letter
    const PixelImage description = Screenshot("LearningKitStageDescription");
    EXPECT_GT(InkIn(description, BoxOf(OnScreen("StageDescriptionPanel/Board/StageObjectiveText"))), 40);
    // The content has no picture for this mission: the shipped one fills the slot, not white.
    EXPECT_LT(ShareOf(description, BoxOf(OnScreen("StageDescriptionPanel/Board/Image0/StageImage")),
                      ui::theme::hue::White),
              0.2f);
    ClickPath(OnScreen("StageDescriptionPanel/Board/PlayButton"));
    Frames(2);
    EXPECT_EQ(loads[Scene::ARGameMode_Single], 1);

    EnterHub();
    ClickPath(OnScreen("BoardGameItemButton"));
    const PixelImage board = Screenshot("LearningKitBoardGame");
    EXPECT_GT(InkIn(board, BoxOf(OnScreen("BoardGameItem/Board/DriftLoopButton"))), 30);
    EXPECT_GT(InkIn(board, BoxOf(OnScreen("BoardGameItem/Board/Picture"))), 2000) << "the board's picture";
    ClickPath(OnScreen("BoardGameItem/Board/DriftLoopButton"));
    const std::string popup = "LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/";
    ASSERT_NE(PopupView::Find(popup + "TitleText"), nullptr);
    const PixelImage reminder = Screenshot("LearningKitBoardGameReminder");
    EXPECT_GT(InkIn(reminder, BoxOf(popup + "ContentContainer/WholeContent/ContentText")), 60);
}

TEST_F(LearningKitWindowTest, AGuestSignsUpThroughTheBindingPanels) {
    LogInAGuest();
    EnterHub();
    Click("BindAccountButton");
    const PixelImage chooser = Screenshot("LearningKitBindingChooser");
    EXPECT_GT(InkIn(chooser, BoxOf(At("BindingAccountPanel/AccountButtons/NewAccountButton"))), 60);

    Click("BindingAccountPanel/AccountButtons/ExistingAccountButton");
    TypeInto("LoginAndBindPanel/UsernameField", "mia_kato");
    const PixelImage login = Screenshot("LearningKitBindLogin");
    EXPECT_GT(InkIn(login, BoxOf(At("LoginAndBindPanel/UsernameField/Text"))), 40);
    Click("LoginAndBindPanel/CloseButton");

    // Every failed check shows at once.
    Click("BindAccountButton");
    Click("BindingAccountPanel/AccountButtons/NewAccountButton");
    TypeInto("NewAccountPanel/UsernameField", "mia");
    TypeInto("NewAccountPanel/PasswordField", "short");
    TypeInto("NewAccountPanel/ConfirmPasswordField", "shorter");
    Click("NewAccountPanel/SignUpButton");
    const PixelImage warnings = Screenshot("LearningKitSignUpWarnings");
    for (const char* warning : {"UsernameWarning", "PasswordWarning", "ConfirmPasswordWarning"})
        EXPECT_GT(RedIn(warnings, BoxOf(At(std::string("NewAccountPanel/") + warning))), 40) << warning;

    TypeInto("NewAccountPanel/UsernameField", "mia@example.com");
    TypeInto("NewAccountPanel/PasswordField", "password1");
    TypeInto("NewAccountPanel/ConfirmPasswordField", "password1");
    Click("NewAccountPanel/SignUpButton");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("SentEmailPanel"));
    const PixelImage email = Screenshot("LearningKitSentEmail");
    EXPECT_GT(InkIn(email, BoxOf(At("SentEmailPanel/UserEmailText"))), 60);
    EXPECT_EQ(TextOf("SentEmailPanel/ResendEmailButton"), PopupView::Word("LK_SEND_AGAIN") + " (60)");

    Click("SentEmailPanel/CloseButton");
    const PixelImage bound = Screenshot("LearningKitBindSuccess");
    EXPECT_GT(InkIn(bound, BoxOf(At("BoundSuccessPanel/OKButton"))), 20);
    Click("BoundSuccessPanel/OKButton");
    EXPECT_FALSE(IsShown("BackgroundOverlay"));
    EXPECT_FALSE(IsShown("BindAccountButton"));
}

}  // namespace

}  // namespace tw::screens
