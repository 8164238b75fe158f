/*
 * Compares the exact text a RecordWriter gives, so member order, quoting and number form are
 * checked along with the values. A table covers the kinds of member one by one; separate tests
 * cover long chains, copying and moving, and conversion to a node tree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/json/RecordWriter.h"

namespace tw::json {
namespace {

TEST(RecordWriterTest, MembersKeepTheOrderTheyWereAdded) {
    RecordWriter writer;
    // The keys are not in alphabetical order, so a tree that sorts its members would fail here.
    // The value 5000000000 does not fit a 32-bit int and shows that the int64 overload keeps it
    // whole.
    writer.Add("zeta", 1)
        .Add("alpha", "x")
        .Add("mid", true)
        .Add("big", int64_t{5000000000})
        .Add("ratio", 0.5);
    EXPECT_EQ(writer.Text(), R"({"zeta":1,"alpha":"x","mid":true,"big":5000000000,"ratio":0.5})");
}

TEST(RecordWriterTest, ValueTable) {
    struct Case {
        RecordWriter writer;
        const char* expected;
    };
    // Adding "a" again changes its value to 3 but leaves it ahead of "b". AddRecords keeps "y"
    // before "x", whereas AddNode takes a tree already sorted, so "a" comes before "b" whatever
    // the parsed text said.
    Case cases[] = {
        {RecordWriter(), "{}"},
        {RecordWriter().AddNumberAsString("TouchEvent", 3), R"({"TouchEvent":"3"})"},
        {RecordWriter().AddNumberAsString("n", -12), R"({"n":"-12"})"},
        {RecordWriter().Add("s", std::string("q\"uote\n")), R"({"s":"q\"uote\n"})"},
        {RecordWriter().Add("s", static_cast<const char*>(nullptr)), R"({"s":""})"},
        {RecordWriter().AddNull("n"), R"({"n":null})"},
        {RecordWriter().Add("a", 1).Add("b", 2).Add("a", 3), R"({"a":3,"b":2})"},
        {RecordWriter().AddStrings("l", {"x", "y"}), R"({"l":["x","y"]})"},
        {RecordWriter().AddRecord("response", RecordWriter().Add("success", false).Add("action", "close")),
         R"({"response":{"success":false,"action":"close"}})"},
        {RecordWriter().AddRecords("list",
                                   {RecordWriter().Add("z", 1), RecordWriter().Add("y", 2).Add("x", 3)}),
         R"({"list":[{"z":1},{"y":2,"x":3}]})"},
        {RecordWriter().AddNode("node", nlohmann::json::parse(R"({"b":[1,"2"],"a":null})")),
         R"({"node":{"a":null,"b":[1,"2"]}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.writer.Text(), c.expected);
    }
}

TEST(RecordWriterTest, CopiesAreIndependentAndMovedFromWritersAreEmpty) {
    RecordWriter original;
    original.Add("a", 1);
    RecordWriter copy = original;
    copy.Add("b", 2);
    EXPECT_EQ(original.Text(), R"({"a":1})");
    EXPECT_EQ(copy.Text(), R"({"a":1,"b":2})");

    RecordWriter moved = std::move(copy);
    EXPECT_EQ(moved.Text(), R"({"a":1,"b":2})");
    EXPECT_TRUE(
        copy.Empty());  // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
    // Adding after the move shows that the writer still owns a usable object, not just that it
    // reports being empty.
    copy.Add("c", 3);
    EXPECT_EQ(copy.Text(), R"({"c":3})");
}

TEST(RecordWriterTest, ToNodeGivesTheSameMembers) {
    const nlohmann::json node = RecordWriter().Add("id", 7).Add("name", "Ana").ToNode();
    // Both sides are sorted trees, so the different order of the members does not matter.
    EXPECT_EQ(node, nlohmann::json::parse(R"({"name":"Ana","id":7})"));
}

}  // namespace
}  // namespace tw::json
