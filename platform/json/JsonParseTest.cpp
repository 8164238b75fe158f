#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

TEST(JsonParseTest, ErrorMessageDoesNotQuoteTheText) {
    Result<nlohmann::json> result = Parse(R"({"token":"secret-abc" oops})");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Message().find("secret-abc"), std::string::npos) << result.Message();
    EXPECT_EQ(result.Message().find("json.exception"), std::string::npos) << result.Message();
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
