// GameManager: the parental gate, web links and the click-tracking redirect, the terms pages,
// feature switches and the e-mail syntax test.
#include <cctype>
#include <filesystem>

#include "core/DeploymentSettings.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "core/GameUtilConversions.h"
#include "core/InAppWebView.h"
#include "core/LocalizedTextSource.h"
#include "core/ParentalGate.h"
#include "core/PreferenceAccess.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw::core {
namespace {

using engine::Console;
using Tamblewood::Core::GameUtil;
using Tamblewood::Core::InAppWebView;

// The account store keeps the signed-in user's uuid under this key ("" when none).
constexpr std::string_view kUuIdKey = "UUID";

// Form encoding: letters and digits stay, a blank becomes "+", every other byte of the UTF-8 text
// becomes "%" and two hexadecimal digits.
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three output characters for each input byte is the worst case, so the text never has to grow
    // while encoding.
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would spoil
        // the shift below.
        const auto byte = static_cast<unsigned char>(c);
        // The 0x80 bound keeps the test to ASCII whatever the C locale counts as a letter.
        if (std::isalnum(byte) && byte < 0x80) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // The upper four bits pick the first digit and the lower four the second: "/" is 0x2F
            // and becomes "%2F". The whole text "a b/é" becomes "a+b%2F%C3%A9", since "é" is two
            // bytes in UTF-8.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

// Builds folder, "/", language code and extension. A language without a code leaves the name part
// empty, so the path then ends in "/.txt" or "/.html".
std::string TNCPPPath(LangType langType, std::string_view extension) {
    const std::optional<std::string> code =
        Tamblewood::Core::LocalizedTextSource::GetLangCodeForTNCPP(langType, false);
    return GameDataConstant::LocalTNCPPFolderPath() + "/" + code.value_or("") + std::string(extension);
}

// Both display getters choose their language here, so the text path and the page address agree.
// The root language is the last resort and is returned without a check that its file exists.
LangType TNCPPDisplayLanguage() {
    const LangType current = GameSetting::Language();
    return GameManager::CheckIsTNCPPFileExist(current) ? current : GameSetting::GetRootLanguage();
}

// --- E-mail syntax (ASCII, case-insensitive) -------------------------------------------------

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

// The dot is left out of the set on purpose of the caller's loop: IsLocalRun handles it separately
// to refuse two in a row.
bool IsLocalRunChar(char c) {
    return IsAlnum(c) || c == '_' || std::string_view("-!#$%&'*+/=?^`{}|~").find(c) != std::string_view::npos;
}

// Starts and ends with a letter or digit; single dots only between other characters.
bool IsLocalRun(std::string_view local) {
    // The empty test must stay first, since front() and back() need a character. The test of the
    // last character also protects the look-ahead in the loop.
    if (local.empty() || !IsAlnum(local.front()) || !IsAlnum(local.back())) return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '.') {
            if (local[i + 1] == '.') return false;  // the last character is alphanumeric, so i + 1 exists
        } else if (!IsLocalRunChar(local[i])) {
            return false;
        }
    }
    return true;
}

bool IsIPv4Literal(std::string_view domain) {
    if (domain.size() < 9 || domain.front() != '[' || domain.back() != ']') return false;
    std::string_view inner = domain.substr(1, domain.size() - 2);
    for (int group = 0; group < 4; ++group) {
        std::size_t digits = 0;
        while (digits < inner.size() && std::isdigit(static_cast<unsigned char>(inner[digits]))) ++digits;
        if (digits < 1 || digits > 3) return false;
        inner.remove_prefix(digits);
        // A dot is required after the first three groups only. In "[1.2.3.4.5]" the fourth group
        // leaves ".5" behind, and the final empty test refuses it.
        if (group < 3) {
            if (inner.empty() || inner.front() != '.') return false;
            inner.remove_prefix(1);
        }
    }
    return inner.empty();
}

bool IsLabelChars(std::string_view label) {
    for (const char c : label)
        if (!IsAlnum(c) && c != '-') return false;
    return true;
}

// One or more "label." then a last label of 2 to 24 characters, each label starting (and the last
// one also ending) with a letter or digit.
bool IsHostName(std::string_view domain) {
    const std::size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    const std::string_view last = domain.substr(lastDot + 1);
    if (last.size() < 2 || last.size() > 24 || !IsAlnum(last.front()) || !IsAlnum(last.back()) ||
        !IsLabelChars(last))
        return false;
    // Keeps the last dot, so each remaining label ends in one and the search in the loop always
    // finds it. For "mail.example.com" this is "mail.example.", which is consumed as "mail" and
    // then "example"; "a..com" fails at the empty label.
    std::string_view labels = domain.substr(0, lastDot + 1);
    while (!labels.empty()) {
        const std::size_t dot = labels.find('.');
        const std::string_view label = labels.substr(0, dot);
        if (label.empty() || !IsAlnum(label.front()) || !IsLabelChars(label)) return false;
        labels.remove_prefix(dot + 1);
    }
    return true;
}

