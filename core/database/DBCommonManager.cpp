#include "core/database/DBCommonManager.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "core/GameDataConstant.h"
#include "core/database/SqlConnection.h"
#include "core/database/VextelLogDBUpdateDetails.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace Tamblewood::Database {
namespace {

using tw::engine::Console;
using DBType = DBEnum::DBType;
using DBStatus = DBEnum::DBStatus;

constexpr DBType kTypes[] = {DBType::TWLog, DBType::GameDB};

struct State {
    DBStatus status = DBStatus::NotReady;
    std::uint64_t run = 0;                          // rises with every InitDB; older runs stop
    std::unique_ptr<SqlConnection> connections[2];  // by type value; kept for the process
};

State& Current() {
    static State state;
    return state;
}

bool IsKnown(DBType dbType) { return dbType == DBType::TWLog || dbType == DBType::GameDB; }

std::filesystem::path PersistentFolder() {
    auto* engine = tw::engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().persistentData : std::filesystem::path();
}

std::filesystem::path ShippedFolder() {
    auto* engine = tw::engine::Engine::TryCurrent();
    return engine ? engine->GetFolders().shipped : std::filesystem::path();
}

std::string Join(const std::filesystem::path& folder, const std::string& name) {
    return folder.string() + "/" + name;
}

// Results of the utility service's frame-stepped file operations, filled by their callbacks.
struct CopyOutcome {
    std::optional<bool> ok;
};
struct ReadOutcome {
    bool done = false;
    std::optional<std::vector<std::string>> lines;
};

// Each column followed by `suffix`, joined with `separator`, in text, int, 64-bit order; the
// values are appended to `bound` in the same order.
std::string JoinColumns(const ColumnValues& values, std::string_view suffix, std::string_view separator,
                        std::vector<SqlValue>& bound) {
    std::string joined;
    auto add = [&](const std::string& column, SqlValue value) {
        if (!joined.empty()) joined += separator;
        joined += column;
        joined += suffix;
        bound.push_back(std::move(value));
    };
    for (const auto& [column, value] : values.Texts()) add(column, value);
    for (const auto& [column, value] : values.Ints()) add(column, static_cast<int64_t>(value));
    for (const auto& [column, value] : values.Longs()) add(column, value);
    return joined;
}

bool Superseded(std::uint64_t run) { return run != Current().run; }

void Fail(const std::string& message) {
    Console::Error(message);
    Current().status = DBStatus::Failed;
}

tw::Status NotOpened(DBType dbType) {
    return tw::Status::Io(DBCommonManager::DBTypeName(dbType) +
                          " database file cannot be opened: " + DBCommonManager::GetDBPersistentPath(dbType));
}

// Brings one existing file up to the latest version, one script per transaction. Sets `outcome`
// to whether the file ended at (or above) the latest version; leaves it empty after an error
// that ends the whole preparation.
tw::engine::Routine CheckUpdateDB(std::uint64_t run, DBType dbType,
                                  std::shared_ptr<std::optional<bool>> outcome) {
    const std::string name = DBCommonManager::DBTypeName(dbType);
    Console::Log("Start update local DB. DB Type : " + name);
    const auto& scripts = DBCommonManager::GetUpdateSQLFileNameList(dbType);
    const int latest = static_cast<int>(scripts.size());
    SqlConnection* db = DBCommonManager::GetSqlDB(dbType);
    const tw::Result<int> version = db ? db->GetUserVersion() : NotOpened(dbType);
    if (!version.Ok()) {
        Fail(version.Message());
        co_return;  // outcome stays empty: the whole preparation ends
    }
    const int current = version.Value();
    Console::Log("DBVersion = " + std::to_string(current));
    if (current >= latest) {
        Console::Log("Current DB version is latest. No need to update DB version");
        *outcome = true;
        co_return;
    }
    Console::Log("Current DB version = " + std::to_string(current) +
                 " and latest version = " + std::to_string(latest) + " . Need to update DB version");
    bool ok = true;
    for (int from = current; from < latest && ok; ++from) {
        const int destVersion = from + 1;
        Console::Log("Try to update DB to version " + std::to_string(destVersion));
        const std::string path = DBCommonManager::GetDBUpdateSqlFolderPath(dbType) + "/" + scripts[from];
        auto read = std::make_shared<ReadOutcome>();
        Core::GameUtil::Instance()->ReadStreamingAssetFile(
            path, true, [read](std::optional<std::vector<std::string>> lines) {
                read->lines = std::move(lines);
                read->done = true;
            });
        // A named awaitable: GCC 12 destroys capturing temporaries of a co_await expression twice.
        tw::engine::WaitUntil readDone{[read] { return read->done; }};
        co_await readDone;
        if (Superseded(run)) co_return;
        if (!read->lines) {
            Console::Error("Fail to update DB to version " + std::to_string(destVersion) +
                           " . Update script file does not exist : " + path);
            ok = false;
        } else if (tw::Status applied = db->RunScriptInTransaction(*read->lines, destVersion);
                   !applied.Ok()) {
            Console::Error("Fail to update DB to version " + std::to_string(destVersion) + " with " +
                           scripts[from] + " : " + applied.Message() + ". The file stays at version " +
                           std::to_string(from) + ".");
            ok = false;
        } else {
            Console::Log("DB version updated to " + std::to_string(destVersion));
        }
    }
    if (ok) {
        Console::Log("Finished update local DB. DB Type : " + name);
    } else {
        Console::Error("Failed to update local DB. DB Type : " + name);
    }
    *outcome = ok;
}

tw::engine::Routine PrepareAll(std::uint64_t run) {
    bool allLatest = true;
    for (DBType dbType : kTypes) {
        const std::string name = DBCommonManager::DBTypeName(dbType);
        if (!DBCommonManager::IsDBExistInLocal(dbType)) {
            auto copy = std::make_shared<CopyOutcome>();
            Core::GameUtil::Instance()->CopyLocalFile(DBCommonManager::GetDBStreamingAssetsPath(dbType),
                                                      DBCommonManager::GetDBPersistentPath(dbType), false,
                                                      [copy](bool ok) { copy->ok = ok; });
            tw::engine::WaitUntil copied{[copy] { return copy->ok.has_value(); }};
            co_await copied;
            if (Superseded(run)) co_return;
            if (!*copy->ok) {
                Fail(name + " cannot be initialized. Please check.");
                co_return;
            }
            // The shipped file is generated from the same scripts, so it already has the latest schema.
            if (!DBCommonManager::SetToDBLatestVersion(dbType).Ok()) {
                Fail(name + " was copied but its version cannot be stamped: " +
                     DBCommonManager::GetDBPersistentPath(dbType));
                co_return;
            }
            continue;
        }
        auto outcome = std::make_shared<std::optional<bool>>();
        auto* util = Core::GameUtil::Instance();
        tw::engine::RoutineHandle check = util->StartRoutine(CheckUpdateDB(run, dbType, outcome));
        co_await tw::engine::WaitRoutine{check};
        if (Superseded(run)) co_return;
        if (!outcome->has_value()) co_return;  // a fatal error already set Failed
        allLatest = allLatest && **outcome;
    }
    if (!allLatest) {
        // Running on an older schema than the code expects would fail later, far from the cause.
        Fail("A local database is older than this version of the game needs; it cannot be used.");
        co_return;
    }
    Current().status = DBStatus::Ready;
    Console::Log("DB are ready in use");
}

}  // namespace

