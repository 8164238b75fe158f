// The learning kit's binding against the local game server, pressed by a finger: a guest binds
// to an existing account after its queued logs went up, the failure answers, a sign-up with a
// plain name and with an e-mail address (the e-mail panel, its countdown and the resend), and the
// server's sign-up codes worded on the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "screens/kit/testing/BindingFixture.h"

namespace tw::screens {
namespace {

using AccountTracking = account::AccountTracking;
using Rows = std::vector<std::string>;

class LKBindingTest : public testing::BindingFixture {
protected:
    // Runs one frame so that the new components have started before a test looks at them. The
    // tests log the guest in first, because the bind button's visibility depends on the account at
    // that time; a later change needs CheckConditionAndShowBindAccountBtn.
    void BuildPanels() {
        LKBindingScreens::BuildBindingPanels(engine::Canvas::Create("KitCanvas", 0).Owner());
        Frames(1);
    }
    // The server's line for an uploaded log, with one id as both the log's owner and the session
    // that sent it: question 111 and user 7 give "offlineData 111 for 7 by 7".
    static std::string Received(const std::string& question, int userId) {
        const std::string id = std::to_string(userId);
        return "offlineData " + question + " for " + id + " by " + id;
    }
};

TEST_F(LKBindingTest, AGuestBindsToAnExistingAccountAfterItsQueuedLogsWentUp) {
    const int account = MakeAccount("mia_kato", "password1");
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    BuildPanels();
    ASSERT_TRUE(IsShown("BindAccountButton"));

    BindExisting("mia_kato", "password1");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("BoundSuccessPanel"));
    // Both ids must be the guest's. Had the sign-in gone first, the log would have arrived in the
    // other account's session and the last id would differ.
    EXPECT_EQ(ReceivedLogs(), Rows{Received("111", guest)}) << "in the guest's session, first";
    EXPECT_EQ(account::AccountStore::UserId(), account);
    EXPECT_EQ(account::AccountStore::IsGuestAccount(), 0);
    EXPECT_FALSE(IsShown("BindAccountButton")) << "bound for the scene's life";
    EXPECT_FALSE(IsShown("LoginAndBindPanel"));
    // A successful binding empties the sign-in form, unlike a sign-up, which keeps its text.
    EXPECT_EQ(FieldText("LoginAndBindPanel/UsernameField"), "");
    // The dimming stays while the confirmation is up and nothing has been reported yet; the OK
    // press below settles both.
    EXPECT_TRUE(IsShown("BackgroundOverlay"));
    EXPECT_TRUE(confirmed.empty());

