/*
 * Pins the exact text the writer produces, covering spacing, member order, escapes and non-string
 * values, and checks that parsing keeps the order and rejects broken input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/usage/UsageRecordText.h"

namespace tw::analytics {
namespace {

using Json = nlohmann::ordered_json;

TEST(UsageRecordTextTest, MembersKeepTheirOrderWithOneBlankAfterEachComma) {
    Json record = Json::object();
    record["userId"] = "57";
    record["content"] = Json::object();
    record["content"]["timestamp"] = "1700000000000";
    record["content"]["action"] = "Click";
    EXPECT_EQ(UsageRecordText::Write(record),
              R"({"userId":"57", "content":{"timestamp":"1700000000000", "action":"Click"}})");
    // A braced list of name and value pairs becomes an object, so the array has to be asked for by
    // name.
    Json body = {{"contentList", Json::array({Json{{"b", "1"}, {"a", "2"}}, Json::object()})}};
    EXPECT_EQ(UsageRecordText::Write(body), R"({"contentList":[{"b":"1", "a":"2"}, {}]})");
    EXPECT_EQ(UsageRecordText::Write(Json::array()), "[]");
}

TEST(UsageRecordTextTest, StringsAreEscapedAsJsonAndInvalidBytesMended) {
    struct Case {
        std::string value;
        std::string written;
    };
    // The last two cases take the library's path because of their non-ASCII bytes. In the last one
    // a valid letter stays, the quote is escaped and the stray 0xFF becomes EF BF BD, the UTF-8
    // form of U+FFFD.
    for (const Case& c : std::vector<Case>{{"it's", R"("it's")"},
                                           {"a\"b\\c/d", R"("a\"b\\c/d")"},
                                           {"\n\t\r\b\f", R"("\n\t\r\b\f")"},
                                           {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
                                           {"l\xC3\xA9vel", "\"l\xC3\xA9vel\""},
                                           {"\xC3\xA9\"\xFF", "\"\xC3\xA9\\\"\xEF\xBF\xBD\""}}) {
        EXPECT_EQ(UsageRecordText::Write(Json(c.value)), c.written);
        // The same text serves as a member name, since names go through the same escaping as
        // values.
        EXPECT_EQ(UsageRecordText::Write(Json{{c.value, "v"}}), "{" + c.written + ":\"v\"}");
    }
    EXPECT_EQ(UsageRecordText::Write(Json{{"n", 3}, {"ok", true}, {"none", nullptr}}),
              R"({"n":3, "ok":true, "none":null})");
}

TEST(UsageRecordTextTest, ParseKeepsTheTextsOrderAndRefusesWhatIsNotJson) {
    const std::string text = R"({"z":"1", "a":{"y":"2", "b":"3"}})";
    std::optional<Json> node = UsageRecordText::Parse(text);
    ASSERT_TRUE(node.has_value());
    // The name z stands before a, so a parser that sorted its members would fail this comparison.
    EXPECT_EQ(UsageRecordText::Write(*node), text);
    EXPECT_FALSE(UsageRecordText::Parse("{\"a\":").has_value());
    EXPECT_FALSE(UsageRecordText::Parse("<html>").has_value());
}

}  // namespace
}  // namespace tw::analytics
