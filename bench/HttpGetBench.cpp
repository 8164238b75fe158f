// 200 sequential small GETs to the local game server through HttpClient, against the same 200
// GETs made by one curl command-line process given all 200 addresses. One process keeps one
// connection open across its requests, as the client does, so the comparison measures request
// handling; curl's one process start-up per 200 requests is counted in its time. Reports both
// rates and their ratio (target >= 1.0).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int requestCount = 200;

std::string ServerUrl() {
    std::ifstream file(TW_BINARY_DIR "/devserver.url");
    std::string url;
    std::getline(file, url);
    return url;
}

// Returns false when a request did not come back as 200.
bool RunClientLoop(tw::http::HttpClient& client, const std::string& url) {
    for (int i = 0; i < requestCount; ++i) {
        int status = -1;
        client.Send(tw::http::HttpRequest::Get(url),
                    [&](const tw::http::HttpResponse& r) { status = r.statusCode; });
        if (!client.PollUntil([&] { return status != -1; }, std::chrono::seconds(10)) || status != 200) {
            return false;
        }
    }
    return true;
}

// Returns false when curl could not run or reported a failure.
bool RunCurlLoop(const std::string& url) {
    std::vector<std::string> arguments = {"curl", "--silent", "--fail"};
    for (int i = 0; i < requestCount; ++i) {
        arguments.insert(arguments.end(), {"--output", "/dev/null", url});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_SequentialSmallGets(benchmark::State& state) {
    const std::string base = ServerUrl();
    if (base.empty()) {
        state.SkipWithError("no devserver.url: run through ctest so the devserver fixture starts the server");
        return;
    }
    const std::string url = base + "/health";
    tw::http::HttpClient client;
    Clock::duration clientTime{};
    Clock::duration curlTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!RunClientLoop(client, url)) {
            state.SkipWithError("a request through HttpClient failed");
            return;
        }
        const Clock::time_point middle = Clock::now();
        if (!RunCurlLoop(url)) {
            state.SkipWithError("the curl command-line tool failed or is missing");
            return;
        }
        clientTime += middle - start;
        curlTime += Clock::now() - middle;
    }
    const double requests = static_cast<double>(requestCount) * static_cast<double>(state.iterations());
    const double clientRate = requests / Seconds(clientTime);
    const double curlRate = requests / Seconds(curlTime);
    state.counters["client_req_per_s"] = clientRate;
    state.counters["curl_cli_req_per_s"] = curlRate;
    state.counters["ratio_vs_curl_cli"] = clientRate / curlRate;
}

BENCHMARK(BM_SequentialSmallGets)->Unit(benchmark::kMillisecond);

}  // namespace
