/*
 * Checks how a language is derived from system and edition, how the system language is read from
 * the environment, and how the choices persist across an engine restart. The derivation is tested
 * as a plain function, while the tests on the fixture control the locale variables and look into
 * the preference store directly. Reads of that store pass -9 as the default, so a missing key
 * cannot be mistaken for a stored value.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameSetting.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/Preferences.h"

namespace {

using System = SystemLanguage::Language;
using Mode = GameConfigEnum::GameMode;

// Chinese without a known script matches neither Chinese case, so it gets the root language:
// English in LearningCenter, TraditionalChinese in DUNRA. Spanish is chosen in two editions, while
// Portuguese and Thai are each lost when the edition changes.
TEST(GameSettingFirstUseTest, LanguageBySystemLanguageAndEdition) {
    struct Case {
        System system;
        Mode mode;
        LangType expected;
    };
    const Case cases[] = {
        {System::Other, Mode::DUNRA, LangType::TraditionalChinese},
        {System::English, Mode::DUNRA, LangType::English},
        {System::ChineseSimplified, Mode::Classroom, LangType::SimplifiedChinese},
        {System::ChineseTraditional, Mode::LearningCenter, LangType::TraditionalChinese},
        {System::Chinese, Mode::LearningCenter, LangType::English},
        {System::Chinese, Mode::DUNRA, LangType::TraditionalChinese},
        {System::Korean, Mode::LearningCenter, LangType::Korean},
        {System::Korean, Mode::Classroom, LangType::English},
        {System::Arabic, Mode::LearningCenter, LangType::Arab},
        {System::Thai, Mode::LearningCenter, LangType::Thai},
        {System::Spanish, Mode::LearningCenter, LangType::Spanish},
        {System::Spanish, Mode::Brisklark, LangType::Spanish},
        {System::Portuguese, Mode::Brisklark, LangType::Portuguese},
        {System::Portuguese, Mode::LearningCenter, LangType::English},
        {System::Thai, Mode::Brisklark, LangType::English},
        {System::Unknown, Mode::KVQ, LangType::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameSetting::FirstUseLanguage(c.system, c.mode), c.expected)
            << static_cast<int>(c.system) << " in " << static_cast<int>(c.mode);
    }
}

// For Chinese, either the region or a script tag decides: TW, HK and Hant mean traditional, CN
// means simplified, and a bare "zh" stays undecided. Encodings and modifiers such as "@euro" are
// ignored. A real language without an entry gives Other, while "C", "POSIX" and an empty name give
// Unknown.
TEST(SystemLanguageTest, ReadsLocaleNames) {
    struct Case {
        const char* locale;
        System expected;
    };
    for (const Case& c :
         {Case{"en_US.UTF-8", System::English}, Case{"zh_TW.UTF-8", System::ChineseTraditional},
          Case{"zh_HK", System::ChineseTraditional}, Case{"zh-Hant-TW", System::ChineseTraditional},
          Case{"zh_CN.GB2312", System::ChineseSimplified}, Case{"zh", System::Chinese},
          Case{"ko_KR.UTF-8", System::Korean}, Case{"fr_FR@euro", System::Other}, Case{"C", System::Unknown},
          Case{"POSIX", System::Unknown}, Case{"", System::Unknown}}) {
        EXPECT_EQ(SystemLanguage::FromLocaleName(c.locale), c.expected) << c.locale;
    }
}

class GameSettingTest : public tw::testing::CoreFixture {
protected:
    tw::engine::Preferences& Prefs() { return GetEngine().Prefs(); }
    // Both variables can override LANG, so they are removed for the length of a test. Otherwise
    // the settings of the machine running it could decide the result.
    tw::testing::ScopedEnvironment noLanguageList{"LANGUAGE", std::nullopt};
    tw::testing::ScopedEnvironment noMessages{"LC_MESSAGES", std::nullopt};
};

// The first lookup gives English because Arabic is offered only in LearningCenter, and it must
// leave the key absent. Had it stored English, the later settling would find a choice and Arabic
// would never be picked.
TEST_F(GameSettingTest, FirstStartStoresTheSystemsLanguageOnceTheEditionIsKnown) {
    tw::testing::ScopedEnvironment arabic("LANG", "ar_SA.UTF-8");
    tw::testing::ScopedEnvironment none("LC_ALL", std::nullopt);
    // A fresh data folder: no edition stored yet, and the first lookups store nothing.
    EXPECT_EQ(GameSetting::Language(), LangType::English);
    EXPECT_FALSE(Prefs().HasKey("SETTING_LANG"));
    EXPECT_EQ(GameSetting::SettleFirstUseLanguage(Mode::LearningCenter), LangType::Arab);
    EXPECT_EQ(Prefs().GetInt("SETTING_LANG", -9), static_cast<int>(LangType::Arab));
    EXPECT_EQ(GameSetting::SettleFirstUseLanguage(Mode::DUNRA), std::nullopt) << "settled once";
    EXPECT_EQ(GameSetting::Language(), LangType::Arab);
}

// Walks down the precedence. The first entry of LANGUAGE wins, so "es:en" means Spanish. "C" names
// no language and is passed over in favour of LANG, and LC_MESSAGES then beats LANG.
TEST_F(GameSettingTest, TheLanguageListWinsUnlessItNamesNoLanguage) {
    tw::testing::ScopedEnvironment arabic("LANG", "ar_SA.UTF-8");
    tw::testing::ScopedEnvironment none("LC_ALL", std::nullopt);
    {
        tw::testing::ScopedEnvironment list("LANGUAGE", "es:en");
        EXPECT_EQ(SystemLanguage::Current(), System::Spanish);
    }
    tw::testing::ScopedEnvironment plain("LANGUAGE", "C");
    EXPECT_EQ(SystemLanguage::Current(), System::Arabic);
    tw::testing::ScopedEnvironment messages("LC_MESSAGES", "th_TH.UTF-8");
    EXPECT_EQ(SystemLanguage::Current(), System::Thai);
}

// French has no entry, so the DUNRA root language is used and stored as 1. The restart shows that
// the value lies in the preference store and not just in memory.
TEST_F(GameSettingTest, FirstStartDerivesTheLanguageFromTheSystemAndStoresIt) {
    tw::testing::ScopedEnvironment french("LC_ALL", "fr_FR.UTF-8");
    GameConfig::SetGameMode(Mode::DUNRA);
    EXPECT_EQ(GameSetting::Language(), LangType::TraditionalChinese);
    ASSERT_EQ(GameSetting::SettleFirstUseLanguage(Mode::DUNRA), LangType::TraditionalChinese);
    EXPECT_EQ(Prefs().GetInt("SETTING_LANG", -9), 1);

    RestartEngine();
    tw::testing::ScopedEnvironment korean("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(GameSetting::Language(), LangType::TraditionalChinese)
        << "a stored choice wins over the system";
}

// Nothing is stored here, so each lookup derives the language anew and follows the change of
// edition.
TEST_F(GameSettingTest, KoreanDeviceByEdition) {
    tw::testing::ScopedEnvironment korean("LC_ALL", "ko_KR.UTF-8");
    GameConfig::SetGameMode(Mode::LearningCenter);
    EXPECT_EQ(GameSetting::Language(), LangType::Korean);
    GameConfig::SetGameMode(Mode::Classroom);
    EXPECT_EQ(GameSetting::Language(), LangType::English);
}

// 42 lies outside the enumeration and must come back unaltered. The literal 5 for Thai pins the
// stored number, since renumbering the enumeration would change what existing preferences mean.
TEST_F(GameSettingTest, StoredLanguageIsReturnedAsStored) {
    Prefs().SetInt("SETTING_LANG", 42);
    EXPECT_EQ(static_cast<int>(GameSetting::Language()), 42);
    GameSetting::SetLanguage(LangType::Thai);
    EXPECT_EQ(Prefs().GetInt("SETTING_LANG", -9), 5);
}

// 2 reads as off because only 1 counts as on. The two setters then write opposite values, so a
// mix-up of their keys would show both before and after the restart.
TEST_F(GameSettingTest, SoundSwitchesReadOnUnlessStoredOtherwiseAndSurviveARestart) {
    EXPECT_TRUE(GameSetting::SFX());
    EXPECT_TRUE(GameSetting::BGM());
    Prefs().SetInt("SETTING_SFX", 2);
    EXPECT_FALSE(GameSetting::SFX());
    GameSetting::SetSFX(true);
    GameSetting::SetBGM(false);
    EXPECT_EQ(Prefs().GetInt("SETTING_SFX", -9), 1);
    EXPECT_EQ(Prefs().GetInt("SETTING_BGM", -9), 0);
    RestartEngine();
    EXPECT_TRUE(GameSetting::SFX());
    EXPECT_FALSE(GameSetting::BGM());
}

// The first check runs without setting an edition, so it covers the root language of the fixture's
// initial state.
TEST_F(GameSettingTest, RootLanguageByEdition) {
    EXPECT_EQ(GameSetting::GetRootLanguage(), LangType::English);
    GameConfig::SetGameMode(Mode::DUNRA);
    EXPECT_EQ(GameSetting::GetRootLanguage(), LangType::TraditionalChinese);
}

}  // namespace
