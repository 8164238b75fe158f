// One open SQLite database file: runs statements with bound values, returns rows as column name
// to value maps, and runs a group of statements in one transaction. Never creates a file: the
// game's databases ship ready-made. Owned by DBCommonManager for the life of the process;
// main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/SqlStatement.h"

struct sqlite3;

namespace Tamblewood::Database {

using SqlRow = std::map<std::string, SqlValue, std::less<>>;

// The outcome of one database call: success, or the database's message.
class SqlStatus {
public:
    static SqlStatus Success() { return SqlStatus({}); }
    static SqlStatus Failure(std::string message) { return SqlStatus(std::move(message)); }

    bool Ok() const { return message.empty(); }
    const std::string& Message() const { return message; }

private:
    explicit SqlStatus(std::string message) : message(std::move(message)) {}
    std::string message;
};

struct SqlRows {
    SqlStatus status = SqlStatus::Success();
    std::vector<SqlRow> rows;  // empty on failure
};

class SqlConnection {
public:
    // None (with the reason in `error`) when the file is missing or is not a database.
    static std::unique_ptr<SqlConnection> Open(const std::filesystem::path& file, std::string* error);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    // Runs one statement to its end, discarding rows.
    SqlStatus Execute(const SqlStatement& statement);
    SqlRows Query(const SqlStatement& statement);
    // Runs raw SQL text without values (a line of a migration script); several statements in
    // the text run in order, a text of only blanks or comments does nothing.
    SqlStatus ExecuteScriptText(std::string_view sql);
    // One migration script as a unit: BEGIN IMMEDIATE, each line as script text, the version
    // stamp, COMMIT. A failing line rolls everything back, stamp included, and its message is
    // returned with the line's number (counted from 1).
    SqlStatus RunScriptInTransaction(const std::vector<std::string>& lines, int userVersion);

    std::optional<int> GetUserVersion(std::string* error);
    SqlStatus SetUserVersion(int version);

    const std::filesystem::path& File() const { return file; }
    // False once the path names another file than the one opened (deleted, or replaced by a copy).
    bool StillNamesOpenFile() const;

private:
    SqlConnection(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}
    std::string LastError() const;

    sqlite3* db = nullptr;  // owned; closed in the destructor
    std::filesystem::path file;
    unsigned long long device = 0;  // identity of the opened file, from stat at open
    unsigned long long inode = 0;
};

}  // namespace Tamblewood::Database