    Click("BoundSuccessPanel/OKButton");
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    EXPECT_FALSE(IsShown("BackgroundOverlay"));
    for (const char* event : {"tap_lk_bind_acc_open", "tap_lk_bind_acc_existing acc_type=zeb",
                              "tap_lk_bind_acc_existing_submit", "tap_lk_bind_acc_success"})
        EXPECT_TRUE(Tracked(event)) << event;
}

TEST_F(LKBindingTest, AGuestBindsWithGoogleThroughTheBrowser) {
    // Google is offered before the panels are built, as the chooser shows its external group only
    // when it is.
    OfferGoogle();
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    BuildPanels();
    Click("BindAccountButton");
    ASSERT_TRUE(IsShown("BindingAccountPanel/ExternalLogin/GoogleLoginButton"));
    EXPECT_FALSE(IsShown("BindingAccountPanel/ExternalLogin/EdmodoLoginButton"));

    // A refusal of the server: the general popup, and Google signed out.
    FailNext("api/user/login/google", "envelope", 21001);
    // FailNext spoils one request, so this press is refused and the same press further down goes
    // through.
    Click("BindingAccountPanel/ExternalLogin/GoogleLoginButton");
    SignInOnGooglesPage();
    AwaitAnswer();
    EXPECT_EQ(PopupView::Content(), PopupView::Word("LOGIN_GENERAL_FAIL"));
    EXPECT_FALSE(account::AccountStore::IsGoogleLogin());
    EXPECT_TRUE(usage.empty()) << "the usage record belongs to the user-name sign-in";
    ClosePopup();

    Click("BindingAccountPanel/ExternalLogin/GoogleLoginButton");
    SignInOnGooglesPage();
    AwaitAnswer();
    ASSERT_TRUE(IsShown("BoundSuccessPanel"));
    // One row after two attempts: the queued log was not sent twice.
    EXPECT_EQ(ReceivedLogs(), Rows{Received("111", guest)});
    EXPECT_TRUE(account::AccountStore::IsGoogleLogin());
    EXPECT_EQ(account::AccountStore::IsGuestAccount(), 0);
    EXPECT_FALSE(IsShown("BindingAccountPanel"));
    Click("BoundSuccessPanel/OKButton");
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    EXPECT_TRUE(Tracked("tap_lk_bind_acc_existing acc_type=google"));
}

TEST_F(LKBindingTest, WithoutGoogleTheChooserOffersTheAccountsAlone) {
    LogInAGuest();
    BuildPanels();
    Click("BindAccountButton");
    // The whole group is gone, heading included, not just the Google button.
    EXPECT_FALSE(IsShown("BindingAccountPanel/ExternalLogin"));
    auto* controller =
        PopupView::Find(LKBindingScreens::RootName)->GetComponent<LKAccountBindingController>();
    EXPECT_EQ(controller->existingAccObjectVerticalLayoutGroup.Get()->spacing,
              LKAccountBindingController::ExistingAccObjectSpacing_WithoutExternalLogin);
    Click("BindingAccountPanel/CloseButton");
    EXPECT_FALSE(IsShown("BackgroundOverlay"));
    EXPECT_TRUE(Tracked("tap_lk_bind_acc_close"));
}

TEST_F(LKBindingTest, TheForgottenPasswordPageStandsBehindTheParentalGate) {
    core::GameConfig::SetQuillspaceURL("https://classroom.example");
    LogInAGuest();
    BuildPanels();
    Click("BindAccountButton");
    Click("BindingAccountPanel/AccountButtons/ExistingAccountButton");
    TypeInto("LoginAndBindPanel/UsernameField", "mia_kato");

    // The grown-up closes the gate: the form comes back as it was, and no page opens.
    Click("LoginAndBindPanel/ForgotPasswordButton");
    // The form is hidden while the gate is up, and its typed name has to survive that.
    EXPECT_FALSE(IsShown("LoginAndBindPanel"));
    ClickPath("ParentalGateCanvas/ParentalGatePanel/Board/CloseButton");
    EXPECT_TRUE(IsShown("LoginAndBindPanel"));
    EXPECT_EQ(FieldText("LoginAndBindPanel/UsernameField"), "mia_kato");
    EXPECT_EQ(BrowserPage(), "");

    // Fixes the gate's question before it opens, so that the path of the right answer is known.
    ScriptGateQuestion();
    Click("LoginAndBindPanel/ForgotPasswordButton");
    ClickPath(kGateRightAnswer);
    EXPECT_EQ(BrowserPage(), core::GameDataConstant::ForgotPasswordUrl());
    EXPECT_TRUE(IsShown("LoginAndBindPanel"));
    EXPECT_TRUE(Tracked("tap_lk_bind_acc_existing_forgot_pw"));
}

// The failures run in one session on one open form, so each step inherits the text and the records
// of the one before. Moving a step changes what later checks see.
TEST_F(LKBindingTest, EachBindingFailureShowsItsAnswer) {
    MakeAccount("mia_kato", "password1");
    LogInAGuest();
    BuildPanels();

    // An empty field: the line, and nothing is sent.
    BindExisting("mia_kato", "");
    EXPECT_TRUE(IsShown("LoginAndBindPanel/LoginFailMessage"));
    // No request was recorded, so the empty field is caught before anything is sent; that is also
    // why there is no AwaitAnswer here.
    EXPECT_FALSE(Seen("api/user/login").has_value());

    // A wrong password: the line only.
    TypeInto("LoginAndBindPanel/PasswordField", "wrong-one");
    Click("LoginAndBindPanel/LoginButton");
    AwaitAnswer();
    EXPECT_TRUE(IsShown("LoginAndBindPanel/LoginFailMessage"));
    EXPECT_FALSE(PopupView::IsShown());

    // A general failure after the upload: the general popup and its usage record.
    FailNext("api/user/login", "envelope", 500);
    TypeInto("LoginAndBindPanel/PasswordField", "password1");
    Click("LoginAndBindPanel/LoginButton");
    AwaitAnswer();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("LOGIN_GENERAL_FAIL"));
    // Exactly one record after three failures: the empty field and the wrong password leave none.
    EXPECT_EQ(usage, std::vector<AccountTracking::UsageRecord>{AccountTracking::UsageRecord::ViewLoginError});
    ClickPath(PopupView::YellowButton("CLOSE"));
    Frames(2);