void DBCommonManager::InitDB() {
    State& state = Current();
    state.status = DBStatus::NotReady;
    const std::uint64_t run = ++state.run;
    Core::GameUtil* util = Core::GameUtil::Instance();
    if (!util) {
        Fail("DBCommonManager.InitDB: the utility service is not available; databases not prepared.");
        return;
    }
    util->StartRoutine(PrepareAll(run));
}

DBEnum::DBStatus DBCommonManager::GetCurrentDBStatus() { return Current().status; }

SqlConnection* DBCommonManager::GetSqlDB(DBType dbType) {
    if (!IsKnown(dbType)) return nullptr;
    auto& slot = Current().connections[static_cast<int>(dbType)];
    const std::filesystem::path file = GetDBPersistentPath(dbType);
    if (slot && slot->File() == file && slot->StillNamesOpenFile()) return slot.get();
    slot.reset();
    tw::Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::Open(file);
    if (!opened.Ok()) {
        Console::Error("DBCommonManager: " + opened.Message());
        return nullptr;
    }
    slot = std::move(opened).Value();
    return slot.get();
}

std::string DBCommonManager::GetDBFileName(DBType dbType) {
    return dbType == DBType::TWLog ? "TWLog.db" : "coding.db";
}

std::string DBCommonManager::GetDBPersistentPath(DBType dbType) {
    return Join(PersistentFolder(), GetDBFileName(dbType));
}

