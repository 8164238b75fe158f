/*
 * Exercises the engine's preference store through its real file: values are set, the engine is
 * restarted or stopped, and the next start has to read, repair or give up on what it finds.
 * RestartEngine makes the reads come from disk instead of the old store's memory. Where a test
 * changes the file itself, it ends the engine first and starts it again afterwards. Logged errors
 * and SetAsideFile() show which path the open took.
 */
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

class PreferencesTest : public testing::EngineFixture {
protected:
    Preferences& Prefs() { return GetEngine().Prefs(); }
    std::filesystem::path File() const { return DataDir() / "data" / "prefs.db"; }

    // Runs SQL on the closed store's file, as another program (or a damaged disk) would.
    std::vector<std::string> OnFile(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        EXPECT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // Keeps the first column of each row, with null as an empty string; returning 0 lets
        // sqlite3_exec go on to the next row.
        auto collect = [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    Prefs().SetInt("SETTING_SFX", 1);
    Prefs().SetFloat("VOLUME", 0.25f);
    Prefs().SetString("USER_NAME", "Mei 美");
    Prefs().SetString("EMPTY", "");
    Prefs().SetInt("GONE", 3);
    Prefs().DeleteKey("GONE");
    RestartEngine();
    EXPECT_EQ(Prefs().GetInt("SETTING_SFX"), 1);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("VOLUME"), 0.25f);
    EXPECT_EQ(Prefs().GetString("USER_NAME"), "Mei 美");
    EXPECT_TRUE(Prefs().HasKey("EMPTY"));
    EXPECT_FALSE(Prefs().HasKey("GONE"));

    Prefs().DeleteAll();
    RestartEngine();
    EXPECT_FALSE(Prefs().HasKey("SETTING_SFX"));
}

TEST_F(PreferencesTest, MissingOrMistypedKeysReadAsDefaults) {
    Prefs().SetString("TOKEN", "abc");
    // 7 differs from GetInt's own default of 0, so the answer must be the caller's default.
    EXPECT_EQ(Prefs().GetInt("TOKEN", 7), 7);
    EXPECT_EQ(Prefs().GetInt("ABSENT", -1), -1);
    EXPECT_EQ(Prefs().GetString("ABSENT", "en"), "en");
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TOKEN", 1.5f), 1.5f);
}

TEST_F(PreferencesTest, FileIsReadableByTheUserOnly) {
    Prefs().SetString("USER_TOKEN", "secret");
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideNotFatal) {
    Prefs().SetInt("KEPT", 1);
    engine.reset();
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << "this is not a database, just text that a crash left behind";
    }
    RestartEngine();
    EXPECT_TRUE(LoggedError("set the unreadable store aside"));
    // The text fails before any row is read, so there is nothing to carry over.
    EXPECT_FALSE(Prefs().HasKey("KEPT"));
    ASSERT_FALSE(Prefs().SetAsideFile().empty());
    EXPECT_TRUE(std::filesystem::exists(Prefs().SetAsideFile())) << "the damaged file is kept for inspection";
    Prefs().SetInt("FRESH", 2);
    RestartEngine();
    EXPECT_EQ(Prefs().GetInt("FRESH"), 2);
}

TEST_F(PreferencesTest, AStoreThatCannotBeSetAsideIsNotSaidToBeAndTheRunKeepsSettingsInMemory) {
    engine.reset();
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << "not a database";
    }
    // Every name the file could be moved to in the next minute is taken by a folder that is not empty.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The name ends in whole seconds, so 60 folders cover now to now + 59, and the rename fails as
    // long as the restart falls within them.
    for (auto stamp = now; stamp < now + 60; ++stamp) {
        std::filesystem::path taken = File();
        taken += ".broken-" + std::to_string(stamp);
        std::filesystem::create_directories(taken / "kept");
    }
    RestartEngine();
    EXPECT_TRUE(LoggedError("cannot set the unreadable store '" + File().string() + "' aside"));
    EXPECT_FALSE(LoggedError("set the unreadable store aside as"));
    EXPECT_TRUE(Prefs().SetAsideFile().empty());
    EXPECT_TRUE(LoggedError("settings are kept in memory for this run only"));
    // No database is open by now, so this goes to memory alone.
    Prefs().SetInt("THIS_RUN", 3);
    EXPECT_EQ(Prefs().GetInt("THIS_RUN"), 3);
}

TEST_F(PreferencesTest, StoreWithADamagedIndexIsSetAsideAndKeepsItsValues) {
    Prefs().SetInt("SETTING_SFX", 1);
    Prefs().SetString("LANGUAGE", "zh_HK");
    engine.reset();
    // Point the key index at an empty index tree: the rows stay whole, the index no longer finds them.
    const std::string emptyRoot =
        OnFile(
            "CREATE TABLE spare (k TEXT PRIMARY KEY);"
            "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_spare_1'")
            .at(0);
    // SQLite guards sqlite_master against plain updates; writable_schema lifts that. The row scan
    // in LoadAll does not use this index, so both values still read, while the integrity check
    // finds index entries missing.
    OnFile("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = " + emptyRoot +
           " WHERE name = 'sqlite_autoindex_prefs_1'");

    RestartEngine();
    EXPECT_TRUE(LoggedError("failed its integrity check"));
    ASSERT_FALSE(Prefs().SetAsideFile().empty());
    EXPECT_TRUE(std::filesystem::exists(Prefs().SetAsideFile()));
    EXPECT_EQ(Prefs().GetInt("SETTING_SFX"), 1);
    EXPECT_EQ(Prefs().GetString("LANGUAGE"), "zh_HK");

    // Sets a key that was carried over: with the old index the earlier row would go unfound and a
    // second one be added, so the count of 1 below shows the new index works.
    Prefs().SetInt("SETTING_SFX", 0);
    engine.reset();
    EXPECT_EQ(OnFile("SELECT count(*) FROM prefs WHERE key = 'SETTING_SFX'"), std::vector<std::string>{"1"});
    EXPECT_EQ(OnFile("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    RestartEngine();
    // The default 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs().GetInt("SETTING_SFX", 7), 0);
}

}  // namespace
}  // namespace tw::engine