// An opening bracket settles the form: a malformed address literal is not tried again as a host
// name.
bool IsDomain(std::string_view domain) {
    return domain.starts_with('[') ? IsIPv4Literal(domain) : IsHostName(domain);
}

bool IsEmailAddress(std::string_view text) {
    if (text.starts_with('"')) {
        // A quoted local part: the closing quote (not escaped) may be any one followed by "@" and a
        // valid domain, with at least one character between the quotes.
        for (std::size_t close = 2; close + 1 < text.size(); ++close) {
            if (text[close] == '"' && text[close - 1] != '\\' && text[close + 1] == '@' &&
                IsDomain(text.substr(close + 2)))
                return true;
        }
        return false;
    }
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos) return false;
    return IsLocalRun(text.substr(0, at)) && IsDomain(text.substr(at + 1));
}

}  // namespace

void GameManager::GenerateAndShowParentalGate(bool isShowDimBackground, GateCallback onFinishedChecking) {
    using Tamblewood::Core::ParentalGate;
    engine::GameObject* made =
        Tamblewood::Core::ScreenTemplates::Instantiate(GameDataConstant::ParentalGateResourcesFileName);
    ParentalGate* gate = made ? made->GetComponentInChildren<ParentalGate>(true) : nullptr;
    if (!gate) {
        // An instance that holds no gate is removed again, so a failed attempt leaves no stray
        // object behind.
        if (made) made->Destroy();
        Console::Error(
            "GenerateAndShowParentalGate: no parental gate template is registered; the page stays closed.");
        // The refusal is reported like an answer from the gate, so a caller that waits for the
        // result can go on.
        if (onFinishedChecking) onFinishedChecking(false);
        return;
    }
    // The listener is attached before the gate is shown, so a report made during showing still
    // reaches it.
    if (onFinishedChecking) gate->AddFinishedCheckingListener(std::move(onFinishedChecking));
    gate->ShowParentalGate(isShowDimBackground);
}

void GameManager::OpenURL(const std::string& targetURL, bool isNeedParentalGate,
                          bool isParentalGateShowDimBackground, GateCallback onFinishedParentalGate,
                          bool needTracking, const std::string& trackingActionString) {
    // Captures by value, because the gate may answer after this call has returned and the
    // referenced strings are gone. The redirect address is built only on approval, so it carries
    // the user's uuid as stored at that moment. The page is opened before the caller hears the
    // answer.
    auto continuation = [=](bool isAllowed) {
        if (isAllowed) {
            GameUtil::OpenURL(needTracking ? GetLogAndRedirectExternalURL(targetURL, trackingActionString)
                                           : targetURL);
        }
        if (isNeedParentalGate && onFinishedParentalGate) onFinishedParentalGate(isAllowed);
    };
    if (!isNeedParentalGate) {
        // Without a gate the same steps run at once; the continuation then leaves
        // onFinishedParentalGate silent, as there is no answer to report.
        continuation(true);
        return;
    }
    GenerateAndShowParentalGate(isParentalGateShowDimBackground, std::move(continuation));
}

InAppWebView* GameManager::TryOpenURLWithWebView(const std::string& targetURL,
                                                 bool isNeedParentalGateIfFallback,
                                                 bool isParentalGateShowDimBackground,
                                                 GateCallback onFinishedParentalGate, bool needTracking,
                                                 const std::string& trackingActionString) {
    // With a web view in the scene no gate is shown, so onFinishedParentalGate is not called on
    // this path.
    if (auto* controller = engine::Engine::Current().FindObjectOfType<InAppWebView>()) {
        ShowURLWithWebView(*controller, targetURL, needTracking, trackingActionString);
        return controller;
    }
    OpenURL(targetURL, isNeedParentalGateIfFallback, isParentalGateShowDimBackground,
            std::move(onFinishedParentalGate), needTracking, trackingActionString);
    return nullptr;
}

void GameManager::ShowURLWithWebView(InAppWebView& controller, const std::string& targetURL,
                                     bool needTracking, const std::string& trackingActionString) {
    controller.ShowWebViewWithURL(needTracking ? GetLogAndRedirectExternalURL(targetURL, trackingActionString)
                                               : targetURL);
}

