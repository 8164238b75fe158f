// The session flows that open, check and change a session, against the local game server.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/testing/AccountFlowFixture.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "platform/device/LoopbackGoogleSignIn.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/http/HttpClient.h"

namespace {

using ErrorType = AccountSession::ErrorType;
using LoginMethodType = AccountSession::LoginMethodType;
using tw::account::testing::Ended;
using Texts = std::array<std::string, 2>;

// Drives the session calls against the local game server and checks what each one leaves behind in
// the account store, the console, the popup and the calls to the peers. A test starts a call
// through Await, whose Ended record holds the counts of successes and failures and the error, and
// then compares the store with the reply or with values saved earlier. FailNext arranges a failure
// for a path, and Seen gives back a request as the server got it. Steps build on the session left
// by the steps before them, so their order matters, and the recorded calls are cleared where a
// comparison must cover one step alone.
class AccountLoginTest : public tw::account::testing::AccountFlowFixture {
protected:
    // A sign-up's failure with its two texts.
    struct SignUpFailure {
        // Stays None when the failure callback never runs; FailedSignUp catches that case by its
        // failure count.
        ErrorType error = ErrorType::None;
        Texts texts;
        // Tells whether a popup was up while the failure callback ran, not afterwards, since
        // FailedSignUp closes it before returning.
        bool popup = false;
    };
    // Registers and waits for the failure. The sign-up callback takes two texts besides the error,
    // so it stands in for Fail(e) and has to count the failure itself; a sign-up that succeeds by
    // mistake leaves the count at 0 and fails the check.
    SignUpFailure FailedSignUp(const std::string& username, const std::string& password) {
        SignUpFailure failure;
        const Ended ended = Await([&](Ended& e) {
            Session().Register(username, password, Ok(e), [&](ErrorType error, const Texts& texts) {
                failure.error = error;
                failure.texts = texts;
                // Read inside the callback because the order is under test: a session popup must
                // already be up when the caller hears of the error.
                failure.popup = Popup() != nullptr;
                ++e.failures;
            });
        });
        EXPECT_EQ(ended.failures, 1) << username;
        ClosePopup();
        return failure;
    }
};

TEST_F(AccountLoginTest, GuestLoginsOpenAGuestSession) {
    // Starting from 0 means the 1 expected below can only come from the login.
    AccountStore::SetIsGuestAccount(0);
    nlohmann::json user;
    // Into keeps the user object of the reply, so the stored token and id are compared with what
    // the server really sent.
    Await([&](Ended& e) { Session().GuestLogin(Into(e, user), Fail(e)); });
    EXPECT_EQ(AccountStore::Token(), user["userToken"].get<std::string>());
    EXPECT_EQ(AccountStore::UserId(), user["userId"].get<int>());
    EXPECT_EQ(AccountStore::IsGuestAccount(), 1);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Guest);
    EXPECT_TRUE(Logged("GuestLogin Success."));
    EXPECT_TRUE(peerCalls.empty()) << "a guest does not join the room socket";

    ASSERT_EQ(Await([](Ended& e) {
                  Session().SchoolStudentGuestLogin("Hillside", "Ana", Ok(e), Fail(e));
              }).successes,
              1);
    EXPECT_EQ(AccountStore::DisplayName(), "Ana");
    EXPECT_NE(AccountStore::UserId(), user["userId"].get<int>()) << "a guest of its own";

    // The device is a guest from the request on, even when no reply comes.
    AccountStore::SetIsGuestAccount(0);
    FailNext("api/user/login/guest", "drop", 0);
    const Ended dropped = Await([](Ended& e) { Session().GuestLogin(Ok(e), Fail(e)); });
    EXPECT_EQ(dropped.error, ErrorType::NetworkError);
    EXPECT_EQ(AccountStore::IsGuestAccount(), 1);
}

