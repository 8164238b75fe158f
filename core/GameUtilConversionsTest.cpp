/*
 * Checks the conversions mostly through tables of cases, each streaming its input so that a
 * failure names its row. The UTC timestamp cases do not depend on the machine's zone, while the
 * local ones run in a fixture that pins TZ for the process and restores it afterwards. Both use
 * the same instant, 1614947400250 ms, so their results can be compared. The record tests bind rows
 * to a small struct whose defaults reveal which fields were left alone.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "core/GameUtilConversions.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using Tamblewood::Core::DataRow;
using Tamblewood::Core::DateTime;
using Util = Tamblewood::Core::GameUtilConversions;

TEST(GameUtilConversionsTest, NumberedPlaceholders) {
    const std::string clickTracking = "url?source={1}&link={2}&action={3}&user_id={4}";
    struct Case {
        std::string base;
        std::vector<std::optional<std::string>> items;
        std::string expected;
    };
    // The third case shows the passes running in order: "{1}" becomes "{2}", which the second pass
    // turns into "x". In the fourth, both "{1}" are replaced, while "{0}" and "{3}" have no item
    // among the two. In the fifth, the number picks the item whatever its place in the text, and
    // the null item leaves nothing after the dash.
    const Case cases[] = {
        {clickTracking, {"app", "l", "a", "7"}, "url?source=app&link=l&action=a&user_id=7"},
        {clickTracking, {"app", "l"}, "url?source=app&link=l&action={3}&user_id={4}"},
        {"{1}", {"{2}", "x"}, "x"},
        {"{0}{1}{1}{3}", {"a", std::nullopt}, "{0}aa{3}"},
        {"{2}-{1}", {std::nullopt, "b"}, "b-"},
        {"plain", {}, "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::TWStringReplace(c.base, c.items), c.expected) << c.base;
}

TEST(GameUtilConversionsTest, UrlSchemeAndQueryString) {
    EXPECT_EQ(Util::RemoveURLScheme("a://b://c"), "b://c");
    EXPECT_EQ(Util::RemoveURLScheme("no scheme here"), "no scheme here");
    EXPECT_EQ(Util::RemoveURLScheme("https://host/path"), "host/path");

    using Pairs = Util::QueryCollection;
    struct Case {
        std::string query;
        Pairs expected;
    };
    const Case cases[] = {
        {"?a=1&b=2&c&d=4=5", {{"a", "1"}, {"b", "2"}}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
        {"x=%20y&=z&w=", {{"x", "%20y"}, {"", "z"}, {"w", ""}}},
        {"??a=1", {{"?a", "1"}}},
        {"", {}},
        {"?", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::ParseQueryString(c.query), c.expected) << c.query;
}

TEST(GameUtilConversionsTest, TimestampsFromUtcDateTimes) {
    struct Case {
        DateTime utc;
        std::int64_t milliseconds;
        std::int64_t seconds;
    };
    // 1999 ms gives 1 second, since the fraction is cut off and not rounded. The 1969 case gives
    // -500 ms and then 0 seconds for the same reason.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 1, 999, DateTime::Kind::Utc}, 1999, 1},
        {{1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc}, 0, 0},
        {{2021, 3, 5, 12, 30, 0, 250, DateTime::Kind::Utc}, 1614947400250, 1614947400},
        {{1969, 12, 31, 23, 59, 59, 500, DateTime::Kind::Utc}, -500, 0},  // toward zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::ConvertDateTimeToTimestampMillisecondLong(c.utc), c.milliseconds) << c.milliseconds;
        EXPECT_EQ(Util::ConvertDateTimeToTimestampLong(c.utc), c.seconds) << c.milliseconds;
    }
}

class LocalTimeTest : public ::testing::Test {
protected:
    // A fixed zone eight hours east of UTC, with no summer time; POSIX form, no zone files needed.
    LocalTimeTest() {
        // POSIX counts zone offsets westward, so "-8" means eight hours ahead of UTC. The tzset
        // call that follows makes the C library read the new value, which localtime_r need not do
        // by itself.
        zone.emplace("TZ", "HKT-8");
        ::tzset();
    }
    ~LocalTimeTest() override {
        // The override has to end before tzset runs. Left to ordinary member destruction, it would
        // end after this body, and the C library would keep the test zone.
        zone.reset();
        ::tzset();
    }
    std::optional<tw::testing::ScopedEnvironment> zone;
};

TEST_F(LocalTimeTest, UnmarkedDateTimesCountAsLocalAndTimestampsComeBackLocal) {
    // 20:30 at eight hours east is 12:30 UTC, the instant used in the UTC cases. Unspecified and
    // Local both take the mktime branch.
    DateTime local{2021, 3, 5, 20, 30, 0, 250, DateTime::Kind::Unspecified};
    EXPECT_EQ(Util::ConvertDateTimeToTimestampMillisecondLong(local), 1614947400250);
    local.kind = DateTime::Kind::Local;
    EXPECT_EQ(Util::ConvertDateTimeToTimestampLong(local), 1614947400);

    DateTime back = Util::ConvertTimestampMillisecondLongToDateTime(1614947400250);
    EXPECT_EQ(back, (DateTime{2021, 3, 5, 20, 30, 0, 250, DateTime::Kind::Local}));
    // Timestamp 0 is midnight UTC, hence 08:00 in this zone.
    EXPECT_EQ(Util::ConvertTimestampLongToDateTime(0),
              (DateTime{1970, 1, 1, 8, 0, 0, 0, DateTime::Kind::Local}));
}

TEST(GameUtilConversionsTest, RandomListShufflesACopy) {
    // Lists of one or no items never enter the shuffle loop, so nothing is drawn from the random
    // source.
    EXPECT_EQ(Util::RandomList(std::vector<int>{7}), std::vector<int>{7});
    EXPECT_TRUE(Util::RandomList(std::vector<int>{}).empty());
    const std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = Util::RandomList(input);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "the input is unchanged";
    // The drawn order is unpredictable, so sorting checks only that no element was lost or
    // duplicated; the test does not require the order to have changed.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, input);
}

// The defaults of status and note are values that no row supplies, so finding them after binding
// proves the field was not written.
struct TrialRow {
    int id = 0;
    int status = -1;
    std::int64_t timestamp = 0;
    std::string note = "default";
    double score = 0;
    bool sent = false;
    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("id", id)("status", status)("timestamp", timestamp)("note", note)("score", score)("sent",
                                                                                                 sent);
    }
};

TEST(GameUtilConversionsTest, RowsBecomeRecordsByColumnNameIgnoringCase) {
    // The first row varies the case of its column names and carries a column without a matching
    // field, which must be ignored.
    const std::vector<DataRow> rows = {
        {{"id", std::int64_t{3}},
         {"Status", std::int64_t{2}},
         {"timestamp", std::int64_t{1614947400250}},
         {"NOTE", std::string("hi")},
         {"score", 2.5},
         {"sent", std::int64_t{1}},
         {"unknown", std::string("x")}},
        // A text for an int field and a NULL leave their fields alone; numbers become text; an int
        // that does not fit is skipped.
        {{"id", std::string("12")},
         {"status", std::monostate{}},
         {"note", std::int64_t{42}},
         {"timestamp", std::string("99")},
         {"score", std::int64_t{4}}},
        {{"id", std::int64_t{1} << 40}, {"note", 0.5}},
    };
    std::vector<TrialRow> records = Util::ConvertToClass<TrialRow>(rows);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, 3);
    EXPECT_EQ(records[0].status, 2);
    EXPECT_EQ(records[0].timestamp, 1614947400250);
    EXPECT_EQ(records[0].note, "hi");
    EXPECT_EQ(records[0].score, 2.5);
    // The row holds the integer 1, which binds to a bool field as true.
    EXPECT_TRUE(records[0].sent);
    EXPECT_EQ(records[1].id, 0);
    EXPECT_EQ(records[1].status, -1);
    EXPECT_EQ(records[1].note, "42");
    // Text is parsed for this 64-bit field, although the text "12" in the same row left the int
    // field id at 0.
    EXPECT_EQ(records[1].timestamp, 99);
    EXPECT_EQ(records[1].score, 4.0);
    // 1 << 40 is 1099511627776, far beyond a 32-bit int, so id keeps its default instead of a
    // truncated value.
    EXPECT_EQ(records[2].id, 0);
    EXPECT_EQ(records[2].note, "0.5");
    EXPECT_TRUE(Util::ConvertToClass<TrialRow>(std::vector<DataRow>{}).empty());

    // Binding into an existing record changes only the fields the row names, so note must survive.
    TrialRow existing;
    existing.note = "kept";
    Util::BindDataRowToObject(existing, DataRow{{"ID", std::int64_t{9}}});
    EXPECT_EQ(existing.id, 9);
    EXPECT_EQ(existing.note, "kept");
}

}  // namespace

}  // namespace tw::core
