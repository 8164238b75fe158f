#include "core/database/DBCommonManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameDataConstant.h"
#include "core/database/SqlConnection.h"
#include "core/database/VextelLogDBUpdateDetails.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace Tamblewood::Database {
namespace {

using tw::engine::Console;
using DBType = DBEnum::DBType;
using DBStatus = DBEnum::DBStatus;

constexpr DBType kTypes[] = {DBType::TWLog, DBType::GameDB};

struct State {
    DBStatus status = DBStatus::NotReady;
    tw::Status failure = tw::Status::Success();     // why the last run did not end Ready
    std::uint64_t run = 0;                          // rises with every InitDB; older runs stop
    std::unique_ptr<SqlConnection> connections[2];  // by type value; kept while the engine runs
    std::vector<DBType> outdated;                   // the files the last run could not update
};

State& Current() { return tw::engine::PerEngine<State>::Get("DBCommonManager"); }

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

void Fail(tw::Status failure, DBStatus status = DBStatus::Failed) {
    Console::Error(failure.Message());
    Current().status = status;
    Current().failure = std::move(failure);
}

std::string Describe(DBType dbType) {
    return DBCommonManager::DBTypeName(dbType) + " (" + DBCommonManager::GetDBFileName(dbType) + ")";
}

tw::Status NotOpened(DBType dbType) {
    return tw::Status::Io(DBCommonManager::DBTypeName(dbType) +
                          " database file cannot be opened: " + DBCommonManager::GetDBPersistentPath(dbType));
}

// The version of the live file; a failure when the file cannot be opened, its version cannot be
// read, or the version is negative (no script starts there).
tw::Result<int> ReadLiveVersion(DBType dbType) {
    SqlConnection* db = DBCommonManager::GetSqlDB(dbType);
    if (!db) return tw::Status::Io("it cannot be opened as a database");
    tw::Result<int> version = db->GetUserVersion();
    if (!version.Ok()) return version.GetStatus();
    if (version.Value() < 0)
        return tw::Status::Invalid("its version " + std::to_string(version.Value()) + " is negative");
    Console::Log("DBVersion = " + std::to_string(version.Value()));
    return version;
}

// Moves an unreadable live file, and the journal files beside it, to "<file>.broken-<Unix
// seconds>" so that a fresh copy can take its place while the old one is kept for inspection. A
// journal left at the live name would be replayed into the fresh copy, so failing to move one
// fails the whole step.
tw::Result<std::filesystem::path> SetAsideLiveFile(DBType dbType) {
    Current().connections[static_cast<int>(dbType)].reset();
    const std::filesystem::path live = DBCommonManager::GetDBPersistentPath(dbType);
    const std::string stamp = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    std::error_code error;
    std::filesystem::path aside = live.string() + ".broken-" + stamp;
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = live.string() + ".broken-" + stamp + "-" + std::to_string(n);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = live.string() + suffix;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, aside.string() + suffix, error);
        if (error) return tw::Status::Io("cannot set '" + from.string() + "' aside: " + error.message());
    }
    return aside;
}

// Copies the shipped file to the live path and stamps it with the latest version; a failure is
// reported through Fail and leaves `copied` false.
tw::engine::Routine CopyShippedDB(std::uint64_t run, DBType dbType, std::shared_ptr<bool> copied) {
    const std::string name = DBCommonManager::DBTypeName(dbType);
    auto copy = std::make_shared<CopyOutcome>();
    Core::GameUtil::Instance()->CopyLocalFile(DBCommonManager::GetDBStreamingAssetsPath(dbType),
                                              DBCommonManager::GetDBPersistentPath(dbType), false,
                                              [copy](bool ok) { copy->ok = ok; });
    tw::engine::WaitUntil done{[copy] { return copy->ok.has_value(); }};
    co_await done;
    if (Superseded(run)) co_return;
    if (!*copy->ok) {
        Fail(tw::Status::Io(name + " cannot be initialized. Please check."));
        co_return;
    }
    // The shipped file is generated from the same scripts, so it already has the latest schema.
    if (!DBCommonManager::SetToDBLatestVersion(dbType).Ok()) {
        Fail(tw::Status::Io(name + " was copied but its version cannot be stamped: " +
                            DBCommonManager::GetDBPersistentPath(dbType)));
        co_return;
    }
    *copied = true;
}

