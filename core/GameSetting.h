// The user's persisted settings: the language choice and two sound switches, in the preference
// store, and the edition's root language that every lookup falls back to. Static; main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "core/GameConfigEnum.h"
#include "core/LangType.h"
#include "core/Logable.h"
#include "core/SystemLanguage.h"

class GameSetting : public Tamblewood::LogableClass {
public:
    static constexpr std::string_view LanguageKey = "SETTING_LANG";
    static constexpr std::string_view SFXKey = "SETTING_SFX";
    static constexpr std::string_view BGMKey = "SETTING_BGM";

    GameSetting() = delete;

    // The stored language, returned as stored (even outside the enumeration). When none is stored,
    // the first-use language of the system language in the edition of the moment, unstored: the
    // edition may not be known yet.
    static LangType Language();
    // Once the edition is known: when no language is stored, the first-use language of the system
    // language in `gameMode` is stored and returned; otherwise nothing changes and none is returned.
    static std::optional<LangType> SettleFirstUseLanguage(GameConfigEnum::GameMode gameMode);
    static void SetLanguage(LangType language);
    // On when absent or stored as 1; off for any other stored value. Written as 1 or 0.
    static bool SFX();
    static void SetSFX(bool on);
    static bool BGM();
    static void SetBGM(bool on);

    // TraditionalChinese in the DUNRA edition, English in every other.
    static LangType GetRootLanguage();
    // The language a first start picks for this system language in this edition.
    static LangType FirstUseLanguage(SystemLanguage::Language system, GameConfigEnum::GameMode gameMode);
};
