#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/StringTableReader.h"

namespace tw::ui {
namespace {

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
        copy = file.table;
    }
    const std::vector<std::pair<std::string, std::string>> entries(copy.begin(), copy.end());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::string>>{{"B", "1"}, {"a", "x<y"}, {"b", "2"}}));
    EXPECT_FALSE(copy.contains("c"));
    EXPECT_THROW(copy.at("c"), std::out_of_range);
}

TEST(StringTableReaderTest, RefusesBrokenXmlAndForeignRoots) {
    EXPECT_EQ(StringTableReader::Parse("<Data><D Key=\"A\"").status, StringTableFile::Status::Unreadable);
    const StringTableFile wrongRoot =
        StringTableReader::Parse("<Strings><D Key=\"A\" String=\"a\"/></Strings>");
    EXPECT_EQ(wrongRoot.status, StringTableFile::Status::Unreadable);
    EXPECT_NE(wrongRoot.detail.find("Strings"), std::string::npos);
}

TEST(StringTableReaderTest, MissingFileIsReportedAsMissing) {
    const StringTableFile file = StringTableReader::Read("/nonexistent/LangString_en.xml");
    EXPECT_EQ(file.status, StringTableFile::Status::Missing);
    EXPECT_TRUE(file.table.empty());
}

}  // namespace
}  // namespace tw::ui
