#include "core/LanguageCodeSource.h"

namespace Tamblewood::Core {
namespace {

LanguageCodeSource::Codes& Installed() {
    static LanguageCodeSource::Codes codes;
    return codes;
}

}  // namespace

void LanguageCodeSource::Install(Codes codes) { Installed() = std::move(codes); }

void LanguageCodeSource::Uninstall() { Installed() = Codes{}; }

std::optional<std::string> LanguageCodeSource::GetCurrentLangCodeForWeb(bool hasFallback) {
    const Codes& codes = Installed();
    return codes.currentLangCodeForWeb ? codes.currentLangCodeForWeb(hasFallback) : std::nullopt;
}

std::optional<std::string> LanguageCodeSource::GetCurrentLangCodeForForgetPassword(bool hasFallback) {
    const Codes& codes = Installed();
    return codes.currentLangCodeForForgetPassword ? codes.currentLangCodeForForgetPassword(hasFallback)
                                                  : std::nullopt;
}

}  // namespace Tamblewood::Core
