// The login panel in a real window against the local game server, driven by a finger and the
// window's keyboard: opened through the age gate from the home scene's button, a user-name login
// after the guest's queued logs went up, and each answer of the failure table. Each screen is
// saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/testing/LoginFixture.h"

namespace tw::screens {
namespace {

using account::testing::PopupView;
using desktop::PixelImage;
using Rows = std::vector<std::string>;

class LoginWindowTest : public tw::testing::WindowTestOf<testing::LoginFixture> {
protected:
    // What the child types reaches the game as the window's text input and key presses.
    void Type(const std::string& text) override { TypeText(text); }
    void PressKey(Key key) override {
        ASSERT_EQ(key, Key::Backspace) << "only Backspace is sent through the window";
        PressBackspace();
    }
};

TEST_F(LoginWindowTest, AChildOfThirteenLogsInAfterTheGuestsQueuedLogsWentUp) {
    // Google's settings go into the environment while no thread of the window can read it.
    CloseWindow();
    OfferGoogle();
    OpenWindow();
    if (!host) return;
    const int account = MakeAccount("mia_k", "password1");
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    BuildPanel();
    OpenThroughAgeGate(13);
    ASSERT_TRUE(IsPanelShown());
    TypeInto("UsernameField", "mia_k");
    TypeInto("PasswordField", "password1");
    EXPECT_EQ(FieldText("UsernameField"), "mia_k");
    EXPECT_EQ(FieldText("PasswordField"), "password1");

    const PixelImage panel = Screenshot("LoginPanel");
    EXPECT_GT(InkIn(panel, BoxOf(Path("UsernameField/Text"))), 60) << "the typed name is drawn";
    EXPECT_GT(InkIn(panel, BoxOf(Path("PasswordField/Text"))), 40) << "the password shows as masks";
    EXPECT_FALSE(OnBoard("PasswordField/Placeholder")->GetComponent<engine::Text>()->Enabled())
        << "the placeholder gives way to what was typed";
    EXPECT_GT(InkIn(panel, BoxOf(Path("LoginButton"))), 60);
    EXPECT_GT(RedIn(panel, BoxOf(Path("ExternalLogin/ExternalButtons/GoogleLoginButton/Mark"))), 20)
        << "the Google button carries its coloured mark";
    EXPECT_GT(InkIn(panel, BoxOf(Path("ExternalLogin/LoginWithText"))), 60);
    EXPECT_GT(InkIn(panel, BoxOf(Path("ExternalLogin/ExternalButtons/GoogleLoginButton"))), 60);
    EXPECT_EQ(RedIn(panel, BoxOf(Path("OrLine"))), 0);

    ClickOnBoard("LoginButton");
    AwaitSignIn();
    EXPECT_EQ(loginSuccesses, 1);
    const std::string g = std::to_string(guest);
    EXPECT_EQ(ReceivedLogs(), Rows{"offlineData 111 for " + g + " by " + g})
        << "in the guest's session, first";
    EXPECT_EQ(account::AccountStore::UserId(), account);
    EXPECT_FALSE(IsPanelShown());
    const PixelImage closed = Screenshot("LoginPanelClosed");
    EXPECT_GT(InkIn(closed, BoxOf("HomeCanvas/OpenLoginButton")), 40) << "the home scene shows again";
}

TEST_F(LoginWindowTest, EachFailureShowsItsAnswerAndTheNetworkPopupRetries) {
    const int account = MakeAccount("mia_k", "password1");
    LogInAGuest();
    BuildPanel();
    OpenThroughAgeGate(9);

    // A wrong password: only the red line under the fields.
    LogIn("mia_k", "wrong-one");
    AwaitSignIn();
    const PixelImage wrong = Screenshot("LoginPanelIncorrectLogin");
    EXPECT_GT(RedIn(wrong, BoxOf(Path("LoginFailedMessage"))), 100);
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_FALSE(IsShown("ExternalLogin")) << "under 13, and without Google, no external area";

    // A general failure of the server: the general popup, closed with its button.
    FailNext("api/user/login", "envelope", 500);
    LogIn("mia_k", "password1");
    AwaitSignIn();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("LOGIN_GENERAL_FAIL"));
    const PixelImage general = Screenshot("LoginPanelGeneralFailure");
    EXPECT_GT(InkIn(general, BoxOf(std::string(PopupView::WholeContent) + "/ContentText")), 100);
    EXPECT_FALSE(IsShown("LoginFailedMessage")) << "the line went with the new attempt";
    Click(PopupView::YellowButton("CLOSE"));
    Frames(2);
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_TRUE(Recorded(UsageRecord::ViewLoginError));

    // No answer at all: the network popup, whose retry signs in with the fields as they are.
    FailNext("api/user/login", "drop", 0);
    ClickOnBoard("LoginButton");
    AwaitSignIn();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    const PixelImage network = Screenshot("LoginPanelNetworkError");
    EXPECT_GT(InkIn(network, BoxOf(PopupView::YellowButton("TRY_AGAIN"))), 40);
    EXPECT_EQ(loginSuccesses, 0);
    Click(PopupView::YellowButton("TRY_AGAIN"));
    AwaitSignIn();
    EXPECT_EQ(loginSuccesses, 1);
    EXPECT_EQ(account::AccountStore::UserId(), account);
    EXPECT_FALSE(IsPanelShown());
}

}  // namespace

}  // namespace tw::screens
