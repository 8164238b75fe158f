/*
 * Passes records with nested and list fields through the JSON conversions and compares single
 * fields or the exact text. Chapter and Level list their fields through DescribeFields, which both
 * directions rely on, and the conversions are reached through GameUtilConversions. The last test
 * covers the bridge messages and the analytics event, whose text has its own layout.
 */
#include <gtest/gtest.h>

#include "core/GameUtilConversions.h"
#include "core/JSONRecords.h"
#include "core/RecordCodec.h"

namespace tw::core {
namespace {

using Tamblewood::Core::GameUtilConversions;
using Tamblewood::Core::RecordFields;

struct Chapter {
    int id = 0;
    std::string name;
    void DescribeFields(RecordFields& fields) { fields("id", id)("name", name); }
};

// Mixes scalars, a nested record, a list of records and a list of texts. The first four defaults
// differ from zero, false and empty, so a test can tell a kept default from a cleared field.
struct Level {
    int levelId = -1;
    std::string title = "untitled";
    bool locked = true;
    float speed = 1.5f;
    std::int64_t updatedAt = 0;
    Chapter first;
    std::vector<Chapter> chapters;
    std::vector<std::string> tags;
    // The order of these calls is the order of the members in the written text, which the write
    // test compares character by character.
    void DescribeFields(RecordFields& fields) {
        fields("levelId", levelId)("title", title)("locked", locked)("speed", speed)("updatedAt", updatedAt);
        fields("first", first)("chapters", chapters)("tags", tags);
    }
};

TEST(RecordCodecTest, ReadsMembersLenientlyAndKeepsDefaultsForTheRest) {
    auto read = GameUtilConversions::GetClassFromJSONString<Level>(
        R"({"levelId":"7","locked":false,"speed":2,"updatedAt":1614947400250,"extra":1,
            "first":{"id":3,"name":"Loops"},"chapters":[{"id":"1"},{"name":"B"}],"tags":["a",2],
            "title":{"wrong":"kind"}})");
    ASSERT_TRUE(read.Ok()) << read.Message();
    // Success alone does not mean a record: the result holds an optional, so both layers are
    // checked before the dereference.
    ASSERT_TRUE(read.Value());
    const Level& level = *read.Value();
    EXPECT_EQ(level.levelId, 7);
    EXPECT_FALSE(level.locked);
    EXPECT_EQ(level.speed, 2.0f);
    // The number needs more than 32 bits, so passing it through an int on the way would show here.
    EXPECT_EQ(level.updatedAt, 1614947400250);
    EXPECT_EQ(level.title, "untitled") << "a member of the wrong kind keeps the default";
    EXPECT_EQ(level.first.name, "Loops");
    ASSERT_EQ(level.chapters.size(), 2u);
    EXPECT_EQ(level.chapters[0].id, 1);
    EXPECT_EQ(level.chapters[1].name, "B");
    // The second element is the number 2 in the input; the list holds strings, so it arrives as
    // text.
    EXPECT_EQ(level.tags, (std::vector<std::string>{"a", "2"}));
}

TEST(RecordCodecTest, EmptyTextGivesNoneAndBadTextGivesTheParserMessage) {
    auto empty = GameUtilConversions::GetClassFromJSONString<Level>("");
    ASSERT_TRUE(empty.Ok()) << empty.Message();
    EXPECT_FALSE(empty.Value());
    // The first text does not parse; the other two are valid JSON but not objects. A JSON null is
    // therefore an error, unlike the empty text above.
    for (const char* bad : {"{oops", "[1,2]", "null"}) {
        auto result = GameUtilConversions::GetClassFromJSONString<Level>(bad);
        EXPECT_EQ(result.GetCode(), tw::Status::Code::Invalid) << bad;
        EXPECT_FALSE(result.Message().empty()) << bad;
    }
}

TEST(RecordCodecTest, WritesEveryFieldInDeclarationOrderWithNumbersAsNumbers) {
    Level level;
    level.levelId = 4;
    level.chapters = {Chapter{1, "A"}};
    level.tags = {"x"};
    // Fields the test never set are written with their defaults. 1.5 is exact in binary, so the
    // float adds no rounding digits.
    EXPECT_EQ(GameUtilConversions::ConvertObjToJSONString(level),
              R"({"levelId":4,"title":"untitled","locked":true,"speed":1.5,"updatedAt":0,)"
              R"("first":{"id":0,"name":""},"chapters":[{"id":1,"name":"A"}],"tags":["x"]})");
    auto again = GameUtilConversions::GetClassFromJSONString<Level>(
        GameUtilConversions::ConvertObjToJSONString(level));
    ASSERT_TRUE(again.Ok() && again.Value());
    EXPECT_EQ(again.Value()->chapters[0].name, "A");
}

struct OpenPage : Tamblewood::Core::JSInputJSONBase<OpenPage> {
    using JSInputJSONBase::JSInputJSONBase;
};
struct LoginDone : Tamblewood::Core::JSOutputJSONBase<LoginDone> {};

TEST(JSONRecordsTest, BridgeMessagesAndAnalyticsEvent) {
    EXPECT_EQ(OpenPage("getBrowserLang").GetJSON(), R"({"action":"getBrowserLang","request":{}})");
    auto callback =
        Tamblewood::Core::GeneralCallbackJSON::Create(R"({"response":{"action":"edmodoLoginSuccess"}})");
    ASSERT_TRUE(callback.Ok() && callback.Value());
    EXPECT_EQ(callback.Value()->GetAction(), "edmodoLoginSuccess");
    auto output = LoginDone::Create(R"({"response":{"success":true}})");
    ASSERT_TRUE(output.Ok() && output.Value());
    EXPECT_TRUE(output.Value()->GetIsSuccess());
    auto none = LoginDone::Create("");
    EXPECT_TRUE(none.Ok() && !none.Value());

    // The count goes in as the number 3 and comes out as the text "3", unlike the int fields of a
    // Level.
    Tamblewood::Core::DataContent event{"tap", 3, "ui", "play"};
    EXPECT_EQ(event.ToJSON().Text(), R"({"Event":"tap","TouchEvent":"3","Category":"ui","Label":"play"})");
}

}  // namespace

}  // namespace tw::core
