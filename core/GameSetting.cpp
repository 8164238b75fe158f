/*
 * Reads and writes the language and the sound switches through PreferenceAccess, and works out a
 * language from the system and the edition while none is stored. Language only computes that
 * choice, whereas SettleFirstUseLanguage also stores it, after which later reads no longer depend
 * on system or edition.
 */
#include "core/GameSetting.h"

#include "core/GameConfig.h"
#include "core/PreferenceAccess.h"

using Tamblewood::Core::PreferenceAccess;
using System = SystemLanguage::Language;
using Mode = GameConfigEnum::GameMode;

namespace {

LangType RootLanguageOf(Mode gameMode) {
    return gameMode == Mode::DUNRA ? LangType::TraditionalChinese : LangType::English;
}

// An absent key reads as on, so sound plays before the user has ever touched a switch.
bool ReadSwitch(std::string_view key) {
    return !PreferenceAccess::HasKey(key) || PreferenceAccess::GetInt(key, 1) == 1;
}

}  // namespace

// English and the two Chinese scripts are settled before the edition is looked at, so an English
// system gets English even in DUNRA. The other languages depend on the edition: Thai is chosen in
// LearningCenter but becomes English in Brisklark.
LangType GameSetting::FirstUseLanguage(System system, Mode gameMode) {
    switch (system) {
        case System::English:
            return LangType::English;
        case System::ChineseSimplified:
            return LangType::SimplifiedChinese;
        case System::ChineseTraditional:
            return LangType::TraditionalChinese;
        default:
            break;
    }
    if (gameMode == Mode::LearningCenter) {
        switch (system) {
            case System::Arabic:
                return LangType::Arab;
            case System::Korean:
                return LangType::Korean;
            case System::Spanish:
                return LangType::Spanish;
            case System::Thai:
                return LangType::Thai;
            default:
                break;
        }
    } else if (gameMode == Mode::Brisklark) {
        if (system == System::Portuguese) return LangType::Portuguese;
        if (system == System::Spanish) return LangType::Spanish;
    }
    return RootLanguageOf(gameMode);
}

LangType GameSetting::Language() {
    if (PreferenceAccess::HasKey(LanguageKey)) {
        return static_cast<LangType>(PreferenceAccess::GetInt(LanguageKey, 0));
    }
    return FirstUseLanguage(SystemLanguage::Current(), GameConfig::GameMode());
}

std::optional<LangType> GameSetting::SettleFirstUseLanguage(Mode gameMode) {
    // Keeps an existing choice, so a later call with another edition cannot overwrite it.
    if (PreferenceAccess::HasKey(LanguageKey)) return std::nullopt;
    const LangType language = FirstUseLanguage(SystemLanguage::Current(), gameMode);
    SetLanguage(language);
    return language;
}

void GameSetting::SetLanguage(LangType language) {
    PreferenceAccess::SetInt(LanguageKey, static_cast<int>(language));
}

bool GameSetting::SFX() { return ReadSwitch(SFXKey); }
void GameSetting::SetSFX(bool on) { PreferenceAccess::SetInt(SFXKey, on ? 1 : 0); }
bool GameSetting::BGM() { return ReadSwitch(BGMKey); }
void GameSetting::SetBGM(bool on) { PreferenceAccess::SetInt(BGMKey, on ? 1 : 0); }

LangType GameSetting::GetRootLanguage() { return RootLanguageOf(GameConfig::GameMode()); }