// Brings one readable file from version `current` up to the latest, one script per transaction.
// `failure` is left empty when the file ends at (or above) the latest version, and otherwise
// says where it stopped; the file keeps its rows and the version it reached.
tw::engine::Routine CheckUpdateDB(std::uint64_t run, DBType dbType, int current,
                                  std::shared_ptr<std::string> failure) {
    const std::string name = DBCommonManager::DBTypeName(dbType);
    Console::Log("Start update local DB. DB Type : " + name);
    const auto& scripts = DBCommonManager::GetUpdateSQLFileNameList(dbType);
    const int latest = static_cast<int>(scripts.size());
    if (current >= latest) {
        Console::Log("Current DB version is latest. No need to update DB version");
        co_return;
    }
    SqlConnection* db = DBCommonManager::GetSqlDB(dbType);
    if (!db) {
        *failure = Describe(dbType) + " was closed before its update could start.";
        co_return;
    }
    Console::Log("Current DB version = " + std::to_string(current) +
                 " and latest version = " + std::to_string(latest) + " . Need to update DB version");
    bool ok = true;
    int reached = current;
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
            reached = destVersion;
        }
    }
    if (ok) {
        Console::Log("Finished update local DB. DB Type : " + name);
        co_return;
    }
    Console::Error("Failed to update local DB. DB Type : " + name);
    *failure = Describe(dbType) + " could not be updated to version " + std::to_string(latest) +
               "; it stays at version " + std::to_string(reached) + " with its data kept.";
}

