/*
 * Turns a list of record texts or row ids into multi-row INSERT or DELETE statements and runs each
 * list as one unit against the usage-log database. Both entry points take the same path: an empty
 * list or a channel without a table returns early, the database is put in place and opened, the
 * statements are built in blocks, and a savepoint makes them succeed or fail together. Nothing is
 * kept between calls.
 */
#include "analytics/usage/TWLogQueueStatements.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"

namespace tw::analytics {
namespace {

using Tamblewood::Database::DBCommonManager;
using Tamblewood::Database::SqlConnection;
using Tamblewood::Database::SqlStatement;
using Tamblewood::Networking::APICallHandler;
using DBType = Tamblewood::Database::DBEnum::DBType;

// Null means the failure has already been logged under the routine's name, so a caller has only to
// return its own. EnsureLogDatabase has to run before GetSqlDB, so that the shipped file is in
// place when the connection is asked for.
SqlConnection* OpenLogDB(std::string_view routine) {
    TWLogQueueStatements::EnsureLogDatabase();
    SqlConnection* db = DBCommonManager::GetSqlDB(DBType::TWLog);
    if (!db)
        tw::engine::Console::Error("TWLogQueueStatements." + std::string(routine) +
                                   ": TWLog.db cannot be opened.");
    return db;
}

// The statements as one unit; a savepoint also works inside a caller's transaction.
// The callers say what failed, once, in their own words; this only names the routine.
tw::Status RunAll(SqlConnection& db, const std::vector<SqlStatement>& statements, std::string_view routine) {
    // If the savepoint itself is refused, the loop runs no statement, and this first failure is
    // still the one returned, whatever the rollback and the release report.
    tw::Status status = db.Execute({"SAVEPOINT twlog_queue;", {}});
    for (std::size_t i = 0; status.Ok() && i < statements.size(); ++i) status = db.Execute(statements[i]);
    // The refused statement is the outcome; the release below ends the savepoint either way.
    if (!status.Ok()) db.Execute({"ROLLBACK TO twlog_queue;", {}}).IgnoreError();
    // Outside a caller's transaction the release commits, so after good statements it is the
    // outcome: the records are not stored until it succeeds.
    tw::Status released = db.Execute({"RELEASE twlog_queue;", {}});
    // A release error counts only after good statements; otherwise it would hide the statement
    // that was refused.
    if (status.Ok() && !released.Ok()) status = released;
    return status.Ok() ? status : status.WithContext(std::string(routine) + ": ");
}

}  // namespace

void TWLogQueueStatements::EnsureLogDatabase() {
    if (DBCommonManager::IsDBExistInLocal(DBType::TWLog)) return;
    const std::filesystem::path live = DBCommonManager::GetDBPersistentPath(DBType::TWLog);
    std::error_code error;
    std::filesystem::create_directories(live.parent_path(), error);
    // The result of copy_file replaces the one from create_directories, so a folder that could not
    // be made is reported as the failed copy into it.
    std::filesystem::copy_file(DBCommonManager::GetDBStreamingAssetsPath(DBType::TWLog), live, error);
    if (error)
        tw::engine::Console::Error("TWLogQueueStatements: cannot copy the shipped TWLog.db: " +
                                   error.message());
}

tw::Status TWLogQueueStatements::InsertNotYetSentLogs(LogType logType,
                                                      const std::vector<std::string>& contents) {
    if (contents.empty()) return tw::Status::Success();
    const std::string table = APICallHandler::GetTWLogDBTableName(logType);
    if (table.empty()) return tw::Status::Failure("the channel has no table");
    SqlConnection* db = OpenLogDB("InsertNotYetSentLogs");
    if (!db) return tw::Status::Failure("no database");
    const auto notYetSent = static_cast<int64_t>(APICallHandler::SendToServerStatus::NotYetSent);
    std::vector<SqlStatement> statements;
    // Splits the records into blocks: 450 contents give rows 0-199, 200-399 and 400-449, so the
    // third statement has 50 rows and 100 bound values.
    for (std::size_t start = 0; start < contents.size(); start += RowsPerStatement) {
        const std::size_t end = std::min(contents.size(), start + RowsPerStatement);
        SqlStatement& insert = statements.emplace_back();
        // SQL cannot bind a table name, so it is joined into the text. The values must be pushed
        // in the column order named here, content first and status second, once per row.
        insert.text = "INSERT INTO " + table + " (content_json, is_sent_to_server) VALUES ";
        insert.values.reserve(2 * (end - start));
        for (std::size_t i = start; i < end; ++i) {
            insert.text += i == start ? "(?, ?)" : ", (?, ?)";
            insert.values.emplace_back(contents[i]);
            insert.values.emplace_back(notYetSent);
        }
        insert.text += ";";
    }
    return RunAll(*db, statements, "InsertNotYetSentLogs");
}

tw::Status TWLogQueueStatements::DeleteLogs(LogType logType, const std::vector<int>& idList) {
    if (idList.empty()) return tw::Status::Success();
    const std::string table = APICallHandler::GetTWLogDBTableName(logType);
    if (table.empty()) return tw::Status::Failure("the channel has no table");
    SqlConnection* db = OpenLogDB("DeleteLogs");
    if (!db) return tw::Status::Failure("no database");
    std::vector<SqlStatement> statements;
    // An id that is repeated or has no row does not make the DELETE fail; it just matches nothing
    // more. Success therefore does not tell how many rows went.
    for (std::size_t start = 0; start < idList.size(); start += APICallHandler::MaxIdsPerStatement) {
        const std::size_t end = std::min(idList.size(), start + APICallHandler::MaxIdsPerStatement);
        SqlStatement& remove = statements.emplace_back();
        remove.text = "DELETE FROM " + table + " WHERE id IN (";
        for (std::size_t i = start; i < end; ++i) {
            remove.text += i == start ? "?" : ", ?";
            remove.values.emplace_back(static_cast<int64_t>(idList[i]));
        }
        remove.text += ");";
    }
    return RunAll(*db, statements, "DeleteLogs");
}

}  // namespace tw::analytics
