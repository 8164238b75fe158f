#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/Utf8.h"
#include "ui/LanguageManager.h"
#include "ui/LocalizationTestSupport.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;
using ParamKind = LanguageManager::ParamKind;
using testing::RecordingLabel;

class LanguageManagerTest : public testing::LocalizationFixture {
protected:
    void SetUp() override {
        WriteMinimalTables();
        WriteTable("en", {{"GREETING", "Hello"},
                          {"ONLY_EN", "Only in English"},
                          {"HI_PARAM", "Hi~{1}"},
                          {"TWO_PARAMS", "{2} before {1}"},
                          {"CRYSTAL", "crystal"},
                          {"YEAR", "Y"},
                          {"MONTH", "M"},
                          {"DAY", "day"},
                          {"DAYS", "days"},
                          {"HOUR", "hour"},
                          {"HOURS", "hours"},
                          {"MIN", "min"},
                          {"MINS", "mins"}});
        WriteTable("th", {{"GREETING", "สวัสดี"}, {"CRYSTAL", "คริสตัล"}});
        WriteTable("tc", {{"GREETING", "你好"}, {"YEAR", "年"}, {"MONTH", "月"}, {"DAY", "日"}});
    }
};

TEST_F(LanguageManagerTest, LooksUpTheCurrentLanguage) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("GREETING"), "สวัสดี");
    EXPECT_EQ(lang.GetWord(LangType::TraditionalChinese, "GREETING"), "你好");
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 0);
}

TEST_F(LanguageManagerTest, MissingKeyFallsBackToTheRootLanguageAfterOneWarning) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("ONLY_EN"), "Only in English");
    EXPECT_TRUE(LoggedWarning(
        "The localization xml file does not contain required LangKey. LangType : Thai ; LangKey : ONLY_EN"));
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 1);
    EXPECT_EQ(console.Count(engine::Console::Severity::Error), 0);
}

TEST_F(LanguageManagerTest, KeyMissingEverywhereGivesEmptyTextAndAnError) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("NOWHERE"), "");
    EXPECT_TRUE(LoggedError(
        "Error when getting LangKey. LangType : English ; LangKey : NOWHERE Return empty string."));
}

TEST_F(LanguageManagerTest, LanguageWithoutTableFallsBackWithAnError) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord(LangType::Portuguese, "GREETING"), "Hello");
    EXPECT_TRUE(LoggedError("The localization xml file does not exist. LangType : Portuguese"));
    EXPECT_TRUE(lang.GetDic(LangType::Portuguese).empty());
    EXPECT_EQ(lang.GetDic(LangType::Thai).at("GREETING"), "สวัสดี");
}

struct PlaceholderCase {
    std::string text;
    std::vector<std::string> params;
    std::string expected;
};

TEST_F(LanguageManagerTest, PlaceholdersAndLineMarksFollowTheTableRules) {
    const std::vector<PlaceholderCase> cases = {
        {"Hi~{1}", {"x~y"}, "Hi\nx~y"},                // the parameter keeps its "~"
        {"{2} before {1}", {"a", "b"}, "b before a"},  // numbered, not positional
        {"{1}", {"{2}", "x"}, "x"},                    // steps run on the previous result
        {"{1} {3} {0}", {"a"}, "a {3} {0}"},           // placeholders without a parameter stay
        {"{1}{1}", {"z"}, "zz"},                       // every occurrence
        {"no marks", {}, "no marks"},
    };
    for (const PlaceholderCase& item : cases) {
        WriteTable("en", {{"CASE", item.text}});
        RestartEngine();
        LanguageManager& lang = StartManager();
        EXPECT_EQ(lang.GetWord("CASE", item.params), item.expected) << item.text;
    }
}

TEST_F(LanguageManagerTest, WithoutParametersOnlyLineMarksChange) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord("HI_PARAM"), "Hi\n{1}");
    EXPECT_EQ(LanguageManager::AddLineBreakFromString("a~b~"), "a\nb\n");
    EXPECT_EQ(LanguageManager::AddLineBreakFromKey("plain"), "plain");
}

TEST_F(LanguageManagerTest, KeyParametersAreLookedUpInTheCurrentLanguageFirst) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord(LangType::English, "TWO_PARAMS", {"CRYSTAL", "GREETING"}, ParamKind::StringKey),
              "สวัสดี before คริสตัล");
}

