/*
 * Runs a SocketClient against server processes, a mute TCP peer and an unreadable URL, and checks
 * what the owner sees: events, notices, states and log lines. Each test watches names through a
 * Recorder, opens the client, then polls until a condition on the recorded events holds. Nothing
 * moves between polls, so a test that stops polling freezes the client, its timers included. Names
 * are watched before Open(), since a notice raised without a handler would leave no record. The
 * parameterised tests run once per transport with the upgrade off; two plain tests cover the
 * upgrade and the bad URL.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/socketio/SocketClient.h"
#include "platform/socketio/testing/SocketServerProcess.h"

namespace tw::socketio {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using TransportType = SocketClient::TransportType;
using Severity = engine::Console::Severity;

// One delivered event, copied out of the handler's argument so that it can be examined after the
// handler has returned.
struct Heard {
    std::string name;
    // The whole argument array, so the first argument of a notice, such as its reason, is args[0].
    json args;
    // Stamped inside the handler, so timing checks measure the delivery and not the moment the
    // waiting test noticed it.
    Clock::time_point at;
};

// Records what the client hands to its handlers, in order.
class Recorder {
public:
    // The handlers keep a pointer to this recorder, so it must outlive every poll of the client.
    // The tests declare it after the client, so it dies first; that works because the client's
    // destructor calls no handler. A later On() for a watched name replaces the recording handler,
    // and counting stops there.
    void Watch(SocketClient& client, std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            client.On(name, [this](const SocketEvent& event) {
                heard.push_back({std::string(event.name), event.args, Clock::now()});
            });
        }
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::ranges::count_if(heard, [&](const Heard& h) { return h.name == name; }));
    }
    // Null when no such event was heard, so callers first make sure that one arrived. The pointer
    // leads into the vector, and a later poll that records another event can invalidate it.
    const Heard* First(std::string_view name) const {
        const auto found = std::ranges::find_if(heard, [&](const Heard& h) { return h.name == name; });
        return found == heard.end() ? nullptr : &*found;
    }
    // Returns copies, which stay valid while further polls add to the record.
    std::vector<json> ArgsOf(std::string_view name) const {
        std::vector<json> all;
        for (const Heard& h : heard) {
            if (h.name == name) all.push_back(h.args);
        }
        return all;
    }

    // Never cleared, so counts run over the whole test: a client opened twice shows two "connect"
    // entries.
    std::vector<Heard> heard;
};

// Also supplies the suffix of the parameterised test names, where GoogleTest accepts only letters,
// digits and underscores and wants each name unique.
const char* Name(TransportType type) { return type == TransportType::Polling ? "Polling" : "WebSocket"; }

// A TCP listener that completes connections in the kernel's backlog and never says a word.
class SilentPeer {
public:
    // The port is left at zero in the zeroed address, so bind() lets the kernel choose a free one.
    // getsockname() then overwrites the same structure with the address really bound, and the port
    // is converted from network byte order.
    SilentPeer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // There is no accept() anywhere: the kernel completes up to about this many connections by
        // itself. A client therefore connects successfully and then waits for an answer, which
        // leads it to its time-out and not to a refusal.
        listen(fd, 16);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // The destructor closes the descriptor, so a copy would close it twice.
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    ~SilentPeer() { close(fd); }

    int fd = -1;
    int port = 0;
};

// GoogleTest builds a new fixture object for each test and parameter, so the captured console
// starts afresh every time. The parameter is the transport the client starts with.
class SocketClientTest : public ::testing::TestWithParam<TransportType> {
protected:
    SocketClient::Options BaseOptions() const {
        SocketClient::Options options;
        options.transport = GetParam();
        options.upgrade = false;  // each transport on its own; the upgrade has its own test
        // A fixed seed makes the reconnection delays repeatable; the restart test builds a second
        // backoff from it to predict them.
        options.randomSeed = 2024;
        options.timeout = milliseconds(15000);
        return options;
    }

    static std::string FixtureUrl() {
        const std::string url = testing::FixtureServerUrl();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_FALSE(url.empty()) << "the socketserver fixture did not run";
        return url;
    }

    // The limit only ends a failing wait, so it is generous for loaded machines.
    bool WaitFor(SocketClient& client, const std::function<bool()>& done,
                 milliseconds limit = milliseconds(15000)) {
        return client.PollUntil(done, limit);
    }

    // Builds arguments that strain the encoding: nested arrays, null, a fraction, non-ASCII text,
    // quotes, a backslash and a newline. In the braces, a list made up of pairs that start with a
    // text becomes an object, so real arrays are spelled json::array. Nested(2) gives [2, {"user":
    // {"id": 2, "name": "Zoë 2", "isHost": true}, "list": [1, [2, [3]], null, 2.5]}, text].
    static json Nested(int i) {
        return json::array(
            {i,
             {{"user", {{"id", i}, {"name", "Zoë " + std::to_string(i)}, {"isHost", i % 2 == 0}}},
              {"list", json::array({1, json::array({2, json::array({3})}), nullptr, 2.5})}},
             "text with \"quotes\" and \\ and \n"});
    }

    engine::ConsoleCapture console;
};

TEST_P(SocketClientTest, EmitsAndReceivesNestedArgumentsInOrder) {
    SocketClient client(FixtureUrl(), BaseOptions());
    Recorder recorder;
    recorder.Watch(client, {"connect", "disconnect", "echo", "connect_error"});
    // Emitted before opening: it waits for the namespace and goes first.
    ASSERT_TRUE(client.Emit("echo", Nested(0)));
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsOpen(); })) << Name(GetParam());
    // Numbers 1 to 29 follow the waiting event 0, which makes the thirty echoes counted below.
    for (int i = 1; i < 30; ++i) ASSERT_TRUE(client.Emit("echo", Nested(i)));
    json acked;
    client.Emit("ask", json::array({"question", {{"deep", json::array({1, 2})}}}),
                [&](const json& args) { acked = args; });
    // A default json value is null, while acknowledgement arguments come as an array, so null
    // means that the answer is still outstanding. Both conditions are needed, as the last echo
    // alone does not show that the acknowledgement has been handled.
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("echo") == 30 && !acked.is_null(); }));

    const std::vector<json> echoed = recorder.ArgsOf("echo");
    // Comparing by index checks order as well as content: a swapped pair would fail at two
    // positions.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(echoed[i], Nested(i)) << "event " << i;

    // The packet text keeps the members in the order the server sent them.
    std::string packet;
    client.On("ordered", [&](const SocketEvent& event) { packet = std::string(event.packet); });
    ASSERT_TRUE(client.Emit("send_ordered", json::array()));
    ASSERT_TRUE(WaitFor(client, [&] { return !packet.empty(); }));
    // Compared as text because the default json object sorts its keys: once parsed, "a" would come
    // before "z" and "b" before "y", and the server's order could no longer be seen.
    EXPECT_EQ(packet, R"(["ordered",{"z":1,"a":{"y":2,"b":3}}])");
    EXPECT_EQ(acked, json::array({"question", {{"deep", json::array({1, 2})}}}));
    EXPECT_EQ(client.ActiveTransport(), GetParam());

    client.Close();
    EXPECT_EQ(client.GetState(), SocketClient::State::Closed);
    // There is no poll between Close() and this check, so the notice has to be delivered from
    // within Close(), and exactly once.
    ASSERT_EQ(recorder.ArgsOf("disconnect"), std::vector<json>{json::array({"io client disconnect"})});
    // A closed client opens again.
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("connect") == 2; }));
    EXPECT_EQ(recorder.Count("connect_error"), 0);
}

TEST_P(SocketClientTest, AnswersTheServersQuestionsAndLeavesWhenSentAway) {
    SocketClient client(FixtureUrl(), BaseOptions());
    Recorder recorder;
    recorder.Watch(client, {"answered", "disconnect", "reconnect_attempt"});
    client.On("question", [&](const SocketEvent& event) {
        // A failure here leaves only the handler, not the test. The question then stays unanswered
        // and the wait for "answered" below fails in turn.
        ASSERT_TRUE(event.ackId);
        // event.args is itself an array and goes in as one element, so the arguments [6, {"times":
        // 7}] come back as ["answer to", [6, {"times": 7}]].
        client.Ack(*event.ackId, json::array({"answer to", event.args}));
    });
    client.Open();
    // Emitted without waiting for the connection, so this also relies on the queue for early
    // events.
    client.Emit("ask_me", json::array({6, {{"times", 7}}}));
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("answered") == 1; }));
    EXPECT_EQ(recorder.ArgsOf("answered")[0], json::array({"answer to", json::array({6, {{"times", 7}}})}));

    client.Emit("send_away", json::array());
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("disconnect") == 1; }));
    EXPECT_EQ(recorder.ArgsOf("disconnect")[0], json::array({"io server disconnect"}));
    // Sent away on purpose: no reconnection.
    client.PollUntil([] { return false; }, milliseconds(1700));
    // The 1700 ms of polling outlast a first delay of 1000 ms stretched by the factor 0.5 to 1500
    // ms, so a reconnection wrongly scheduled would have shown itself by now.
    EXPECT_EQ(client.GetState(), SocketClient::State::Closed);
    EXPECT_EQ(recorder.Count("reconnect_attempt"), 0);
}

TEST_P(SocketClientTest, RefusesEmitsItCannotSend) {
    SocketClient client(FixtureUrl(), BaseOptions());
    // The client is never opened, and that is no ground for refusal, since early events are
    // queued. Each False here comes from the call itself: an empty name, a name kept for the
    // client's notices, and an object where an array is required.
    EXPECT_FALSE(client.Emit("", json::array()));
    EXPECT_FALSE(client.Emit("disconnect", json::array()));
    EXPECT_FALSE(client.Emit("login", json::object({{"token", "t"}})));
    EXPECT_TRUE(console.Contains(Severity::Error, "Emit('login'): the arguments must be a JSON array"));
    EXPECT_TRUE(console.Contains(Severity::Error, "reserved"));
}

TEST_P(SocketClientTest, ServerPingsKeepTheConnectionAndSilenceEndsIt) {
    // A server of its own, because this test needs short ping times and freezes the process, which
    // would disturb other users of the shared fixture.
    testing::SocketServerProcess server;
    ASSERT_TRUE(
        server.Start("server.js", {"--port", "0", "--ping-interval", "200", "--ping-timeout", "1500"}));
    SocketClient::Options options = BaseOptions();
    // Without reconnection the ping time-out is final, and no new attempt against the frozen
    // server adds notices of its own.
    options.reconnection = false;
    SocketClient client(server.Url(), options);
    Recorder recorder;
    recorder.Watch(client, {"connect", "disconnect", "echo"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsOpen(); }));

    // Fifteen ping intervals: a client that did not answer would be dropped after 1700 ms. (The
    // server's time-out leaves a loaded machine ample time for each answer.)
    client.PollUntil([] { return false; }, milliseconds(3000));
    EXPECT_EQ(recorder.Count("disconnect"), 0);
    client.Emit("echo", json::array({"alive"}));
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("echo") == 1; }));

    // A frozen server sends no ping: the client gives up after the interval and the time-out
    // (1700 ms), long before the default 45 s.
    server.Pause();
    // The client's deadline does not start here but from an earlier sign of life, so the loss may
    // come sooner than 1700 ms after this moment. That is why only an upper bound is checked: 1700
    // + 4000 = 5700 ms.
    const Clock::time_point frozen = Clock::now();
    ASSERT_TRUE(WaitFor(
        client, [&] { return recorder.Count("disconnect") == 1; }, milliseconds(10000)));
    EXPECT_EQ(recorder.First("disconnect")->args, json::array({"ping timeout"}));
    EXPECT_LT(recorder.First("disconnect")->at - frozen, milliseconds(1700 + 4000));
    server.Resume();
}

TEST_P(SocketClientTest, ServerKilledAndRestartedReconnectsWithinTheBackoff) {
    // The port is fixed in advance because the client keeps its URL: a restarted server that
    // picked another port could never be reached again.
    const int port = testing::FreeLoopbackPort();
    const std::vector<std::string> args = {"--port", std::to_string(port)};
    testing::SocketServerProcess server;
    ASSERT_TRUE(server.Start("server.js", args));
    SocketClient::Options options = BaseOptions();  // the room service's delays: 1000 ms to 5000 ms, 0.5
    SocketClient client(server.Url(), options);
    Recorder recorder;
    recorder.Watch(client, {"connect", "disconnect", "reconnect_attempt", "reconnect", "echo"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsOpen(); }));

    // Timed from before the kill: the client's delays start later, never earlier.
    const Clock::time_point killed = Clock::now();
    server.Kill();
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("disconnect") == 1; }));
    // The wait above ended with the poll that delivered "disconnect", and nothing has polled
    // since. The client must therefore already be in its delay when the handler's poll returns.
    EXPECT_EQ(client.GetState(), SocketClient::State::Reconnecting);
    ASSERT_TRUE(server.Start("server.js", args));
    ASSERT_TRUE(WaitFor(
        client, [&] { return recorder.Count("reconnect") == 1; }, milliseconds(30000)));

    // The same seed predicts the delays the client waited.
    ReconnectBackoff expected(options.reconnectionDelay, options.reconnectionDelayMax,
                              options.randomizationFactor, *options.randomSeed);
    // "reconnect" carries the number of attempts it took. A loaded machine may need more than one,
    // so the expected wait is built from this number and not assumed.
    const int attempts = recorder.First("reconnect")->args[0].get<int>();
    ASSERT_GE(attempts, 1);
    // Every Next() advances the random sequence, so the delays must be drawn in the client's own
    // order, the first one kept apart for the check of the first attempt.
    const milliseconds firstDelay = expected.Next();
    milliseconds waited = firstDelay;
    // With two attempts, the wait is the first delay plus the second, and the upper bound below
    // allows 3000 * (2 + 1) = 9000 ms on top of it.
    for (int i = 1; i < attempts; ++i) waited += expected.Next();
    const auto firstAttempt = recorder.First("reconnect_attempt")->at - killed;
    const auto reconnected = recorder.First("reconnect")->at - killed;
    // Never early; late only by what a loaded machine may add to noticing the loss and to each
    // attempt.
    EXPECT_GE(reconnected, waited);
    EXPECT_LE(reconnected, waited + milliseconds(3000) * (attempts + 1));
    EXPECT_GE(firstAttempt, firstDelay);
    EXPECT_LE(firstAttempt, firstDelay + milliseconds(6000));

    // "connect" comes before "reconnect", and events flow again.
    EXPECT_EQ(recorder.Count("connect"), 2);
    client.Emit("echo", json::array({"back", {{"n", 1}}}));
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("echo") == 1; }));
    EXPECT_EQ(recorder.ArgsOf("echo")[0], json::array({"back", {{"n", 1}}}));
}

TEST_P(SocketClientTest, ConnectionsThatCannotBeMadeFailWithinTheTimeout) {
    // Lives outside the loop so that its port stays open, and silent, while the second case runs.
    SilentPeer silent;
    struct Case {
        std::string url;
        std::string reason;
    };
    // Two ways to fail: nobody listens on the first port, so the connection is refused at once;
    // the second accepts and stays silent, so only the client's own timer can end the attempt.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()) + "/socket.io/",
         "transport error"},
        {"http://127.0.0.1:" + std::to_string(silent.port) + "/socket.io/", "timeout"},
    };
    for (const Case& c : cases) {
        SocketClient::Options options = BaseOptions();
        options.reconnection = false;
        options.timeout = milliseconds(800);
        SocketClient client(c.url, options);
        Recorder recorder;
        recorder.Watch(client, {"connect", "connect_error"});
        const Clock::time_point start = Clock::now();
        client.Open();
        ASSERT_TRUE(WaitFor(
            client, [&] { return recorder.Count("connect_error") == 1; }, milliseconds(10000)))
            << c.url;
        // Within the 800 ms time-out, long before the default 20 s; slack for a loaded machine.
        EXPECT_LE(recorder.First("connect_error")->at - start, milliseconds(800 + 4000)) << c.url;
        // A search and not an equality, since the reason may carry further detail around the
        // expected words.
        EXPECT_NE(recorder.First("connect_error")->args[0].get<std::string>().find(c.reason),
                  std::string::npos)
            << recorder.First("connect_error")->args.dump();
        // With reconnection off, a failed attempt ends in Closed; otherwise the client would be in
        // Reconnecting.
        EXPECT_EQ(client.GetState(), SocketClient::State::Closed);
        EXPECT_EQ(recorder.Count("connect"), 0);
    }
}

TEST_P(SocketClientTest, MalformedAndBinaryPacketsAreReportedAndTheConnectionStays) {
    SocketClient client(FixtureUrl(), BaseOptions());
    Recorder recorder;
    recorder.Watch(client, {"disconnect", "after_garbage", "after_binary", "binary"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsOpen(); }));
    client.Emit("send_garbage", json::array());
    client.Emit("send_binary", json::array());
    // The two "after_" events prove that packets are still read once the bad ones have been dealt
    // with, and they give the test something definite to wait for in place of a fixed pause.
    ASSERT_TRUE(WaitFor(
        client, [&] { return recorder.Count("after_garbage") == 1 && recorder.Count("after_binary") == 1; }));
    // "binary" has a handler, so a count of zero means that the client dropped the event and not
    // that nobody was listening.
    EXPECT_EQ(recorder.Count("binary"), 0);
    EXPECT_EQ(recorder.Count("disconnect"), 0);
    EXPECT_TRUE(client.IsOpen());
    EXPECT_TRUE(console.Contains(Severity::Error, "malformed Socket.IO packet"));
    EXPECT_TRUE(console.Contains(Severity::Error, "packet data is not JSON"));
    EXPECT_TRUE(console.Contains(Severity::Error, "unknown Socket.IO packet type"));
    EXPECT_TRUE(console.Contains(Severity::Error, "event data must be an array"));
    // The attachment travels in a frame of its own, which has to be skipped along with the event;
    // taken for the next packet, it would upset what follows.
    EXPECT_TRUE(console.Contains(Severity::Error, "dropped event 'binary' with 1 binary attachment(s)"));
}

TEST_P(SocketClientTest, ServerCannotRaiseTheClientsNotices) {
    SocketClient client(FixtureUrl(), BaseOptions());
    Recorder recorder;
    recorder.Watch(client, {"connect", "disconnect", "connect_error", "reconnect", "reconnect_attempt",
                            "after_reserved"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsOpen(); }));
    engine::Console::SetEchoToStderr(false);  // two thousand expected refusals
    client.Emit("send_reserved", json::array());
    // The result is kept and asserted only after the echo is switched on again: a failing ASSERT
    // leaves the test at once and would keep the echo off for the tests that follow.
    const bool after = WaitFor(client, [&] { return recorder.Count("after_reserved") == 1; });
    engine::Console::SetEchoToStderr(true);
    ASSERT_TRUE(after);
    // The single entry is the genuine connection; a second would mean that a packet from the
    // server had raised the notice.
    EXPECT_EQ(recorder.Count("connect"), 1);
    for (const char* notice : {"disconnect", "connect_error", "reconnect", "reconnect_attempt"}) {
        EXPECT_EQ(recorder.Count(notice), 0) << notice;
    }
    EXPECT_TRUE(client.IsOpen());
    EXPECT_TRUE(console.Contains(Severity::Error, "event name 'reconnect' is reserved"));
    EXPECT_TRUE(console.Contains(Severity::Error, "connect error data must be an object or a text"));
    EXPECT_TRUE(console.Contains(Severity::Error, "attachment count outside 1..10"));
}

TEST_P(SocketClientTest, MalformedPeerIsReportedAndTheClientRecovers) {
    testing::SocketServerProcess peer;
    // The transports read their input at different levels, so each gets its own kind of damage: a
    // bad WebSocket frame, or a bad reply to the polling handshake.
    const std::string mode =
        GetParam() == TransportType::WebSocket ? "ws-bad-frame" : "polling-bad-handshake";
    ASSERT_TRUE(peer.Start("rawpeer.js", {"--target", FixtureUrl(), "--mode", mode, "--spoil", "1"}));
    SocketClient::Options options = BaseOptions();
    // Short delays, so that the attempt after the spoiled one comes within a fraction of a second
    // and not after the default second or more.
    options.reconnectionDelay = milliseconds(100);
    options.reconnectionDelayMax = milliseconds(200);
    SocketClient client(peer.Url(), options);
    Recorder recorder;
    recorder.Watch(client, {"connect", "connect_error", "echo"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("connect") == 1; }));
    // Exactly one failure before the connection: the spoiled attempt is reported once, and the
    // next one succeeds. It also guarantees that First() below is not null.
    ASSERT_EQ(recorder.Count("connect_error"), 1);
    const std::string reason = recorder.First("connect_error")->args[0].get<std::string>();
    if (GetParam() == TransportType::WebSocket) {
        // Only the start of the reason is checked here, as the rest comes from the failing read;
        // the polling reason is the client's own sentence and is compared whole.
        EXPECT_NE(reason.find("transport error: read"), std::string::npos) << reason;
    } else {
        EXPECT_EQ(reason, "the handshake response held no open packet");
        EXPECT_TRUE(console.Contains(Severity::Error, "malformed Engine.IO frame"));
    }
    client.Emit("echo", json::array({"recovered"}));
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("echo") == 1; }));
}

TEST_P(SocketClientTest, CertificatesAreVerified) {
    // The process id keeps test processes that run side by side from overwriting each other's key
    // and certificate.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sio-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string();
    const std::string cert = (dir / "cert.pem").string();
    // Makes a self-signed certificate, valid for one day, with an unencrypted key that the server
    // can load without a passphrase. No authority vouches for it, so a client that verifies
    // certificates has to refuse the connection.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
        cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    testing::SocketServerProcess server;
    ASSERT_TRUE(server.Start("server.js", {"--port", "0", "--tls-cert", cert, "--tls-key", key}));
    SocketClient::Options options = BaseOptions();
    options.reconnection = false;
    SocketClient client(server.Url(), options);
    Recorder recorder;
    recorder.Watch(client, {"connect", "connect_error"});
    client.Open();
    ASSERT_TRUE(WaitFor(client, [&] { return recorder.Count("connect_error") == 1; }));
    EXPECT_EQ(recorder.Count("connect"), 0);
    const std::string reason = recorder.First("connect_error")->args[0].get<std::string>();
    // Checking the reason matters: a server that was not reachable would also give "connect_error"
    // and no "connect".
    EXPECT_NE(reason.find("certificate"), std::string::npos) << reason;
    std::filesystem::remove_all(dir);
}

// Creates each parameterised test twice, with names ending in /Polling and /WebSocket, so that one
// transport can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Transports, SocketClientTest,
                         ::testing::Values(TransportType::Polling, TransportType::WebSocket),
                         [](const ::testing::TestParamInfo<TransportType>& info) {
                             return Name(info.param);
                         });

TEST(SocketClientUpgradeTest, PollingMovesToWebSocketWithoutLosingOrReorderingEvents) {
    // upgrade keeps its default of true, unlike in the fixture, because the move between
    // transports is the subject here.
    SocketClient::Options options;
    options.transport = TransportType::Polling;
    options.randomSeed = 1;
    engine::ConsoleCapture console;
    SocketClient client(testing::FixtureServerUrl(), options);
    Recorder recorder;
    recorder.Watch(client, {"connect", "echo", "disconnect"});
    client.Open();
    // The upgrade may already be done within the poll that opened the socket on a fast machine,
    // so the move from polling is proven by the client's notice rather than by sampling it.
    ASSERT_TRUE(client.PollUntil([&] { return client.IsOpen(); }, milliseconds(15000)));
    // Emitted while the upgrade runs: some go by polling, some wait for the WebSocket.
    int sent = 0;
    ASSERT_TRUE(client.PollUntil(
        [&] {
            // PollUntil evaluates this condition again and again, so every evaluation sends one
            // more numbered event and the stream runs right across the switch. The number sent
            // equals the event's position, which the order check relies on.
            client.Emit("echo", json::array({sent++}));
            return client.ActiveTransport() == TransportType::WebSocket;
        },
        milliseconds(15000)));
    // Five more once the WebSocket carries the session, so that events follow the switch as well
    // as precede it.
    for (int i = 0; i < 5; ++i) client.Emit("echo", json::array({sent++}));
    ASSERT_TRUE(client.PollUntil([&] { return recorder.Count("echo") == sent; }, milliseconds(15000)));
    const std::vector<json> echoed = recorder.ArgsOf("echo");
    // Event i must hold the number i: a lost event would have kept the count short and failed the
    // wait above, and an overtaken one shows here as a mismatch.
    for (int i = 0; i < sent; ++i) EXPECT_EQ(echoed[i], json::array({i}));
    EXPECT_EQ(recorder.Count("disconnect"), 0);
    EXPECT_TRUE(console.Contains(Severity::Info, "upgraded to WebSocket"));
}

TEST(SocketClientUrlTest, AnUnreadableUrlIsReportedOnOpen) {
    engine::ConsoleCapture console;
    SocketClient client("127.0.0.1:8765/socket.io/", {});
    Recorder recorder;
    recorder.Watch(client, {"connect_error"});
    client.Open();
    // Nothing has been polled, so Open() itself has to deliver the error. The constructor accepts
    // the bad URL quietly and keeps the reason until then.
    ASSERT_EQ(recorder.Count("connect_error"), 1);
    // Reconnection is on by default, yet the client stays Closed: trying again cannot make the URL
    // readable.
    EXPECT_EQ(client.GetState(), SocketClient::State::Closed);
    EXPECT_TRUE(console.Contains(Severity::Error, "the socket URL has no scheme"));
}

}  // namespace
}  // namespace tw::socketio
