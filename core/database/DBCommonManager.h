// The two local SQLite files, "TWLog.db" and "coding.db": first-run copies from the shipped
// folder, schema migrations by numbered scripts recorded in PRAGMA user_version, one lazily
// opened connection per file, and builders of simple statements with bound values.
// Static interface over the current engine's state (status and connections), so a new engine
// opens its own files; preparation runs as a routine on the utility service. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/database/ColumnValues.h"
#include "core/database/DBEnum.h"
#include "core/database/SqlStatement.h"
#include "platform/base/Result.h"

namespace Tamblewood::Database {

class SqlConnection;

class DBCommonManager {
public:
    // Starts preparing both files, the log database first; GetCurrentDBStatus tells the outcome.
    // Ready only when both files exist and are at least at the version the program's scripts reach.
    // A live file that cannot be read (not a database, no readable or a negative version) is set
    // aside beside itself as "<file>.broken-<Unix seconds>" and replaced by the shipped copy; a
    // readable file whose update fails keeps its rows and ends the preparation Outdated.
    static void InitDB();
    static DBEnum::DBStatus GetCurrentDBStatus();
    // Why the last preparation ended Failed or Outdated, in words for the error screen; success
    // while it runs or after it ended Ready.
    static tw::Status GetPreparationFailure();
    // The files the last preparation could not update (it ended Outdated); empty otherwise.
    static std::vector<DBEnum::DBType> GetOutdatedDBs();
    // On a parent's word: sets each of those files aside beside itself as "<file>.broken-<Unix
    // seconds>" (kept, with its records, for a later look) so that the next InitDB starts it from
    // the shipped copy. Io when a file cannot be moved; the others may have been.
    static tw::Status SetAsideOutdatedDBs();

    // The connection to the live copy, opened on first request and kept; none for an unknown type
    // or a file that cannot be opened. A change of data folder (a new engine) or a new file at the
    // path (deleted and copied again) opens the file now there.
    static SqlConnection* GetSqlDB(DBEnum::DBType dbType);

    static std::string GetDBFileName(DBEnum::DBType dbType);
    static std::string GetDBPersistentPath(DBEnum::DBType dbType);
    static std::string GetDBStreamingAssetsPath(DBEnum::DBType dbType);
    static std::string GetDBUpdateSqlFolderPath(DBEnum::DBType dbType);
    static bool IsDBExistInLocal(DBEnum::DBType dbType);
    // Migration scripts of the type, oldest first; its length is the latest version.
    static const std::vector<std::string>& GetUpdateSQLFileNameList(DBEnum::DBType dbType);
    static int GetLatestVersion(DBEnum::DBType dbType);

    // PRAGMA user_version of the live copy; a failure (already logged) when the file cannot be
    // opened or read.
    static tw::Result<int> GetDBVersion(DBEnum::DBType dbType);
    static tw::Status SetDBVersion(DBEnum::DBType dbType, int version);
    static tw::Status SetToDBLatestVersion(DBEnum::DBType dbType);

    // Statement builders: every value travels as a bound parameter; table and column names are
    // the program's constants and are written as given.
    static SqlStatement ConstructWhereString(const ColumnValues& where);
    static SqlStatement ConstructSimpleSelectAllStatement(const std::string& table,
                                                          const ColumnValues& where = {});
    static SqlStatement ConstructSimpleInsertStatement(const std::string& table, const ColumnValues& values);
    static SqlStatement ConstructSimpleUpdateStatement(const std::string& table, const ColumnValues& set,
                                                       const ColumnValues& where = {});
    static SqlStatement ConstructSimpleDeleteStatement(const std::string& table,
                                                       const ColumnValues& where = {});

    static std::string DBTypeName(DBEnum::DBType dbType);  // "TWLog" or "GameDB"
};

}  // namespace Tamblewood::Database
