// Test helpers around the node scripts of tools/socketbench: the address of the shared echo
// server that the ctest fixture "socketserver" starts, and node processes a test starts and
// kills itself (an echo server on a known port, the raw TCP peer). Test code only; one thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tw::testing {

// The endpoint URL of the fixture's echo server, or empty when the fixture did not run.
std::string FixtureServerUrl();

// A loopback port that was free a moment ago (bound, read, released).
int FreeLoopbackPort();

// A node script of tools/socketbench run as a child process. The script writes its endpoint
// URL to the file passed as --url-file once it listens. Killed when this object dies.
class SocketServerProcess {
public:
    SocketServerProcess() = default;
    SocketServerProcess(const SocketServerProcess&) = delete;
    SocketServerProcess& operator=(const SocketServerProcess&) = delete;
    ~SocketServerProcess();

    // Starts `node <script> --url-file <temp> <args...>` (a script path relative to
    // tools/socketbench, or absolute) and waits up to `limit` for its URL.
    // False (after killing it) when it did not come up in time; its log says why.
    bool Start(const std::string& script, const std::vector<std::string>& args,
               std::chrono::milliseconds limit = std::chrono::seconds(15));
    // SIGKILL, as a crash would; the port is free again once this returns.
    void Kill();
    // Freezes and thaws the process (SIGSTOP / SIGCONT): it stays connected but answers nothing.
    void Pause();
    void Resume();

    bool Running() const { return pid > 0; }
    const std::string& Url() const { return url; }
    const std::string& LogPath() const { return logPath; }

private:
    pid_t pid = -1;
    std::string url;
    std::string urlFile;
    std::string logPath;
};

}  // namespace tw::testing
