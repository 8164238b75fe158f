/*
 * Checks the mapping from languages to the codes used for each purpose, and back from API and
 * browser codes to languages. Lookups that depend only on their arguments run as plain tests;
 * those that need a current language or a set edition use the fixture, which writes small language
 * tables first. The boolean passed to the code lookups says whether a language without a code may
 * borrow another language's. The last tests cover the per-language text record and the lookup of
 * keys by server names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "core/LanguageCodeSource.h"
#include "ui/LanguageManager.h"
#include "ui/LocalizationJSONClass.h"
#include "ui/OWJLocaleUtil.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;
using Codes = LanguageManager;

// The codes expected for one language, one column per purpose. The web column cannot be worked out
// from the API one: zh-CN becomes "cn", and ar-EG becomes "en-us".
struct CodeRow {
    LangType lang;
    const char* api;
    const char* web;
    const char* forgetPassword;
    const char* tncpp;
    const char* shortCode;
};

// The API codes are all different, which the reverse lookup needs. The web codes are not: English
// and Arabic share "en-us", so a web code alone does not identify a language.
const CodeRow kRows[] = {
    {LangType::English, "en-US", "en-us", "en_us", "en_US", "en"},
    {LangType::TraditionalChinese, "zh-HK", "zh-hk", "zh_hk", "zh_HK", "tc"},
    {LangType::SimplifiedChinese, "zh-CN", "cn", "zh_cn", "zh_CN", "sc"},
    {LangType::Spanish, "es-MX", "es-mx", "es_mx", "es_MX", "es"},
    {LangType::Thai, "th-TH", "th-th", "th_th", "th_TH", "th"},
    {LangType::Arab, "ar-EG", "en-us", "ar_eg", "ar_EG", "ar"},
    {LangType::Korean, "ko-KR", "ko-kr", "ko_kr", "ko_KR", "kr"},
};

class LanguageCodesSceneTest : public testing::LocalizationFixture {
protected:
    void SetUp() override { WriteMinimalTables(); }
};

TEST(LanguageCodesTest, EveryLanguageMapsToItsCodesAndBack) {
    // Fallback is off in these calls, so a missing code shows up as an empty result and not as a
    // borrowed code.
    for (const CodeRow& row : kRows) {
        SCOPED_TRACE(LanguageManager::LangTypeName(row.lang));
        EXPECT_EQ(Codes::GetLangCodeForAPI(row.lang, false), row.api);
        EXPECT_EQ(Codes::GetLangCodeForWeb(row.lang, false), row.web);
        EXPECT_EQ(Codes::GetLangCodeForForgetPassword(row.lang, false), row.forgetPassword);
        EXPECT_EQ(Codes::GetLangCodeForTNCPP(row.lang, false), row.tncpp);
        EXPECT_EQ(Codes::GetShortLangCode(row.lang, false), row.shortCode);
        EXPECT_EQ(Codes::GetLangTypeByLangCodeForAPI(row.api), row.lang);
    }
}

// The edition chooses whose codes are borrowed: Portuguese has no API code and gets "zh-HK" here,
// where the default edition gives "en-US". Without the fallback it stays empty in this edition
// too.
TEST_F(LanguageCodesSceneTest, PartnerEditionFallsBackToTraditionalChineseCodes) {
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::DUNRA);
    EXPECT_EQ(Codes::GetLangCodeForAPI(LangType::Portuguese, true), "zh-HK");
    EXPECT_EQ(Codes::GetLangCodeForAPI(LangType::Portuguese, false), std::nullopt);
}

// Asks through the core's LanguageCodeSource and expects the codes of the manager's current
// language, the same ones the table lists for Simplified Chinese.
TEST_F(LanguageCodesSceneTest, CoreAddressBuildersGetTheCurrentCodes) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::SimplifiedChinese);
    EXPECT_EQ(Tamblewood::Core::LanguageCodeSource::GetCurrentLangCodeForWeb(false), "cn");
    EXPECT_EQ(Tamblewood::Core::LanguageCodeSource::GetCurrentLangCodeForForgetPassword(false), "zh_cn");
}

TEST(LanguageCodesTest, LanguagesWithoutCodesFallBackOnlyWhenAsked) {
    // Without a running engine the edition reads as its default, whose root language is English.
    EXPECT_EQ(Codes::GetLangCodeForAPI(LangType::Portuguese, false), std::nullopt);
    EXPECT_EQ(Codes::GetLangCodeForAPI(LangType::Portuguese, true), "en-US");
    // A value outside the known languages is treated like one without a code, so 42 borrows the
    // English "en".
    EXPECT_EQ(Codes::GetShortLangCode(static_cast<LangType>(42), true), "en");
    // Undefined gets no web code even with the fallback on, so a caller that asks for the fallback
    // must still handle an empty result.
    EXPECT_EQ(Codes::GetLangCodeForWeb(LangType::Undefined, true), std::nullopt);
    EXPECT_EQ(Codes::GetLangCodeForTNCPP(LangType::Undefined, false), std::nullopt);
}

// Letter case counts: "ko-KR" is found by the table test above, "ko-kr" is not. An empty code
// matches nothing.
TEST(LanguageCodesTest, ReverseLookupNeedsTheExactApiCode) {
    EXPECT_EQ(Codes::GetLangTypeByLangCodeForAPI("ko-kr"), LangType::Undefined);
    EXPECT_EQ(Codes::GetLangTypeByLangCodeForAPI(""), LangType::Undefined);
}

// Among the Chinese rows only "zh-CN" gives Simplified; "zh" alone, "ZH-TW" and the longer
// "zh-cn-x" give Traditional. For the other languages the region does not matter, as "en-GB"
// shows. A single letter or an empty string is Undefined.
TEST(LanguageCodesTest, BrowserCodesByTheirFirstTwoLetters) {
    const std::vector<std::pair<std::string, LangType>> cases = {
        {"ZH-TW", LangType::TraditionalChinese},
        {"zh-CN", LangType::SimplifiedChinese},
        {"zh", LangType::TraditionalChinese},
        {"zh-cn-x", LangType::TraditionalChinese},
        {"en-GB", LangType::English},
        {"es", LangType::Spanish},
        {"th-TH", LangType::Thai},
        {"ar-EG", LangType::Arab},
        {"ko-KR", LangType::Korean},
        {"fr-FR", LangType::Undefined},
        {"e", LangType::Undefined},
        {"", LangType::Undefined},
    };
    for (const auto& [code, lang] : cases) {
        EXPECT_EQ(Codes::GetLangTypeFromBrowserLangCode(code), lang) << code;
    }
}

TEST_F(LanguageCodesSceneTest, SetLangByLangCodesTakesTheFirstKnownCode) {
    LanguageManager& lang = StartManager();
    // "fr-FR" matches no language and is passed over, so the second code decides.
    lang.SetLangByLangCodes({"fr-FR", "ko-KR"});
    EXPECT_EQ(lang.Lang(), LangType::Korean);
    // With no known code in the list the language goes to English; it does not stay at the Korean
    // set just before.
    lang.SetLangByLangCodes({"fr-FR"});
    EXPECT_EQ(lang.Lang(), LangType::English);
}

TEST_F(LanguageCodesSceneTest, CurrentCodesFollowTheCurrentLanguage) {
    LanguageManager& lang = StartManager();
    // Arabic sets the purposes apart: its web code is the English one, while the other two are its
    // own.
    lang.SetLang(LangType::Arab);
    EXPECT_EQ(Codes::GetCurrentLangCodeForWeb(false), "en-us");
    EXPECT_EQ(Codes::GetCurrentLangCodeForAPI(false), "ar-EG");
    EXPECT_EQ(Codes::GetCurrentLangCodeForForgetPassword(false), "ar_eg");
}

// Covers three ways a text can be lacking. Arabic shows the English text although its own was read
// into ar_EG, and Portuguese, which has no entry in the record, shows it too. A null entry is
// different: Korean gives an empty result, not the English text.
TEST_F(LanguageCodesSceneTest, PerLanguageRecordShowsEnglishForLanguagesWithoutAText) {
    const auto record = LocalizationJSONClass::FromJson(nlohmann::json::parse(
        R"({"zh_HK":"繁","zh_CN":"简","en_US":"Loops","es_MX":"Bucles","th_TH":"ลูป","ar_EG":"حلقات","ko_KR":null})"));
    EXPECT_EQ(record.GetValue(LangType::TraditionalChinese), "繁");
    EXPECT_EQ(record.GetValue(LangType::Spanish), "Bucles");
    EXPECT_EQ(record.GetValue(LangType::Arab), "Loops");
    EXPECT_EQ(record.GetValue(LangType::Portuguese), "Loops");
    EXPECT_EQ(record.GetValue(LangType::Korean), std::nullopt);
    EXPECT_EQ(record.ar_EG, "حلقات");
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(record.GetCurrentLangValue(), "ลูป");
}

TEST(OWJLocaleUtilTest, ServerNamesTurnBackIntoKeys) {
    // Pins the number of stage entries, so adding or removing one means changing this figure as
    // well.
    EXPECT_EQ(OWJLocaleUtil::stageLocalDic().size(), 51u);
    // The lookup goes by the server's name and gives the key: "Sequences (IV)" gives
    // "Sequences_4". It works one way only, so passing the key "Nested_loops" finds nothing.
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Nested loops", OWJLocaleUtil::stageLocalDic()), "Nested_loops");
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Nested loops", OWJLocaleUtil::chapterNameDic()), "Nested_loops");
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Collect", OWJLocaleUtil::stageLocalDic()), "Collect");
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Sequences (IV)", OWJLocaleUtil::chapterNameDic()), "Sequences_4");
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Level 1", OWJLocaleUtil::levelNameLocalDic()), "Level_1");
    EXPECT_EQ(OWJLocaleUtil::getLanKey("Nested_loops", OWJLocaleUtil::stageLocalDic()), std::nullopt);
}

}  // namespace

}  // namespace tw::ui
