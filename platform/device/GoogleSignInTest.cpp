// The desktop's Google sign-in against the local game server playing the authorisation server:
// the test is the browser, fetching the page the client asked the system browser to open and
// following its redirect to the client's loopback listener.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/device/LoopbackGoogleSignIn.h"
#include "platform/device/LoopbackRedirectListener.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/http/HttpClient.h"
#include "platform/http/testing/DevServer.h"

namespace tw::device {
namespace {

using namespace std::chrono_literals;
using Status = GoogleSignInResult::Status;

// The value of a query parameter in a URL, not decoded; none when absent.
std::optional<std::string> QueryValue(const std::string& url, const std::string& name) {
    // The name is matched together with its "=" at the start of a parameter, so in
    // "?xstate=1&state=2" asking for "state" gives "2". The first match wins.
    const std::size_t question = url.find('?');
    if (question == std::string::npos) return std::nullopt;
    std::size_t at = question + 1;
    while (at < url.size()) {
        // For the last parameter find gives npos, which min turns into the URL's length; the next
        // start then lies past the end and stops the loop.
        const std::size_t end = std::min(url.find('&', at), url.size());
        const std::string part = url.substr(at, end - at);
        if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
        at = end + 1;
    }
    return std::nullopt;
}

// Plays both sides on one thread: the client under test lives in the engine and moves on with its
// frames, while the fixture's own HTTP client stands in for the browser. The completion passed by
// StartSignIn writes into the fixture, where the tests read the outcome.
class GoogleSignInTest : public testing::EngineFixture {
protected:
    // With launching off, the page address is only recorded by DeviceRecorder, where StartSignIn
    // picks it up.
    GoogleSignInTest() { DeviceSettings::SetLaunchesBrowser(false); }
    void SetUp() override { ASSERT_FALSE(server.empty()) << "the local game server is not running"; }

    GoogleSignIn& Client() { return GoogleSignIn::Client(); }
    // Browsing spends game frames, which count towards the sign-in's time-out, so the default is
    // long; only the time-out test asks for a short one.
    void Configure(double timeoutSeconds = 3600) {
        GoogleSignInConfiguration configuration;
        configuration.webClientId = "desktop-client-7.apps.example";
        configuration.authorizationUrl = server + "/oauth/authorize";
        configuration.timeoutSeconds = timeoutSeconds;
        ASSERT_TRUE(Client().Configure(configuration).Ok());
    }
    // Expects exactly one recorded address since the recorder was last cleared, so a test that
    // starts a second sign-in must call DeviceRecorder::Clear() first.
    void StartSignIn() {
        Client().SignIn([this](const GoogleSignInResult& result) {
            ++completions;
            outcome = result;
        });
        ASSERT_EQ(DeviceRecorder::OpenedUrls().size(), 1u) << "the system browser was asked to open the page";
        browserUrl = DeviceRecorder::OpenedUrls().front();
    }
    // What the browser gets for `url`, with the game's frames running meanwhile.
    http::HttpResponse Browse(const std::string& url) {
        std::optional<http::HttpResponse> response;
        http.Send(http::HttpRequest::Get(url).WithTimeouts(5s, 10s),
                  [&](const http::HttpResponse& got) { response = got; });
        // The loopback listener answers only while frames run, and the browser's request moves
        // only while its client is polled, so the loop has to turn both. It gives up after 5000
        // turns, about 10 seconds at 2 ms each.
        for (int i = 0; i < 5000 && !response; ++i) {
            http.PollFor(2ms);
            Frames(1);
        }
        EXPECT_TRUE(response) << "no answer for the browser";
        return response.value_or(http::HttpResponse{});
    }
    // The authorisation page's redirect back to the game.
    std::string RedirectOf(const std::string& url) {
        // The redirect is read from the Location header and not followed here, so a test can
        // inspect or alter it before browsing to it.
        http::HttpResponse page = Browse(url);
        EXPECT_EQ(page.statusCode, 302) << page.body;
        return page.headers.Find("Location").value_or("");
    }
    // Still percent-encoded, because QueryValue does not decode; compare it with encoded text
    // only.
    std::string LoopbackAddress() const { return QueryValue(browserUrl, "redirect_uri").value_or(""); }

