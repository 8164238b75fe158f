/*
 * Checks the string table reader from both ends: parsing text in memory, and reading a file with
 * and without a kept earlier reading. The parsing tests pin down key order, which entry of a
 * repeated key wins, and that a table's views stay valid through its copies. The file tests write,
 * change and remove one temporary file and compare each reading with the kept one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/StringTableReader.h"

namespace tw::ui {
namespace {

// The nested "B" shows that depth does not matter, and "NO_TEXT" that an absent String attribute
// reads as an empty text. "A" occurs twice: the first text stays and the key is reported once as a
// duplicate.
TEST(StringTableReaderTest, ReadsEveryEntryBelowTheRootInDocumentOrder) {
    const StringTableFile file = StringTableReader::Parse(
        "<Data><D Key=\"A\" String=\"first\"/><Group><D Key=\"B\" String=\"x &amp; y\"/></Group>"
        "<D Key=\"A\" String=\"again\"/><D Key=\"NO_TEXT\"/></Data>");
    ASSERT_TRUE(file.Loaded());
    EXPECT_EQ(file.table.at("A"), "first");
    EXPECT_EQ(file.table.at("B"), "x & y");
    EXPECT_EQ(file.table.at("NO_TEXT"), "");
    EXPECT_EQ(file.duplicateKeys, std::vector<std::string>{"A"});
}

TEST(StringTableReaderTest, ATableIsInKeyOrderAndItsCopiesOutliveTheFileTheyWereReadFrom) {
    StringTable copy;
    {
        const StringTableFile file = StringTableReader::Parse(
            "<Data><D Key=\"b\" String=\"2\"/><D Key=\"B\" String=\"1\"/><D Key=\"a\" String=\"x&lt;y\"/>"
            "<D Key=\"b\" String=\"again\"/><D Key=\"B\" String=\"again\"/></Data>");
        ASSERT_TRUE(file.Loaded());
        // The dropped ones in document order, not key order.
        EXPECT_EQ(file.duplicateKeys, (std::vector<std::string>{"b", "B"}));
        // The copy shares ownership of the parsed buffer, so its views still point at live text
        // after the file's own reading is destroyed at the end of this block.
        copy = file.table;
    }
    const std::vector<std::pair<std::string, std::string>> entries(copy.begin(), copy.end());
    // Order is by byte, so "B" (0x42) comes before "a" (0x61) and "b" (0x62).
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::string>>{{"B", "1"}, {"a", "x<y"}, {"b", "2"}}));
    EXPECT_FALSE(copy.contains("c"));
    EXPECT_THROW(copy.at("c"), std::out_of_range);
}

// Sorting compares the first eight bytes as a number and falls back to the whole key on a tie.
// "LEVEL_NAME_10" and "LEVEL_NAME_2" share "LEVEL_NA", so the fallback must put the 10 first.
// "LEVEL" is padded with zero bytes and so precedes "LEVEL_", the empty key comes first, and 0xC3
// must count as unsigned to sort after the ASCII keys.
TEST(StringTableReaderTest, KeysSharingLongBeginningsOrShorterThanEightBytesAreInByteOrder) {
    // In document order; the later "LEVEL_NAME_2" is a dropped duplicate.
    const std::vector<std::pair<std::string, std::string>> document = {{"LEVEL_NAME_2", "two"},
                                                                       {"LEVEL_NAME_10", "ten"},
                                                                       {"LEVEL", "level"},
                                                                       {"LEVEL_", "underscore"},
                                                                       {"LEVEL_NAME", "name"},
                                                                       {"\xC3\x89TAPE", "e"},
                                                                       {"A", "a"},
                                                                       {"LEVEL_NAME_2", "again"},
                                                                       {"LEVEL_NAMF", "f"},
                                                                       {"", "empty"},
                                                                       {"LEVEL_NAME_1", "one"},
                                                                       {"AB", "ab"}};
    std::string text = "<Data>";
    for (const auto& [key, value] : document) text += "<D Key=\"" + key + "\" String=\"" + value + "\"/>";
    const StringTableFile file = StringTableReader::Parse(text + "</Data>");
    ASSERT_TRUE(file.Loaded());
    std::vector<std::pair<std::string, std::string>> expected(document.begin(), document.end());
    // Index 7 is the second "LEVEL_NAME_2". It has to go before the sort, while positions still
    // follow the document.
    expected.erase(expected.begin() + 7);
    std::sort(expected.begin(), expected.end());
    const std::vector<std::pair<std::string, std::string>> entries(file.table.begin(), file.table.end());
    EXPECT_EQ(entries, expected);
    for (const auto& [key, value] : expected) EXPECT_EQ(file.table.at(key), value) << key;
    EXPECT_EQ(file.duplicateKeys, std::vector<std::string>{"LEVEL_NAME_2"});
}

TEST(StringTableReaderTest, RefusesBrokenXmlAndForeignRoots) {
    EXPECT_EQ(StringTableReader::Parse("<Data><D Key=\"A\"").status, StringTableFile::Status::Unreadable);
    const StringTableFile wrongRoot =
        StringTableReader::Parse("<Strings><D Key=\"A\" String=\"a\"/></Strings>");
    EXPECT_EQ(wrongRoot.status, StringTableFile::Status::Unreadable);
    // The detail names the root that was found, so the log tells a wrong file from a damaged one.
    EXPECT_NE(wrongRoot.detail.find("Strings"), std::string::npos);
}

TEST(StringTableReaderTest, MissingFileIsReportedAsMissing) {
    const StringTableFile file = StringTableReader::Read("/nonexistent/LangString_en.xml");
    EXPECT_EQ(file.status, StringTableFile::Status::Missing);
    EXPECT_TRUE(file.table.empty());
}

TEST(StringTableReaderTest, AKeptReadingFollowsTheFileAndIsHandedOnOnlyForTheSameText) {
    using Status = StringTableFile::Status;
    // The process id keeps test processes running side by side from sharing the file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("StringTableReaderTest_" + std::to_string(::getpid()) + ".xml");
    struct Step {
        std::optional<std::string> text;  // none: the file is gone
        Status status;
        std::string a;  // the text of key "A" when loaded
    };
    const std::string one = "<Data><D Key=\"A\" String=\"one\"/></Data>";
    const std::string two = "<Data><D Key=\"A\" String=\"two\"/></Data>";
    // Each step starts from the reading the last one kept. The repeated steps cover an unchanged
    // file, including one that stays unreadable or missing. "one" and "two" give files of equal
    // length, so only a comparison of the text itself notices the change. The last step shows that
    // a kept Missing does not stick once the file is back.
    const std::vector<Step> steps = {
        {one, Status::Loaded, "one"},        {one, Status::Loaded, "one"},
        {two, Status::Loaded, "two"},        {"<Data>", Status::Unreadable, ""},
        {"<Data>", Status::Unreadable, ""},  {std::nullopt, Status::Missing, ""},
        {std::nullopt, Status::Missing, ""}, {one, Status::Loaded, "one"},
    };
    StringTableFile kept;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.text) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before Read opens the file.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *step.text;
        } else {
            std::filesystem::remove(path);
        }
        const StringTableFile file = StringTableReader::Read(path, &kept);
        EXPECT_EQ(file.status, step.status) << i;
        EXPECT_EQ(kept.status, step.status) << i;
        // Unreadable text is kept as well, while a missing file has none and yields an empty
        // string.
        EXPECT_EQ(file.Content(), step.text.value_or("")) << i;
        EXPECT_EQ(kept.Content(), file.Content()) << i;
        EXPECT_EQ(file.detail.empty(), step.status == Status::Loaded) << i;
        // at() throws for an absent key, and the tables of the other two states are empty.
        if (step.status == Status::Loaded) {
            EXPECT_EQ(file.table.at("A"), step.a) << i;
            EXPECT_EQ(kept.table.at("A"), step.a) << i;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tw::ui
