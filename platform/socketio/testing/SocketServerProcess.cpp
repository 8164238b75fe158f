/*
 * Starts node scripts as child processes and learns the URL each one listens on. A start ends any
 * earlier child, spawns the new one with its output going to a log, then polls for the URL file
 * until it appears, the child exits or the limit passes. The methods share the process id: it is
 * positive only for a child not yet reaped, and at -1 killing, pausing and resuming do nothing.
 */
#include "platform/socketio/testing/SocketServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tw::testing {
namespace {

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, which is how an absent fixture shows
    // up as an empty URL.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempPath(const std::string& stem) {
    // The process id keeps test programs running side by side apart, the counter keeps calls
    // within one program apart.
    static std::atomic<int> counter{0};
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
        .string();
}

}  // namespace

std::string FixtureServerUrl() { return ReadFile(TW_SOCKETSERVER_URL_FILE); }

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

SocketServerProcess::~SocketServerProcess() {
    Kill();
    if (!logPath.empty()) std::filesystem::remove(logPath);
}

bool SocketServerProcess::Start(const std::string& script, const std::vector<std::string>& args,
                                std::chrono::milliseconds limit) {
    Kill();
    urlFile = TempPath("socketserver-url");
    if (logPath.empty()) logPath = TempPath("socketserver-log");
    // The wait below takes the file's existence as the sign that this child listens, so none may
    // be there beforehand.
    std::filesystem::remove(urlFile);
    std::vector<std::string> argv = {"node", (std::filesystem::path(TW_SOCKETBENCH_DIR) / script).string(),
                                     "--url-file", urlFile};
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into the strings of argv, which must stay unchanged until the spawn; the null
    // ends the list.
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // The actions run in the order they were added, so stdout already is the log when stderr is
    // pointed at it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawnp(&pid, "node", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid = -1;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(urlFile)) {
            url = ReadFile(urlFile);
            while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back()))) url.pop_back();
            std::filesystem::remove(urlFile);
            return true;
        }
        int status = 0;
        // WNOHANG returns 0 while the child runs. Its own id means it exited early and is now
        // reaped, so waiting out the limit is pointless.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return false;
}

void SocketServerProcess::Kill() {
    if (pid <= 0) return;
    kill(pid, SIGCONT);
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping frees the process id for reuse, so pid is cleared right after and no later signal
    // can hit a stranger.
    waitpid(pid, &status, 0);
    pid = -1;
}

void SocketServerProcess::Pause() {
    if (pid > 0) kill(pid, SIGSTOP);
}

void SocketServerProcess::Resume() {
    if (pid > 0) kill(pid, SIGCONT);
}

}  // namespace tw::testing
