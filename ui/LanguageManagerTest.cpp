/*
 * Checks LanguageManager first against small tables written by the tests and then against the
 * tables the game ships. The first fixture writes its files and stores English before a manager
 * starts, because a manager takes the stored language as it wakes and reads a table when first
 * asked. The tables hold different texts and keys, so a result shows which language it came from.
 * Many tests also check log messages or counts, since these show whether a text was found directly
 * or by fallback. The second fixture points the shipped folder at the source tree's data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/GameConfig.h"
#include "core/GameSetting.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SharedReads.h"
#include "ui/LanguageManager.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;
using ParamKind = LanguageManager::ParamKind;
using Tamblewood::Core::DateTime;
using ui::testing::RecordingLabel;

// ONLY_EN is written to the English table and ONLY_TC to the Traditional Chinese one, so asking
// for them elsewhere forces a fallback. A test that needs other texts rewrites a table before the
// manager first asks for it.
class LanguageManagerTest : public testing::LocalizationFixture {
protected:
    void SetUp() override {
        // Comes first, so that the fuller tables written below take the place of the minimal ones
        // for their languages.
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
        WriteTable(
            "tc",
            {{"GREETING", "你好"}, {"ONLY_TC", "只有中文"}, {"YEAR", "年"}, {"MONTH", "月"}, {"DAY", "日"}});
        // Stored before a manager exists, because Awake reads the setting once at the start.
        core::GameSetting::SetLanguage(LangType::English);
    }
    // The default -99 is no language number, so a missing setting cannot be mistaken for Undefined
    // (-1) or English (0).
    int StoredLanguage() { return GetEngine().Prefs().GetInt("SETTING_LANG", -99); }
};

TEST_F(LanguageManagerTest, LooksUpTheCurrentLanguage) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("GREETING"), "สวัสดี");
    EXPECT_EQ(lang.GetWord(LangType::TraditionalChinese, "GREETING"), "你好");
    // No warning means that each text came from its own table and none by fallback.
    EXPECT_EQ(testing::CountAt(Level::Important), 0);
}

// Each call builds a new engine around the same shared reads, so a parsed table can pass from one
// to the next. The second call finds the file unchanged; after the rewrite the new text has to win
// over the kept one. The last check leaves out the shared reads and uses the fixture's own engine.
TEST_F(LanguageManagerTest, EnginesSharingReadsTakeATableFromItsFileAsItIsNow) {
    const auto shared = std::make_shared<engine::SharedReads>();
    const auto greetingInAnEngineSharingThem = [&] {
        engine::Engine::Options options;
        options.shared = shared;
        engine::Engine other(options);
        return StartManager().GetWord("GREETING");
    };
    EXPECT_EQ(greetingInAnEngineSharingThem(), "Hello");
    EXPECT_EQ(greetingInAnEngineSharingThem(), "Hello");
    WriteTable("en", {{"GREETING", "Howdy"}});
    EXPECT_EQ(greetingInAnEngineSharingThem(), "Howdy");
    EXPECT_EQ(StartManager().GetWord("GREETING"), "Howdy");
}

TEST_F(LanguageManagerTest, StartsInTheStoredLanguage) {
    core::GameSetting::SetLanguage(LangType::Korean);
    EXPECT_EQ(StartManager().Lang(), LangType::Korean);
}

// Counts the log entries as well as checking the text: the Thai miss gives the single warning, and
// the hit in English must add nothing.
TEST_F(LanguageManagerTest, MissingKeyFallsBackToTheRootLanguageAfterOneWarning) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("ONLY_EN"), "Only in English");
    EXPECT_TRUE(
        LoggedImportant("LanguageManager.LookUp : The localization xml file does not contain required "
                        "LangKey. LangType : Thai ; LangKey : ONLY_EN"));
    EXPECT_EQ(testing::CountAt(Level::Important), 1);
    EXPECT_EQ(testing::CountAt(Level::Critical), 0);
}

// The mode changes the root language, not the current one. The lookup therefore starts in English,
// misses, and finds the key in Traditional Chinese.
TEST_F(LanguageManagerTest, PartnerEditionFallsBackToTraditionalChinese) {
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::DUNRA);
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord("ONLY_TC"), "只有中文");
    EXPECT_TRUE(LoggedImportant("LangType : English ; LangKey : ONLY_TC"));
    EXPECT_EQ(LanguageManager::GetFallbackLang(true), LangType::TraditionalChinese);
    EXPECT_EQ(LanguageManager::GetFallbackLang(false), LangType::Undefined);
}

// The final error names English although Thai is current, because it comes from the second round
// of the lookup, in the root language.
TEST_F(LanguageManagerTest, KeyMissingEverywhereGivesEmptyTextAndAnError) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("NOWHERE"), "");
    EXPECT_TRUE(LoggedCritical(
        "Error when getting LangKey. LangType : English ; LangKey : NOWHERE Return empty string."));
}

// Portuguese has no table file. GetWord goes on to the root language, while GetDic gives the empty
// table, so the two are checked side by side.
TEST_F(LanguageManagerTest, LanguageWithoutTableFallsBackWithAnError) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord(LangType::Portuguese, "GREETING"), "Hello");
    EXPECT_TRUE(LoggedCritical("The localization xml file does not exist. LangType : Portuguese"));
    EXPECT_TRUE(lang.GetDic(LangType::Portuguese).empty());
    EXPECT_EQ(lang.GetDic(LangType::Thai).at("GREETING"), "สวัสดี");
}

struct PlaceholderCase {
    std::string text;
    std::vector<std::string> params;
    std::string expected;
};

// In the first case "Hi~{1}" becomes "Hi\n{1}" and then "Hi\nx~y"; the other order would break the
// parameter too. In the third, the first step turns "{1}" into "{2}" and the second step turns
// that into "x", so a parameter that looks like a placeholder can itself be replaced.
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
        // A manager keeps a table once it is read, so each case needs a fresh start to see its
        // rewritten file.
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

// The sentence comes from English, while the parameter keys are looked up in Thai. CRYSTAL fills
// "{1}" and GREETING fills "{2}"; the text has "{2}" first, so the greeting leads.
TEST_F(LanguageManagerTest, KeyParametersAreLookedUpInTheCurrentLanguageFirst) {
    LanguageManager& lang = StartManager();
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord(LangType::English, "TWO_PARAMS", {"CRYSTAL", "GREETING"}, ParamKind::StringKey),
              "สวัสดี before คริสตัล");
}

TEST_F(LanguageManagerTest, ChangeEventFiresOnlyOnARealChangeButTheLanguageIsAlwaysStored) {
    LanguageManager& lang = StartManager();
    int raised = 0;
    const int id = LanguageManager::AddLangChangeListener([&raised] { ++raised; });
    // SetUp has already stored English. Deleting the key makes sure that the 0 read back below was
    // written by this SetLang.
    GetEngine().Prefs().DeleteKey("SETTING_LANG");
    lang.SetLang(LangType::English);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(StoredLanguage(), 0);  // stored again although unchanged
    lang.SetLang(LangType::Korean);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(lang.Lang(), LangType::Korean);
    // Korean's number in the stored form, where English is 0 and Arab is 7.
    EXPECT_EQ(StoredLanguage(), 6);
    LanguageManager::RemoveLangChangeListener(id);
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(raised, 1);
}

// The first listener removes the second while the event is running. The second is still in the
// copied list at that moment, so a count of 0 shows that the live list is checked before each
// call.
TEST_F(LanguageManagerTest, ListenersMayUnsubscribeWhileTheEventRuns) {
    LanguageManager& lang = StartManager();
    int first = 0;
    int second = 0;
    int secondId = 0;
    // Captures secondId by reference, because the second subscription, and with it the id, does
    // not exist yet. The value is read when the event runs.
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

// The body's key is missing in Traditional Chinese, so its text comes from English while its font
// stays that of the current language. The title has no entry in the parameter map, which must not
// disturb it.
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

// Asks by language without switching, so the font must follow the argument rather than the current
// language. Portuguese and the value 42 cover the default case.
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
    EXPECT_TRUE(testing::LoggedAt(Level::Trivial,
                                  "LanguageManager.GetFont : fontName = Rubik-VariableFont_wght "
                                  "requestFont = Font/Rubik-VariableFont_wght"));
}

// Compares whole lists, so the display order is checked along with the contents.
TEST_F(LanguageManagerTest, SupportedLanguagesDependOnTheEdition) {
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    EXPECT_EQ(LanguageManager::GetSupportedLangType(),
              (std::vector<LangType>{LangType::English, LangType::TraditionalChinese,
                                     LangType::SimplifiedChinese}));
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    EXPECT_EQ(
        LanguageManager::GetSupportedLangType(),
        (std::vector<LangType>{LangType::English, LangType::TraditionalChinese, LangType::SimplifiedChinese,
                               LangType::Spanish, LangType::Thai, LangType::Korean, LangType::Arab}));
}

// Covers the two ways a load can fail: the Thai file is gone, and the Korean one is cut off in the
// middle of a tag. Each logs its own reason and then the common failure line. Arabic must still
// load, and a lookup in Thai must still find the English text.
TEST_F(LanguageManagerTest, TableThatCannotLoadLeavesTheOthersLoaded) {
    std::filesystem::remove(TableDir() / "LangString_th.xml");
    WriteRaw("kr", "<Data><D Key=");
    LanguageManager& lang = StartManager();
    // HasTable is itself the first request for the table, so these calls cause the loads whose
    // messages are checked below.
    EXPECT_FALSE(lang.HasTable(LangType::Thai));
    EXPECT_FALSE(lang.HasTable(LangType::Korean));
    EXPECT_TRUE(lang.HasTable(LangType::Arab));
    EXPECT_TRUE(LoggedImportant("Fail to load the text Asset. Asset name = Localization/LangString_th"));
    EXPECT_TRUE(LoggedImportant(" Fail to load language = Thai"));
    EXPECT_TRUE(LoggedImportant("Fail to create XmlReader. Asset name = Localization/LangString_kr"));
    EXPECT_TRUE(LoggedImportant(" Fail to load language = Korean"));
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
}

// A table is read from its file when its language is first asked for, and only then: tables
// rewritten after the first English lookup show their new texts, the English one its first.
TEST_F(LanguageManagerTest, ATableIsReadWhenItsLanguageIsFirstAskedFor) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
    const std::vector<std::pair<LangType, std::string>> others = {{LangType::TraditionalChinese, "tc"},
                                                                  {LangType::SimplifiedChinese, "sc"},
                                                                  {LangType::Spanish, "es"},
                                                                  {LangType::Thai, "th"},
                                                                  {LangType::Korean, "kr"},
                                                                  {LangType::Arab, "ar"}};
    WriteTable("en", {{"GREETING", "rewritten"}});
    for (const auto& [type, suffix] : others) WriteTable(suffix, {{"GREETING", "fresh " + suffix}});
    for (const auto& [type, suffix] : others) {
        EXPECT_EQ(lang.GetWord(type, "GREETING"), "fresh " + suffix) << suffix;
        WriteTable(suffix, {{"GREETING", "rewritten"}});
        // The file now says "rewritten", so getting the fresh text again shows that it was not
        // read a second time.
        EXPECT_EQ(lang.GetWord(type, "GREETING"), "fresh " + suffix) << suffix << ", read once";
    }
    // Switching away and back must not drop the English table that is already held.
    lang.SetLang(LangType::Thai);
    lang.SetLang(LangType::English);
    EXPECT_EQ(lang.GetWord("GREETING"), "Hello");
}

TEST_F(LanguageManagerTest, ArabicTextsStayInLogicalOrderAndItsLabelsReadRightToLeft) {
    // "{1} ago" with the amount filled in: the parameter lands where the table puts it, and no
    // character is reordered or reshaped before the label draws it.
    WriteTable("ar", {{"AGO", "قبل {1}"}, {"GREETING", "مرحبا"}});
    LanguageManager& lang = StartManager();
    // Asked for by language while English is still current, so the order of the text cannot depend
    // on the screen's direction.
    EXPECT_EQ(lang.GetWord(LangType::Arab, "AGO", {"5 د"}), "قبل 5 د");
    RecordingLabel title, name;
    lang.SetLang(LangType::Arab);
    EXPECT_TRUE(lang.IsRTL());
    lang.SetWord({{&title, "GREETING"}, {&name, "ONLY_EN"}});
    EXPECT_EQ(title.text, "مرحبا");
    EXPECT_TRUE(title.rightToLeft);
    EXPECT_TRUE(name.rightToLeft);  // an English fallback still sits in an Arabic screen
    // The same label is used again, as SetWord has to clear the direction as well as set it.
    lang.SetLang(LangType::English);
    lang.SetWord({{&title, "GREETING"}});
    EXPECT_FALSE(title.rightToLeft);
}

TEST_F(LanguageManagerTest, LocalizedDatesNameTheMonthInTheGamesLanguage) {
    LanguageManager& lang = StartManager();
    // The hour is filled in although no expected text below contains it: the time of day must not
    // show in a date.
    const DateTime date{.year = 2021, .month = 3, .day = 5, .hour = 14};
    EXPECT_EQ(lang.GetLocalizedDateString(date), "Mar 5, 2021");
    lang.SetLang(LangType::TraditionalChinese);
    EXPECT_EQ(lang.GetLocalizedDateString(date), "2021年3月5日");
    lang.SetLang(LangType::Korean);  // the Korean test table lacks the words: English ones after warnings
    EXPECT_EQ(lang.GetLocalizedDateString(date), "2021Y3M5day");
    lang.SetLang(LangType::Spanish);
    EXPECT_EQ(lang.GetLocalizedDateString({.year = 1999, .month = 12, .day = 31}), "dic. 31, 1999");
    lang.SetLang(LangType::Thai);
    EXPECT_EQ(lang.GetLocalizedDateString(date), "มี.ค. 5, 2021");
    lang.SetLang(LangType::Arab);
    EXPECT_EQ(lang.GetLocalizedDateString(date), "مارس 5, 2021");
    // Portuguese has no table, but this form of the date needs no lookup. The month name comes
    // from the code, so the English name appears.
    lang.SetLang(LangType::Portuguese);
    EXPECT_EQ(lang.GetLocalizedDateString({.year = 2024, .month = 9, .day = 1}), "Sep 1, 2024");
}

// The value 3 with the singular-only flag gives "hour", while 5 and 14 without it give plurals.
// The colour tag encloses the number and leaves the unit word outside.
TEST_F(LanguageManagerTest, TimeInAUnitPicksSingularOrPluralAndColour) {
    using Unit = LanguageManager::DateTimeDisplayUnit;
    LanguageManager& lang = StartManager();
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Hour, 1, false, ""), "1 hour");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Hour, 3, true, "FED90C"),
              "<color='FED90C'>3</color> hour");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Minute, 5, false, ""), "5 mins");
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(Unit::Day, 14, false, ""), "14 days");
    // 9 is no display unit, so the number comes back alone, and the error checked next is logged.
    EXPECT_EQ(lang.GetLocalizedDateTimeInUnit(static_cast<Unit>(9), 2, false, ""), "2");
    EXPECT_TRUE(LoggedCritical("No displayUnitKey. Return fallback case. Please check."));
}

TEST_F(LanguageManagerTest, InstanceAdoptsTheManagerInTheScene) {
    LanguageManager& lang = StartManager();
    EXPECT_EQ(LanguageManager::Instance(), &lang);
}

// No manager is started here, so the first call has to create one. The second must return the same
// object instead of creating another.
TEST_F(LanguageManagerTest, InstanceCreatesASurvivingManagerWhenNoneExists) {
    LanguageManager* created = LanguageManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner().Name(), "(singleton) LanguageManager");
    EXPECT_EQ(LanguageManager::Instance(), created);
}

// The tables the game ships, read from the shipped folder as at run time.
class ShippedTablesTest : public testing::LocalizationFixture {
protected:
    // The folder is set before the restart, so that the engine the tests use starts with it.
    // TW_SOURCE_DIR has to be defined by the build.
    void SetUp() override {
        shippedDir = std::filesystem::path(TW_SOURCE_DIR) / "data";
        RestartEngine();
    }
};

// Equal sizes together with the presence of each English key mean that the key sets are the same;
// the presence check alone would let an extra key pass. The zero count of Important entries also
// rules out duplicate keys, which LoadTable logs at that level.
TEST_F(ShippedTablesTest, EveryTableLoadsWithTheSameKeys) {
    LanguageManager* lang = LanguageManager::Instance();
    ASSERT_NE(lang, nullptr);
    const LanguageManager::StringTable& english = lang->GetDic(LangType::English);
    // Without a lower bound, a set of empty tables would pass the comparisons below.
    EXPECT_GT(english.size(), 500u);
    for (LangType type : {LangType::TraditionalChinese, LangType::SimplifiedChinese, LangType::Spanish,
                          LangType::Thai, LangType::Korean, LangType::Arab}) {
        const LanguageManager::StringTable& table = lang->GetDic(type);
        EXPECT_EQ(table.size(), english.size()) << LanguageManager::LangTypeName(type);
        for (const auto& [key, text] : english) EXPECT_TRUE(table.contains(key)) << key;
    }
    EXPECT_EQ(testing::CountAt(Level::Important), 0);
    EXPECT_EQ(testing::CountAt(Level::Critical), 0);
}

TEST_F(ShippedTablesTest, TextsComeOutInEachLanguage) {
    LanguageManager& lang = *LanguageManager::Instance();
    EXPECT_EQ(lang.GetWord(LangType::TraditionalChinese, "SETTINGS"), "設定");
    EXPECT_EQ(lang.GetWord(LangType::SimplifiedChinese, "SETTINGS"), "设置");
    // The suffix brings its own leading space, so the text must have none before its placeholder.
    EXPECT_EQ(lang.GetWord(LangType::English, "FUNCTION_WITH_SUFFIX", {" 1"}), "Function 1");
    EXPECT_EQ(lang.GetWord(LangType::Spanish, "CS_COLLECT_CRYSTAL_PLURAL", {"3"}), "Recoge 3 cristales");
    // Arabic is held as written, in logical order.
    EXPECT_EQ(lang.GetWord(LangType::Arab, "SETTINGS"), "الإعدادات");
}

// Puts sentences together as the game does, with one lookup's result passed as a parameter of the
// next, because each text may be right alone and still read wrongly once combined.
TEST_F(ShippedTablesTest, TextsTheGameComposesReadRightInEachLanguage) {
    using Unit = LanguageManager::DateTimeDisplayUnit;
    LanguageManager& lang = *LanguageManager::Instance();
    // Switches the language and returns the manager for chaining. In `in(type)->GetWord(...)`,
    // C++17 evaluates the part before the call ahead of the arguments, so nested lm lookups
    // through `lang` already use the new language. It also stays set, so later checks without `in`
    // run in the language chosen last.
    auto in = [&](LangType type) {
        lang.SetLang(type);
        return &lang;
    };
    // The object particle after "N개의 명령" agrees with its last syllable.
    EXPECT_EQ(in(LangType::Korean)->GetWord("CS_VIEW_SOLN_DESC", {"5", lang.GetWord("COMMAND_PLURAL")}),
              "가장 좋은 답은 5개의 명령을 사용해요. 볼까요?");
    // A count stands after its noun, so 2 and 11 read as right as 5.
    EXPECT_EQ(in(LangType::Arab)->GetWord("CS_NOT_BEST_SOLUTION", {"11", lang.GetWord("COMMAND_PLURAL")}),
              "عمل رائع! هل تستطيع إنجازها بحيث يكون عدد الأوامر 11 فقط؟");
    EXPECT_EQ(lang.GetWord("CS_COLLECTED_CRYSTAL", {"FED90C", "2", lang.GetWord("CRYSTAL_PLURAL")}),
              "البلورات التي جمعتها: <color=#FED90C>2</color>");
    EXPECT_EQ(lang.GetWord("CS_TIME_AGO", {lang.GetLocalizedDateTimeInUnit(Unit::Minute, 2, false, "")}),
              "قبل 2 د");
    // Spaces keep the time and the maker's name apart from the Thai words around them.
    const std::string ago =
        in(LangType::Thai)
            ->GetWord("CS_TIME_AGO", {lang.GetLocalizedDateTimeInUnit(Unit::Minute, 5, false, "")});
    // `ago` is already a finished Thai text and goes in as plain text, without another lookup.
    EXPECT_EQ(lang.GetWord("CS_LATEST_CREATE_INFO", {ago, "Tom"}), "สร้าง 5 นาทีที่แล้ว โดย Tom");
    EXPECT_EQ(in(LangType::Spanish)
                  ->GetWord("CS_COLLECTED_CRYSTAL", {"FED90C", "3", lang.GetWord("CRYSTAL_PLURAL")}),
              "Recogiste <color=#FED90C>3</color> cristales");
}

}  // namespace

}  // namespace tw::ui
