/*
 * Checks which texts Parse accepts and which it refuses, and what Write does with a string that is
 * not valid UTF-8. Failures are examined through the returned Result, by its status code or its
 * message, since the wrapper reports errors as values. The nesting cases take their input from
 * Nested, which builds bracketed text of a chosen depth.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json/JsonParse.h"

namespace tw::json {
namespace {

TEST(JsonParseTest, ValidTextGivesTheTree) {
    Result<nlohmann::json> result = Parse(R"({"success":true,"result":[{"id":1}]})");
    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_TRUE(result.Value()["success"].get<bool>());
    EXPECT_EQ(result.Value()["result"].size(), 1u);
}

TEST(JsonParseTest, InvalidTextsFailAsInvalidWithAMessage) {
    for (const char* text : {"", "not json", "{\"a\":1", "{\"a\":1} trailing", "[1,]", "\"\xff\""}) {
        Result<nlohmann::json> result = Parse(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_EQ(result.GetCode(), Status::Code::Invalid) << text;
        EXPECT_FALSE(result.Message().empty()) << text;
    }
}

// Wraps `inner` in `depth` arrays: Nested(2) gives "[[1]]". The brackets balance, so a refusal can
// only come from the depth.
std::string Nested(int depth, std::string_view inner = "1") {
    std::string text(static_cast<std::size_t>(depth), '[');
    text += inner;
    text.append(static_cast<std::size_t>(depth), ']');
    return text;
}

TEST(JsonParseTest, OutsideTextNestedTooDeepIsRefusedWithAClearError) {
    struct Case {
        std::string text;
        bool ok;
    };
    // The limit counts objects and arrays together: one object, 127 arrays and the inner object
    // make 129 levels, one too many.
    const Case cases[] = {
        {Nested(128), true},
        {Nested(129), false},
        {Nested(300000), false},  // an event's arguments or a map's condition, built to overflow the stack
        {R"({"starCondition":)" + Nested(127, R"({"a":1})") + "}", false},
        {"[\"" + std::string(1000, '[') + "\"]", true},       // brackets inside a string do not nest
        {"[\"a\\\"" + std::string(1000, '{') + "\"]", true},  // nor after an escaped quote
    };
    for (const Case& c : cases) {
        Result<nlohmann::json> result = Parse(c.text);
        EXPECT_EQ(result.Ok(), c.ok) << c.text.substr(0, 80) << ": " << result.Message();
        if (!c.ok) {
            EXPECT_EQ(result.Message(), "JSON nested deeper than 128 levels is refused");
        }
    }
}

TEST(JsonParseTest, NulByteIsRefusedWhereverItStands) {
    using namespace std::string_literals;
    // The `s` suffix keeps the bytes after the NUL; a plain char pointer would end there, and
    // "{}\0garbage" would arrive as a valid "{}".
    for (const std::string& text : {"{}\0garbage"s, "{\"a\":1}\0"s, "\"a\0b\""s, "\0"s}) {
        Result<nlohmann::json> result = Parse(text);
        EXPECT_FALSE(result.Ok()) << text.size();
        EXPECT_EQ(result.Message(), "a NUL byte is not JSON");
    }
}

TEST(JsonParseTest, ErrorMessageDoesNotQuoteTheText) {
    Result<nlohmann::json> result = Parse(R"({"token":"secret-abc" oops})");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Message().find("secret-abc"), std::string::npos) << result.Message();
    EXPECT_EQ(result.Message().find("json.exception"), std::string::npos) << result.Message();
}

TEST(JsonParseTest, WriteReplacesInvalidUtf8InsteadOfThrowing) {
    // The literal is split because a hex escape takes in following hex digits, and 'b' is one.
    nlohmann::json node = {{"name", std::string("a\xff"
                                                "b")}};
    EXPECT_EQ(Write(node),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

}  // namespace
}  // namespace tw::json