TEST_F(AccountLoginTest, AnAccountLoginResetsTheGuestOnlyAfterAGoodReply) {
    // The account is made before the guest logs in, so the guest's session is the open one when
    // the account login is tried.
    const int accountId = MakeAccount("mia_k", "password1");
    const int guestId = LogInAGuest();
    const std::string guestToken = AccountStore::Token();
    // Marker values for the guest's choice. The good login further down must keep both, although
    // it clears the guest's progress.
    AccountStore::SetChosenLevelId(3);
    AccountStore::SetChosenStageId(57);
    // Both records are emptied after the setup, so the empty progress list below speaks for the
    // refused login alone, and the single peer call at the end for the two logins.
    progress->calls.clear();
    peerCalls.clear();

    const Ended refused = Await([](Ended& e) { Session().Login("mia_k", "wrong-one", Ok(e), Fail(e)); });
    EXPECT_EQ(refused.error, ErrorType::IncorrectUsernameOrPassword);
    EXPECT_TRUE(LoggedWarning("Login Failed"));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(AccountStore::Token(), guestToken) << "the guest keeps playing";
    EXPECT_EQ(AccountStore::UserId(), guestId);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Guest);
    EXPECT_TRUE(progress->calls.empty()) << "the guest's progress stays";

    nlohmann::json user;
    ASSERT_EQ(
        Await([&](Ended& e) { Session().Login("mia_k", "password1", Into(e, user), Fail(e)); }).successes, 1);
    EXPECT_EQ(Seen("api/user/login")->body["loginType"], "qspass");
    EXPECT_EQ(AccountStore::UserId(), accountId);
    EXPECT_EQ(AccountStore::Token(), user["userToken"].get<std::string>());
    EXPECT_NE(AccountStore::Token(), guestToken);
    EXPECT_EQ(AccountStore::IsGuestAccount(), 0);
    EXPECT_EQ(AccountStore::UserName(), "mia_k");
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::ZEB);
    EXPECT_EQ(AccountStore::ChosenLevelId(), 3) << "the guest's choice is kept";
    EXPECT_EQ(AccountStore::ChosenStageId(), 57);
    // Searches the list instead of comparing it whole: the clearing has to be among the progress
    // calls, and others may stand beside it.
    EXPECT_NE(std::find(progress->calls.begin(), progress->calls.end(), "clear 1"), progress->calls.end())
        << "the guest's progress goes";
    EXPECT_EQ(peerCalls, std::vector<std::string>{"socket login"});
}

TEST_F(AccountLoginTest, SignUpErrorsReachTheSignUpScreen) {
    MakeAccount("mia_k", "password1");
    LogInAGuest();
    const std::string guestToken = AccountStore::Token();

    // Each row is refused for one reason. The third name is taken because MakeAccount registered
    // it above, and "short" has five characters where eight are needed. Empty texts mean that the
    // error type alone tells the screen what to say.
    const struct {
        std::string username;
        std::string password;
        ErrorType error;
        Texts texts;
    } cases[] = {
        {"9lives", "password1", ErrorType::UsernameStartWithNumAndSpecial, {}},
        {"mia b", "password1", ErrorType::UsernameContainsSpaceSpecial, {}},
        {"mia_k", "password1", ErrorType::UsernameAlreadyUsed, {}},
        // The sign-up screen words the short password itself: the server's code and message.
        {"ana", "short", ErrorType::GeneralError, {"20005", "password shorter than eight characters"}},
    };
    for (const auto& c : cases) {
        const SignUpFailure failure = FailedSignUp(c.username, c.password);
        EXPECT_EQ(failure.error, c.error) << c.username;
        EXPECT_EQ(failure.texts, c.texts) << c.username;
        EXPECT_FALSE(failure.popup) << c.username;
    }
    EXPECT_TRUE(LoggedWarning("Register Error: Code: 20005 Message: password shorter than eight characters"));

    // An "envelope" failure is a reply that carries the given code, here 401, which comes out as
    // TokenExpired with its popup. A "drop" gives no reply at all and comes out as NetworkError.
    FailNext("api/user/register", "envelope", 401);
    const SignUpFailure expired = FailedSignUp("leo_k", "password1");
    EXPECT_EQ(expired.error, ErrorType::TokenExpired);
    EXPECT_TRUE(expired.popup);
    EXPECT_EQ(expired.texts, Texts{});
    FailNext("api/user/register", "drop", 0);
    EXPECT_EQ(FailedSignUp("leo_k", "password1").error, ErrorType::NetworkError);
    // Six sign-ups have failed by now, four from the table and two arranged ones, and the guest's
    // token must have outlived them all.
    EXPECT_EQ(AccountStore::Token(), guestToken) << "no failure ends the guest's session";

    nlohmann::json user;
    // The name that failed twice above registers now, so neither arranged failure left an account
    // behind that would make it count as used.
    ASSERT_EQ(
        Await([&](Ended& e) { Session().Register("leo_k", "password1", Into(e, user), Fail(e)); }).successes,
        1);
    EXPECT_EQ(AccountStore::UserName(), "leo_k");
    EXPECT_EQ(AccountStore::IsGuestAccount(), 0);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::ZEB);
}