std::string DBCommonManager::GetDBStreamingAssetsPath(DBType dbType) {
    return Join(ShippedFolder(), GetDBFileName(dbType));
}

std::string DBCommonManager::GetDBUpdateSqlFolderPath(DBType dbType) {
    return Join(ShippedFolder(), "LocalDBUpdateSql/" + GetDBFileName(dbType));
}

bool DBCommonManager::IsDBExistInLocal(DBType dbType) {
    std::error_code error;
    return std::filesystem::is_regular_file(GetDBPersistentPath(dbType), error);
}

const std::vector<std::string>& DBCommonManager::GetUpdateSQLFileNameList(DBType dbType) {
    static const std::vector<std::string> none;
    switch (dbType) {
        case DBType::TWLog:
            return VextelLog::VextelLogDBUpdateDetails::TWLogDBUpdateSQLFileNameList();
        case DBType::GameDB:
            return ::GameDBUpdateDetails::GameDBUpdateSQLFileNameList();
    }
    return none;
}

int DBCommonManager::GetLatestVersion(DBType dbType) {
    return static_cast<int>(GetUpdateSQLFileNameList(dbType).size());
}

tw::Result<int> DBCommonManager::GetDBVersion(DBType dbType) {
    SqlConnection* db = GetSqlDB(dbType);
    if (!db) return NotOpened(dbType);
    tw::Result<int> version = db->GetUserVersion();
    if (version.Ok()) {
        Console::Log("DBVersion = " + std::to_string(version.Value()));
    } else {
        Console::Error("DBCommonManager: " + version.Message());
    }
    return version;
}

tw::Status DBCommonManager::SetDBVersion(DBType dbType, int version) {
    SqlConnection* db = GetSqlDB(dbType);
    if (!db) return NotOpened(dbType);
    tw::Status status = db->SetUserVersion(version);
    if (!status.Ok()) Console::Error("DBCommonManager: cannot set the version: " + status.Message());
    return status;
}

tw::Status DBCommonManager::SetToDBLatestVersion(DBType dbType) {
    return SetDBVersion(dbType, GetLatestVersion(dbType));
}

std::string DBCommonManager::DBTypeName(DBType dbType) {
    return dbType == DBType::TWLog ? "TWLog" : "GameDB";
}

SqlStatement DBCommonManager::ConstructWhereString(const ColumnValues& where) {
    SqlStatement result;
    if (where.Empty()) return result;
    result.text = " WHERE " + JoinColumns(where, " = ?", " AND ", result.values);
    return result;
}

SqlStatement DBCommonManager::ConstructSimpleSelectAllStatement(const std::string& table,
                                                                const ColumnValues& where) {
    SqlStatement clause = ConstructWhereString(where);
    return {"SELECT * FROM " + table + clause.text + ";", std::move(clause.values)};
}

SqlStatement DBCommonManager::ConstructSimpleInsertStatement(const std::string& table,
                                                             const ColumnValues& values) {
    // A row of defaults only: plain "INSERT INTO t;" is not SQL.
    if (values.Empty()) return {"INSERT INTO " + table + " DEFAULT VALUES;", {}};
    SqlStatement result;
    const std::string columns = JoinColumns(values, "", ", ", result.values);
    std::string marks = "?";
    for (std::size_t i = 1; i < result.values.size(); ++i) marks += ", ?";
    result.text = "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ");";
    return result;
}

SqlStatement DBCommonManager::ConstructSimpleUpdateStatement(const std::string& table,
                                                             const ColumnValues& set,
                                                             const ColumnValues& where) {
    SqlStatement result;
    const std::string assignments = JoinColumns(set, " = ?", ", ", result.values);
    SqlStatement clause = ConstructWhereString(where);
    result.text = "UPDATE " + table + (assignments.empty() ? "" : " SET " + assignments) + clause.text + ";";
    for (SqlValue& value : clause.values) result.values.push_back(std::move(value));
    return result;
}

SqlStatement DBCommonManager::ConstructSimpleDeleteStatement(const std::string& table,
                                                             const ColumnValues& where) {
    SqlStatement clause = ConstructWhereString(where);
    return {"DELETE FROM " + table + clause.text + ";", std::move(clause.values)};
}

}  // namespace Tamblewood::Database
