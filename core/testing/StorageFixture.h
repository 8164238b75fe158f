// Test fixture for the storage and delivery half of the core: a fresh engine whose shipped folder
// is a private copy of the build's generated one (so a test may change scripts), the device
// stand-ins reset, and helpers to prepare the databases and build a game database at an older
// version from the real migration scripts, and frames spaced in real time for network work. Test
// support only.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameDataConstant.h"
#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

// Runs InitDB and the engine's frames until it has finished (at most 300); the final status.
inline Tamblewood::Database::DBEnum::DBStatus InitDatabases(engine::Engine& engine) {
    using Tamblewood::Database::DBCommonManager;
    DBCommonManager::InitDB();
    for (int frame = 0; frame < 300 && DBCommonManager::GetCurrentDBStatus() ==
                                           Tamblewood::Database::DBEnum::DBStatus::NotReady;
         ++frame) {
        engine.RunFrames(1);
    }
    return DBCommonManager::GetCurrentDBStatus();
}

class StorageFixture : public EngineFixture {
protected:
    using DBCommonManager = Tamblewood::Database::DBCommonManager;
    using DBType = Tamblewood::Database::DBEnum::DBType;
    using DBStatus = Tamblewood::Database::DBEnum::DBStatus;

    StorageFixture() {
        shippedDir = dataDir / "shipped";
        std::filesystem::copy(TW_SHIPPED_DIR, shippedDir, std::filesystem::copy_options::recursive);
        RestartEngine();
        device::DeviceSettings::SetLaunchesBrowser(false);
    }

    // Runs InitDB and frames until it has finished; the final status.
    DBStatus PrepareDatabases() { return InitDatabases(GetEngine()); }

    std::filesystem::path ScriptPath(DBType type, int fromVersion) const {
        return std::filesystem::path(DBCommonManager::GetDBUpdateSqlFolderPath(type)) /
               DBCommonManager::GetUpdateSQLFileNameList(type).at(fromVersion);
    }

    // A live game database made by running the shipped scripts up to `version`, as an older
    // release of the game would have left it.
    void MakeGameDBAtVersion(int version) {
        const std::string live = DBCommonManager::GetDBPersistentPath(DBType::GameDB);
        std::filesystem::create_directories(std::filesystem::path(live).parent_path());
        std::ofstream(live, std::ios::binary).close();  // SQLite reads an empty file as an empty database
        auto* db = DBCommonManager::GetSqlDB(DBType::GameDB);
        ASSERT_NE(db, nullptr);
        for (int from = 0; from < version; ++from) {
            std::ifstream script(ScriptPath(DBType::GameDB, from));
            std::vector<std::string> lines;
            for (std::string line; std::getline(script, line);) lines.push_back(line);
            ASSERT_TRUE(db->RunScriptInTransaction(lines, from + 1).Ok());
        }
    }

    Tamblewood::Database::SqlConnection& GameDB() { return *DBCommonManager::GetSqlDB(DBType::GameDB); }

    bool HasTable(Tamblewood::Database::SqlConnection& db, const std::string& table) {
        auto rows = db.Query({"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;", {table}});
        return rows.Ok() && rows->size() == 1;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

}  // namespace tw::testing