TEST_F(AccountLoginTest, ALoginReplyWithoutAUserObjectIsAGeneralFailure) {
    LogInAGuest();
    const std::string token = AccountStore::Token();
    const struct {
        const char* path;
        std::function<void(Ended&)> login;
    } cases[] = {
        {"api/user/login", [](Ended& e) { Session().Login("leo_k", "password1", Ok(e), Fail(e)); }},
        {"api/user/login/google", [](Ended& e) { Session().GoogleLogin("code-4/abc", Ok(e), Fail(e)); }},
        {"api/user/login/guest", [](Ended& e) { Session().GuestLogin(Ok(e), Fail(e)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The reply does arrive, but with no user object to open a session from, so it must count
        // as a failure and not as a success with blank values.
        FailNext(c.path, "empty", 0);
        const Ended ended = Await(c.login);
        EXPECT_EQ(ended.successes, 0);
        EXPECT_EQ(ended.error, ErrorType::GeneralError);
        // The same guest token is expected after every row, because no row may replace the session
        // opened at the top.
        EXPECT_EQ(AccountStore::Token(), token) << "no session was opened";
        // Keeps a popup raised by one row from staying up during the next.
        ClosePopup();
    }
}

// The desktop's loopback sign-in: the server redeems the code only with the verifier of its
// challenge and the address it was sent to; without them the login is refused.
TEST_F(AccountLoginTest, ADesktopGoogleCodeIsRedeemedOnlyWithItsProofKey) {
    // One verifier serves every authorise() call, so each code is bound to the same challenge and
    // the rows differ only in what they send along with the code.
    const std::string verifier = tw::device::LoopbackGoogleSignIn::NewCodeVerifier();
    // Nothing has to listen at this address, because the code is read from the Location header of
    // the authorisation reply.
    const std::string redirect = "http://127.0.0.1:9/";
    // A code from the authorisation page, as the browser brings it back to the loopback port.
    auto authorise = [&] {
        using namespace std::chrono_literals;
        tw::http::HttpClient browser;
        std::optional<tw::http::HttpResponse> page;
        browser.Send(
            tw::http::HttpRequest::Get(
                server + "/oauth/authorize?client_id=desktop-7&redirect_uri=http%3A%2F%2F127.0.0.1%3A9%2F" +
                "&response_type=code&scope=openid&state=state-of-this-sign-in&code_challenge=" +
                tw::device::LoopbackGoogleSignIn::CodeChallengeOf(verifier) + "&code_challenge_method=S256"),
            [&](const tw::http::HttpResponse& got) { page = got; });
        // The handler writes to page by reference, so the wait must end before the lambda returns.
        // If ten seconds pass without a reply, the location stays empty and the check on start
        // fails.
        browser.PollUntil([&] { return page.has_value(); }, 10s);
        const std::string location = page ? page->headers.Find("Location").value_or("") : "";
        const std::size_t start = location.find("code=4%2F");
        EXPECT_NE(start, std::string::npos) << location;
        // Skips the nine characters of "code=4%2F" and puts their decoded "4/" back in front. With
        // the match at 20 and the next "&" at 32, the rest is 32 - 20 - 9 = 3 characters long.
        // With no "&" after it the length becomes huge and substr stops at the end of the string.
        return start == std::string::npos
                   ? std::string()
                   : "4/" + location.substr(start + 9, location.find('&', start) - start - 9);
    };
    // The row that succeeds stands last, because the checks after the loop look at the login
    // method it leaves in the store.
    const struct {
        const char* name;
        std::string verifier, redirect;
        bool redeemed;
    } cases[] = {
        {"the code alone", "", "", false},
        {"another verifier", tw::device::LoopbackGoogleSignIn::NewCodeVerifier(), redirect, false},
        {"another address", verifier, "http://127.0.0.1:10/", false},
        {"the verifier and the address", verifier, redirect, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh guest here and a fresh code from authorise(), so a refusal cannot
        // come from a code that an earlier row had used up.
        LogInAGuest();
        const Ended ended = Await([&](Ended& e) {
            Session().GoogleLogin({authorise(), c.verifier, c.redirect}, Ok(e), Fail(e));
        });
        EXPECT_EQ(ended.successes, c.redeemed ? 1 : 0);
        if (!c.redeemed) {
            EXPECT_EQ(ended.error, ErrorType::GeneralError);
        }
        ClosePopup();
    }
    const auto seen = Seen("api/user/login/google");
    ASSERT_TRUE(seen);
    // Comparing vectors checks the order of the fields as well as their presence.
    EXPECT_EQ(seen->fields, (std::vector<std::string>{"auth_code", "guestToken", "uniqueID", "code_verifier",
                                                      "redirect_uri"}));
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Google);
    // Covers the entries of the refused rows too, since an error message is a likely place for the
    // request's values to slip into.
    for (const auto& entry : console.Entries()) {
        EXPECT_EQ(entry.message.find(verifier), std::string::npos) << "never logged: " << entry.message;
    }
}

TEST_F(AccountLoginTest, OutsideLoginsUndoTheirOwnFlagsOnFailure) {
    LogInAGuest();
    // Raised by hand, so that finding it down afterwards shows that the failure lowered it.
    AccountStore::SetIsGoogleLogin(true);
    const Ended refusedGoogle = Await([](Ended& e) { Session().GoogleLogin("", Ok(e), Fail(e)); });
    EXPECT_EQ(refusedGoogle.error, ErrorType::GeneralError);
    EXPECT_FALSE(AccountStore::IsGoogleLogin());
    EXPECT_EQ(peerCalls, std::vector<std::string>{"google sign-out"});

    AccountStore::SetIsEdmodoLogin(true);
    AccountStore::SetIsGoogleLogin(true);
    const Ended blocked =
        Await([](Ended& e) { Session().EdmodoLogin("", "edmodo.example", Ok(e), Fail(e)); });
    EXPECT_EQ(blocked.error, ErrorType::EdmodoStudentLoginBlocked);
    // The button of this popup only closes it and has no confirm action, so a blocked Edmodo login
    // does not end the session that is open.
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(AccountStore::IsEdmodoLogin());
    EXPECT_TRUE(AccountStore::IsGoogleLogin()) << "each login undoes only its own flag";
    ClosePopup();
    // Drops the "google sign-out" of the first failure, which would otherwise spoil the check that
    // replacing the guest causes none.
    peerCalls.clear();

    // Replacing the guest keeps the flag of the sign-in that replaces it, and its Google account.
    ASSERT_EQ(Await([](Ended& e) { Session().GoogleLogin("code-4/xyz", Ok(e), Fail(e)); }).successes, 1);
    EXPECT_EQ(Seen("api/user/login/google")->body["auth_code"], "code-4/xyz");
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Google);
    EXPECT_EQ(AccountStore::IsGuestAccount(), 0);
    EXPECT_TRUE(AccountStore::IsGoogleLogin());
    EXPECT_EQ(peerCalls, std::vector<std::string>{"socket login"}) << "no Google sign-out";
    EXPECT_TRUE(Logged("Google login Success."));
    AccountStore::SetIsGoogleLogin(false);

    AccountStore::SetIsEdmodoLogin(true);
    ASSERT_EQ(Await([](Ended& e) {
                  Session().EdmodoLogin("access-1", "edmodo.example", Ok(e), Fail(e));
              }).successes,
              1);
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Edmodo);
    Session().EdmodoLogout();
    EXPECT_FALSE(AccountStore::IsEdmodoLogin());
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Edmodo) << "nothing else changes";
}