    std::string server = testing::DevServerUrl();
    http::HttpClient http;
    std::string browserUrl;
    std::optional<GoogleSignInResult> outcome;
    int completions = 0;
};

TEST_F(GoogleSignInTest, TheCodeComesBackToTheLoopbackPortWithItsStateChecked) {
    Configure();
    StartSignIn();
    const std::string redirect = LoopbackAddress();
    EXPECT_TRUE(redirect.rfind("http%3A%2F%2F127.0.0.1%3A", 0) == 0) << redirect;
    EXPECT_EQ(QueryValue(browserUrl, "code_challenge_method"), "S256");
    EXPECT_EQ(QueryValue(browserUrl, "response_type"), "code");
    EXPECT_EQ(QueryValue(browserUrl, "state").value_or("").size(), 22u);

    const std::string back = RedirectOf(browserUrl);
    ASSERT_TRUE(back.rfind("http://127.0.0.1:", 0) == 0) << back;
    // The part before "?" is the bare redirect address, reused below for forged requests and
    // compared with the address the user result carries.
    const std::string loopback = back.substr(0, back.find('?'));
    // Another page on this machine tries its own code first: refused, and the sign-in waits on.
    http::HttpResponse forged = Browse(loopback + "?code=4%2Fforged&state=not-the-state");
    EXPECT_EQ(forged.statusCode, 400);
    EXPECT_EQ(Browse(loopback + "?code=4%2Fforged").statusCode, 400) << "no state at all";
    // A refused request must leave the sign-in pending, otherwise any local page could end it
    // before the real redirect arrives.
    EXPECT_FALSE(outcome);

    http::HttpResponse landed = Browse(back);
    EXPECT_EQ(landed.statusCode, 200);
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->status, Status::Succeeded) << outcome->message;
    // Refers into outcome, which must not be reset while the redeeming below still uses it.
    const GoogleSignInUser& user = *outcome->user;
    // The raw value starts with the four characters "4%2F"; dropping them and putting "4/" in
    // front turns "4%2Fabc" into the "4/abc" the client should have decoded.
    EXPECT_EQ(user.serverAuthCode, "4/" + QueryValue(back, "code").value_or("").substr(4))
        << "\"4%2F\" decoded";
    EXPECT_EQ(user.redirectUri, loopback);
    // The page address carries only the challenge derived from the verifier. The challenge is
    // base64url text with nothing to escape, so the undecoded query value can be compared
    // directly.
    EXPECT_EQ(QueryValue(browserUrl, "code_challenge"),
              LoopbackGoogleSignIn::CodeChallengeOf(user.codeVerifier));

    // The server redeems the code with the verifier once; the listener is gone.
    auto redeem = [&] {
        std::optional<http::HttpResponse> reply;
        http.Send(http::HttpRequest::PostForm(server + "/oauth/token",
                                              {{"grant_type", "authorization_code"},
                                               {"code", user.serverAuthCode},
                                               {"code_verifier", user.codeVerifier},
                                               {"redirect_uri", user.redirectUri},
                                               {"client_id", "desktop-client-7.apps.example"}}),
                  [&](const http::HttpResponse& got) { reply = got; });
        // No frames are needed here: the game server answers this request, not the loopback
        // listener.
        http.PollUntil([&] { return reply.has_value(); }, 10s);
        return reply.value_or(http::HttpResponse{}).statusCode;
    };
    EXPECT_EQ(redeem(), 200);
    EXPECT_EQ(redeem(), 400) << "a code is good once";
    EXPECT_FALSE(Browse(back).Completed()) << "one code accepted, then the listener closes";
    EXPECT_EQ(completions, 1);
    for (const auto& entry : console.Entries()) {
        // The "4/" is cut off so that the rest of the code is found in a log line whether the
        // slash was written plainly or as "%2F".
        EXPECT_EQ(entry.message.find(user.serverAuthCode.substr(2)), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(user.codeVerifier), std::string::npos) << entry.message;
    }
}

TEST_F(GoogleSignInTest, SilentSignInKnowsOnlyAnAccountSignedInThisRun) {
    Configure();
    std::optional<GoogleSignInResult> silent;
    Client().SignInSilently([&](const GoogleSignInResult& result) { silent = result; });
    EXPECT_FALSE(silent) << "completes on a later frame, never inside the call";
    Frames(1);
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->status, Status::Faulted);
    EXPECT_EQ(silent->statusCode, GoogleSignInResult::SignInRequired);

    StartSignIn();
    Browse(RedirectOf(browserUrl));
    ASSERT_EQ(outcome->status, Status::Succeeded);
    silent.reset();
    Client().SignInSilently([&](const GoogleSignInResult& result) { silent = result; });
    Frames(1);
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->status, Status::Succeeded);
    // A silent sign-in confirms the account but brings no code, so a server login still needs the
    // interactive one.
    EXPECT_TRUE(silent->user->serverAuthCode.empty());

    Client().SignOut();
    silent.reset();
    Client().SignInSilently([&](const GoogleSignInResult& result) { silent = result; });
    Frames(1);
    EXPECT_EQ(silent->status, Status::Faulted);
}

