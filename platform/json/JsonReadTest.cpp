/*
 * Exercises the lenient readers with a table of number forms, with members of one sample record,
 * and with nodes that are not objects. The table runs the same node through the int, int64 and
 * double readers, which shows where they part ways: on range, on fractions and on exponents. The
 * member tests then cover the fallback path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/json/JsonRead.h"

namespace tw::json {
namespace {

// One JSON value and what the three number readers make of it; nullopt marks a reader that must
// refuse it.
struct NumberCase {
    const char* member;  // JSON text of the member's value
    std::optional<int> asInt;
    std::optional<int64_t> asInt64;
    std::optional<double> asDouble;
};

TEST(JsonReadTest, NumbersReadLenientlyFromNumbersAndNumericStrings) {
    // The integer readers part at 3000000000, which is above the int maximum of 2147483647 but
    // fits int64. 18446744073709551615 exceeds int64 as well, so only the double reader takes it.
    // The string "1e3" is 1000 for the double reader, while integer parsing stops at the 'e'.
    const NumberCase cases[] = {
        {"42", 42, 42, 42.0},
        {"\"42\"", 42, 42, 42.0},
        {"\" -7 \"", -7, -7, -7.0},
        {"\"+5\"", 5, 5, 5.0},
        {"2.0", 2, 2, 2.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"\"2.5\"", std::nullopt, std::nullopt, 2.5},
        {"\"1e3\"", std::nullopt, std::nullopt, 1000.0},
        {"3000000000", std::nullopt, 3000000000LL, 3000000000.0},
        {"\"3000000000\"", std::nullopt, 3000000000LL, 3000000000.0},
        {"-2147483648", -2147483648, -2147483648LL, -2147483648.0},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0},
        {"1e30", std::nullopt, std::nullopt, 1e30},
        {"\"\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"abc\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"nan\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"inf\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"--1\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"+-1\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt, std::nullopt},
        {"{}", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        const nlohmann::json node = nlohmann::json::parse(c.member);
        // Optionals are compared whole: two empty ones are equal, and an empty one never equals a
        // value, not even 0.
        EXPECT_EQ(AsInt(node), c.asInt) << c.member;
        EXPECT_EQ(AsInt64(node), c.asInt64) << c.member;
        EXPECT_EQ(AsDouble(node), c.asDouble) << c.member;
    }
}

TEST(JsonReadTest, MembersFallBackWhenMissingOrOfTheWrongKind) {
    const nlohmann::json record = nlohmann::json::parse(
        R"({"id":"17","score":9.5,"name":"Ana","code":123,"done":true,"flag":"true","list":[1],"nothing":null})");

    EXPECT_EQ(ReadInt(record, "id"), 17);
    EXPECT_EQ(ReadInt(record, "missing", -1), -1);
    EXPECT_EQ(ReadInt(record, "name", -1), -1);
    // A fraction is refused, not truncated, so 9.5 gives the fallback and not 9.
    EXPECT_EQ(ReadInt(record, "score", -1), -1);
    EXPECT_EQ(ReadInt64(record, "id"), 17);
    EXPECT_DOUBLE_EQ(ReadDouble(record, "score"), 9.5);
    EXPECT_DOUBLE_EQ(ReadDouble(record, "list", 0.25), 0.25);

    EXPECT_EQ(ReadString(record, "name"), "Ana");
    EXPECT_EQ(ReadString(record, "code"), "123");
    // A boolean is not turned into text; only strings and numbers are.
    EXPECT_EQ(ReadString(record, "done", "x"), "x");
    EXPECT_EQ(ReadString(record, "nothing", "x"), "x");
    EXPECT_EQ(ReadString(record, "missing"), "");

    EXPECT_TRUE(ReadBool(record, "done"));
    // The string "true" is not a JSON boolean, so the default fallback, false, comes back.
    EXPECT_FALSE(ReadBool(record, "flag"));
    EXPECT_TRUE(ReadBool(record, "missing", true));

    // Presence and readability differ: "nothing" exists with a null value, yet ReadString above
    // gave its fallback.
    EXPECT_TRUE(HasMember(record, "nothing"));
    EXPECT_FALSE(HasMember(record, "missing"));
    EXPECT_TRUE(Member(record, "missing").is_null());
}

TEST(JsonReadTest, ReadersOnNonObjectsGiveTheFallback) {
    // The string node holds the very text of the key, which must not count as having a member of
    // that name.
    for (const char* text : {"null", "[1,2]", "\"id\"", "5"}) {
        const nlohmann::json node = nlohmann::json::parse(text);
        EXPECT_EQ(ReadInt(node, "id", 3), 3) << text;
        EXPECT_EQ(ReadString(node, "id", "d"), "d") << text;
        EXPECT_EQ(FindMember(node, "id"), nullptr) << text;
    }
}

}  // namespace
}  // namespace tw::json
