/*
 * Exercises NetworkManager over HTTP against a local development server and checks what the server
 * received, what the callbacks got and what was logged. The fixture sets a known application
 * version and id and adds the component to a scene object. Most tests go through the Request
 * helper, which runs the engine until the call is answered, and then through Echoed, which parses
 * the server's description of the request it saw. The log checks matter as much as the replies,
 * since several tests require that tokens, passwords and bodies stay out of the log.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/GameConfig.h"
#include "core/Log.h"
#include "core/download/RequestLimits.h"
#include "core/files/FrameworkConstant.h"
#include "net/KVQAPICallRequestConverter.h"
#include "net/NetworkManager.h"
#include "net/testing/CallRecordingFixture.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/http/testing/DevServer.h"

namespace Tamblewood::Networking {
namespace {

using Authorization = NetworkManager::RequestAuthorization;
using ManagerType = NetworkManager::ManagerType;
using tw::net::testing::Outcome;

// Encodes a whole URL so that it can travel as one query value. Without it the '?' and '&' of a
// redirection target would be read as part of the outer URL.
std::string PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are read as unsigned because a negative char would be undefined for isalnum and
    // would give a wrong index into the hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits come first, then the low four: '?' is 0x3F, so 3 and 15 give
            // "%3F".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

class NetworkManagerTest : public tw::net::testing::CallRecordingFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // `front` still null.
        ASSERT_FALSE(base.empty()) << "the local game server is not running";
        // The header and query checks below expect exactly this version and id.
        tw::device::DeviceSettings::SetApplication("2.3.4", 57, "org.example.coding");
        front = &tw::engine::GameObject::Create("Front").AddComponent<NetworkManager>();
    }

    std::string Url(std::string_view path) const { return base + std::string(path); }

    // Turns the asynchronous call into a blocking one: the engine has to run frames for the
    // completions to arrive, and the outcome is returned once they have.
    Outcome Request(std::string_view method, std::string url, std::optional<FormParams> fields = std::nullopt,
                    std::optional<std::string> body = std::nullopt, bool isAddVersion = true,
                    Authorization authorization = Authorization::None) {
        Outcome outcome;
        front->Request(false, ManagerType::Unknown, method, std::move(url), std::move(fields),
                       std::move(body), Success(outcome), Failure(outcome), isAddVersion, authorization);
        RunUntilAnswered({&outcome});
        return outcome;
    }

    // What the echo route saw, members in the order they arrived.
    static nlohmann::ordered_json Echoed(const Outcome& outcome) {
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.response && outcome.response->serverResponseCode) << "no echo reply";
        // The EXPECT checks above record a failure but do not leave the function, so this guard
        // keeps the dereferences below from touching an empty optional. The caller then gets a
        // null JSON value.
        if (!outcome.response || !outcome.response->serverResponseCode) return {};
        EXPECT_EQ(outcome.response->statusCode, 200);
        // ordered_json keeps the members as they arrived, where plain json would sort them by key;
        // the header order test depends on this.
        return nlohmann::ordered_json::parse(*outcome.response->serverResponseCode);
    }

    // Searches every recorded message for a substring, so it serves both to prove a line was
    // written and to prove a secret was not.
    static bool LogContains(std::string_view fragment) {
        for (const auto& message : VextelLog::Log::Instance().GetAllLogs()) {
            if (message.message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    void WriteSettings(const std::string& json) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any request can need the setting.
        std::ofstream(GetEngine().GetFolders().persistentData / "settings.json") << json;
    }

    std::string base = tw::testing::DevServerUrl();
    NetworkManager* front = nullptr;  // on a scene object of this test's engine
};

TEST_F(NetworkManagerTest, VersionIsAppendedWithQuestionMarkOrAmpersand) {
    struct Case {
        std::string path;
        bool isAddVersion;
        nlohmann::json query;
        std::string loggedUrl;
    };
    // The second case shows the masking: level=3 is sent as it is but logged as level=***, while
    // the version stays readable. The third expects an empty object, because no query is still an
    // object and not null.
    const Case cases[] = {
        {"/test/echo", true, {{"v", "2.3.4"}}, "/test/echo?v=2.3.4"},
        {"/test/echo?level=3", true, {{"level", "3"}, {"v", "2.3.4"}}, "/test/echo?level=***&v=2.3.4"},
        {"/test/echo", false, nlohmann::json::object(), "/test/echo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.isAddVersion ? " with version" : " without version"));
        const auto echo = Echoed(Request("GET", Url(c.path), std::nullopt, std::nullopt, c.isAddVersion));
        // Converted to plain json so that the order of the query members does not affect the
        // comparison.
        EXPECT_EQ(nlohmann::json(echo["query"]), c.query);
        EXPECT_TRUE(LogContains("[Request] Url = " + Url(c.loggedUrl)));
    }
}

TEST_F(NetworkManagerTest, FixedHeadersGoOutInOrderWithoutAuthorization) {
    const auto echo = Echoed(Request("POST", Url("/test/echo"), std::nullopt, R"({"a":"1"})"));
    std::vector<std::string> ours;
    // Keeps only the headers under test, in arrival order, so that others the transport adds
    // cannot disturb the comparison.
    for (const auto& [name, value] : echo["headers"].items()) {
        if (name == "accept" || name == "content-type" || name == "app-version" || name == "app-client" ||
            name == "user-agent") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"accept", "content-type", "app-version", "app-client",
                                              "user-agent"}));
    EXPECT_EQ(echo["headers"]["accept"], "application/json");
    EXPECT_EQ(echo["headers"]["content-type"], "application/json");
    EXPECT_EQ(echo["headers"]["app-version"], "2.3.4");
    EXPECT_EQ(echo["headers"]["app-client"], "org.example.coding");
    EXPECT_EQ(echo["headers"]["user-agent"], Core::FrameworkConstant::UserAgent());
    EXPECT_FALSE(echo["headers"].contains("authorization"));
    // Compared as raw text, so a body that was parsed and written out again with other spacing
    // would fail.
    EXPECT_EQ(echo["rawBody"], R"({"a":"1"})");
    EXPECT_EQ(echo["method"], "POST");
}

TEST_F(NetworkManagerTest, DeveloperAuthorizationGoesOnlyWithTheRequestThatAskedForIt) {
    WriteSettings(R"({"developer_authorization": "ZGV2ZWxvcGVyOmtleQ=="})");
    // Three requests in flight together: the flag of a one-shot header must not travel to a neighbour.
    Outcome before, asking, after;
    front->PostRequest(ManagerType::Unknown, Url("/test/echo"), FormParams{{"levelId", "1"}}, Success(before),
                       Failure(before), true);
    front->PostRequest(ManagerType::Unknown, Url("/test/echo"), FormParams{{"levelId", "1"}}, Success(asking),
                       Failure(asking), true, Authorization::DeveloperCredential);
    front->PostRequest(ManagerType::Unknown, Url("/test/echo"), FormParams{{"levelId", "1"}}, Success(after),
                       Failure(after), true);
    RunUntilAnswered({&before, &asking, &after});

    EXPECT_FALSE(Echoed(before)["headers"].contains("authorization"));
    EXPECT_EQ(Echoed(asking)["headers"]["authorization"], "ZGV2ZWxvcGVyOmtleQ==");
    EXPECT_FALSE(Echoed(after)["headers"].contains("authorization"));
    // The credential may go to the server but must not appear in the log, even though the request
    // carrying it was logged.
    EXPECT_FALSE(LogContains("ZGV2ZWxvcGVyOmtleQ=="));

    // A redirected request never carries the credential on to the target.
    const std::string target = Url("/test/echo");
    // The reply comes from the target, so the echo describes the second request. The first one did
    // ask for the credential, which makes its absence here meaningful.
    const auto redirected =
        Echoed(Request("GET", Url("/test/redirect?status=307&to=" + PercentEncode(target)), std::nullopt,
                       std::nullopt, true, Authorization::DeveloperCredential));
    EXPECT_EQ(redirected["path"], "/test/echo");
    EXPECT_FALSE(redirected["headers"].contains("authorization"));
}

TEST_F(NetworkManagerTest, MissingDeveloperAuthorizationSettingSendsNoneAndWarns) {
    // No settings file is written in this test, so the credential is asked for but not configured.
    // The request must still go out and be answered.
    const auto echo = Echoed(Request("POST", Url("/test/echo"), FormParams{{"levelId", "1"}}, std::nullopt,
                                     true, Authorization::DeveloperCredential));
    EXPECT_FALSE(echo["headers"].contains("authorization"));
    EXPECT_TRUE(LoggedWarning("developer_authorization"));
}

TEST_F(NetworkManagerTest, FormGoesMultipartOnlyWhenAValueIsLongerThan256Characters) {
    struct Case {
        std::size_t length;
        std::string contentType;
    };
    // The two lengths sit on either side of the limit: 256 characters still go URL-encoded, and
    // 257 switch the whole form to multipart.
    for (const Case& c : {Case{256, "application/x-www-form-urlencoded"}, Case{257, "multipart/form-data"}}) {
        SCOPED_TRACE(c.length);
        const std::string value(c.length, 'q');
        const auto echo =
            Echoed(Request("POST", Url("/test/echo"),
                           FormParams{{"answer", value}, {"empty", std::nullopt}, {"token", "t0k3n"}}));
        // rfind from position 0 is a prefix test. A multipart type is followed by its boundary
        // parameter, so comparing for equality would fail.
        EXPECT_EQ(std::string(echo["headers"]["content-type"]).rfind(c.contentType, 0), 0u)
            << echo["headers"]["content-type"];
        // Both encodings must reach the server as the same field values.
        EXPECT_EQ(echo["body"]["answer"], value);
        EXPECT_EQ(echo["body"]["empty"], "");  // a missing value goes as the empty text
        EXPECT_EQ(echo["body"]["token"], "t0k3n");
    }
    EXPECT_FALSE(LogContains("t0k3n"));
    // One search covers both cases, since the 257-character value contains the 256-character one.
    EXPECT_FALSE(LogContains(std::string(256, 'q')));
}

TEST_F(NetworkManagerTest, MethodsAndBodies) {
    struct Case {
        std::string method;
        std::optional<std::string> body;
        std::string seenMethod;
    };
    const Case cases[] = {
        {"PUT", R"({"token":"abc","gender":"female"})", "PUT"},
        {"DELETE", std::nullopt, "DELETE"},
        {"PATCH", R"({"x":"1"})", "POST"},  // an unknown method is sent as POST
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const auto echo = Echoed(Request(c.method, Url("/test/echo"), std::nullopt, c.body));
        EXPECT_EQ(echo["method"], c.seenMethod);
        // The DELETE case has no body to compare.
        if (c.body) {
            EXPECT_EQ(echo["rawBody"], *c.body);
        }
    }
    // The value was in the PUT body, so finding it would mean that bodies are logged.
    EXPECT_FALSE(LogContains("female"));
}

TEST_F(NetworkManagerTest, RedirectionHeaderIsFollowedOnlyFor301And303And307) {
    // The target has a query of its own. It is percent-encoded below so that this query stays
    // inside the `to` parameter.
    const std::string target = Url("/test/echo?from=redirect");
    struct Case {
        std::string path;
        int deliveredStatus;  // 200: the target's echo arrived instead
    };
    const Case cases[] = {
        {"/test/redirect?status=301&to=" + PercentEncode(target), 200},
        {"/test/redirect?status=303&to=" + PercentEncode(target), 200},
        {"/test/redirect?status=307&to=" + PercentEncode(target), 200},
        {"/test/redirect?status=302&to=" + PercentEncode(target), 302},
        {"/test/redirect?status=308&to=" + PercentEncode(target), 308},
        {"/net/bare-redirect?status=301", 301},  // no "redirection" header: delivered unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome outcome = Request("GET", Url(c.path));
        ASSERT_EQ(outcome.calls, 1);
        // A redirection that is not followed also arrives here, through the success callback with
        // its own status, and not as a failure.
        ASSERT_TRUE(outcome.response);
        EXPECT_EQ(outcome.response->statusCode, c.deliveredStatus);
        // The replies that were not followed come from the redirecting route, so they hold no echo
        // to inspect.
        if (c.deliveredStatus != 200) continue;
        const auto echo = Echoed(outcome);
        EXPECT_EQ(echo["method"], "GET");
        EXPECT_EQ(nlohmann::json(echo["query"]), (nlohmann::json{{"from", "redirect"}}));  // no version added
        EXPECT_TRUE(echo["rawBody"].is_null());  // no fields, no body
        // The fixed headers go out again on the redirected request, even though the version is
        // left out of its query.
        EXPECT_EQ(echo["headers"]["app-version"], "2.3.4");
    }
}

TEST_F(NetworkManagerTest, EndlessRedirectionEndsInTheFailureCallback) {
    const Outcome outcome = Request("GET", Url("/net/redirect-loop"));
    // Exactly one call shows that none of the redirections along the way was reported to the
    // caller as well.
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.failure);
    EXPECT_FALSE(outcome.failure->result);
    // Matches part of the warning text in FollowRedirection, so rewording it there breaks this
    // test.
    EXPECT_TRUE(LoggedWarning("redirections in a row"));
}

TEST_F(NetworkManagerTest, ErrorRepliesArriveAsEnvelopesOnTheSuccessPath) {
    const Outcome json = Request("GET", Url("/test/status?code=404"));
    ASSERT_TRUE(json.response);
    EXPECT_EQ(json.response->statusCode, 404);
    EXPECT_FALSE(json.response->success);
    // Braces around a single string build a JSON array with one element, so the error is expected
    // as a list.
    EXPECT_EQ(json.response->error, (nlohmann::json{"status 404"}));
    EXPECT_TRUE(json.response->serverResponseCode);

    // A proxy's HTML page is no envelope: a failed one arrives, with its status and headers.
    const Outcome html = Request("POST", Url("/net/html-error?code=502"), FormParams{{"a", "1"}});
    EXPECT_EQ(html.calls, 1);
    ASSERT_TRUE(html.response);
    EXPECT_EQ(html.response->statusCode, 502);
    EXPECT_FALSE(html.response->success);
    EXPECT_FALSE(html.response->serverResponseCode);
    // Without an envelope the result is an empty array, not null.
    EXPECT_EQ(html.response->result, nlohmann::json::array());
    EXPECT_FALSE(html.response->headers.empty());
    EXPECT_TRUE(LogContains("[Response] Success, status code = 502, server response code is null"));
    // The page's own text must stay out of the log; only the status and the missing code are
    // noted.
    EXPECT_FALSE(LogContains("Bad Gateway"));
}

TEST_F(NetworkManagerTest, NoResponseReachesTheFailureCallbackWithStatusZero) {
    // Relies on nothing listening on port 1 of the loopback address, so the connection fails
    // before any HTTP is exchanged.
    const Outcome outcome = Request("POST", "http://127.0.0.1:1/api/version", FormParams{{"a", "1"}});
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response);
    ASSERT_TRUE(outcome.failure);
    EXPECT_FALSE(outcome.failure->result);
    EXPECT_EQ(outcome.failure->statusCode, 0);
    EXPECT_TRUE(outcome.failure->headers.empty());
    EXPECT_TRUE(LogContains("[Response] Fail, status code = 0"));
}

// A loopback port that takes connections (the kernel's backlog) and never reads or answers.
class SilentListener {
public:
    // The port is left at 0, which makes the kernel pick a free one; getsockname then reads back
    // which it was, and ntohs turns it into host byte order. The checks are EXPECT because the
    // fatal ASSERT macros cannot be used in a constructor.
    SilentListener() : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(fd, 8), 0);
        EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/version"; }

private:
    int fd;
    int port = 0;
};

// Every call has limits: a server that never answers, or sends its headers and then stalls, ends
// in the failure callback (the limits lowered here; the game's are seconds).
TEST_F(NetworkManagerTest, AStalledServerEndsInTheFailureCallback) {
    auto& limits = tw::core::RequestLimits::Current();
    // Both limits lie below the 10 seconds the helper waits, so a failure has to come from the
    // limits and not from the test giving up.
    limits.stall = std::chrono::seconds(1);
    limits.apiTotal = std::chrono::milliseconds(4000);
    // Must outlive the loop, since its destructor closes the port.
    const SilentListener silent;
    const std::string urls[] = {silent.Url(), Url("/test/stall"), Url("/test/stall?headers=1&bytes=10")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const Outcome outcome = Request("GET", url);  // waits 10 s at most
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.response);
        EXPECT_TRUE(outcome.failure);
    }
}

TEST_F(NetworkManagerTest, LoggedUrlCarriesNoTokenOrPassword) {
    const std::string url = base;
    const std::string withCredentials = url.substr(0, 7) + "ana:hunter2@" + url.substr(7) +
                                        "/test/echo?token=SECRET123&password=hunter2&uniqueID=u-42";
    const auto echo = Echoed(Request("GET", withCredentials));
    EXPECT_EQ(echo["query"]["token"], "SECRET123");  // the server still gets them
    // The expected line is built from the plain base URL, so it also demands that the user name
    // and password are gone from the log, not just masked.
    EXPECT_TRUE(
        LogContains("[Request] Url = " + Url("/test/echo?token=***&password=***&uniqueID=***&v=2.3.4")));
    EXPECT_FALSE(LogContains("SECRET123"));
    EXPECT_FALSE(LogContains("hunter2"));
    EXPECT_FALSE(LogContains("u-42"));
}

TEST_F(NetworkManagerTest, DownloadImageIsAPlainFetch) {
    std::optional<FetchedPicture> picture;
    std::optional<ErrorResponse> failure;
    int calls = 0;
    // Both callbacks raise the same counter, so a count of 1 means that one was called and the
    // other was not.
    auto onPicture = [&](const FetchedPicture& fetched) {
        picture = fetched;
        ++calls;
    };
    auto onFailure = [&](const ErrorResponse& error) {
        failure = error;
        ++calls;
    };
    front->DownloadImage(Url("/net/picture"), onPicture, onFailure);
    RunUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(picture);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(picture->bytes.substr(1, 3), "PNG");
    EXPECT_EQ(picture->contentType, "image/png");

    // Cleared so that the second fetch is judged alone; a picture left from the first would hide a
    // wrong callback.
    calls = 0;
    picture.reset();
    front->DownloadImage(Url("/test/status?code=404"), onPicture, onFailure);
    RunUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(picture);
    EXPECT_FALSE(failure->result);
    EXPECT_EQ(failure->message, "HTTP status 404");
    // The download does not pass through Request, which writes this line.
    EXPECT_FALSE(LogContains("[Request] Url = " + Url("/net/picture")));  // not a call of the API
}

TEST_F(NetworkManagerTest, ConverterPostsUsageLogBodyUnchangedToTheLogService) {
    // Set before the post, because the converter builds its address from it: the base ends in
    // /net/echo and the path checked below adds /api/v1/vextel.
    tw::core::GameConfig::SetTWLogURL(Url("/net/echo"));
    // The converter works through a manager on its own object, so `front` takes no part in this
    // test.
    auto& converter = tw::engine::GameObject::Create("Converter").AddComponent<KVQAPICallRequestConverter>();
    ASSERT_NE(converter.GetNetworkManager(), nullptr);  // added to its object when it was created
    const std::string body = R"([{"action":"00_splash","ts":"1700000000"}])";
    Outcome outcome;
    converter.PostTWLog(TWLogAnalyticsDetails::LogType::MicroBehaviour, body, Success(outcome),
                        Failure(outcome));
    RunUntilAnswered({&outcome});
    const auto echo = Echoed(outcome);
    EXPECT_EQ(echo["path"], "/net/echo/api/v1/vextel");
    EXPECT_EQ(nlohmann::json(echo["query"]), (nlohmann::json{{"v", "2.3.4"}}));
    // The log entries must arrive as the exact text handed in, not wrapped in a form or written
    // out again.
    EXPECT_EQ(echo["rawBody"], body);
}

}  // namespace
}  // namespace Tamblewood::Networking