InAppWebView* GameManager::TryOpenURLWithWebViewWithParentalGate(
    const std::string& targetURL, bool isNeedParentalGate, bool isParentalGateShowDimBG,
    GateCallback onFinishedParentalGate, bool needTracking, const std::string& trackingActionString) {
    if (!isNeedParentalGate)
        return TryOpenURLWithWebView(targetURL, false, false, {}, needTracking, trackingActionString);
    // The web view is looked up when the gate answers, not now, so the scene current at that time
    // counts. The inner call passes false for its gate switch, otherwise the fallback to the
    // system browser could ask a second time.
    GenerateAndShowParentalGate(isParentalGateShowDimBG, [=](bool isAllowed) {
        if (isAllowed) TryOpenURLWithWebView(targetURL, false, false, {}, needTracking, trackingActionString);
        if (onFinishedParentalGate) onFinishedParentalGate(isAllowed);
    });
    // Null here means that the gate decides later, or has already refused; it does not tell the
    // caller that opening failed.
    return nullptr;
}

std::string GameManager::GetLogAndRedirectExternalURL(const std::string& targetUrl,
                                                      const std::string& actionString) {
    const std::string webBase = GameConfig::OrbwickWebBaseURL();
    const std::string sourceTag = GameConfig::GetRuntimeSourceTagForExternalURLCallLog();
    if (webBase.empty() || sourceTag.empty()) return targetUrl;
    const std::string format = JoinUrl(webBase, GameDataConstant::ExternalURLCallLogRedirectFormatSuffix);
    // The target travels inside another address, so its own "?", "&" and "/" are encoded to keep
    // them from being read as parts of the outer one. The uuid is empty when none is stored.
    return Tamblewood::Core::GameUtilConversions::TWStringReplace(
        format, {sourceTag, FormEncode(targetUrl), actionString,
                 Tamblewood::Core::PreferenceAccess::GetString(kUuIdKey, "")});
}

std::string GameManager::GetTNCPPFilePath_TXT(LangType langType) { return TNCPPPath(langType, ".txt"); }

std::string GameManager::GetTNCPPFilePath(LangType langType) { return TNCPPPath(langType, ".html"); }

bool GameManager::CheckIsTNCPPFileExist(LangType langType) {
    if (langType == LangType::Undefined) langType = GameSetting::GetRootLanguage();
    std::error_code error;
    // The overload with an error code answers false when the file system reports a failure, where
    // the other would throw.
    return std::filesystem::is_regular_file(GetTNCPPFilePath_TXT(langType), error);
}

std::string GameManager::GetTNCPPFilePathForDisplay() { return GetTNCPPFilePath_TXT(TNCPPDisplayLanguage()); }

std::string GameManager::GetTNCPPURLForDisplay() {
    // The language was chosen by its ".txt" file, while this address names the ".html" file, so
    // the two have to be stored as a pair.
    return "file://" + GetTNCPPFilePath(TNCPPDisplayLanguage());
}

bool GameManager::GetIsSupportExternalLogin() {
    return GameConfig::Region() != GameConfigEnum::Region::China;
}

bool GameManager::GetIsSupportGoogleLogin() {
    using Tamblewood::Core::DeploymentSettings;
    // Without the product's client id there is no Google project to sign in to.
    return GameConfig::Region() != GameConfigEnum::Region::China &&
           DeploymentSettings::Load().Find(DeploymentSettings::Key::GoogleClientId).has_value();
}

std::string GameManager::GetOSAndVersionString() {
    return "Android_" + GameUtil::GetVersionNumberString(false);
}

std::string GameManager::GetBundleIdByCurrentGameMode() {
#ifdef NDEBUG
    return GameUtil::GetRuntimeBundleId();
#else
    // Without NDEBUG the id follows the configured game mode instead of the running app, and a
    // mode not listed gives an empty text.
    switch (GameConfig::GameMode()) {
        case GameConfigEnum::GameMode::Brisklark:
            return "com.brisklark.codingadventure";
        case GameConfigEnum::GameMode::DUNRA:
            return "com.dunra.codingadventure";
        case GameConfigEnum::GameMode::LearningCenter:
            return "com.tamblewood.rirudadizoriva";
        default:
            return "";
    }
#endif
}

bool GameManager::CheckIfEmailInputValid(std::string_view textInput) const {
    // An empty text passes, so a form that requires an address has to test for emptiness itself.
    return textInput.empty() || IsEmailAddress(textInput);
}

}  // namespace tw::core