// The table a migration statement makes or changes ("CREATE TABLE t", "CREATE [UNIQUE] INDEX i ON
// t", "ALTER TABLE t"), case aside and unquoted; empty for any other statement.
std::string TableOf(std::string_view statement) {
    std::vector<std::string> words;
    std::string word;
    for (char c : statement) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ';') {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
            if (c == '(' || words.size() > 8) break;
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    const auto is = [&words](std::size_t at, std::string_view expected) {
        if (at >= words.size() || words[at].size() != expected.size()) return false;
        return std::equal(expected.begin(), expected.end(), words[at].begin(),
                          [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    };
    std::size_t at = 0;
    if (is(0, "ALTER") && is(1, "TABLE")) {
        at = 2;
    } else if (is(0, "CREATE") && is(1, "TABLE")) {
        at = 2;
        if (is(2, "IF") && is(3, "NOT") && is(4, "EXISTS")) at = 5;
    } else if (is(0, "CREATE") && (is(1, "INDEX") || (is(1, "UNIQUE") && is(2, "INDEX")))) {
        while (at < words.size() && !is(at, "ON")) ++at;
        ++at;
    } else {
        return {};
    }
    if (at >= words.size()) return {};
    std::string table = words[at];
    std::erase_if(table, [](char c) { return c == '"' || c == '`' || c == '[' || c == ']'; });
    return table;
}

// Makes the tables a file at `version` should have but lacks, from the update scripts' own
// statements that made and changed each (in script order, in one transaction that keeps the
// version): a table lost to a tool or a bad copy would otherwise fail every start the same way.
// Fails, leaving the file as it was, when a script cannot be read or a statement is refused.
tw::Status RepairMissingTables(DBType dbType, int version) {
    const auto& scripts = DBCommonManager::GetUpdateSQLFileNameList(dbType);
    SqlConnection* db = DBCommonManager::GetSqlDB(dbType);
    if (!db || version != static_cast<int>(scripts.size())) return tw::Status::Success();
    std::vector<std::pair<std::string, std::string>> statements;  // table, statement
    for (const std::string& script : scripts) {
        const std::string path = DBCommonManager::GetDBUpdateSqlFolderPath(dbType) + "/" + script;
        std::ifstream in(path, std::ios::binary);
        if (!in) return tw::Status::NotFound("the update script " + path + " cannot be read");
        for (std::string line; std::getline(in, line);) {
            if (std::string table = TableOf(line); !table.empty()) statements.emplace_back(table, line);
        }
    }
    std::vector<std::string> repair;
    std::vector<std::string> missing;
    for (const auto& [table, statement] : statements) {
        const bool wanted = std::ranges::find(missing, table) != missing.end();
        if (!wanted) {
            auto rows =
                db->Query({"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;", {table}});
            if (!rows.Ok()) return rows.GetStatus();
            if (!rows->empty()) continue;
            missing.push_back(table);
        }
        repair.push_back(statement);
    }
    if (missing.empty()) return tw::Status::Success();
    if (tw::Status made = db->RunScriptInTransaction(repair, version); !made.Ok()) return made;
    std::string names;
    for (const std::string& table : missing) names += (names.empty() ? "" : ", ") + table;
    Console::Warning(Describe(dbType) + " lacked the tables " + names +
                     "; made them from its update scripts.");
    return tw::Status::Success();
}

// An unreadable live file is set aside and replaced by a fresh copy; a readable one is updated.
tw::engine::Routine PrepareAll(std::uint64_t run) {
    std::string outdated;  // what could not be updated, one sentence per file
    for (DBType dbType : kTypes) {
        std::optional<int> current;
        if (DBCommonManager::IsDBExistInLocal(dbType)) {
            tw::Result<int> version = ReadLiveVersion(dbType);
            if (version) {
                current = version.Value();
            } else if (tw::Result<std::filesystem::path> aside = SetAsideLiveFile(dbType); aside) {
                Console::Error(Describe(dbType) + " cannot be read (" + version.Message() +
                               "); set it aside as '" + aside->string() + "' and started from a fresh copy.");
            } else {
                Fail(aside.GetStatus().WithContext(Describe(dbType) + " cannot be read (" +
                                                   version.Message() + ") and "));
                co_return;
            }
        }
        auto* util = Core::GameUtil::Instance();
        if (!current) {
            auto copied = std::make_shared<bool>(false);
            tw::engine::RoutineHandle copy = util->StartRoutine(CopyShippedDB(run, dbType, copied));
            co_await tw::engine::WaitRoutine{copy};
            if (Superseded(run) || !*copied) co_return;  // a failed copy already set Failed
            continue;
        }
        auto failure = std::make_shared<std::string>();
        tw::engine::RoutineHandle check = util->StartRoutine(CheckUpdateDB(run, dbType, *current, failure));
        co_await tw::engine::WaitRoutine{check};
        if (Superseded(run)) co_return;
        if (failure->empty()) {
            const int version = DBCommonManager::GetDBVersion(dbType).ValueOr(-1);
            if (tw::Status repaired = RepairMissingTables(dbType, version); !repaired.Ok())
                *failure = Describe(dbType) + " lacks tables that could not be made: " + repaired.Message();
        }
        if (!failure->empty()) {
            outdated += (outdated.empty() ? "" : " ") + *failure;
            Current().outdated.push_back(dbType);
        }
    }
    if (!outdated.empty()) {
        // Running on an older schema than the code expects would fail later, far from the cause.
        Console::Error("A local database is older than this version of the game needs; it cannot be used.");
        Fail(tw::Status::Failure(outdated), DBStatus::Outdated);
        co_return;
    }
    Current().status = DBStatus::Ready;
    Console::Log("DB are ready in use");
}

}  // namespace

void DBCommonManager::InitDB() {
    State& state = Current();
    state.status = DBStatus::NotReady;
    state.failure = tw::Status::Success();
    state.outdated.clear();
    const std::uint64_t run = ++state.run;
    Core::GameUtil* util = Core::GameUtil::Instance();
    if (!util) {
        Fail(tw::Status::Unavailable(
            "DBCommonManager.InitDB: the utility service is not available; databases not prepared."));
        return;
    }
    util->StartRoutine(PrepareAll(run));
}

DBEnum::DBStatus DBCommonManager::GetCurrentDBStatus() { return Current().status; }

tw::Status DBCommonManager::GetPreparationFailure() { return Current().failure; }

std::vector<DBType> DBCommonManager::GetOutdatedDBs() { return Current().outdated; }

tw::Status DBCommonManager::SetAsideOutdatedDBs() {
    const std::vector<DBType> outdated = std::exchange(Current().outdated, {});
    for (DBType dbType : outdated) {
        tw::Result<std::filesystem::path> aside = SetAsideLiveFile(dbType);
        if (!aside) return aside.GetStatus().WithContext(Describe(dbType) + " could not be set aside: ");
        Console::Warning(Describe(dbType) + " could not be updated; set it aside as '" + aside->string() +
                         "' so that the next preparation starts it fresh.");
    }
    return tw::Status::Success();
}

SqlConnection* DBCommonManager::GetSqlDB(DBType dbType) {
    if (!IsKnown(dbType)) return nullptr;
    if (!tw::engine::Engine::TryCurrent()) {
        // Without an engine there is no data folder; the path would name the file system's root.
        Console::Warning("DBCommonManager.GetSqlDB: no running engine, so no data folder; no connection.");
        return nullptr;
    }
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
