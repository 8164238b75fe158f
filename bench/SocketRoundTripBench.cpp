// Round trips of a small event through the local Socket.IO echo server, per second, over
// WebSocket and over long-polling, beside the same loop run by the npm socket.io-client on
// Node. The "ratio" counter is our rate over Node's (target: at least 1.0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/socketio/SocketClient.h"

namespace {

using tw::socketio::SocketClient;
using TransportType = SocketClient::TransportType;
using Clock = std::chrono::steady_clock;

// The whole file as text. If it can't be opened, nothing is copied and the result is empty, which
// RoundTrips takes to mean that no server is running.
std::string ServerUrl() {
    std::ifstream in(TW_BINARY_DIR "/socketserver.url");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Node's round trips per second for the transport, measured once per run; 0 when it failed.
double NodeRate(TransportType type) {
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the static map keeps Node from being started again each time. A failed run is kept
    // too, as 0.
    static std::map<TransportType, double> rates;
    if (const auto found = rates.find(type); found != rates.end()) return found->second;
    const std::string command =
        "node " TW_SOURCE_DIR "/tools/socketbench/client.js --url '" + ServerUrl() + "' --transport " +
        (type == TransportType::WebSocket ? "websocket" : "polling") + " --duration-ms 1000";
    double rate = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::string output;
        char chunk[256];
        while (fgets(chunk, sizeof(chunk), pipe) != nullptr) output += chunk;
        pclose(pipe);
        // With exceptions off, output that isn't JSON gives a discarded value, which is not an
        // object, so the rate stays 0.
        const nlohmann::json result = nlohmann::json::parse(output, nullptr, false);
        if (result.is_object() && result.contains("rate") && result["rate"].is_number()) {
            rate = result["rate"].get<double>();
        }
    }
    rates[type] = rate;
    return rate;
}

void RoundTrips(benchmark::State& state, TransportType type) {
    const std::string url = ServerUrl();
    if (url.empty()) {
        state.SkipWithError("the socketserver fixture is not running (no socketserver.url)");
        return;
    }
    SocketClient::Options options;
    options.transport = type;
    // Without this the polling case could move to WebSocket midway and measure the wrong
    // transport. With reconnection off as well, a lost connection ends in the 5 s timeout rather
    // than a reconnect hidden in the timing.
    options.upgrade = false;
    options.reconnection = false;
    SocketClient client(url, options);
    int64_t received = 0;
    client.On("echo", [&](const tw::socketio::SocketEvent&) { ++received; });
    client.Open();
    if (!client.PollUntil([&] { return client.IsOpen(); }, std::chrono::seconds(5))) {
        state.SkipWithError("could not connect to the echo server");
        return;
    }
    const nlohmann::json args = nlohmann::json::array({0, "small"});
    // Warm the connection (and the polling client's reused HTTP connections) first.
    for (int i = 0; i < 20; ++i) {
        client.Emit("echo", args);
        // One echo is outstanding at a time. The target is read after Emit, so this relies on the
        // listener running in PollUntil and not inside Emit: with 4 received, it waits for the
        // fifth.
        const int64_t expected = received + 1;
        client.PollUntil([&] { return received >= expected; }, std::chrono::seconds(5));
    }
    int64_t trips = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        client.Emit("echo", args);
        const int64_t expected = received + 1;
        if (!client.PollUntil([&] { return received >= expected; }, std::chrono::seconds(5))) {
            state.SkipWithError("an echo did not come back within 5 s");
            return;
        }
        ++trips;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double ours = seconds > 0 ? trips / seconds : 0;
    // Node runs only after our time has been taken, so its process neither competes with our loop
    // nor counts in it.
    const double node = NodeRate(type);
    state.counters["ours_per_s"] = ours;
    state.counters["node_per_s"] = node;
    // At 12,000 trips a second against Node's 10,000 this is 1.2; 0 means Node gave no rate, not
    // that we were slow.
    state.counters["ratio"] = node > 0 ? ours / node : 0;
}

void BM_SocketRoundTripWebSocket(benchmark::State& state) { RoundTrips(state, TransportType::WebSocket); }
void BM_SocketRoundTripPolling(benchmark::State& state) { RoundTrips(state, TransportType::Polling); }

// Real time, because a round trip is largely spent waiting on the server, which this process's CPU
// time would leave out.
BENCHMARK(BM_SocketRoundTripWebSocket)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SocketRoundTripPolling)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
