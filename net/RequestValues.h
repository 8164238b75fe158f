// The values a request takes from the rest of the game at the moment it is built: the account's
// session values (through the core's read-only account-store view), the language codes, the
// product tag and the application's identity. Nothing is cached, so a value changed by one
// screen goes with the very next request. Static; main thread only.
#pragma once

#include <optional>
#include <string>

#include "core/LangType.h"

namespace Tamblewood::Networking {

class RequestValues {
public:
    RequestValues() = delete;

    static std::string Token();
    // The empty text before the first version reply gave the installation its id.
    static std::optional<std::string> UniqueId();
    // "true" when the first-install flag holds exactly 1, else "false".
    static std::string IsFirstTime();
    static int ChosenLevelId();

    static tw::core::LangType CurrentLanguage();
    // The long code of the current language ("en-US", "zh-HK" ...), the root language's for a
    // language without one.
    static std::string ApiLangCode();
    // The short code of the result bodies: "sc", "tc", "kr", every other language "en".
    static std::string ResultLangCode();
    // The short code of the partner bodies and the value form of the result: "sc", "tc", else "en".
    static std::string PlainLangCode();
    static std::string ProductTag();

    static std::string OperatingSystem();
    static std::string ApplicationVersion();
    static std::string BundleId();
};

}  // namespace Tamblewood::Networking
