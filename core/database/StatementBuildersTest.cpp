/*
 * Checks the SQL statements that DBCommonManager's static builders make from column lists, first
 * as plain text and values, then against a real game database. The plain tests compare each built
 * statement with the expected text and bound values and need no file. The database tests call
 * PrepareDatabases first, then run built statements through GameDB and read the rows back.
 */
#include <gtest/gtest.h>

#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "core/testing/StorageFixture.h"

namespace Tamblewood::Database {
namespace {

TEST(StatementBuildersTest, BuildTextWithPlaceholdersAndBindValuesInOrder) {
    // One column of each kind, so the WHERE clause has to join three conditions with AND and bind
    // a text, a 32-bit and a 64-bit integer.
    const ColumnValues where =
        ColumnValues().Text("asset_type", "LevelDetails").Int("id", 3).Long("ts", 1700000000000);
    struct Case {
        SqlStatement built;
        SqlStatement expected;
    };
    // The insert case sets b, checksum and question_id in that order but expects checksum,
    // question_id, b: columns come out grouped as texts, then ints, then longs, and the values
    // must follow the same grouping. With no columns at all, a select or delete loses its WHERE
    // clause and an insert falls back to DEFAULT VALUES.
    const Case cases[] = {
        {DBCommonManager::ConstructWhereString({}), {"", {}}},
        {DBCommonManager::ConstructSimpleSelectAllStatement("stagemap"), {"SELECT * FROM stagemap;", {}}},
        {DBCommonManager::ConstructSimpleSelectAllStatement("asset_checksum", where),
         {"SELECT * FROM asset_checksum WHERE asset_type = ? AND id = ? AND ts = ?;",
          {"LevelDetails", int64_t{3}, int64_t{1700000000000}}}},
        {DBCommonManager::ConstructSimpleInsertStatement(
             "stagemap", ColumnValues().Long("b", 9).Text("checksum", "it's").Int("question_id", 12)),
         {"INSERT INTO stagemap (checksum, question_id, b) VALUES (?, ?, ?);",
          {"it's", int64_t{12}, int64_t{9}}}},
        {DBCommonManager::ConstructSimpleInsertStatement("books", {}),
         {"INSERT INTO books DEFAULT VALUES;", {}}},
        {DBCommonManager::ConstructSimpleUpdateStatement("asset_checksum",
                                                         ColumnValues().Text("checksum", "abc"),
                                                         ColumnValues().Text("asset_type", "LevelDetails")),
         {"UPDATE asset_checksum SET checksum = ? WHERE asset_type = ?;", {"abc", "LevelDetails"}}},
        {DBCommonManager::ConstructSimpleDeleteStatement("stagemap", ColumnValues().Int("question_id", 4)),
         {"DELETE FROM stagemap WHERE question_id = ?;", {int64_t{4}}}},
        {DBCommonManager::ConstructSimpleDeleteStatement("stagemap"), {"DELETE FROM stagemap;", {}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.built.text, c.expected.text);
        // The expected text labels a mismatch in the values, which would not tell by themselves
        // which case failed.
        EXPECT_EQ(c.built.values, c.expected.values) << c.expected.text;
    }
}

TEST(StatementBuildersTest, SettingAColumnAgainReplacesItsValueInPlace) {
    // Column a keeps its first position but takes the later value: setting a=1, b=2, a=3 gives the
    // columns (a, b) with the values 3 and 2, not a second a column.
    auto statement = DBCommonManager::ConstructSimpleInsertStatement(
        "t", ColumnValues().Text("a", "1").Text("b", "2").Text("a", "3"));
    EXPECT_EQ(statement.text, "INSERT INTO t (a, b) VALUES (?, ?);");
    EXPECT_EQ(statement.values, (std::vector<SqlValue>{"3", "2"}));
}

class StatementBuildersDatabaseTest : public tw::testing::StorageFixture {};

// Quotes and SQL inside values are data: they are stored and read back unchanged and change
// nothing else in the file.
TEST_F(StatementBuildersDatabaseTest, ValuesWithQuotesAndSqlRoundTripUnchanged) {
    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    // Pasted into the text of an INSERT, this value would close the literal and the value list,
    // drop a table and comment out the rest.
    const std::string hostile = "x'); DROP TABLE stagemap; --";
    const std::string quoted = "it's \"quoted\"";
    SqlConnection& db = GameDB();
    ASSERT_TRUE(
        db.Execute(DBCommonManager::ConstructSimpleInsertStatement(
                       "asset_checksum", ColumnValues().Text("asset_type", hostile).Text("checksum", quoted)))
            .Ok());
    // The new value binds before the WHERE value, as their placeholders stand in that order;
    // swapped, the update would match no row and the later check of additional_info would fail.
    ASSERT_TRUE(db.Execute(DBCommonManager::ConstructSimpleUpdateStatement(
                               "asset_checksum", ColumnValues().Text("additional_info", quoted),
                               ColumnValues().Text("asset_type", hostile)))
                    .Ok());

    tw::Result<std::vector<SqlRow>> rows = db.Query(DBCommonManager::ConstructSimpleSelectAllStatement(
        "asset_checksum", ColumnValues().Text("asset_type", hostile)));
    ASSERT_TRUE(rows.Ok()) << rows.Message();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows.Value()[0].at("checksum")), quoted);
    EXPECT_EQ(std::get<std::string>(rows.Value()[0].at("additional_info")), quoted);
    // Had the value been run as SQL, this table would be gone.
    EXPECT_TRUE(HasTable(db, "stagemap"));

    // The delete finds its row by the same hostile text, so the table ends up empty only if the
    // value also matches unchanged in a WHERE clause.
    ASSERT_TRUE(db.Execute(DBCommonManager::ConstructSimpleDeleteStatement(
                               "asset_checksum", ColumnValues().Text("asset_type", hostile)))
                    .Ok());
    const tw::Result<std::vector<SqlRow>> left =
        db.Query(DBCommonManager::ConstructSimpleSelectAllStatement("asset_checksum"));
    ASSERT_TRUE(left.Ok()) << left.Message();
    EXPECT_TRUE(left->empty());
}

TEST_F(StatementBuildersDatabaseTest, MismatchedValueCountIsRefused) {
    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    // One placeholder and no value: Execute must report this as Invalid rather than run the delete
    // with an unbound parameter.
    tw::Status status = GameDB().Execute({"DELETE FROM stagemap WHERE question_id = ?;", {}});
    EXPECT_EQ(status.GetCode(), tw::Status::Code::Invalid);
    EXPECT_NE(status.Message().find("expects 1 values, 0 given"), std::string::npos);
}

}  // namespace
}  // namespace Tamblewood::Database
