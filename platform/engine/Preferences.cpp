/*
 * Keeps settings in a map that answers reads, and copies changes to an SQLite table when a
 * database is open. Open runs OpenFile, LoadAll and CheckIntegrity in that order, each relying on
 * the one before; a failure leads to SetAsideBroken and a second attempt on a new file, then to
 * memory alone. A null db is the shared sign of a memory-only store: Store and Exec then leave the
 * file out. Setters pass through Store and deletions through Exec, and SQL failures there are
 * logged rather than returned to the caller.
 */
#include "platform/engine/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/engine/Console.h"

namespace tw::engine {
namespace {

// The numbers are both the file's kind column and the positions of int, float and string in Value:
// Store writes value.index() and LoadAll casts it back. A float 0.25 sits at index 1, is written
// as kind 1 and is read as Float. Changing the order of either would misread existing files.
enum class Kind { Int = 0, Float = 1, String = 2 };

// Creates the file readable by the user only before SQLite opens it; SQLite gives its journal
// files the same mode.
void PrepareFile(const std::filesystem::path& file) {
    // The error is dropped here: if the folder cannot be made, SQLite's own open fails and
    // OpenFile reports it.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(file.c_str(), 0600);
}

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace

std::unique_ptr<Preferences> Preferences::InMemory() {
    // make_unique cannot reach the private constructor. db stays null, so nothing is written to
    // disk.
    return std::unique_ptr<Preferences>(new Preferences());
}

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    std::unique_ptr<Preferences> prefs(new Preferences());
    prefs->file = file;
    const bool readable = prefs->OpenFile() && prefs->LoadAll();
    if (readable && prefs->CheckIntegrity()) return prefs;
    // A store whose rows all read (its index is what is damaged) hands them to the fresh one;
    // where a key appears twice, the later row, the later write, won in LoadAll.
    std::map<std::string, Value, std::less<>> kept;
    // The swap also empties values, so the fresh store's LoadAll does not start on top of the old
    // rows.
    if (readable) kept.swap(prefs->values);
    if (prefs->SetAsideBroken() && prefs->OpenFile() && prefs->LoadAll()) {
        for (const auto& [key, value] : kept) prefs->Store(key, value);
        if (!kept.empty()) {
            Console::Log("Preferences: carried " + std::to_string(kept.size()) +
                         " values into the fresh store.");
        }
        return prefs;
    }
    Console::Error("Preferences: cannot use '" + file.string() +
                   "'; settings are kept in memory for this run only.");
    // db may still be open here if the new file failed to open or load; it is already null if the
    // old one could not be moved. Clearing it turns later Store and Exec calls into memory-only
    // ones.
    if (prefs->db) sqlite3_close(prefs->db);
    prefs->db = nullptr;
    prefs->values.clear();
    return prefs;
}

Preferences::~Preferences() {
    if (db) sqlite3_close(db);
}

bool Preferences::OpenFile() {
    PrepareFile(file);
    // Even a failed open can leave a handle in db, which SetAsideBroken or Open closes.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Console::Error("Preferences: cannot open '" + file.string() + "': " + ErrorOf(db));
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
    // SQLite reads the file lazily, so a file that is not a database is usually found out by this
    // first statement, not by the open above.
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Console::Error("Preferences: '" + file.string() + "' is not a readable store: " + ErrorOf(db));
        return false;
    }
    return true;
}

bool Preferences::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        Console::Error("Preferences: cannot read '" + file.string() + "': " + ErrorOf(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        if (!keyText) continue;
        std::string key(reinterpret_cast<const char*>(keyText));
        switch (static_cast<Kind>(sqlite3_column_int(statement, 1))) {
            case Kind::Int:
                values[key] = sqlite3_column_int(statement, 2);
                break;
            case Kind::Float:
                values[key] = static_cast<float>(sqlite3_column_double(statement, 2));
                break;
            case Kind::String: {
                const unsigned char* text = sqlite3_column_text(statement, 2);
                values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
                break;
            }
            default:
                Console::Warning("Preferences: skipping '" + key + "' of an unknown kind.");
                break;
        }
    }
    sqlite3_finalize(statement);
    // rc tells the end of the rows from an error halfway. After an error the rows already read are
    // dropped, so Open carries nothing over from a partial read.
    if (rc != SQLITE_DONE) {
        Console::Error("Preferences: '" + file.string() + "' is damaged: " + ErrorOf(db));
        values.clear();
        return false;
    }
    return true;
}

bool Preferences::CheckIntegrity() {
    // integrity_check, not quick_check: only the full check compares the key index with the rows,
    // and a damaged index is what lets a key be stored twice.
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(3)", -1, &statement, nullptr) != SQLITE_OK) {
        verdict = ErrorOf(db);
    }
    // Stays SQLITE_DONE when prepare failed and the loop is skipped, so the error already in
    // verdict is not replaced below.
    int rc = SQLITE_DONE;
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // Up to three problems come back as separate rows, joined here by spaces; a sound file
        // gives the single row 'ok'.
        if (!verdict.empty()) verdict.push_back(' ');
        if (text) verdict.append(reinterpret_cast<const char*>(text));
    }
    if (rc != SQLITE_DONE) verdict = ErrorOf(db);
    sqlite3_finalize(statement);
    std::ranges::replace(verdict, '\n', ' ');  // one log line
    if (verdict == "ok") return true;
    Console::Error("Preferences: '" + file.string() + "' failed its integrity check: " + verdict);
    return false;
}

bool Preferences::SetAsideBroken() {
    // Closed before the rename, so that this store keeps no connection to the moved file, and
    // nulled so that neither the next OpenFile nor the destructor sees the old handle.
    if (db) sqlite3_close(db);
    db = nullptr;
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = file;
    aside += ".broken-" + std::to_string(stamp);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        // A read-only folder: the store stays where it is, and the caller says what follows.
        Console::Error("Preferences: cannot set the unreadable store '" + file.string() +
                       "' aside: " + error.message() + ".");
        return false;
    }
    setAside = aside;
    // These companions go by the store's name, so a leftover journal would be taken for the fresh
    // file's own.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        std::filesystem::remove(side, error);
    }
    Console::Error("Preferences: set the unreadable store aside as '" + setAside.string() +
                   "' and started afresh.");
    return true;
}

void Preferences::Store(std::string_view key, const Value& value) {
    // Memory first: if the write below fails, this run still reads the new value.
    values[std::string(key)] = value;
    if (!db) return;
    sqlite3_stmt* statement = nullptr;
    const char* sql = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *i);
        if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(statement, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(statement) == SQLITE_DONE) {
            sqlite3_finalize(statement);
            return;
        }
    }
    sqlite3_finalize(statement);
    // The value itself is never logged: it may be a token.
    Console::Error("Preferences: could not write '" + std::string(key) + "': " + ErrorOf(db));
}

void Preferences::Exec(const char* sql, std::string_view key) {
    if (!db) return;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    // DeleteAll's statement has no parameter, so its key '*' is not bound and serves just the log
    // line.
    if (ok && sqlite3_bind_parameter_count(statement) > 0) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    if (!ok) Console::Error("Preferences: could not delete '" + std::string(key) + "': " + ErrorOf(db));
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Exec("DELETE FROM prefs WHERE key = ?1", key);
}

void Preferences::DeleteAll() {
    values.clear();
    Exec("DELETE FROM prefs", "*");
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    // get_if gives null for another type, so an int 1 read through GetFloat gives the default, not
    // 1.0.
    const float* value = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    const std::string* value = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

}  // namespace tw::engine
