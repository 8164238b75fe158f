#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

namespace tw::device {
namespace {

const utsname& Uname() {
    static const utsname name = [] {
        utsname value{};
        if (::uname(&value) != 0) value = utsname{};
        return value;
    }();
    return name;
}

}  // namespace

const std::string& DeviceInfo::TypeName() {
    static const std::string name = "Desktop";
    return name;
}

const std::string& DeviceInfo::Model() {
    static const std::string model = Uname().machine[0] ? Uname().machine : "unknown";
    return model;
}

const std::string& DeviceInfo::OperatingSystem() {
    static const std::string system =
        Uname().sysname[0] ? std::string(Uname().sysname) + " " + Uname().release : std::string("unknown");
    return system;
}

}  // namespace tw::device
