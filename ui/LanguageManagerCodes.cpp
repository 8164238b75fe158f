// The language-code tables of LanguageManager and the browser-code mapping.
#include <algorithm>
#include <array>
#include <cctype>

#include "core/GameSetting.h"
#include "ui/LanguageManager.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;

// One row holds the codes of one language. A Column points at one of the code members, so a single
// function can serve each kind of code.
struct LangCodes {
    LangType lang;
    const char* api;
    const char* web;
    const char* forgetPassword;
    const char* tncpp;
    const char* shortCode;
};

// Table order matters: a reverse lookup by API code takes the first match. The web site has no
// Arabic pages, so Arabic names the English segment.
constexpr std::array<LangCodes, 7> kCodes = {{
    {LangType::English, "en-US", "en-us", "en_us", "en_US", "en"},
    {LangType::TraditionalChinese, "zh-HK", "zh-hk", "zh_hk", "zh_HK", "tc"},
    {LangType::SimplifiedChinese, "zh-CN", "cn", "zh_cn", "zh_CN", "sc"},
    {LangType::Spanish, "es-MX", "es-mx", "es_mx", "es_MX", "es"},
    {LangType::Thai, "th-TH", "th-th", "th_th", "th_TH", "th"},
    {LangType::Arab, "ar-EG", "en-us", "ar_eg", "ar_EG", "ar"},
    {LangType::Korean, "ko-KR", "ko-kr", "ko_kr", "ko_KR", "kr"},
}};

using Column = const char* LangCodes::*;

// Gives null for a language without a row, such as Portuguese or Undefined, and callers have to
// test for it.
const LangCodes* Find(LangType lang) {
    const auto found =
        std::find_if(kCodes.begin(), kCodes.end(), [lang](const LangCodes& row) { return row.lang == lang; });
    return found == kCodes.end() ? nullptr : &*found;
}

// The language's own code; else, with fallback, the root language's (looked up once).
std::optional<std::string> CodeWithFallback(LangType lang, bool hasFallback, Column column) {
    // Stopped before the fallback, which would otherwise turn Undefined into the root language's
    // code. Portuguese does pass on: with fallback and English as root it gives "en-US" from the
    // API column, and without fallback it gives none.
    if (lang == LangType::Undefined) return std::nullopt;
    if (const LangCodes* row = Find(lang)) return std::string(row->*column);
    if (!hasFallback) return std::nullopt;
    if (const LangCodes* root = Find(core::GameSetting::GetRootLanguage())) return std::string(root->*column);
    // Reached when the root language has no row either, so even with fallback a caller must be
    // ready for an empty result.
    return std::nullopt;
}

// The service's language; the stored language when no service can run (no engine).
LangType CurrentLanguage() {
    const LanguageManager* manager = LanguageManager::Instance();
    return manager ? manager->Lang() : core::GameSetting::Language();
}

}  // namespace

std::optional<std::string> LanguageManager::GetLangCodeForAPI(LangType lang, bool hasFallback) {
    return CodeWithFallback(lang, hasFallback, &LangCodes::api);
}

// Reads the language anew at each call, so a caller should not keep the code across a language
// change.
std::optional<std::string> LanguageManager::GetCurrentLangCodeForAPI(bool hasFallback) {
    return GetLangCodeForAPI(CurrentLanguage(), hasFallback);
}

// Compares the whole code, case included: "zh-CN" gives SimplifiedChinese, while "zh-cn" gives
// Undefined. Comparing a string_view with a char pointer compares characters, not addresses.
LanguageManager::LangType LanguageManager::GetLangTypeByLangCodeForAPI(std::string_view code) {
    for (const LangCodes& row : kCodes) {
        if (code == row.api) return row.lang;
    }
    return LangType::Undefined;
}

std::optional<std::string> LanguageManager::GetLangCodeForWeb(LangType lang, bool hasFallback) {
    return CodeWithFallback(lang, hasFallback, &LangCodes::web);
}

// The source installed in Awake calls this and the forget-password variant, so address builders
// get the language current at the call, not the one at installation.
std::optional<std::string> LanguageManager::GetCurrentLangCodeForWeb(bool hasFallback) {
    return GetLangCodeForWeb(CurrentLanguage(), hasFallback);
}

std::optional<std::string> LanguageManager::GetLangCodeForForgetPassword(LangType lang, bool hasFallback) {
    return CodeWithFallback(lang, hasFallback, &LangCodes::forgetPassword);
}

std::optional<std::string> LanguageManager::GetCurrentLangCodeForForgetPassword(bool hasFallback) {
    return GetLangCodeForForgetPassword(CurrentLanguage(), hasFallback);
}

std::optional<std::string> LanguageManager::GetLangCodeForTNCPP(LangType lang, bool hasFallback) {
    return CodeWithFallback(lang, hasFallback, &LangCodes::tncpp);
}

std::optional<std::string> LanguageManager::GetShortLangCode(LangType lang, bool hasFallback) {
    return CodeWithFallback(lang, hasFallback, &LangCodes::shortCode);
}

// Decides by the first two letters, whatever their case: "EN-gb" becomes "en-gb" and gives
// English. Chinese alone needs the whole code: "zh-CN" gives SimplifiedChinese, while "zh-TW" and
// plain "zh" give TraditionalChinese. Undefined tells SetLangByLangCodes to try its next code.
LanguageManager::LangType LanguageManager::GetLangTypeFromBrowserLangCode(std::string_view langCode) {
    std::string code(langCode);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code.size() < 2) return LangType::Undefined;
    const std::string_view prefix = std::string_view(code).substr(0, 2);
    if (prefix == "en") return LangType::English;
    if (prefix == "es") return LangType::Spanish;
    if (prefix == "th") return LangType::Thai;
    if (prefix == "ar") return LangType::Arab;
    if (prefix == "ko") return LangType::Korean;
    if (prefix == "zh") return code == "zh-cn" ? LangType::SimplifiedChinese : LangType::TraditionalChinese;
    return LangType::Undefined;
}

}  // namespace tw::ui