    // No answer: the network popup, whose retry binds with the same values.
    FailNext("api/user/login", "drop", 0);
    Click("LoginAndBindPanel/LoginButton");
    AwaitAnswer();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    ClickPath(PopupView::YellowButton("TRY_AGAIN"));
    RunUntil([&] { return IsShown("BoundSuccessPanel"); });
    EXPECT_TRUE(IsShown("BoundSuccessPanel"));
}

TEST_F(LKBindingTest, AnEmailSignUpShowsTheEmailPanelWithItsCountdown) {
    LogInAGuest();
    BuildPanels();
    SignUp("mia@example.com", "password1");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("SentEmailPanel"));
    EXPECT_EQ(account::AccountStore::UserEmail(), "mia@example.com");
    EXPECT_EQ(account::AccountStore::IsGuestAccount(), 0);
    EXPECT_EQ(TextOf("SentEmailPanel/UserEmailText"), "mia@example.com");
    const std::string again = PopupView::Word("LK_SEND_AGAIN");
    EXPECT_EQ(TextOf("SentEmailPanel/ResendEmailButton"), again + " (60)");
    EXPECT_FALSE(IsShown("BindAccountButton"));
    EXPECT_FALSE(IsShown("NewAccountPanel"));

    // A closed button ignores the finger until the countdown has run out.
    Click("SentEmailPanel/ResendEmailButton");
    EXPECT_FALSE(Seen("api/user/verify/email").has_value());
    // At 30 frames a second this is 1830 frames or 61 seconds, one more than the countdown, so the
    // button is open whatever the rounding at the end.
    Frames(30 * 61);
    EXPECT_EQ(TextOf("SentEmailPanel/ResendEmailButton"), again);
    // No answer: the network popup, whose retry sends again.
    FailNext("api/user/verify/email", "drop", 0);
    Click("SentEmailPanel/ResendEmailButton");
    RunUntil([] { return PopupView::IsShown(); });
    ASSERT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    EXPECT_EQ(TextOf("SentEmailPanel/ResendEmailButton"), again) << "no new countdown yet";
    ClickPath(PopupView::YellowButton("TRY_AGAIN"));
    // The new count proves that the retry was answered, as a fresh countdown starts only after a
    // successful send.
    RunUntil([&] { return TextOf("SentEmailPanel/ResendEmailButton") == again + " (60)"; });
    EXPECT_TRUE(Seen("api/user/verify/email").has_value());
    EXPECT_TRUE(Tracked("tap_lk_email_resend"));

    Click("SentEmailPanel/CloseButton");
    EXPECT_TRUE(IsShown("BoundSuccessPanel"));
    Click("BoundSuccessPanel/OKButton");
    EXPECT_EQ(confirmed, std::vector<bool>{false}) << "a sign-up reloads nothing";
}

