#include <sys/stat.h>

#include <fstream>

#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

class PreferencesTest : public testing::EngineFixture {
protected:
    Preferences& Prefs() { return GetEngine().Prefs(); }
    std::filesystem::path File() const { return DataDir() / "data" / "prefs.db"; }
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
    EXPECT_EQ(Prefs().GetInt("TOKEN", 7), 7);
    EXPECT_EQ(Prefs().GetInt("ABSENT", -1), -1);
    EXPECT_EQ(Prefs().GetString("ABSENT", "en"), "en");
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TOKEN", 1.5f), 1.5f);
}

TEST_F(PreferencesTest, FileIsReadableByTheUserOnly) {
    Prefs().SetString("USER_TOKEN", "secret");
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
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
    EXPECT_FALSE(Prefs().HasKey("KEPT"));
    ASSERT_FALSE(Prefs().SetAsideFile().empty());
    EXPECT_TRUE(std::filesystem::exists(Prefs().SetAsideFile())) << "the damaged file is kept for inspection";
    Prefs().SetInt("FRESH", 2);
    RestartEngine();
    EXPECT_EQ(Prefs().GetInt("FRESH"), 2);
}

}  // namespace
}  // namespace tw::engine
