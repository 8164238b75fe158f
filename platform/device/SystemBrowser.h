// Opens an address in the desktop's browser through xdg-open, started directly (no shell) and
// not waited for. Only http and https addresses are handed over, so a text from a server can
// neither open local files nor pass options to xdg-open. Every accepted address is recorded
// (DeviceRecorder) whether or not the browser is started (DeviceSettings::LaunchesBrowser).
// Main thread only.
#pragma once

#include <string_view>

namespace tw::device {

class SystemBrowser {
public:
    // False, with a logged warning, for a refused address or when xdg-open cannot be started.
    static bool Open(std::string_view url);
    // Whether Open would hand the address over: http or https (either case) with something after
    // the scheme, and no control character.
    static bool IsWebAddress(std::string_view url);
};

}  // namespace tw::device