TEST_F(AccountLoginTest, TheTokenCheckKeepsTheMethodAndOnlyABadReplyClearsTheFlags) {
    MakeAccount("mia_k", "password1");
    ASSERT_EQ(Await([](Ended& e) {
                  Session().EdmodoLogin("access-1", "edmodo.example", Ok(e), Fail(e));
              }).successes,
              1);
    AccountStore::SetIsEdmodoLogin(true);
    // A name that only a stored profile reply can replace, which proves that the check takes over
    // the user's data and does more than test the token.
    AccountStore::SetDisplayName("stale name");
    peerCalls.clear();

    ASSERT_EQ(Await([](Ended& e) { Session().VerifyToken(Ok(e), Fail(e)); }).successes, 1);
    EXPECT_TRUE(Logged("VerifyToken Finished. Token is valid."));
    EXPECT_EQ(AccountStore::DisplayName(), "edmodo-access-1");
    EXPECT_EQ(AccountStore::UserLoginMethod(), LoginMethodType::Edmodo);
    EXPECT_EQ(peerCalls, std::vector<std::string>{"socket login"});

    // The token check is made through the profile request, so this is the path that has to fail.
    FailNext("api/user/profile", "drop", 0);
    EXPECT_EQ(Await([](Ended& e) { Session().VerifyToken(Ok(e), Fail(e)); }).error, ErrorType::NetworkError);
    EXPECT_TRUE(AccountStore::IsEdmodoLogin()) << "no reply says nothing about the token";
    EXPECT_TRUE(AccountStore::GetHasToken());

    // Raised to tell two things apart: a bad token calls the Google sign-out, yet leaves this flag
    // up.
    AccountStore::SetIsGoogleLogin(true);
    peerCalls.clear();
    // Only the device's copy of the token changes, so the server itself refuses it and no failure
    // needs to be arranged.
    AccountStore::SetToken("stale-token");
    EXPECT_EQ(Await([](Ended& e) { Session().VerifyToken(Ok(e), Fail(e)); }).error, ErrorType::TokenExpired);
    EXPECT_TRUE(LoggedWarning("VerifyToken Finished but the token is invalid."));
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(AccountStore::IsEdmodoLogin());
    EXPECT_EQ(peerCalls, std::vector<std::string>{"google sign-out"});
    EXPECT_TRUE(AccountStore::IsGoogleLogin()) << "the flag itself stays";
}

