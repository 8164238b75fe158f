// The device's description for the "User-Agent" text: its kind, its model and its operating
// system, read once from the running machine. Stateless after first use; any thread.
#pragma once

#include <string>

namespace tw::device {

class DeviceInfo {
public:
    static const std::string& TypeName();         // "Desktop"
    static const std::string& Model();            // the machine's hardware name, e.g. "x86_64"
    static const std::string& OperatingSystem();  // e.g. "Linux 6.1.0"
};

}  // namespace tw::device
