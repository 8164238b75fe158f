/*
 * Wraps one SQLite handle: opens an existing file, runs statements and turns SQLite's codes into
 * Status values. Query runs a single statement with bound values and collects its rows, and
 * Execute is the same without the rows. ExecuteScriptText runs a text of several statements
 * without values; the opening probe, the transaction commands and the version stamp go through it.
 * RunScriptInTransaction builds on it to apply a migration and its new version together or not at
 * all. Failures are read from the handle's last error, so LastFailure must come before any other
 * call on that handle.
 */
#include "core/database/SqlConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <type_traits>

namespace Tamblewood::Database {
namespace {

// Finalises a prepared statement when it goes out of scope.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    // Finalising null does nothing, so a failed prepare needs no special case. On an early return,
    // LastFailure has read the error before this runs.
    ~Prepared() { sqlite3_finalize(stmt); }
};

int Bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return sqlite3_bind_null(stmt, index);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return sqlite3_bind_int64(stmt, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(stmt, index, v);
            } else {
                // SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive the
                // call. The explicit length keeps zero bytes inside it.
                return sqlite3_bind_text(stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
        },
        value);
}

SqlValue ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_NULL:
            return std::monostate{};
        // Text and blobs both end up here and come back as a string of bytes.
        default: {
            // Fetched before the byte count, because this call may convert the value and the count
            // must describe the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(text ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

tw::Result<std::unique_ptr<SqlConnection>> SqlConnection::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Read-write without create: a missing file is an error, never a fresh empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message has to be read before
        // the handle is closed.
        std::string message =
            "cannot open '" + file.string() + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) return tw::Status::NotFound(std::move(message));
        return tw::Status::Io(std::move(message));
    }
    // Waits up to two seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db, 2000);
    // From here the connection owns the handle, so the early return below closes it too.
    std::unique_ptr<SqlConnection> connection(new SqlConnection(db, file));
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        connection->device = info.st_dev;
        connection->inode = info.st_ino;
    }
    // Opening is lazy in SQLite; reading the schema proves the file is a database.
    if (tw::Status probe = connection->ExecuteScriptText("SELECT count(*) FROM sqlite_master;");
        !probe.Ok()) {
        return probe.WithContext("cannot read '" + file.string() + "': ");
    }
    return connection;
}

// Statements live only inside the methods that prepare them, so none is left open to make the
// close fail.
SqlConnection::~SqlConnection() { sqlite3_close(db); }

// Compares device and inode, not the path. The open handle keeps the old inode in use, so a new
// file at the same path cannot have the same number.
bool SqlConnection::StillNamesOpenFile() const {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

tw::Status SqlConnection::LastFailure() const {
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return tw::Status::Invalid(sqlite3_errmsg(db));
    return tw::Status::Io(sqlite3_errmsg(db));
}

tw::Status SqlConnection::Execute(const SqlStatement& statement) { return Query(statement).GetStatus(); }

tw::Result<std::vector<SqlRow>> SqlConnection::Query(const SqlStatement& statement) {
    std::vector<SqlRow> rows;
    Prepared prepared;
    // Prepares the first statement of the text alone; use ExecuteScriptText for several.
    if (sqlite3_prepare_v2(db, statement.text.c_str(), static_cast<int>(statement.text.size()),
                           &prepared.stmt, nullptr) != SQLITE_OK) {
        return LastFailure();
    }
    if (!prepared.stmt) return rows;  // only blanks or comments
    // SQLite treats an unbound parameter as NULL without an error, so two marks with one value
    // would quietly store a NULL.
    if (sqlite3_bind_parameter_count(prepared.stmt) != static_cast<int>(statement.values.size())) {
        return tw::Status::Invalid("statement expects " +
                                   std::to_string(sqlite3_bind_parameter_count(prepared.stmt)) + " values, " +
                                   std::to_string(statement.values.size()) + " given");
    }
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (Bind(prepared.stmt, static_cast<int>(i + 1), statement.values[i]) != SQLITE_OK) {
            return LastFailure();
        }
    }
    // Zero for a statement such as INSERT, which finishes on the first step and gives no rows.
    const int columns = sqlite3_column_count(prepared.stmt);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(prepared.stmt)) == SQLITE_ROW) {
        SqlRow row;
        // Rows are keyed by column name; if two columns share a name, the first one's value stays.
        for (int c = 0; c < columns; ++c)
            row.emplace(sqlite3_column_name(prepared.stmt, c), ColumnValue(prepared.stmt, c));
        rows.push_back(std::move(row));
    }
    if (code != SQLITE_DONE) return LastFailure();
    return rows;
}

tw::Status SqlConnection::ExecuteScriptText(std::string_view sql) {
    // Copied because a string_view need not end in a zero byte, and the length -1 below makes
    // SQLite read up to one.
    std::string text(sql);
    const char* next = text.c_str();
    while (next && *next) {
        Prepared prepared;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, next, -1, &prepared.stmt, &tail) != SQLITE_OK) {
            return LastFailure();
        }
        // Moves on before the blank check; otherwise a trailing comment would be prepared again
        // forever.
        next = tail;
        if (!prepared.stmt) continue;  // blanks or a comment
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(prepared.stmt)) == SQLITE_ROW) {
        }
        // Statements already run stay in effect unless the caller has opened a transaction.
        if (code != SQLITE_DONE) return LastFailure();
    }
    return tw::Status::Success();
}

tw::Status SqlConnection::RunScriptInTransaction(const std::vector<std::string>& lines, int userVersion) {
    // IMMEDIATE takes the write lock now, so a busy file is reported before any line has run.
    if (tw::Status begin = ExecuteScriptText("BEGIN IMMEDIATE;"); !begin.Ok()) return begin;
    auto rollBack = [&](const tw::Status& failure, std::string_view context = {}) {
        // A failed ROLLBACK means SQLite already ended the transaction itself.
        ExecuteScriptText("ROLLBACK;").IgnoreError();
        return failure.WithContext(context);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line must hold whole statements, as it is prepared by itself. Skipped blank lines
        // still count in the reported line number.
        if (IsBlank(lines[i])) continue;
        if (tw::Status step = ExecuteScriptText(lines[i]); !step.Ok()) {
            return rollBack(step, "line " + std::to_string(i + 1) + ": ");
        }
    }
    // The stamp lives in the file header, which is written in the same transaction.
    if (tw::Status stamp = SetUserVersion(userVersion); !stamp.Ok()) return rollBack(stamp);
    // A commit refused because the file is busy leaves the transaction open, so it is rolled back
    // as well.
    if (tw::Status commit = ExecuteScriptText("COMMIT;"); !commit.Ok()) return rollBack(commit);
    return tw::Status::Success();
}

tw::Result<int> SqlConnection::GetUserVersion() {
    tw::Result<std::vector<SqlRow>> result = Query({"PRAGMA user_version;", {}});
    if (!result.Ok()) return result.GetStatus();
    if (result->size() != 1) return tw::Status::Invalid("PRAGMA user_version gave no row");
    // The row has a single column, so its value is taken without relying on the column's name.
    const SqlValue& value = result->front().begin()->second;
    if (const auto* number = std::get_if<int64_t>(&value)) return static_cast<int>(*number);
    return tw::Status::Invalid("PRAGMA user_version gave no number");
}

tw::Status SqlConnection::SetUserVersion(int version) {
    // A pragma takes no bound values; the version is a number from the code, never a text.
    return ExecuteScriptText("PRAGMA user_version = " + std::to_string(version) + ";");
}

}  // namespace Tamblewood::Database
