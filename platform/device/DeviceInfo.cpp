/*
 * Describes the machine through uname and reads the user's locale from the environment. The uname
 * result and the texts built from it are function statics, filled on first use and then kept; the
 * locale is looked up again on every call.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <string_view>

namespace tw::device {
namespace {

const utsname& Uname() {
    static const utsname name = [] {
        utsname value{};
        // The zeroed struct has empty names, which Model and OperatingSystem turn into "unknown".
        if (::uname(&value) != 0) value = utsname{};
        return value;
    }();
    return name;
}

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look alike to the caller.
    return value ? std::string_view(value) : std::string_view();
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

std::string DeviceInfo::MessagesLocale() {
    // LANGUAGE is a list of preferences ("ar:en"); "C" names no language, so the next source
    // is asked.
    const std::string_view languages = Variable("LANGUAGE");
    const std::string_view first = languages.substr(0, languages.find(':'));
    // "ar:en" gives "ar". "C:ar" falls through to the variables below, without trying "ar".
    if (!first.empty() && first != "C" && first != "POSIX") return std::string(first);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = Variable(name); !value.empty()) return std::string(value);
    }
    return {};
}

}  // namespace tw::device
