/*
 * Runs HttpClient against a local server and checks both ends: the echo route returns the request
 * as it arrived, while other routes answer with error codes, delays or files. Fetch covers the
 * plain case by sending one request and polling until its completion fires. Tests of cancelling,
 * refusal and threads call Send and the poll methods themselves, because nothing moves between
 * polls. Downloads go into a folder that TearDown removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/http/testing/DevServer.h"
#include "platform/json/JsonParse.h"

namespace tw::http {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class HttpClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test's body, so a missing server gives this one message
    // and not a row of failed requests.
    void SetUp() override { ASSERT_FALSE(base.empty()) << "the local game server is not running"; }

    void TearDown() override {
        std::error_code ignored;
        // `folder` stays empty in tests that never call Folder, and then nothing is removed. The
        // error-code overload keeps a failed clean-up from throwing.
        fs::remove_all(folder, ignored);
    }

    std::string Url(std::string_view path) const { return base + std::string(path); }

    // Turns the asynchronous Send into a plain call. If no completion comes, the test is marked as
    // failed and a default response is returned, so the caller's checks still run.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> response;
        client.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
        EXPECT_TRUE(client.PollUntil([&] { return response.has_value(); }, 10s))
            << "no completion within 10 s";
        return response.value_or(HttpResponse{});
    }

    // What the echo route saw of the request.
    static nlohmann::json Echoed(const HttpResponse& response) {
        // These checks do not stop the test; a body that fails to parse becomes a null JSON value.
        EXPECT_EQ(response.statusCode, 200) << response.error;
        Result<nlohmann::json> parsed = json::Parse(response.body);
        EXPECT_TRUE(parsed.Ok()) << parsed.Message();
        return std::move(parsed).ValueOr(nlohmann::json());
    }

    // A folder of this test's own, so parallel tests never share files.
    fs::path Folder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates parallel runs, and the test's name separates tests within one
        // process.
        folder =
            fs::temp_directory_path() / ("HttpClientTest-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(folder);
        return folder;
    }

    static int PartFiles(const fs::path& dir) {
        int count = 0;
        for (const auto& item : fs::directory_iterator(dir)) {
            // Part files end in ".part" after their unique piece, as in "a.bin.XXXXXX.part", so
            // the extension alone finds them.
            count += item.path().extension() == ".part" ? 1 : 0;
        }
        return count;
    }

    std::string base = testing::DevServerUrl();
    HttpClient client;
    fs::path folder;
};

TEST_F(HttpClientTest, JsonPostArrivesWithItsHeadersInOrderAndItsBody) {
    HttpRequest request = HttpRequest::PostJson(Url("/test/echo"), R"({"name":"Ana","score":"3"})");
    request.AddHeader("Accept", "application/json")
        .AddHeader("Content-Type", "text/plain")
        .AddHeader("App-Version", "1.2.3")
        .AddHeader("X-Empty", "");

    const nlohmann::json echo = Echoed(Fetch(std::move(request)));
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["headers"]["accept"], "application/json");
    // The caller asked for text/plain above; the type that belongs to the JSON body wins.
    EXPECT_EQ(echo["headers"]["content-type"], "application/json");
    EXPECT_EQ(echo["headers"]["app-version"], "1.2.3");
    // An empty value must arrive as a header that is present, which needs curl's "X-Empty;"
    // spelling.
    EXPECT_EQ(echo["headers"]["x-empty"], "");
    // curl may add this header by itself for some bodies; the client switches it off.
    EXPECT_FALSE(echo["headers"].contains("expect"));
    EXPECT_EQ(echo["rawBody"], R"({"name":"Ana","score":"3"})");
    EXPECT_EQ(echo["body"]["score"], "3");
}

TEST_F(HttpClientTest, FormPostsArriveAsTheirFieldsWithTheFormContentType) {
    // The first value holds a space, "&" and "=", which would split the pair if left unescaped.
    // The others cover an empty value and bytes outside ASCII: \xC3\xA9 is "é" in UTF-8.
    const std::vector<FormField> fields = {
        {"username", "ana b&c=d"}, {"empty", ""}, {"utf8", "\xC3\xA9t\xC3\xA9"}};
    struct Case {
        HttpRequest request;
        const char* contentType;
    };
    Case cases[] = {
        {HttpRequest::PostForm(Url("/test/echo"), fields), "application/x-www-form-urlencoded"},
        {HttpRequest::PostMultipart(Url("/test/echo"), fields), "multipart/form-data; boundary="},
    };
    for (Case& c : cases) {
        // The wrong content type is set on purpose: both kinds of form must replace it, while the
        // other header passes through.
        c.request.AddHeader("Content-Type", "application/json").AddHeader("App-Client", "org.example.game");
        const nlohmann::json echo = Echoed(Fetch(std::move(c.request)));
        // Only the start is compared, because the multipart boundary after it is generated for
        // each request.
        EXPECT_TRUE(echo["headers"]["content-type"].get<std::string>().starts_with(c.contentType))
            << echo.dump();
        EXPECT_EQ(echo["headers"]["app-client"], "org.example.game");
        EXPECT_EQ(echo["body"], nlohmann::json::parse(R"({"username":"ana b&c=d","empty":"","utf8":"été"})"))
            << c.contentType;
    }
}

TEST_F(HttpClientTest, EachMethodArrivesAsItself) {
    const std::pair<HttpRequest::Method, const char*> cases[] = {
        {HttpRequest::Method::Get, "GET"},
        {HttpRequest::Method::Post, "POST"},
        {HttpRequest::Method::Put, "PUT"},
        {HttpRequest::Method::Delete, "DELETE"},
    };
    for (const auto& [method, name] : cases) {
        HttpRequest request = HttpRequest::Get(Url("/test/echo?case=1"));
        // The request is built as a GET without a body, so the other three methods go through the
        // branch that sends an empty one.
        request.method = method;
        const nlohmann::json echo = Echoed(Fetch(std::move(request)));
        EXPECT_EQ(echo["method"], name);
        EXPECT_EQ(echo["query"]["case"], "1");
    }
    HttpRequest put = HttpRequest::PostJson(Url("/test/echo"), R"({"nickname":"Bo"})");
    // A PUT with a raw body is set up like a POST with its method word replaced; both the word and
    // the body must arrive.
    put.method = HttpRequest::Method::Put;
    const nlohmann::json echo = Echoed(Fetch(std::move(put)));
    EXPECT_EQ(echo["method"], "PUT");
    EXPECT_EQ(echo["body"]["nickname"], "Bo");
}

TEST_F(HttpClientTest, RedirectsComeBackToTheCallerUnfollowed) {
    const HttpResponse response = Fetch(HttpRequest::Get(Url("/test/redirect?to=/test/echo")));
    // A redirect is a completed exchange. Had it been followed, the echo route's 200 would show
    // here instead of 301.
    EXPECT_TRUE(response.Completed());
    EXPECT_EQ(response.statusCode, 301);
    EXPECT_EQ(response.headers.Find("Redirection"), "/test/echo");
    EXPECT_EQ(response.headers.Find("location"), "/test/echo");
    EXPECT_NE(response.body.find("\"redirected\""), std::string::npos) << response.body;
}

TEST_F(HttpClientTest, EveryStatusCodeArrivesAsACompletedExchange) {
    const std::pair<const char*, int> cases[] = {
        {"/test/status?code=404", 404},
        {"/test/status?code=500", 500},
        {"/test/redirect?status=302", 302},
        {"/test/redirect?status=307", 307},
        {"/no/such/route", 404},
    };
    for (const auto& [path, status] : cases) {
        const HttpResponse response = Fetch(HttpRequest::Get(Url(path)));
        // An error status is still an answer: the outcome says that the exchange worked, and only
        // the status tells the rest.
        EXPECT_TRUE(response.Completed()) << path << ": " << response.error;
        EXPECT_EQ(response.statusCode, status) << path;
        EXPECT_NE(response.body.find("\"success\":false"), std::string::npos) << path;
    }
}

TEST_F(HttpClientTest, SlowRouteRunsIntoTheTimeOutAsAFailure) {
    HttpRequest request = HttpRequest::Get(Url("/test/slow?ms=5000"));
    // The 300 ms run out long before the route's 5000 ms, and well inside the 10 s that Fetch
    // waits.
    request.WithTimeouts(2s, 300ms);
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::TimedOut);
    // Failures carry no partial data: Conclude clears the status, headers and body and leaves only
    // the error text.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_TRUE(response.headers.Empty());
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, TransportFailuresArriveWithStatusZero) {
    // The first needs a port with no listener, the second cannot be parsed, and the last two use
    // schemes the client does not allow. Configure does not look at the URL, so all four fail
    // inside curl and not at Send.
    const char* urls[] = {"http://127.0.0.1:1/health", "not a url", "file:///etc/passwd",
                          "ftp://127.0.0.1/x"};
    for (const char* url : urls) {
        const HttpResponse response = Fetch(HttpRequest::Get(url));
        EXPECT_EQ(response.outcome, HttpResponse::Outcome::Failed) << url;
        EXPECT_EQ(response.statusCode, 0) << url;
        EXPECT_TRUE(response.body.empty()) << url;
        EXPECT_FALSE(response.error.empty()) << url;
    }
}

TEST_F(HttpClientTest, HeaderThatWouldSmuggleAnotherIsRefusedAtTheNextPoll) {
    bool called = false;
    HttpResponse seen;
    HttpRequest request = HttpRequest::Get(Url("/test/echo"));
    // Sent as it stands, this value would end its own line and add a second header.
    request.AddHeader("X-Name", "a\r\nInjected: yes");
    const HttpClient::RequestId id = client.Send(std::move(request), [&](const HttpResponse& r) {
        called = true;
        seen = r;
    });
    // Send only queues the refusal, so the caller has the id before its completion can run, and
    // the request counts as in flight until the next Poll.
    EXPECT_FALSE(called);
    EXPECT_TRUE(client.IsInFlight(id));
    client.Poll();
    ASSERT_TRUE(called);
    EXPECT_EQ(seen.outcome, HttpResponse::Outcome::Failed);
    EXPECT_NE(seen.error.find("X-Name"), std::string::npos) << seen.error;
    EXPECT_EQ(seen.error.find("Injected"), std::string::npos) << "header values stay out of messages";
    EXPECT_FALSE(client.IsInFlight(id));
}

TEST_F(HttpClientTest, TwoDownloadsRunTogetherAndCancellingOneLeavesTheOther) {
    const fs::path dir = Folder();
    const int64_t size = 300000;
    // 300000 bytes in pieces of 10000 are 30 pieces; at 15 ms each the download takes roughly 450
    // ms, long enough to cancel it midway.
    const std::string slow = Url("/test/download?bytes=" + std::to_string(size) + "&chunk=10000&delayMs=15");
    int calls = 0;
    std::optional<HttpResponse> kept;
    const auto cancelled = client.Send(HttpRequest::Get(slow).DownloadTo((dir / "a.bin").string()),
                                       [&](const HttpResponse&) { ++calls; });
    const auto other = client.Send(HttpRequest::Get(slow).DownloadTo((dir / "b.bin").string()),
                                   [&](const HttpResponse& r) { kept = r; });

    // Waiting for bytes and a known total on both makes sure that each download has its part file
    // before one is cancelled.
    const auto started = [&](HttpClient::RequestId id) {
        const auto progress = client.GetProgress(id);
        return progress && progress->received > 0 && progress->total == size;
    };
    ASSERT_TRUE(client.PollUntil([&] { return started(cancelled) && started(other); }, 10s));
    EXPECT_LT(client.GetProgress(other)->received, size);
    EXPECT_TRUE(client.Cancel(cancelled));
    // The id left the map with the first call, so the second finds nothing to stop.
    EXPECT_FALSE(client.Cancel(cancelled));
    EXPECT_EQ(PartFiles(dir), 1) << "only the other download's part file";

    ASSERT_TRUE(client.PollUntil([&] { return kept.has_value(); }, 20s));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(kept->Completed()) << kept->error;
    EXPECT_EQ(kept->statusCode, 200);
    EXPECT_FALSE(fs::exists(dir / "a.bin"));
    // The finished download was renamed, not copied, so its part file is gone as well.
    EXPECT_EQ(PartFiles(dir), 0);
    ASSERT_EQ(fs::file_size(dir / "b.bin"), static_cast<uintmax_t>(size));
    std::ifstream file(dir / "b.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The server fills byte i with i % 251, so byte 4999 must be 230. Steps of 4999 check 61
    // places across the file, enough to notice a lost or repeated piece.
    for (int64_t i = 0; i < size; i += 4999) {
        ASSERT_EQ(static_cast<unsigned char>(bytes[static_cast<size_t>(i)]), i % 251) << "byte " << i;
    }
    EXPECT_FALSE(client.GetProgress(other).has_value());
}

TEST_F(HttpClientTest, DownloadOfAnErrorReplyLeavesNoFileAndKeepsAnOlderOne) {
    const fs::path dir = Folder();
    {
        // The inner block closes the stream, so the five bytes are on disk before the download
        // starts.
        std::ofstream older(dir / "kept.bin");
        older << "older";
    }
    const HttpResponse missing =
        Fetch(HttpRequest::Get(Url("/test/status?code=404")).DownloadTo((dir / "new.bin").string()));
    // The exchange completes, but a status outside 200 to 299 makes the client drop the part file
    // instead of renaming it.
    EXPECT_EQ(missing.statusCode, 404);
    // Here no reply comes at all, and the target already exists.
    const HttpResponse refused =
        Fetch(HttpRequest::Get("http://127.0.0.1:1/x").DownloadTo((dir / "kept.bin").string()));
    EXPECT_EQ(refused.statusCode, 0);
    EXPECT_FALSE(fs::exists(dir / "new.bin"));
    EXPECT_EQ(PartFiles(dir), 0);
    // Five bytes are the length of "older": the failed download did not replace or empty the file.
    EXPECT_EQ(fs::file_size(dir / "kept.bin"), 5u);
}

TEST_F(HttpClientTest, CompletionsRunOnTheThreadThatPolls) {
    std::thread::id completedOn;
    bool done = false;
    client.Send(HttpRequest::Get(Url("/health")), [&](const HttpResponse& r) {
        completedOn = std::this_thread::get_id();
        done = r.Completed();
    });
    std::thread::id pollingThread;
    // The client is used by one thread at a time: Send has returned before this thread starts, and
    // the main thread only waits in join. The join also makes the variables written here readable
    // afterwards.
    std::thread poller([&] {
        pollingThread = std::this_thread::get_id();
        client.PollUntil([&] { return done; }, 10s);
    });
    poller.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(completedOn, pollingThread);
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, CompletionMayCancelAnotherRequestAndSendANewOne) {
    std::optional<HttpResponse> second;
    int slowCalls = 0;
    const auto slow =
        client.Send(HttpRequest::Get(Url("/test/slow?ms=3000")), [&](const HttpResponse&) { ++slowCalls; });
    client.Send(HttpRequest::Get(Url("/health")), [&](const HttpResponse&) {
        // The slow route needs 3000 ms, so it is still in flight when the health reply arrives.
        EXPECT_TRUE(client.Cancel(slow));
        // Sending from inside a completion changes the client's map while finished requests are
        // being delivered; the new request must still run on later polls.
        client.Send(HttpRequest::Get(Url("/test/echo")), [&](const HttpResponse& r) { second = r; });
    });
    ASSERT_TRUE(client.PollUntil([&] { return second.has_value(); }, 10s));
    EXPECT_EQ(second->statusCode, 200);
    EXPECT_EQ(slowCalls, 0);
    // One request was cancelled and two were delivered, so none may be left behind.
    EXPECT_EQ(client.InFlightCount(), 0);
}

TEST_F(HttpClientTest, CompletionMayCancelARequestRefusedAtSendTime) {
    const auto badRequest = [&] {
        HttpRequest request = HttpRequest::Get(Url("/test/echo"));
        request.AddHeader("X-Name", "a\r\nInjected: yes");
        return request;
    };
    std::vector<std::string> calls;
    // Captured by reference because the ids are known only after the first Send. The completion
    // runs in Poll, when both have been assigned.
    HttpClient::RequestId later = 0;
    HttpClient::RequestId fetching = 0;
    client.Send(badRequest(), [&](const HttpResponse&) {
        calls.push_back("first");
        // The first completion runs while the second refusal still waits in the queue, so it can
        // be seen and cancelled there.
        EXPECT_TRUE(client.IsInFlight(later)) << "still due in this Poll";
        EXPECT_TRUE(client.Cancel(later));
        EXPECT_TRUE(client.Cancel(fetching));
    });
    later = client.Send(badRequest(), [&](const HttpResponse&) { calls.push_back("later"); });
    fetching =
        client.Send(HttpRequest::Get(Url("/health")), [&](const HttpResponse&) { calls.push_back("ok"); });
    client.Poll();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(client.InFlightCount(), 0);
    // Polls again with time for network activity, to show that neither cancelled request reports
    // late.
    client.PollFor(100ms);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsWithoutCallingThem) {
    int calls = 0;
    {
        HttpClient shortLived;
        shortLived.Send(HttpRequest::Get(Url("/test/slow?ms=2000")), [&](const HttpResponse&) { ++calls; });
        // Gets the request under way; the route needs 2000 ms, so it is still unfinished when the
        // block ends and the client is destroyed.
        shortLived.PollFor(50ms);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tw::http
