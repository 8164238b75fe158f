// The learning edition's login panel against the local game server, pressed by a finger: opened
// through the age gate, the empty-field rule, the upload of the queued logs before a sign-in, the
// answer to each failure, Google through the browser, the Edmodo callback page, the forgotten
// password behind the parental gate, and what the home scene asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "net/EdmodoConfig.h"
#include "net/WebViewController.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/device/WebView.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/LCLoginManager.h"
#include "screens/login/LCLoginUIManager.h"
#include "screens/login/LoginScreens.h"
#include "screens/login/testing/LoginFixture.h"

namespace tw::screens {
namespace {

using ErrorType = account::AccountReplies::ErrorType;
using LoginMethodType = account::AccountStore::LoginMethodType;
using account::testing::Ended;
using account::testing::PopupView;
using Tamblewood::Networking::EdmodoConfig;
using Tamblewood::Networking::WebViewController;
using Rows = std::vector<std::string>;

// Exercises the login panel through the same path a player takes: BuildPanel and
// OpenThroughAgeGate bring it up, LogIn or a click on the board starts a sign-in, and AwaitSignIn
// runs frames until a success, a popup or the incorrect-login line. The checks then read the
// board, the popups, the account store, the recorded events and usage, and what the server
// received. Every test starts with its own fixture object, but inside a test the recorded lists
// and loginSuccesses keep growing, so counts cover all attempts made so far.
class LoginPanelTest : public testing::LoginFixture {
protected:
    // The search includes inactive children, so labels of hidden objects such as
    // LoginFailedMessage and ForgotPasswordButton can be read too. A missing object or text
    // component gives an empty string instead of a crash.
    static std::string Label(const std::string& rest) {
        engine::GameObject* object = OnBoard(rest);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    // Builds the row expected from ReceivedLogs: whose log it is, then whose session sent it. Both
    // ids are the same because a guest's logs must go up under the guest; for "111" and user 7 it
    // is "offlineData 111 for 7 by 7".
    static std::string Received(const std::string& question, int userId) {
        const std::string id = std::to_string(userId);
        return "offlineData " + question + " for " + id + " by " + id;
    }
};

TEST_F(LoginPanelTest, TheAgeGateDecidesWhetherGoogleIsOffered) {
    // Ages 12 and 13 sit on either side of the limit with Google configured, and 40 is old enough
    // without it, so each condition is seen to hide the button by itself.
    const struct {
        int age;
        bool isGoogleConfigured;
        bool isGoogleShown;
    } cases[] = {
        {12, true, false},
        {13, true, true},
        {40, false, false},  // no client id: no Google project to sign in to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // Undoes the settings of the round before. Without this the last case, which configures
        // nothing, would still see the client id set for age 13.
        googleClient.reset();
        googlePage.reset();
        if (c.isGoogleConfigured) OfferGoogle();
        BuildPanel();
        EXPECT_FALSE(IsPanelShown());
        Click("HomeCanvas/OpenLoginButton");
        EXPECT_FALSE(IsPanelShown()) << "the age gate comes first";
        // Pressed key by key instead of through OpenThroughAgeGate, so that the panel can be
        // checked as still hidden between the open button and the age. Age 12 presses Key1, Key2
        // and then KeyDone.
        for (char digit : std::to_string(c.age)) Click(std::string(kAgeKeys) + "Key" + digit);
        Click(std::string(kAgeKeys) + "KeyDone");
        EXPECT_TRUE(IsPanelShown());
        EXPECT_TRUE(Panel().IsAvailableToLogin());
        EXPECT_EQ(IsShown("ExternalLogin/ExternalButtons/GoogleLoginButton"), c.isGoogleShown);
        // Edmodo is never offered, so without Google the whole external area goes.
        EXPECT_EQ(IsShown("ExternalLogin"), c.isGoogleShown);
        EXPECT_EQ(IsShown("OrLine"), c.isGoogleShown);
        EXPECT_FALSE(IsShown("ExternalLogin/ExternalButtons/EdmodoLoginButton"));
        EXPECT_FALSE(IsShown("ForgotPasswordButton"));
        ClickOnBoard("CloseButton");
        EXPECT_FALSE(IsPanelShown());
        EXPECT_FALSE(Panel().IsAvailableToLogin());
        // The next round builds objects with the same names, and every lookup here goes by name,
        // so the old panel, gate and home canvas have to go first.
        DestroyPanel();
    }
    // The events are not cleared between rounds, so one open per case adds up to three.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap_login_open"), 3);
    EXPECT_TRUE(Tracked("tap_login_close"));
    EXPECT_EQ(std::count(usage.begin(), usage.end(), UsageRecord::ClickLoginGoBtn), 3);
    EXPECT_TRUE(Recorded(UsageRecord::ClickLoginCrossBtn));

    // Closing the age gate leaves the panel closed.
    BuildPanel();
    Click("HomeCanvas/OpenLoginButton");
    Click("AgeGateCanvas/AgeGatePanel/Board/CloseButton");
    EXPECT_FALSE(IsPanelShown());
    EXPECT_FALSE(Panel().IsAvailableToLogin());
}

TEST_F(LoginPanelTest, ThePanelIsLabelledInTheChildsLanguage) {
    BuildPanel();
    OpenThroughAgeGate(9);
    EXPECT_EQ(Label("UsernameField/Placeholder"), PopupView::Word("LK_LOGIN_USERNAME_FIELD"));
    EXPECT_EQ(Label("PasswordField/Placeholder"), PopupView::Word("PASSWORD"));
    EXPECT_EQ(Label("LoginButton"), PopupView::Word("BTN_LOGIN"));
    EXPECT_EQ(Label("LoginFailedMessage"), PopupView::Word("INCORRECT_LOGIN"));
    EXPECT_EQ(Label("ExternalLogin/LoginWithText"), PopupView::Word("LOGIN_WITH"));
    // The language changes while the panel is already open, so the labels have to follow without
    // the panel being rebuilt.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    EXPECT_EQ(Label("LoginButton"), PopupView::Word("BTN_LOGIN"));
    // Guards the check before it, which would also pass if the switch had no effect and both sides
    // were still English.
    EXPECT_NE(Label("LoginButton"),
              ui::LanguageManager::Instance()->GetWord(core::LangType::English, "BTN_LOGIN"));
    EXPECT_EQ(Label("ForgotPasswordButton"), PopupView::Word("FORGOT_PASSWORD"));
}

TEST_F(LoginPanelTest, AnEmptyFieldShowsTheIncorrectLoginLineAndSendsNothing) {
    const int guest = LogInAGuest();
    // Gives the panel something to upload; with an empty queue, finding no received logs at the
    // end would prove nothing.
    QueueLog(guest, "111");
    BuildPanel();
    OpenThroughAgeGate(9);
    const struct {
        const char* username;
        const char* password;
    } cases[] = {{"", ""}, {"mia_k", ""}, {"", "password1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.username) + "/" + c.password);
        // LogIn empties each field with Backspace before typing, so "mia_k" from the second case
        // is gone when the third tries an empty user name.
        LogIn(c.username, c.password);
        EXPECT_TRUE(IsShown("LoginFailedMessage"));
        EXPECT_TRUE(Panel().IsAvailableToLogin());
        EXPECT_FALSE(IsOverlayShown());
        EXPECT_FALSE(PopupView::IsShown());
    }
    // Gives a request sent by mistake time to reach the server before the checks that none did.
    Frames(10);
    EXPECT_FALSE(Seen("api/user/login").has_value());
    EXPECT_EQ(ReceivedLogs(), Rows{}) << "nothing was uploaded either";
    // A press is tracked and recorded even when the empty-field rule stops it, hence three for
    // three refused attempts.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap_login_zeb"), 3);
    EXPECT_EQ(std::count(usage.begin(), usage.end(), UsageRecord::ClickLogin), 3);
}

TEST_F(LoginPanelTest, AUserNameLoginUploadsTheQueuedLogsFirstThenClosesThePanel) {
    const int account = MakeAccount("mia_k", "password1");
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    QueueLog(guest, "112");
    BuildPanel();
    OpenThroughAgeGate(9);
    LogIn("mia_k", "password1");
    EXPECT_TRUE(IsOverlayShown()) << "while the sign-in runs";
    EXPECT_FALSE(Panel().IsAvailableToLogin());
    AwaitSignIn();

    EXPECT_EQ(loginSuccesses, 1);
    // The "by" part carries the proof of order: logs sent after the sign-in would have gone out in
    // the account's session and not the guest's.
    EXPECT_EQ(ReceivedLogs(), (Rows{Received("111", guest), Received("112", guest)}))
        << "sent in the guest's session, before the sign-in";
    EXPECT_EQ(QueuedRows(), Rows{});
    EXPECT_EQ(account::AccountStore::UserId(), account);
    EXPECT_EQ(account::AccountStore::UserLoginMethod(), LoginMethodType::ZEB);
    EXPECT_FALSE(IsPanelShown());
    EXPECT_FALSE(IsOverlayShown());
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_FALSE(Panel().IsAvailableToLogin());
    // The typed password must not appear in any console entry, whatever its severity.
    for (const auto& entry : console.Entries())
        EXPECT_EQ(entry.message.find("password1"), std::string::npos) << entry.message;
}

TEST_F(LoginPanelTest, EachFailureOfAUserNameLoginHasItsOwnAnswer) {
    MakeAccount("mia_k", "password1");
    const int guest = LogInAGuest();
    BuildPanel();
    OpenThroughAgeGate(9);
    enum class Answer { NetworkPopup, IncorrectLine, GeneralPopup, SessionPopup };
    // Each row names the request to break, how to break it and the expected answer. The code
    // matters only for "envelope", where the server replies with an error; "drop" gives no reply,
    // so its code is 0.
    const struct {
        const char* path;
        const char* mode;
        int code;
        Answer answer;
    } cases[] = {
        {"api/user/login", "drop", 0, Answer::NetworkPopup},
        {"api/user/login", "envelope", 21001, Answer::IncorrectLine},
        {"api/user/login", "envelope", 500, Answer::GeneralPopup},
        // The upload before the sign-in failed: a network failure whatever its code.
        {"api/result/offlineData", "envelope", 500, Answer::NetworkPopup},
        {"api/user/login", "envelope", 401, Answer::SessionPopup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.mode + " " + std::to_string(c.code));
        // Keeps the ViewLoginError check to the current case; otherwise the record left by the
        // general popup would still be found in the two rounds after it.
        usage.clear();
        // The upload request needs a queued row to carry, so without this the offlineData failure
        // would never be met.
        QueueLog(guest, "111");
        FailNext(c.path, c.mode, c.code);
        LogIn("mia_k", "password1");
        AwaitSignIn();
        EXPECT_EQ(loginSuccesses, 0);
        EXPECT_FALSE(IsOverlayShown());
        EXPECT_TRUE(IsPanelShown());
        EXPECT_TRUE(Panel().IsAvailableToLogin());
        EXPECT_EQ(FieldText("UsernameField"), "mia_k") << "what was typed stays";
        // Also shows that a new attempt clears the line: the round after the incorrect login
        // expects it hidden again.
        EXPECT_EQ(IsShown("LoginFailedMessage"), c.answer == Answer::IncorrectLine);
        EXPECT_EQ(Recorded(UsageRecord::ViewLoginError), c.answer == Answer::GeneralPopup);
        // The popups are told apart by text and by buttons; only the network failure offers a
        // retry.
        switch (c.answer) {
            case Answer::NetworkPopup:
                EXPECT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
                EXPECT_EQ(PopupView::Buttons(),
                          (Rows{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
                break;
            case Answer::IncorrectLine:
                EXPECT_FALSE(PopupView::IsShown());
                break;
            case Answer::GeneralPopup:
                EXPECT_EQ(PopupView::Content(), PopupView::Word("LOGIN_GENERAL_FAIL"));
                EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_CLOSE"});
                break;
            case Answer::SessionPopup:
                EXPECT_EQ(PopupView::Content(), PopupView::Word("PLEASE_LOGIN_AGAIN"));
                EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_CONFIRM"}) << "and nothing more";
                break;
        }
        // An open popup would end the next round's AwaitSignIn at once, before that sign-in had
        // been answered.
        ClosePopup();
    }
    // The fourth round's failed upload leaves its row queued, and the fifth round sends it along
    // with its own before the sign-in is refused.
    EXPECT_EQ(QueuedRows(), Rows{}) << "each upload went before its refused sign-in, the failed one again";
}

TEST_F(LoginPanelTest, TheNetworkPopupsRetryUploadsAgainBeforeSigningIn) {
    const int account = MakeAccount("mia_k", "password1");
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    BuildPanel();
    OpenThroughAgeGate(9);
    FailNext("api/result/offlineData", "drop", 0);
    LogIn("mia_k", "password1");
    AwaitSignIn();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    EXPECT_FALSE(Seen("api/user/login").has_value()) << "no sign-in without the upload";
    // The failed upload must leave the row queued under the guest's id, or the retry would have
    // nothing to send.
    EXPECT_EQ(QueuedRows(), Rows{"111:" + std::to_string(guest) + ":0"});

    // Nothing is typed again: the retry repeats the whole chain, upload and then sign-in, with the
    // fields as they stand.
    Click(PopupView::YellowButton("TRY_AGAIN"));
    AwaitSignIn();
    EXPECT_EQ(loginSuccesses, 1);
    // Exactly one row, so the dropped attempt left nothing on the server and the retry did not
    // send the log twice.
    EXPECT_EQ(ReceivedLogs(), Rows{Received("111", guest)});
    EXPECT_EQ(account::AccountStore::UserId(), account);
}

TEST_F(LoginPanelTest, GoogleSignsInThroughTheBrowserAfterTheUpload) {
    OfferGoogle();
    const int guest = LogInAGuest();
    QueueLog(guest, "111");
    BuildPanel();
    OpenThroughAgeGate(13);

    // The child declines on Google's page: nothing more than the overlay going.
    ClickOnBoard("ExternalLogin/ExternalButtons/GoogleLoginButton");
    EXPECT_TRUE(IsOverlayShown());
    SignInOnGooglesPage("&test_deny=1");
    // AwaitSignIn would not do here, since a declined sign-in ends with no success, no popup and
    // no incorrect-login line to wait for.
    Frames(2);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "Canceled"));
    EXPECT_FALSE(IsOverlayShown());
    EXPECT_FALSE(PopupView::IsShown());

    // A refusal of the server is no wrong password here: the general popup, and Google signed out.
    FailNext("api/user/login/google", "envelope", 21001);
    ClickOnBoard("ExternalLogin/ExternalButtons/GoogleLoginButton");
    SignInOnGooglesPage();
    AwaitSignIn();
    EXPECT_EQ(PopupView::Content(), PopupView::Word("LOGIN_GENERAL_FAIL"));
    EXPECT_FALSE(IsShown("LoginFailedMessage"));
    EXPECT_FALSE(account::AccountStore::IsGoogleLogin());
    EXPECT_EQ(loginSuccesses, 0);
    ClosePopup();

    ClickOnBoard("ExternalLogin/ExternalButtons/GoogleLoginButton");
    SignInOnGooglesPage();
    AwaitSignIn();
    EXPECT_EQ(loginSuccesses, 1) << "the server redeemed the code with its verifier";
    EXPECT_TRUE(Seen("api/user/login/google")->body.contains("code_verifier"));
    // One row after three attempts: the log went up once and was not sent again by a later one.
    EXPECT_EQ(ReceivedLogs(), Rows{Received("111", guest)});
    EXPECT_TRUE(account::AccountStore::IsGoogleLogin());
    EXPECT_EQ(account::AccountStore::UserLoginMethod(), LoginMethodType::Google);
    EXPECT_FALSE(IsPanelShown());
    // The declined and the refused press count as well as the successful one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap_login_google"), 3);

    // The home scene's silent sign-in finds the account of this run.
    int afterwards = 0;
    Panel().GoogleLoginSilently([&] { ++afterwards; });
    Frames(2);
    EXPECT_EQ(afterwards, 1);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "SignIn silently successful"));
    EXPECT_TRUE(account::AccountStore::IsGoogleLogin());
}

TEST_F(LoginPanelTest, TheHomeScenesGuestLoginAndSilentSignInGoStraightToTheirCallers) {
    BuildPanel();
    nlohmann::json user;
    const Ended guest = Await([&](Ended& e) { Panel().GuestLogin(Into(e, user), Fail(e)); });
    EXPECT_EQ(guest.successes, 1);
    // The store must already hold the new guest's token when the caller's success callback has
    // run.
    EXPECT_EQ(account::AccountStore::Token(), user["userToken"].get<std::string>());
    EXPECT_TRUE(IsOverlayShown()) << "the home scene hides it";
    EXPECT_EQ(loginSuccesses, 0) << "a guest login is no account sign-in";
    EXPECT_FALSE(Seen("api/result/offlineData").has_value());

    // No Google account signed in during this run: the stored flag goes.
    account::AccountStore::SetIsGoogleLogin(true);
    int afterwards = 0;
    Panel().GoogleLoginSilently([&] { ++afterwards; });
    EXPECT_EQ(afterwards, 0) << "after the client has answered";
    Frames(2);
    // The callback runs after a failed silent sign-in too, so a caller waiting on it can carry on
    // either way.
    EXPECT_EQ(afterwards, 1);
    EXPECT_TRUE(LoggedError("SignIn silently Faulted"));
    EXPECT_FALSE(account::AccountStore::IsGoogleLogin());
}

TEST_F(LoginPanelTest, TheEdmodoBranchReadsOnlyItsCallbackPage) {
    const int guest = LogInAGuest();
    BuildPanel();
    OpenThroughAgeGate(9);
    // Called directly because the button is never shown. No Edmodo configuration is set yet, so
    // the press is tracked but ends in the logged error.
    Panel().OnEdmodoLoginBtnClick();
    EXPECT_TRUE(LoggedError("edmodoLoginURL is null. Cannot do edmodo login."));
    EXPECT_TRUE(Tracked("tap_login_edmodo"));

    EdmodoConfig::SetConfig("devserver-edmodo", "http://127.0.0.1/edmodo", "token", "basic");
    // The panel's own web panel shows the sign-in page.
    WebViewController& controller =
        *GetEngine()
             .Find(std::string(WebViewController::CanvasName) + "/WebViewController")
             ->GetComponent<WebViewController>();
    // The configured callback address comes without its leading "http", which is put back here to
    // form a full page address.
    const std::string callback = "http" + EdmodoConfig::GetLoginCallbackURL();
    auto openPage = [&] {
        Panel().OnEdmodoLoginBtnClick();
        EXPECT_NE(controller.GetWebView(), nullptr);
    };
    openPage();
    // The test reports finished pages itself, in place of a real browser; an address that is not
    // the callback must not end the sign-in.
    controller.GetWebView()->NotifyPageFinished(200, "https://edmodo.example/oauth/authorize?x=1");
    ASSERT_NE(controller.GetWebView(), nullptr) << "a page of the sign-in keeps the view open";
    controller.GetWebView()->NotifyPageFinished(200, callback + "?access_token=a1");
    EXPECT_EQ(controller.GetWebView(), nullptr) << "a callback without its host ends the sign-in";
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "EdmodoLoginAborted"));
    EXPECT_FALSE(Seen("api/user/login/edmodo").has_value());

