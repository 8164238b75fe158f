#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"

namespace tw::json {
namespace {

TEST(JsonParseTest, ValidTextGivesTheTree) {
    ParseResult result = Parse(R"({"success":true,"result":[{"id":1}]})");
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_TRUE(result.Value()["success"].get<bool>());
    EXPECT_EQ(result.Value()["result"].size(), 1u);
}

TEST(JsonParseTest, InvalidTextsFailWithAMessageAndANullTree) {
    for (const char* text : {"", "not json", "{\"a\":1", "{\"a\":1} trailing", "[1,]", "\"\xff\""}) {
        ParseResult result = Parse(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_FALSE(result.Error().empty()) << text;
        EXPECT_TRUE(result.Value().is_null()) << text;
    }
}

TEST(JsonParseTest, ErrorMessageDoesNotQuoteTheText) {
    ParseResult result = Parse(R"({"token":"secret-abc" oops})");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().find("secret-abc"), std::string::npos) << result.Error();
    EXPECT_EQ(result.Error().find("json.exception"), std::string::npos) << result.Error();
}

TEST(JsonParseTest, WriteReplacesInvalidUtf8InsteadOfThrowing) {
    nlohmann::json node = {{"name", std::string("a\xff"
                                                "b")}};
    EXPECT_EQ(Write(node),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

}  // namespace
}  // namespace tw::json
