/*
 * Holds one set of code callbacks per engine and forwards each query to the matching one.
 */
#include "core/LanguageCodeSource.h"

#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {
namespace {

// Returns a reference, so installing and uninstalling assign to the same object that the getters
// read.
LanguageCodeSource::Codes& Installed() {
    return tw::engine::PerEngine<LanguageCodeSource::Codes>::Get("LanguageCodeSource");
}

}  // namespace

void LanguageCodeSource::Install(Codes codes) { Installed() = std::move(codes); }

void LanguageCodeSource::Uninstall() { Installed() = Codes{}; }

std::optional<std::string> LanguageCodeSource::GetCurrentLangCodeForWeb(bool hasFallback) {
    const Codes& codes = Installed();
    // Calling an empty std::function throws, so a missing callback is tested for first.
    return codes.currentLangCodeForWeb ? codes.currentLangCodeForWeb(hasFallback) : std::nullopt;
}

std::optional<std::string> LanguageCodeSource::GetCurrentLangCodeForForgetPassword(bool hasFallback) {
    const Codes& codes = Installed();
    return codes.currentLangCodeForForgetPassword ? codes.currentLangCodeForForgetPassword(hasFallback)
                                                  : std::nullopt;
}

}  // namespace Tamblewood::Core