// A name that is no address takes the short way: no e-mail is stored and the e-mail panel is
// skipped.
TEST_F(LKBindingTest, APlainSignUpGoesStraightToTheConfirmation) {
    LogInAGuest();
    BuildPanels();
    SignUp("leo_tanaka", "password1");
    AwaitAnswer();
    EXPECT_TRUE(IsShown("BoundSuccessPanel"));
    EXPECT_FALSE(IsShown("SentEmailPanel"));
    EXPECT_EQ(account::AccountStore::UserEmail(), "");
    EXPECT_EQ(FieldText("NewAccountPanel/UsernameField"), "leo_tanaka") << "the sign-up keeps its text";
}

TEST_F(LKBindingTest, TheServersSignUpCodesAreWordedOnTheForm) {
    MakeAccount("mia_kato", "password1");
    LogInAGuest();
    BuildPanels();
    // Each row is a name the server refuses and the key of the line expected for it. The first is
    // taken by the account made above, the second holds a space and the third starts with a digit.
    const struct {
        const char* username;
        const char* warning;
    } cases[] = {
        {"mia_kato", "USERNAME_ALREADY_USED"},
        {"mia kato2", "USERNAME_CONTAINS_SPACE_OR_SPECIAL"},
        {"1mia_kato", "USERNAME_CANT_START_WITH_NUM_OR_SPECIAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.username);
        SignUp(c.username, "password1");
        AwaitAnswer();
        EXPECT_EQ(TextOf("NewAccountPanel/UsernameWarning"), PopupView::Word(c.warning));
        EXPECT_FALSE(IsShown("NewAccountPanel/PasswordWarning"));
        EXPECT_FALSE(PopupView::IsShown());
        // Puts the form away so that the next SignUp can open it afresh.
        Click("NewAccountPanel/CloseButton");
    }

    // Another code the server words itself: the error popup, whose retry signs up again.
    FailNext("api/user/register", "envelope", 20099);
    SignUp("leo_tanaka", "password1");
    AwaitAnswer();
    // Asserted, as the lookups below go through this popup and would otherwise follow a null
    // pointer.
    ASSERT_TRUE(PopupView::Find("LCGeneralPopupCanvas_Type2") != nullptr);
    const std::string popup = "LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/";
    auto text = [&](const std::string& rest) {
        return PopupView::Find(popup + rest)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("TitleText"), PopupView::Word("ERROR_MESSAGE"));
    // The code and the server's own message are shown as they came, with no translated wording.
    EXPECT_EQ(text("ContentContainer/WholeContent/ContentText"), "20099 injected failure");
    // Only one request was set to fail, so the retry with the same form reaches the confirmation.
    ClickPath(popup + "ContentContainer/WholeContent/ButtonsContainer/GeneralYellowButton_RETRY");
    RunUntil([&] { return IsShown("BoundSuccessPanel"); });
    EXPECT_TRUE(IsShown("BoundSuccessPanel"));
}

TEST_F(LKBindingTest, AnAddressAlreadyUsedIsWordedOnTheForm) {
    LogInAGuest();
    BuildPanels();
    SignUp("mia@example.com", "password1");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("SentEmailPanel"));
    // The second guest needs a fresh account state while the panels stay as they were, still open
    // from the first sign-up.
    Manager().ForceLogout();
    LogInAGuest();
    LKAccountBindingController* controller =
        PopupView::Find(LKBindingScreens::RootName)->GetComponent<LKAccountBindingController>();
    // The first sign-up hid the bind button; this has it weigh the new guest before SignUp needs
    // it.
    controller->CheckConditionAndShowBindAccountBtn();
    // Walks the first sign-up's panels to their end, which clears the screen for the second.
    Click("SentEmailPanel/CloseButton");
    Click("BoundSuccessPanel/OKButton");
    SignUp("mia@example.com", "password1");
    AwaitAnswer();
    EXPECT_EQ(TextOf("NewAccountPanel/UsernameWarning"), PopupView::Word("EMAIL_ADDRESS_USED"));
}

}  // namespace

}  // namespace tw::screens
