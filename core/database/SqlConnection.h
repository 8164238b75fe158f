// One open SQLite database file: runs statements with bound values, returns rows as column name
// to value maps, and runs a group of statements in one transaction. Never creates a file: the
// game's databases ship ready-made. Owned by DBCommonManager for the life of the process;
// main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/SqlStatement.h"
#include "platform/base/Result.h"

struct sqlite3;

namespace Tamblewood::Database {

using SqlRow = std::map<std::string, SqlValue, std::less<>>;

class SqlConnection {
public:
    // Fails when the file is missing (NotFound), cannot be opened (Io) or is not a database
    // (Invalid). Database failures below carry SQLite's message, as Io unless the file is damaged.
    static tw::Result<std::unique_ptr<SqlConnection>> Open(const std::filesystem::path& file);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    // Runs one statement to its end, discarding rows.
    tw::Status Execute(const SqlStatement& statement);
    tw::Result<std::vector<SqlRow>> Query(const SqlStatement& statement);
    // Runs raw SQL text without values (a line of a migration script); several statements in
    // the text run in order, a text of only blanks or comments does nothing.
    tw::Status ExecuteScriptText(std::string_view sql);
    // One migration script as a unit: BEGIN IMMEDIATE, each line as script text, the version
    // stamp, COMMIT. A failing line rolls everything back, stamp included, and its message is
    // returned with the line's number (counted from 1).
    tw::Status RunScriptInTransaction(const std::vector<std::string>& lines, int userVersion);

    tw::Result<int> GetUserVersion();
    tw::Status SetUserVersion(int version);

    const std::filesystem::path& File() const { return file; }
    // False once the path names another file than the one opened (deleted, or replaced by a copy).
    bool StillNamesOpenFile() const;

private:
    SqlConnection(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}
    // The last call's failure: SQLite's message, Invalid for a damaged file, else Io.
    tw::Status LastFailure() const;

    sqlite3* db = nullptr;  // owned; closed in the destructor
    std::filesystem::path file;
    unsigned long long device = 0;  // identity of the opened file, from stat at open
    unsigned long long inode = 0;
};

}  // namespace Tamblewood::Database