TEST_F(GoogleSignInTest, DecliningCancelsAndSilenceTimesOut) {
    Configure(2);
    StartSignIn();
    // The address already has a query, so the extra parameter can simply be appended; it makes the
    // game server decline.
    Browse(RedirectOf(browserUrl + "&test_deny=1"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, Status::Cancelled);

    // Both are cleared because a stale outcome would pass for a new one, and StartSignIn accepts a
    // single recorded address.
    outcome.reset();
    DeviceRecorder::Clear();
    StartSignIn();
    // The 2-second limit must fall between frames 59 and 61, as it does at 30 frames a second:
    // 59/30 is 1.97 s and 61/30 is 2.03 s.
    Frames(59);
    EXPECT_FALSE(outcome);
    Frames(2);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, Status::Faulted);
    EXPECT_EQ(outcome->statusCode, GoogleSignInResult::Timeout);
    EXPECT_FALSE(Browse(RedirectOf(browserUrl)).Completed()) << "the listener closed at the time-out";
}

TEST_F(GoogleSignInTest, WithoutAClientIdNothingIsOffered) {
    GoogleSignInConfiguration none;
    // The authorisation page is valid, so the missing client id alone must cause the refusal.
    none.authorizationUrl = server + "/oauth/authorize";
    EXPECT_EQ(Client().Configure(none).GetCode(), tw::Status::Code::Invalid);
    EXPECT_FALSE(Client().IsConfigured());
    Client().SignIn([this](const GoogleSignInResult& result) { outcome = result; });
    EXPECT_TRUE(DeviceRecorder::OpenedUrls().empty());
    Frames(1);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->statusCode, GoogleSignInResult::DeveloperError);

    Configure();
    StartSignIn();
    std::optional<GoogleSignInResult> second;
    // The second attempt fails on its own completion and leaves the first one pending, which the
    // sign-out below then ends.
    Client().SignIn([&](const GoogleSignInResult& result) { second = result; });
    Frames(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->statusCode, GoogleSignInResult::SignInCurrentlyInProgress);
    Client().SignOut();
    // No frame runs after SignOut, so the cancellation has to be delivered within that call. The
    // outcome held a developer error until then.
    EXPECT_EQ(outcome->status, Status::Cancelled) << "signing out ends the sign-in under way";
}

TEST_F(GoogleSignInTest, TheListenerAnswersOnlyWhatLooksLikeTheRedirect) {
    tw::Result<std::unique_ptr<LoopbackRedirectListener>> opened = LoopbackRedirectListener::Open();
    ASSERT_TRUE(opened.Ok()) << opened.Message();
    LoopbackRedirectListener& listener = *opened.Value();
    const std::string base = "http://127.0.0.1:" + std::to_string(listener.Port());
    std::vector<std::string> asked;
    auto send = [&](http::HttpRequest request) {
        std::optional<http::HttpResponse> reply;
        http.Send(std::move(request), [&](const http::HttpResponse& got) { reply = got; });
        // No engine client is involved in this test, so the listener is polled by hand, in turn
        // with the HTTP client.
        for (int i = 0; i < 5000 && !reply; ++i) {
            http.PollFor(1ms);
            listener.Poll([&](const LoopbackRedirectListener::Request& request) {
                // A request without the "q" parameter would be noted with "-", keeping it apart
                // from one with an empty value.
                asked.push_back(request.path + " " + (request.Find("q") ? *request.Find("q") : "-"));
                return LoopbackRedirectListener::Reply{200, "ok"};
            });
        }
        return reply.value_or(http::HttpResponse{}).statusCode;
    };
    // "%20" and "+" both become spaces, while the cut-off "%2" at the end is kept as it is, giving
    // "a b c%2".
    EXPECT_EQ(send(http::HttpRequest::Get(base + "/cb?q=a%20b+c%2")), 200);
    EXPECT_EQ(send(http::HttpRequest::PostForm(base + "/cb", {{"code", "x"}})), 405);
    // The 20000-byte header is more than the listener accepts, so it answers 400 instead of
    // reading on.
    EXPECT_EQ(send(http::HttpRequest::Get(base + "/cb").AddHeader("X-Filler", std::string(20000, 'f'))), 400);
    // A single entry shows that the POST and the oversized request were answered by the listener
    // itself and never reached the handler.
    EXPECT_EQ(asked, std::vector<std::string>{"/cb a b c%2"}) << "decoded; a lone % stays";
    listener.Close();
    // Polling goes on after Close, yet no response arrives, which shows as status 0.
    EXPECT_EQ(send(http::HttpRequest::Get(base + "/cb")), 0) << "closed";
}

}  // namespace
}  // namespace tw::device