    // Refused by the server as a blocked student: the account layer's popup, and nothing more.
    openPage();
    FailNext("api/user/login/edmodo", "envelope", 406);
    // The token is sent percent-encoded, so "a%2B1" must reach the server decoded as "a+1", which
    // the request body is checked for below.
    controller.GetWebView()->NotifyPageFinished(200, callback + "?access_token=a%2B1&host=school.example");
    EXPECT_EQ(controller.GetWebView(), nullptr);
    AwaitSignIn();
    EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_CONFIRM"});
    EXPECT_FALSE(account::AccountStore::IsEdmodoLogin());
    EXPECT_TRUE(Panel().IsAvailableToLogin());
    EXPECT_EQ(Seen("api/user/login/edmodo")->body["token"], "a+1");
    EXPECT_EQ(account::AccountStore::UserId(), guest);
    ClosePopup();

    // A host page's own sign-in while a sign-in runs is refused.
    openPage();
    controller.GetWebView()->NotifyPageFinished(200, callback + "?access_token=a2&host=school.example");
    // Comes before AwaitSignIn on purpose, while the sign-in with "a2" is still under way; the
    // last request holding "a2" shows that "a3" was not sent.
    Panel().OnWebglEdmodoLoginSuccess("a3", "school.example");
    EXPECT_TRUE(LoggedWarning("Cancel edmodo login, currently is not availble to login"));
    AwaitSignIn();
    EXPECT_EQ(loginSuccesses, 1);
    EXPECT_TRUE(account::AccountStore::IsEdmodoLogin());
    EXPECT_EQ(account::AccountStore::UserLoginMethod(), LoginMethodType::Edmodo);
    EXPECT_EQ(Seen("api/user/login/edmodo")->body["token"], "a2");
}

TEST_F(LoginPanelTest, TheForgottenPasswordPageKeepsWhatWasTyped) {
    // Supplies the base of the forgotten-password address, which the opened page is later expected
    // to start with.
    core::GameConfig::SetQuillspaceURL("https://classroom.example");
    BuildPanel();
    OpenThroughAgeGate(9);
    TypeInto("UsernameField", "mia_k");
    TypeInto("PasswordField", "pass");
    ASSERT_FALSE(IsShown("ForgotPasswordButton")) << "not offered";
    OnBoard("ForgotPasswordButton")->SetActive(true);  // as a build that offers it

    // The grown-up closes the gate: the panel comes back as it was.
    ClickOnBoard("ForgotPasswordButton");
    EXPECT_FALSE(IsPanelShown());
    ASSERT_NE(PopupView::Find("ParentalGateCanvas/ParentalGatePanel"), nullptr);
    Click("ParentalGateCanvas/ParentalGatePanel/Board/CloseButton");
    EXPECT_TRUE(IsPanelShown());
    EXPECT_TRUE(Panel().IsAvailableToLogin());
    EXPECT_EQ(FieldText("UsernameField"), "mia_k");
    EXPECT_EQ(FieldText("PasswordField"), "pass");
    EXPECT_EQ(BrowserPage(), "");

    // Has to come before the gate opens, because the question is drawn from the scripted numbers:
    // 6 x 7, with 42 on the fourth button that kGateRightAnswer names.
    ScriptGateQuestion();
    ClickOnBoard("ForgotPasswordButton");
    Click(kGateRightAnswer);
    // The page shows in the panel's web view once the web panel has risen.
    ASSERT_TRUE(WaitFor([] { return !BrowserPage().empty(); }));
    EXPECT_TRUE(Shown(std::string(WebViewController::CanvasName) + "/WebViewController/WholePanel"));
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(BrowserPage().rfind("https://classroom.example/", 0), 0u) << BrowserPage();
    EXPECT_EQ(BrowserPage(), core::GameDataConstant::ForgotPasswordUrl());
    EXPECT_TRUE(IsPanelShown());
    EXPECT_EQ(FieldText("UsernameField"), "mia_k");
}

}  // namespace

}  // namespace tw::screens
