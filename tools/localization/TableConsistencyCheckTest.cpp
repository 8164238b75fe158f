/*
 * Checks the comparison against small tables of four keys. SetUp writes a set that passes, and a
 * test then replaces one table or the kept list and calls Check, which reads everything again from
 * disk. The parameterised cases each break one rule and compare the full list of problems, so an
 * extra finding fails them as much as a lost one. DisplayWidth is tested directly, without files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/localization/TableConsistencyCheck.h"
#include "tools/localization/testing/TableFolderFixture.h"

namespace tw::tools {
namespace {

// Puts the text in as it stands, so the caller must write angle brackets as entities for the XML
// to stay readable.
std::string Entry(const std::string& key, const std::string& text) {
    return "<D Key=\"" + key + "\" String=\"" + text + "\"/>";
}

class TableConsistencyCheckTest : public testing::TableFolderFixture {
protected:
    // English and a correct translation in every other table; a test then breaks one of them.
    void SetUp() override {
        // Must come first: it sets the folder that the writes below go into.
        TableFolderFixture::SetUp();
        // Fills all seven tables with Arabic, then the writes below replace en and es. Arabic can
        // stand in for the other languages because the check looks for leftover Latin words, not
        // for the right script. Putting {3} first in USED shows that placeholder order is free.
        WriteTables(Entry("USED", "{3}: &lt;color=#{1}&gt;{2}&lt;/color&gt;") + Entry("OK", "حسنًا") +
                    Entry("HELP", "ثبّت Google Play") + Entry("NORMAL", "عادي"));
        WriteTable("en", Entry("USED", "Used &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}") + Entry("OK", "OK") +
                             Entry("HELP", "Get Google Play") + Entry("NORMAL", "Normal"));
        WriteTable("es", Entry("USED", "Usaste &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}") +
                             Entry("OK", "Aceptar") + Entry("HELP", "Instala Google Play") +
                             Entry("NORMAL", "Normal"));
        // Excuses the brand inside HELP in every table and the Spanish "Normal", which equals the
        // English.
        WriteKept("name Google Play\nsame es NORMAL\n");
    }
    void WriteKept(const std::string& lines) { Write("kept.txt", lines); }
    // Reads kept.txt on each call, so a test can rewrite it after SetUp and still have it count.
    ConsistencyReport Check() {
        return CheckConsistency(folder / "tables", KeptAsWritten::Read(folder / "kept.txt"));
    }
    // Flattens findings to "table key: detail", so that a mismatch prints readable text.
    static std::vector<std::string> Problems(const ConsistencyReport& report) {
        std::vector<std::string> found;
        for (const TableFinding& problem : report.problems)
            found.push_back(problem.table + " " + problem.key + ": " + problem.detail);
        return found;
    }
};

TEST_F(TableConsistencyCheckTest, TranslatedTablesThatAgreeWithTheEnglishPass) {
    const ConsistencyReport report = Check();
    // Warnings do not count against passing: "Aceptar" is 7 wide against 2 for "OK", just enough
    // to be listed.
    EXPECT_TRUE(report.Passed()) << ::testing::PrintToString(Problems(report));
}

struct BrokenCase {
    const char* name;
    const char* suffix;
    const char* entries;  // the whole table
    const char* problem;  // the one problem it must report
};

// Each table keeps everything right except one thing. LostColourTags still has all three
// placeholders, and TagsThatDoNotNest has one opening and one closing tag, so its counts match and
// only the nesting is reported.
const BrokenCase kBrokenCases[] = {
    {"LostPlaceholder", "kr", R"(<D Key="USED" String="&lt;color=#{1}&gt;{2}&lt;/color&gt; 사용"/>
      <D Key="OK" String="확인"/><D Key="HELP" String="Google Play 설치"/><D Key="NORMAL" String="보통"/>)",
     "LangString_kr.xml USED: placeholders {1} {2}, English has {1} {2} {3}"},
    {"LostColourTags", "ar", R"(<D Key="USED" String="استخدمت {2} {3}{1}"/><D Key="OK" String="حسنًا"/>
      <D Key="HELP" String="ثبّت Google Play"/><D Key="NORMAL" String="عادي"/>)",
     "LangString_ar.xml USED: rich-text tags differ from the English text"},
    {"TagsThatDoNotNest", "th", R"(<D Key="USED" String="ใช้ &lt;/color&gt;{2}&lt;color=#{1}&gt; {3}"/>
      <D Key="OK" String="ตกลง"/><D Key="HELP" String="ติดตั้ง Google Play"/><D Key="NORMAL" String="ปกติ"/>)",
     "LangString_th.xml USED: tags: </color> closes nothing"},
    {"TextLeftInEnglish", "es", R"(<D Key="USED" String="Usaste &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}"/>
      <D Key="OK" String="OK"/><D Key="HELP" String="Instala Google Play"/><D Key="NORMAL" String="Normal"/>)",
     "LangString_es.xml OK: left in English: \"OK\""},
    {"EnglishWordInANonLatinTable", "th",
     R"(<D Key="USED" String="ใช้ &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}"/>
      <D Key="OK" String="ตกลง"/><D Key="HELP" String="ติดตั้ง Google Play Store"/><D Key="NORMAL" String="ปกติ"/>)",
     "LangString_th.xml HELP: English word \"Store\" in \"ติดตั้ง Google Play Store\""},
    {"MissingKey", "sc", R"(<D Key="USED" String="用了 &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}"/>
      <D Key="OK" String="确定"/><D Key="NORMAL" String="普通"/>)",
     "LangString_sc.xml HELP: missing"},
    {"KeyTheEnglishTableLacks", "tc", R"(<D Key="USED" String="用了 &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}"/>
      <D Key="OK" String="確定"/><D Key="HELP" String="安裝 Google Play"/><D Key="NORMAL" String="普通"/>
      <D Key="EXTRA" String="多餘"/>)",
     "LangString_tc.xml EXTRA: not in the English table"},
};

class BrokenTableCases : public TableConsistencyCheckTest,
                         public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTableCases, TheFaultIsReportedAndFailsTheCheck) {
    // Replaces the whole file, so a key left out of the entries is reported as missing.
    WriteTable(GetParam().suffix, GetParam().entries);
    const ConsistencyReport report = Check();
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(Problems(report), std::vector<std::string>{GetParam().problem});
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenTableCases, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableConsistencyCheckTest, ATextTheKeptListDoesNotNameIsLeftInEnglish) {
    // Keeps the brand but drops the "same" line, so HELP stays accepted and only NORMAL is
    // reported.
    WriteKept("name Google Play\n");
    EXPECT_EQ(Problems(Check()),
              std::vector<std::string>{"LangString_es.xml NORMAL: left in English: \"Normal\""});
}

TEST_F(TableConsistencyCheckTest, MuchWiderShortTextsAreListedWithoutFailing) {
    WriteTable("es", Entry("USED", "Usaste &lt;color=#{1}&gt;{2}&lt;/color&gt; {3}") +
                         Entry("OK", "Aceptar ahora mismo") + Entry("HELP", "Instala Google Play") +
                         Entry("NORMAL", "Normal"));
    const ConsistencyReport report = Check();
    EXPECT_TRUE(report.Passed());
    // "Aceptar ahora mismo" is 19 wide against 2. "Instala Google Play" is also 19, but against
    // 15, one short of the five extra needed.
    ASSERT_EQ(report.lengthWarnings.size(), 1u);
    EXPECT_EQ(report.lengthWarnings[0].key, "OK");
    EXPECT_EQ(report.lengthWarnings[0].table, "LangString_es.xml");
}

TEST_F(TableConsistencyCheckTest, UnreadableTablesFailTheCheck) {
    Write("tables/LangString_ar.xml", "<Data><D");
    // The other tables are still compared; only the Arabic one is counted.
    EXPECT_EQ(Check().unreadableTables.size(), 1u);
    std::filesystem::remove(folder / "tables/LangString_en.xml");
    const ConsistencyReport report = Check();
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.unreadableTables.size(), 1u);  // without English nothing else is compared
}

TEST(DisplayWidthTest, CountsWhatIsDrawn) {
    EXPECT_EQ(DisplayWidth("Used <color=#{1}>{2}</color> {3}"), 6);  // "Used" and two blanks
    EXPECT_EQ(DisplayWidth("開始"), 4);
    EXPECT_EQ(DisplayWidth("실행"), 4);
    EXPECT_EQ(DisplayWidth("ที่"), 1);  // a letter and two marks above it
    // Three letters; the doubling mark on the second takes no width.
    EXPECT_EQ(DisplayWidth("كرّر"), 3);
}

}  // namespace
}  // namespace tw::tools