TEST_F(LanguageManagerTest, ChangeEventFiresOnlyOnARealChange) {
    LanguageManager& lang = StartManager();
    int raised = 0;
    const int id = LanguageManager::AddLangChangeListener([&raised] { ++raised; });
    lang.SetLang(LangType::English);
    EXPECT_EQ(raised, 0);
    lang.SetLang(LangType::Korean);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(lang.Lang(), LangType::Korean);
    LanguageManager::RemoveLangChangeListener(id);
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(raised, 1);
}

TEST_F(LanguageManagerTest, ListenersMayUnsubscribeWhileTheEventRuns) {
    LanguageManager& lang = StartManager();
    int first = 0;
    int second = 0;
    int secondId = 0;
    const int firstId = LanguageManager::AddLangChangeListener([&] {
        ++first;
        LanguageManager::RemoveLangChangeListener(secondId);
    });
    secondId = LanguageManager::AddLangChangeListener([&] { ++second; });
    lang.SetLang(LangType::Spanish);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    LanguageManager::RemoveLangChangeListener(firstId);
}

TEST_F(LanguageManagerTest, SetWordGivesEveryLabelTheFontAndItsText) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::TraditionalChinese);
    RecordingLabel title;
    RecordingLabel body;
    const LanguageManager::LabelParamsMap params = {{&body, {"7"}}};
    lang.SetWord({{&title, "GREETING"}, {&body, "HI_PARAM"}}, &params);
    EXPECT_EQ(title.text, "你好");
    EXPECT_EQ(title.font, "NotoSansTC-Regular");
    EXPECT_EQ(body.text, "Hi\n7");  // taken from English after a warning
    EXPECT_EQ(body.font, "NotoSansTC-Regular");
}

TEST_F(LanguageManagerTest, FontsFollowTheLanguage) {
    const std::vector<std::pair<LangType, std::string>> fonts = {
        {LangType::TraditionalChinese, "NotoSansTC-Regular"},
        {LangType::SimplifiedChinese, "NotoSansSC-Regular"},
        {LangType::Korean, "NotoSansSC-Regular"},
        {LangType::Spanish, "NotoSans-Regular"},
        {LangType::Thai, "NotoSansThai-Regular"},
        {LangType::Arab, "Rubik-VariableFont_wght"},
        {LangType::English, "Nunito-SemiBold"},
        {LangType::Portuguese, "Nunito-SemiBold"},
        {static_cast<LangType>(42), "Nunito-SemiBold"},
    };
    LanguageManager& lang = StartManager();
    for (const auto& [type, font] : fonts)
        EXPECT_EQ(lang.GetFont(type), font) << LanguageManager::LangTypeName(type);
}

TEST_F(LanguageManagerTest, TableThatCannotLoadLeavesTheOthersLoaded) {
    std::filesystem::remove(TableDir() / "LangString_th.xml");
    WriteRaw("kr", "<Data><D Key=");
    LanguageManager& lang = StartManager();
    EXPECT_TRUE(LoggedError("Fail to load the text Asset. Asset name = Localization/LangString_th"));
    EXPECT_TRUE(LoggedError(" Fail to load language = Thai"));
    EXPECT_TRUE(LoggedError("Fail to create XmlReader. Asset name = Localization/LangString_kr"));
    EXPECT_TRUE(LoggedError(" Fail to load language = Korean"));
    EXPECT_FALSE(lang.HasTable(LangType::Thai));
    EXPECT_FALSE(lang.HasTable(LangType::Korean));
    EXPECT_TRUE(lang.HasTable(LangType::Arab));
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
}

TEST_F(LanguageManagerTest, ArabicTextsAreShapedOnceAtLoad) {
    // seen-lam-alef-meem, then a number kept in reading order.
    WriteTable("ar", {{"PEACE", "\u0633\u0644\u0627\u0645 12"}});
    LanguageManager& lang = StartManager();
    EXPECT_EQ(text::DecodeUtf8(lang.GetWord(LangType::Arab, "PEACE")), U"12 \uFEE1\uFEFC\uFEB3");
    lang.SetLang(LangType::Arab);
    EXPECT_TRUE(lang.IsRTL());
    EXPECT_EQ(lang.GetFixedText(""), "");
}

TEST_F(LanguageManagerTest, ReversedTextForRightToLeftLabels) {
    EXPECT_EQ(LanguageManager::RevertString("ab\u00E7"), "\u00E7ba");
    EXPECT_EQ(LanguageManager::RevertString(""), "");
    RecordingLabel label;
    LanguageManager::SetArabStringNewLine(&label, "abc");
    EXPECT_TRUE(label.rightToLeft);
    EXPECT_EQ(label.text, "cba");
    LanguageManager::SetArabStringNewLine(nullptr, "abc");  // no label: nothing happens
}