TEST_F(AccountLoginTest, ProfileUpdateAndVerificationEmailStoreNothing) {
    LogInAGuest();
    const std::string name = AccountStore::DisplayName();
    ASSERT_EQ(
        Await([](Ended& e) { Session().UpdateUserProfile("Hillside", "Ana", Ok(e), Fail(e)); }).successes, 1);
    EXPECT_EQ(Seen("api/user/profile")->body["displayName"], "Ana");
    // The server was sent "Ana", but the store keeps the old name; a profile reply is stored by
    // the token check, not by this call.
    EXPECT_EQ(AccountStore::DisplayName(), name);
    ASSERT_EQ(Await([](Ended& e) { Session().RequestVerifyEmail(Ok(e), Fail(e)); }).successes, 1);
    EXPECT_TRUE(Logged("RequestVerifyEmail Success."));

    FailNext("api/user/verify/email", "envelope", 500);
    EXPECT_EQ(Await([](Ended& e) { Session().RequestVerifyEmail(Ok(e), Fail(e)); }).error,
              ErrorType::GeneralError);
    EXPECT_TRUE(LoggedWarning("RequestVerifyEmail Failed"));
    // Code 101 comes out as OtherDeviceLoggedIn, and the profile update raises the popup for it.
    FailNext("api/user/profile", "envelope", 101);
    EXPECT_EQ(Await([](Ended& e) { Session().UpdateUserProfile("Hillside", "Ana", Ok(e), Fail(e)); }).error,
              ErrorType::OtherDeviceLoggedIn);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(AccountLoginTest, TheIntranetSwitchNeedsAClassroomAndMovesTheApiBase) {
    // An empty build function is enough, as the test only asks which scene is active.
    GetEngine().Scenes().Register("CollaborativeClassroom", [](tw::engine::Engine&) {});
    Session().ToggleIntranet(true, std::nullopt);
    Frames(1);
    EXPECT_TRUE(LoggedError("Course is not selected properly!"));
    EXPECT_FALSE(AccountStore::IsUseIntranetLogin());
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "");
    EXPECT_TRUE(peerCalls.empty());

    CollaborationCourseDetails classroom;
    classroom.ip = "192.168.1.20";
    classroom.port = 3000;
    classroom.baseUrl = "http://192.168.1.20:3000";
    Session().ToggleIntranet(true, classroom);
    Frames(1);
    EXPECT_TRUE(AccountStore::IsUseIntranetLogin());
    EXPECT_TRUE(GameDataCtx::Current().isNeedToResetCollabClassroomSocketManager);
    // The base is the classroom's baseUrl with "/api/" added. After the switch back it is built
    // from root in the same way.
    EXPECT_EQ(GameDataConstant::APIBaseURL(), "http://192.168.1.20:3000/api/");
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "CollaborativeClassroom");

    Session().ToggleIntranet(false, std::nullopt);
    Frames(1);
    EXPECT_FALSE(AccountStore::IsUseIntranetLogin());
    EXPECT_FALSE(GameDataCtx::Current().selectedCollaborationCourseDetails.has_value());
    EXPECT_EQ(GameDataConstant::APIBaseURL(), root + "/api/");
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "VerifyAppData");
    // The list was never cleared, so it covers all three calls: one close for each switch that
    // went through and none for the refused one, which returned before reaching the socket.
    EXPECT_EQ(peerCalls, (std::vector<std::string>{"socket closed", "socket closed"}));
}

}  // namespace
