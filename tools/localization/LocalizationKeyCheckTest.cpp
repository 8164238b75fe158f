/*
 * Tests key extraction on source text held in memory, then chains the key list, source tree and
 * table steps as the command-line tool does. The fixture gives each test its own folder and
 * removes it afterwards, so expected paths are relative to what the test wrote.
 */
#include <gtest/gtest.h>

#include "tools/localization/LocalizationKeyCheck.h"
#include "tools/localization/testing/TableFolderFixture.h"

namespace tw::tools {
namespace {

using LocalizationKeyCheckTest = testing::TableFolderFixture;

TEST_F(LocalizationKeyCheckTest, FindsLookupCallsAndLabelPairs) {
    // The raw string holds a quote and two slashes that must open neither a string nor a comment;
    // AFTER_RAW then sits in a real comment and must not be found.
    const std::string code =
        "auto a = lang.GetWord(\"TITLE\");\n"
        "auto b = lang.GetWord(LangType::Thai, \"BODY\", {x});\n"
        "lang.SetWord({{&titleText, \"SETTINGS\"}, {bodyText, \"MUSIC\"}});\n"
        "auto c = lang.GetWord(key);  // GetWord(\"IN_A_COMMENT\")\n"
        "auto e = R\"x(a \" // quote)x\"; // GetWord(\"AFTER_RAW\")\n"
        "/* GetWord(\"IN_A_BLOCK\") */ auto d = lang.GetWord(\"AFTER // NOT A COMMENT\");\n";
    const std::vector<KeyUse> uses = KeysInSource(code, "ui/Screen.cpp");
    std::vector<std::string> keys;
    for (const KeyUse& use : uses) keys.push_back(use.key);
    // GetWord keys come first and label pairs after them, so the key from the last line precedes
    // SETTINGS from the third.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"TITLE", "BODY", "AFTER // NOT A COMMENT", "SETTINGS", "MUSIC"}));
    EXPECT_EQ(uses[1].where, "ui/Screen.cpp:2");
}

TEST_F(LocalizationKeyCheckTest, PairsOutsideRelabellingCodeAreNotKeys) {
    EXPECT_TRUE(KeysInSource("const Map m = {{one, \"LEVEL\"}};", "core/Table.cpp").empty());
}

TEST_F(LocalizationKeyCheckTest, ReportsEveryKeyATableLacks) {
    WriteTables("<D Key=\"TITLE\" String=\"t\"/><D Key=\"LISTED\" String=\"l\"/>");
    Write("tables/LangString_th.xml", "<Data><D Key=\"TITLE\" String=\"t\"/></Data>");
    Write("src/ui/Screen.cpp", "lang.GetWord(\"TITLE\"); lang.GetWord(\"ABSENT\");");
    Write("src/ui/ScreenTest.cpp", "lang.GetWord(\"ONLY_IN_A_TEST\");");
    Write("keys.txt", "# comment\n\nLISTED\n");

    std::vector<KeyUse> uses = KeysInList(folder / "keys.txt");
    for (KeyUse& use : KeysInSourceTree({folder / "src"}, folder / "src")) uses.push_back(use);
    const CheckReport report = CheckTables(folder / "tables", uses);

    EXPECT_FALSE(report.Passed());
    // LISTED, TITLE and ABSENT; ONLY_IN_A_TEST is left out because its file name ends in Test.cpp.
    EXPECT_EQ(report.keysChecked, 3u);
    std::vector<std::string> found;
    for (const Missing& miss : report.missing)
        found.push_back(miss.table + " " + miss.use.key + " " + miss.use.where);
    EXPECT_EQ(found.size(), 8u);  // ABSENT in all seven, LISTED in Thai
    EXPECT_NE(std::find(found.begin(), found.end(), "LangString_th.xml LISTED keys.txt:3"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "LangString_en.xml ABSENT ui/Screen.cpp:1"), found.end());
}

TEST_F(LocalizationKeyCheckTest, MissingOrBrokenTablesFailTheCheck) {
    WriteTables("<D Key=\"TITLE\" String=\"t\"/>");
    Write("tables/LangString_kr.xml", "<Data><D");
    std::filesystem::remove(folder / "tables/LangString_ar.xml");
    const CheckReport report = CheckTables(folder / "tables", {{"TITLE", "x"}});
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.unreadableTables.size(), 2u);
    // TITLE is in the five tables that load; the other two are reported as unreadable, not also as
    // lacking the key.
    EXPECT_TRUE(report.missing.empty());
}

}  // namespace
}  // namespace tw::tools
