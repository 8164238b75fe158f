// A local database file as the data folder may hold it after a crash, a full disk or an edit by
// hand: the start-up check that opens both files, reads their versions and updates them with the
// shipped migration scripts. Each input is both files' content in a fresh engine.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/database/DBCommonManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;
using Tamblewood::Database::DBCommonManager;
using DBStatus = Tamblewood::Database::DBEnum::DBStatus;
using DBType = Tamblewood::Database::DBEnum::DBType;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& scratch = tw::fuzz::FreshScratch("database");
    tw::engine::Engine::Options options;
    options.folders.persistentData = scratch / "data";
    options.folders.temporary = scratch / "tmp";
    options.folders.shipped = TW_SHIPPED_DIR;
    fs::create_directories(options.folders.persistentData);
    auto engine = std::make_unique<tw::engine::Engine>(options);
    for (DBType type : {DBType::TWLog, DBType::GameDB}) {
        std::ofstream(DBCommonManager::GetDBPersistentPath(type), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DBCommonManager::InitDB();
    for (int frame = 0; frame < 300 && DBCommonManager::GetCurrentDBStatus() == DBStatus::NotReady; ++frame) {
        engine->Step();
    }
    engine.reset();
    return 0;
}