TEST_F(LanguageManagerTest, LocalizedDatesInChineseAndEnglish) {
    LanguageManager& lang = StartManager();
    const std::chrono::year_month_day date{std::chrono::year{2021}, std::chrono::March, std::chrono::day{5}};
    EXPECT_EQ(lang.GetLocalizedDateString(date), "Mar 5, 2021");
    lang.SetLang(LangType::TraditionalChinese);
    EXPECT_EQ(lang.GetLocalizedDateString(date), "2021年3月5日");
    lang.SetLang(LangType::Korean);  // the Korean test table lacks the words: English ones after warnings
    EXPECT_EQ(lang.GetLocalizedDateString(date), "2021Y3M5day");
    lang.SetLang(LangType::Spanish);
    const std::chrono::year_month_day december{std::chrono::year{1999}, std::chrono::December,
                                               std::chrono::day{31}};
    EXPECT_EQ(lang.GetLocalizedDateString(december), "Dec 31, 1999");
}

TEST_F(LanguageManagerTest, TimeInAUnitPicksSingularOrPluralAndColour) {
    using Unit = LanguageManager::DateTimeDisplayUnit;
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Hour, 1, false, ""), "1 hour");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Hour, 3, true, "FED90C"),
              "<color='FED90C'>3</color> hour");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Minute, 5, false, ""), "5 mins");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Day, 14, false, ""), "14 days");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(static_cast<Unit>(9), 2, false, ""), "2");
    EXPECT_TRUE(LoggedError("No displayUnitKey. Return fallback case. Please check."));
}

TEST_F(LanguageManagerTest, InstanceFindsTheManagerInTheScene) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(LanguageManager::Instance(), &lang);
}

TEST_F(LanguageManagerTest, InstanceCreatesASurvivingManagerWhenNoneExists) {
    LanguageManager* created = LanguageManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner().Name(), "(singleton) LanguageManager");
    EXPECT_EQ(LanguageManager::Instance(), created);
}

}  // namespace
}  // namespace tw::ui

namespace tw::ui {
namespace {

// The tables the game ships, read from the shipped folder as at run time.
class ShippedTablesTest : public tw::testing::EngineFixture {
protected:
    void SetUp() override {
        shippedDir = std::filesystem::path(TW_SOURCE_DIR) / "data";
        RestartEngine();
    }
};

TEST_F(ShippedTablesTest, EveryTableLoadsWithTheSameKeys) {
    LanguageManager* lang = LanguageManager::Instance();
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(console.Count(engine::Console::Severity::Error), 0);
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 0);
    const StringTable& english = lang->GetDic(LangType::English);
    EXPECT_GT(english.size(), 500u);
    for (LangType type : {LangType::TraditionalChinese, LangType::SimplifiedChinese, LangType::Spanish,
                          LangType::Thai, LangType::Korean, LangType::Arab}) {
        const StringTable& table = lang->GetDic(type);
        EXPECT_EQ(table.size(), english.size()) << LanguageManager::LangTypeName(type);
        for (const auto& [key, text] : english) EXPECT_TRUE(table.contains(key)) << key;
    }
}

TEST_F(ShippedTablesTest, TextsComeOutInEachLanguage) {
    LanguageManager& lang = *LanguageManager::Instance();
    EXPECT_EQ(lang.GetWord(LangType::TraditionalChinese, "SETTINGS"), "設定");
    EXPECT_EQ(lang.GetWord(LangType::SimplifiedChinese, "SETTINGS"), "设置");
    EXPECT_EQ(lang.GetWord(LangType::English, "FUNCTION_WITH_SUFFIX", {" 1"}), "Function 1");
    EXPECT_EQ(lang.GetWord(LangType::Spanish, "CS_COLLECT_CRYSTAL_PLURAL", {"3"}), "Junta 3 cristales");
    // Arabic is stored shaped: no basic Arabic letters remain, only presentation forms.
    const std::u32string arabic = text::DecodeUtf8(lang.GetWord(LangType::Arab, "SETTINGS"));
    EXPECT_TRUE(
        std::none_of(arabic.begin(), arabic.end(), [](char32_t c) { return c >= 0x0621 && c <= 0x064A; }));
    EXPECT_TRUE(
        std::any_of(arabic.begin(), arabic.end(), [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFF; }));
}

}  // namespace
}  // namespace tw::ui
