// The device's description for the "User-Agent" text: its kind, its model and its operating
// system, read once from the running machine; and the user's locale as the environment names it.
// Stateless after first use; any thread.
#pragma once

#include <string>

namespace tw::device {

class DeviceInfo {
public:
    static const std::string& TypeName();         // "Desktop"
    static const std::string& Model();            // the machine's hardware name, e.g. "x86_64"
    static const std::string& OperatingSystem();  // e.g. "Linux 6.1.0"
    // The locale the user's messages are in, read anew each call: the first entry of LANGUAGE
    // when it names one, else the first of LC_ALL, LC_MESSAGES and LANG that is set ("ar_SA.UTF-8");
    // "" when none is.
    static std::string MessagesLocale();
};

}  // namespace tw::device
