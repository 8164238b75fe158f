// Write-through preference store: int, float and string values by key, read from memory and
// written to an SQLite file (mode 0600) on every change, so a value set survives a crash at once.
// A corrupt or unreadable file, or one that fails SQLite's integrity check at open (a damaged
// index would let keys be stored twice), is reported, set aside beside the original, and replaced
// by a fresh store that keeps whatever rows still read. Owned by the engine; main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace tw::engine {

class Preferences {
public:
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
    static std::unique_ptr<Preferences> InMemory();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A value stored with another type reads as the default, as it would in a game engine's store.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    const std::filesystem::path& File() const { return file; }
    // The file set aside at open because it could not be read; empty when none was.
    const std::filesystem::path& SetAsideFile() const { return setAside; }

private:
    using Value = std::variant<int, float, std::string>;
    Preferences() = default;
    bool OpenFile();
    bool LoadAll();
    bool CheckIntegrity();
    // Moves the unreadable file away; false, said, when it cannot be moved.
    bool SetAsideBroken();
    void Store(std::string_view key, const Value& value);
    void Exec(const char* sql, std::string_view key);

    std::filesystem::path file;  // empty for an in-memory store
    std::filesystem::path setAside;
    sqlite3* db = nullptr;  // owned; closed in the destructor
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace tw::engine
