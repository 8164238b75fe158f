/*
 * Runs the preparation of the two SQLite files against real files in the fixture's data and
 * shipped folders, then checks the status, versions, tables, rows and log text it leaves. A
 * typical test puts the folders into a chosen state, calls PrepareDatabases, and looks at the
 * result through DBCommonManager and its connections. RestartEngine stands for a new start of the
 * game: the engine's status and connections go, the files stay. Tests of a second start therefore
 * clear the console around the restart when they go on to check messages. FailedMigrationTest adds
 * one shared scenario, which its tests enter with different last scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "core/testing/StorageFixture.h"

namespace Tamblewood::Database {
namespace {

// Version and SetAside have preconditions. Version dereferences the connection, which is null
// while the live file is missing, and SetAside lists the live file's folder, which must already
// exist.
class DBCommonManagerTest : public tw::testing::StorageFixture {
protected:
    // -1 when the version cannot be read.
    int Version(DBType type) { return DBCommonManager::GetSqlDB(type)->GetUserVersion().ValueOr(-1); }
    // Looks at Info messages alone, so a false result says nothing about warnings or errors; those
    // are checked with console.Contains or LoggedError.
    bool Logged(std::string_view fragment) const {
        return console.Contains(tw::engine::Console::Severity::Info, fragment);
    }
    // The files set aside beside the live one of `type`.
    std::vector<std::filesystem::path> SetAside(DBType type) const {
        const std::filesystem::path live = DBCommonManager::GetDBPersistentPath(type);
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(live.parent_path())) {
            // Matching the prefix leaves out the live file itself and finds the copies without
            // knowing the second at which they were moved.
            if (entry.path().filename().string().starts_with(live.filename().string() + ".broken-"))
                found.push_back(entry.path());
        }
        // A directory is listed in no fixed order. After sorting, a name comes before longer names
        // that begin with it, so front() is the same file on each run.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Binary mode keeps the bytes as stored, so a database file can be compared before and after a
    // move. A file that cannot be opened reads as an empty string.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DBCommonManagerTest, FirstRunCopiesBothShippedFilesAtTheLatestVersion) {
    // Before InitDB runs, a new engine reports NotReady, not Failed.
    EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::NotReady);

    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);

    EXPECT_TRUE(DBCommonManager::IsDBExistInLocal(DBType::TWLog));
    EXPECT_TRUE(DBCommonManager::IsDBExistInLocal(DBType::GameDB));
    // The versions equal the lengths of the script lists: one script for the log database, seven
    // for the game database.
    EXPECT_EQ(Version(DBType::TWLog), 1);
    EXPECT_EQ(Version(DBType::GameDB), 7);
    EXPECT_TRUE(HasTable(*DBCommonManager::GetSqlDB(DBType::TWLog), "micro_behaviour"));
    for (const char* table :
         {"entire_trial_log", "entire_trial_log_sp_event", "asset_checksum", "stagemap", "books"}) {
        EXPECT_TRUE(HasTable(GameDB(), table)) << table;
    }
    // The shipped files already carry the latest version, so a first run is a plain copy and no
    // script may run.
    EXPECT_FALSE(Logged("Try to update DB to version"));
    EXPECT_TRUE(Logged("DB are ready in use"));
}

TEST_F(DBCommonManagerTest, SecondStartRunsNoScript) {
    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    // Drops the first start's messages; otherwise they could satisfy or spoil the checks on the
    // second start.
    console.Clear();
    RestartEngine();

    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
    EXPECT_TRUE(Logged("Current DB version is latest. No need to update DB version"));
    EXPECT_FALSE(Logged("Try to update DB to version"));
}

TEST_F(DBCommonManagerTest, OlderFileRunsExactlyTheMissingScriptsAndKeepsItsRows) {
    // At version 5 the scripts at indexes 5 and 6 are missing, which lead to versions 6 and 7. The
    // row put in here shows that the file is updated in place and not replaced by the shipped
    // copy.
    MakeGameDBAtVersion(5);
    ASSERT_TRUE(
        GameDB()
            .Execute({"INSERT INTO stagemap (question_id, checksum) VALUES (?, ?);", {int64_t{12}, "abc"}})
            .Ok());
    // A script may carry blank lines and lines of only blanks.
    WriteFile(ScriptPath(DBType::GameDB, 5),
              "\n   \nCREATE TABLE books (id INTEGER PRIMARY KEY, is_downloaded TEXT NOT NULL DEFAULT "
              "'False');\n\t\n");

    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);

    // The scripts leading up to version 5 have already been applied, so none of them may run
    // again.
    EXPECT_FALSE(Logged("Try to update DB to version 5"));
    EXPECT_TRUE(Logged("DB version updated to 6"));
    EXPECT_TRUE(Logged("DB version updated to 7"));
    EXPECT_EQ(Version(DBType::GameDB), 7);
    EXPECT_TRUE(HasTable(GameDB(), "entire_trial_log_sp_event"));
    auto rows = GameDB().Query({"SELECT checksum FROM stagemap WHERE question_id = ?;", {int64_t{12}}});
    ASSERT_TRUE(rows.Ok()) << rows.Message();
    // An assertion, not an expectation, because the next line indexes the first row.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows.Value()[0].at("checksum")), "abc");
}

// A file that cannot reach the latest version stays at the last version it reached, with that
// version's schema, and the databases are not declared ready.
class FailedMigrationTest : public DBCommonManagerTest {
protected:
    // From version 5 with the last script replaced (none: removed).
    void ExpectStuckAtVersion6(const std::optional<std::string>& lastScript, const char* logged) {
        // The script from 5 to 6 is left as it is and succeeds; the one from 6 to 7 is replaced or
        // removed below. The file therefore moves one version and stops at 6.
        MakeGameDBAtVersion(5);
        ASSERT_TRUE(GameDB()
                        .Execute({"INSERT INTO stagemap (question_id, checksum) VALUES (?, ?);",
                                  {int64_t{12}, "abc"}})
                        .Ok());
        if (lastScript) {
            WriteFile(ScriptPath(DBType::GameDB, 6), *lastScript);
        } else {
            std::filesystem::remove(ScriptPath(DBType::GameDB, 6));
        }

        // Outdated and not Failed, because the file can still be read and its rows are worth
        // keeping.
        EXPECT_EQ(PrepareDatabases(), DBStatus::Outdated);

        EXPECT_EQ(DBCommonManager::GetPreparationFailure().Message(),
                  "GameDB (coding.db) could not be updated to version 7; it stays at version 6 with its "
                  "data kept.");
        // Setting aside is for unreadable files; a failed update alone must not move the player's
        // data.
        EXPECT_TRUE(SetAside(DBType::GameDB).empty());
        EXPECT_EQ(GameDB().Query({"SELECT checksum FROM stagemap;", {}}).Value().size(), 1u);
        EXPECT_EQ(Version(DBType::GameDB), 6);
        // The table books comes from the step to version 6, which was committed by itself and
        // outlives the failure of the next step. The table half_done belongs to the failed script
        // and must be gone.
        EXPECT_TRUE(HasTable(GameDB(), "books"));
        EXPECT_FALSE(HasTable(GameDB(), "half_done"));
        EXPECT_FALSE(HasTable(GameDB(), "entire_trial_log_sp_event"));
        EXPECT_TRUE(LoggedError(logged));
        EXPECT_TRUE(LoggedError("Failed to update local DB. DB Type : GameDB"));
        EXPECT_TRUE(LoggedError("A local database is older than this version of the game needs"));

        // The next start tries again, and a fixed script brings the file up with its rows.
        std::filesystem::copy_file(std::filesystem::path(TW_SHIPPED_DIR) / "LocalDBUpdateSql/coding.db" /
                                       DBCommonManager::GetUpdateSQLFileNameList(DBType::GameDB).at(6),
                                   ScriptPath(DBType::GameDB, 6),
                                   std::filesystem::copy_options::overwrite_existing);
        // The script just copied back needed overwrite_existing, since a rejected script may still
        // lie at that path. The restart drops the old status and connections, so the second
        // preparation judges the file afresh.
        RestartEngine();
        EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
        EXPECT_TRUE(DBCommonManager::GetPreparationFailure().Ok());
        EXPECT_EQ(Version(DBType::GameDB), 7);
        EXPECT_EQ(GameDB().Query({"SELECT checksum FROM stagemap;", {}}).Value().size(), 1u);
    }
};

TEST_F(FailedMigrationTest, RejectedStatementRollsItsWholeScriptBack) {
    ExpectStuckAtVersion6(
        "CREATE TABLE half_done (id INTEGER);\nCREATE TABLE entire_trial_log (id INTEGER);\n",
        "Fail to update DB to version 7 with update_from_6_to_7.sql : line 2");
}

// With no script to run, nothing is stamped either: the version must not move past a step that was
// not applied.
TEST_F(FailedMigrationTest, MissingScriptStopsAtTheVersionBefore) {
    ExpectStuckAtVersion6(std::nullopt, "Update script file does not exist");
}

// A file at the latest version that lost tables gets them back, made by the update scripts' own
// statements (with the columns and indexes later scripts added), once; its other rows stay.
TEST_F(DBCommonManagerTest, MissingTablesAreMadeByTheUpdateScriptsOwnStatements) {
    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    ASSERT_TRUE(
        GameDB().ExecuteScriptText("INSERT INTO stagemap (question_id, checksum) VALUES (5, 'kept');").Ok());
    // The version stays at 7 after the drops, so comparing versions would find nothing to do; the
    // loss shows only when the tables themselves are checked.
    ASSERT_TRUE(GameDB().ExecuteScriptText("DROP TABLE asset_checksum; DROP TABLE books;").Ok());
    RestartEngine();
    console.Clear();

    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);

    EXPECT_TRUE(
        console.Contains(tw::engine::Console::Severity::Warning, "lacked the tables asset_checksum, books"));
    EXPECT_TRUE(HasTable(GameDB(), "books"));
    // This insert names additional_info, so it fails on a table made by the original CREATE TABLE
    // statement without the later column.
    EXPECT_TRUE(
        GameDB()
            .Execute({"INSERT INTO asset_checksum (asset_type, checksum, additional_info) VALUES (?, ?, ?);",
                      {std::string("TNCPP"), std::string("c"), std::string("")}})
            .Ok())
        << "the column a later script added";
    // SQLite drops a table's indexes together with the table, so finding the index shows that it
    // was made again too.
    auto index = GameDB().Query({"SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?;",
                                 {std::string("asset_checksum_key")}});
    EXPECT_TRUE(index.Ok() && index->size() == 1);
    EXPECT_EQ(GameDB().Query({"SELECT checksum FROM stagemap;", {}})->size(), 1u);
    EXPECT_EQ(Version(DBType::GameDB), DBCommonManager::GetLatestVersion(DBType::GameDB));

    // After one repair the tables are there, so another start must not warn again.
    RestartEngine();
    console.Clear();
    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
    EXPECT_FALSE(console.Contains(tw::engine::Console::Severity::Warning, "lacked the tables"));
}

// Ready asks for at least the latest version, here 7. A file at 9 passes, and its version must not
// be lowered to match the scripts.
TEST_F(DBCommonManagerTest, FileNewerThanTheScriptsIsLeftAlone) {
    MakeGameDBAtVersion(7);
    ASSERT_TRUE(DBCommonManager::SetDBVersion(DBType::GameDB, 9).Ok());

    EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
    EXPECT_EQ(Version(DBType::GameDB), 9);
}

// The log database is prepared first and its failure ends the run. The game database is therefore
// not copied, although its shipped file is present.
TEST_F(DBCommonManagerTest, MissingShippedLogDatabaseStopsBeforeTheGameDatabase) {
    std::filesystem::remove(shippedDir / "TWLog.db");

    EXPECT_EQ(PrepareDatabases(), DBStatus::Failed);
    EXPECT_TRUE(LoggedError("TWLog cannot be initialized. Please check."));
    EXPECT_EQ(DBCommonManager::GetPreparationFailure().Message(),
              "TWLog cannot be initialized. Please check.");
    EXPECT_FALSE(DBCommonManager::IsDBExistInLocal(DBType::TWLog));
    EXPECT_FALSE(DBCommonManager::IsDBExistInLocal(DBType::GameDB));
}

TEST_F(DBCommonManagerTest, AnUnreadableLiveFileIsSetAsideAndReplacedByAFreshCopy) {
    const struct {
        const char* name;
        DBType type;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"text in the log database", DBType::TWLog,
         [&] {
             WriteFile(DBCommonManager::GetDBPersistentPath(DBType::TWLog), "not a database");
             // SQLite takes a file with this name for the database's rollback journal. Left in
             // place, it would sit beside the fresh copy and be taken for that copy's own.
             WriteFile(DBCommonManager::GetDBPersistentPath(DBType::TWLog) + "-journal", "stale journal");
         },
         "TWLog (TWLog.db) cannot be read (it cannot be opened as a database); set it aside as"},
        {"a negative version in the game database", DBType::GameDB,
         [&] {
             // This file is a valid database with all its tables; the version -3 alone makes it
             // count as unreadable.
             MakeGameDBAtVersion(7);
             ASSERT_TRUE(DBCommonManager::SetDBVersion(DBType::GameDB, -3).Ok());
         },
         "GameDB (coding.db) cannot be read (its version -3 is negative); set it aside as"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the live files and those set aside by the previous case, so that SetAside finds
        // this case's files alone. The restart then drops connections to the deleted files.
        std::filesystem::remove_all(DataDir() / "data");
        RestartEngine();
        c.damage();
        // Read before the preparation, which moves the file away from this path.
        const std::string damaged = ReadText(DBCommonManager::GetDBPersistentPath(c.type));

        EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);

        EXPECT_TRUE(LoggedError(c.reason));
        EXPECT_TRUE(LoggedError("and started from a fresh copy."));
        std::vector<std::filesystem::path> aside = SetAside(c.type);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadText(aside.front()), damaged) << "the damaged file is kept";
        EXPECT_FALSE(std::filesystem::exists(DBCommonManager::GetDBPersistentPath(c.type) + "-journal"));
        EXPECT_EQ(Version(c.type), DBCommonManager::GetLatestVersion(c.type));
        // Both databases are checked in each case, since damage to one must not keep the other
        // from being prepared.
        EXPECT_TRUE(HasTable(*DBCommonManager::GetSqlDB(DBType::TWLog), "micro_behaviour"));
        EXPECT_TRUE(HasTable(GameDB(), "stagemap"));

        // The next start finds a good file and sets nothing more aside.
        RestartEngine();
        EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
        // Compared with the earlier count and not with 1, so the check holds however many files
        // the first start moved.
        EXPECT_EQ(SetAside(c.type).size(), aside.size());
    }
}

// The damaged file is moved although no fresh copy can follow. The start fails, but the old bytes
// remain under the new name.
TEST_F(DBCommonManagerTest, AnUnreadableFileWithoutAShippedCopyIsKeptAndFails) {
    WriteFile(DBCommonManager::GetDBPersistentPath(DBType::GameDB), "not a database");
    std::filesystem::remove(shippedDir / "coding.db");

    EXPECT_EQ(PrepareDatabases(), DBStatus::Failed);
    EXPECT_EQ(DBCommonManager::GetPreparationFailure().Message(),
              "GameDB cannot be initialized. Please check.");
    ASSERT_EQ(SetAside(DBType::GameDB).size(), 1u);
    EXPECT_EQ(ReadText(SetAside(DBType::GameDB).front()), "not a database");
}

// The two codes let a caller tell a file that has yet to be copied from one that is damaged.
TEST_F(DBCommonManagerTest, OpeningTellsAMissingFileFromOneThatIsNotADatabase) {
    const std::filesystem::path missing = DataDir() / "data" / "absent.db";
    const std::filesystem::path text = DataDir() / "data" / "text.db";
    WriteFile(text, "this is not a database, only text");

    const auto absent = SqlConnection::Open(missing);
    EXPECT_EQ(absent.GetCode(), tw::Status::Code::NotFound);
    EXPECT_NE(absent.Message().find("cannot open '" + missing.string() + "'"), std::string::npos);
    // A failed open must leave no empty file behind, or the next start would take it for an
    // existing database.
    EXPECT_FALSE(std::filesystem::exists(missing));
    const auto notDatabase = SqlConnection::Open(text);
    EXPECT_EQ(notDatabase.GetCode(), tw::Status::Code::Invalid);
    EXPECT_NE(notDatabase.Message().find("cannot read '" + text.string() + "'"), std::string::npos);
}

TEST_F(DBCommonManagerTest, ConnectionsOpenOnlyExistingFilesAndFollowTheDataFolder) {
    EXPECT_EQ(DBCommonManager::GetSqlDB(DBType::GameDB), nullptr);
    EXPECT_FALSE(DBCommonManager::IsDBExistInLocal(DBType::GameDB));  // never created by opening
    // The value 5 is outside the enum; it gets no connection and does not fall back to one of the
    // two files.
    EXPECT_EQ(DBCommonManager::GetSqlDB(static_cast<DBType>(5)), nullptr);

    ASSERT_EQ(PrepareDatabases(), DBStatus::Ready);
    SqlConnection* db = DBCommonManager::GetSqlDB(DBType::GameDB);
    ASSERT_NE(db, nullptr);
    // The same pointer again: the connection is kept while the path still names the file it
    // opened.
    EXPECT_EQ(DBCommonManager::GetSqlDB(DBType::GameDB), db);
    EXPECT_EQ(db->File(), DataDir() / "data" / "coding.db");
}

TEST_F(DBCommonManagerTest, PathsAndNames) {
    const std::string w = (DataDir() / "data").string();
    const std::string s = shippedDir.string();
    EXPECT_EQ(DBCommonManager::GetDBFileName(DBType::TWLog), "TWLog.db");
    // Unlike GetSqlDB, the name lookup does not refuse an unknown value: 7 gives the game
    // database's name.
    EXPECT_EQ(DBCommonManager::GetDBFileName(static_cast<DBType>(7)), "coding.db");
    EXPECT_EQ(DBCommonManager::GetDBPersistentPath(DBType::GameDB), w + "/coding.db");
    EXPECT_EQ(DBCommonManager::GetDBStreamingAssetsPath(DBType::TWLog), s + "/TWLog.db");
    EXPECT_EQ(DBCommonManager::GetDBUpdateSqlFolderPath(DBType::GameDB), s + "/LocalDBUpdateSql/coding.db");
    EXPECT_EQ(DBCommonManager::GetLatestVersion(DBType::TWLog), 1);
    EXPECT_EQ(DBCommonManager::GetLatestVersion(DBType::GameDB), 7);
    // Every script the code names ships beside the databases.
    for (DBType type : {DBType::TWLog, DBType::GameDB}) {
        // The script at index n leads from version n to n + 1, so the indexes run from 0 to the
        // latest version minus one, 0 to 6 for the game database.
        for (int from = 0; from < DBCommonManager::GetLatestVersion(type); ++from) {
            EXPECT_TRUE(std::filesystem::is_regular_file(ScriptPath(type, from))) << ScriptPath(type, from);
        }
    }
}

}  // namespace
}  // namespace Tamblewood::Database
