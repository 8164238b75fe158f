#include <gtest/gtest.h>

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
