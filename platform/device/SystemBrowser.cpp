#include "platform/device/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Console.h"

extern char** environ;

namespace tw::device {
namespace {

bool HasWebScheme(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

bool HasControlCharacter(std::string_view url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// xdg-open returns quickly; earlier launches are reaped without waiting on each new one, so
// they leave no lasting zombies and the process keeps its own child handling. The list stays
// process-wide on purpose: the children belong to the process, not to a run, and an engine that
// ends before they exit must not leave them unreaped.
std::vector<pid_t>& Launched() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& children = Launched();
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool SystemBrowser::IsWebAddress(std::string_view url) {
    return HasWebScheme(url) && !HasControlCharacter(url);
}

bool SystemBrowser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        engine::Console::Warning("SystemBrowser: only http and https addresses are opened; request refused.");
        return false;
    }
    std::string address(url);
    DeviceRecorder::RecordOpenedUrl(address);
    if (!DeviceSettings::LaunchesBrowser()) return true;

    ReapFinished();
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        engine::Console::Warning("SystemBrowser: cannot start xdg-open; is a desktop browser installed?");
        return false;
    }
    Launched().push_back(child);
    return true;
}

}  // namespace tw::device
