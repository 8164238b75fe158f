/*
 * Checks GameConfig, the static access to the runtime configuration in the preference store. Tests
 * either put raw values under the store's keys and read them through GameConfig, or write a whole
 * set through the manager and look at the keys. Restarting the engine in between shows what lasts
 * from one run to the next. The last tests cover the strings derived from the stored mode, program
 * and store.
 */
#include <gtest/gtest.h>

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/GameConfigSetManager.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/Preferences.h"

namespace tw::core {
namespace {

using Mode = GameConfigEnum::GameMode;
using Program = LCEnum::ProgramType;

class GameConfigTest : public tw::testing::CoreFixture {
protected:
    // Asks the engine on each call instead of keeping a reference, so that tests reach the current
    // preferences after RestartEngine() too.
    engine::Preferences& Prefs() { return GetEngine().Prefs(); }
};

// Nothing has been written yet, so these are the values a first start sees before a set is chosen.
TEST_F(GameConfigTest, FreshStoreReadsAsDefaults) {
    EXPECT_EQ(GameConfig::GameMode(), Mode::Brisklark);
    EXPECT_EQ(GameConfig::Environment(), GameConfigEnum::Environment::Dev);
    EXPECT_EQ(GameConfig::AnalyticsType(), GameConfigEnum::AnalyticsType::None);
    EXPECT_EQ(GameConfig::AndroidAppPlatform(), GameConfigEnum::AndroidAppPlatform::GooglePlay);
    EXPECT_EQ(GameConfig::SocketTransportType(), GameConfigEnum::SocketTransportType::None);
    EXPECT_EQ(GameConfig::Region(), GameConfigEnum::Region::Global);
    EXPECT_FALSE(GameConfig::IsUseAssetBundle());
    for (const std::string& text :
         {GameConfig::OverrideBundleId(), GameConfig::BaseURL(), GameConfig::TWLogURL(),
          GameConfig::OrbwickWebBaseURL(), GameConfig::SocketURL(), GameConfig::QuillspaceURL()}) {
        EXPECT_EQ(text, "");
    }
}

TEST_F(GameConfigTest, ReadsStoredValuesAsStoredAndTheBundleSwitchOnlyAsOne) {
    // Only 1 counts as on; 2 reads as off although it isn't zero.
    Prefs().SetInt("IS_USE_ASSET_BUNDLE", 2);
    EXPECT_FALSE(GameConfig::IsUseAssetBundle());
    Prefs().SetInt("IS_USE_ASSET_BUNDLE", 1);
    EXPECT_TRUE(GameConfig::IsUseAssetBundle());
    // Every access reads the store: a value written behind GameConfig's back is seen at once.
    Prefs().SetInt("GAME_CONFIG_GAME_MODE", 4);
    EXPECT_EQ(GameConfig::GameMode(), Mode::Classroom);
    // The number comes back unchanged, with no range check or fallback, so code that switches on
    // the mode has to cope with unexpected values.
    Prefs().SetInt("GAME_CONFIG_GAME_MODE", 9);
    EXPECT_EQ(static_cast<int>(GameConfig::GameMode()), 9);
}

// Every key the two writers fill, with the value of set 1 (all but the classroom platform).
TEST_F(GameConfigTest, WritingASetFillsEveryKeyAndSurvivesARestart) {
    GameConfigSetManager manager;
    const GameConfigSet& set = manager.gameConfigSet_LC_Dev_GooglePlay;
    manager.SetRuntimeGameConfig(set);
    // Separates writing from reading, so the checks below depend on values that were saved and not
    // just held in memory. The manager and its set stay usable across the restart.
    RestartEngine();

    struct IntKey {
        const char* key;
        int value;
    };
    // The numbers are the enumerators of this set: 0 for Dev, 1 for HostedTracking, 0 for
    // GooglePlay, 2 for LearningCenter, 1 for Polling and 0 for Global.
    for (const IntKey& c :
         {IntKey{"TW_ENVIRONMENT", 0}, IntKey{"TW_ANALYTICS_TYPE", 1}, IntKey{"TW_ANDROID_APP_PLATFORM", 0},
          IntKey{"IS_USE_ASSET_BUNDLE", 0}, IntKey{"GAME_CONFIG_GAME_MODE", 2},
          IntKey{"SOCKET_TRANSPORT_TYPE", 1}, IntKey{"GAME_CONFIG_REGION", 0}}) {
        // Several expected values are 0, so the key's presence is checked separately from its
        // value.
        ASSERT_TRUE(Prefs().HasKey(c.key)) << c.key;
        EXPECT_EQ(Prefs().GetInt(c.key, -1), c.value) << c.key;
    }
    struct TextKey {
        const char* key;
        std::string value;
    };
    for (const TextKey& c :
         {TextKey{"TW_OVERRIDE_BUNDLE_ID", set.overrideBundleId}, TextKey{"TW_BASE_URL", set.baseURL},
          TextKey{"TW_TWLOG_URL", set.twLogURL}, TextKey{"ORBWICK_WEB_BASE_URL", set.orbwickWebBaseURL},
          TextKey{"SOCKET_URL", set.socketURL}, TextKey{"QUILLSPACE_URL", set.quillspaceURL}}) {
        // The fallback "?" matches no expected text, so a missing key can't pass for a stored
        // empty string.
        EXPECT_EQ(Prefs().GetString(c.key, "?"), c.value) << c.key;
    }
    EXPECT_EQ(GameConfig::BaseURL(), "http://127.0.0.1:8765");
    EXPECT_EQ(GameConfig::GameMode(), Mode::LearningCenter);
}

// An empty quillspaceURL is skipped when a set is written, so the stored address outlives a change
// of set. The steps cover a store without the key, one that has it, and one that has it after a
// restart.
TEST_F(GameConfigTest, AnEmptyClassroomPlatformKeepsTheAddressOfAnEarlierRun) {
    GameConfigSetManager manager;
    const std::string lcProduction = manager.gameConfigSet_LC_Prod_GooglePlay.quillspaceURL;
    ASSERT_FALSE(lcProduction.empty());
    // Both conditions have to hold first: with an empty production address or a filled Classroom
    // one, the test would prove nothing.
    ASSERT_TRUE(manager.gameConfigSet_Classroom_Dev.quillspaceURL.empty());

    manager.SetRuntimeGameConfig(manager.gameConfigSet_Classroom_Dev);
    EXPECT_FALSE(GetEngine().Prefs().HasKey("QUILLSPACE_URL"));
    manager.SetRuntimeGameConfig(manager.gameConfigSet_LC_Prod_GooglePlay);
    EXPECT_EQ(GameConfig::QuillspaceURL(), lcProduction);

    RestartEngine();
    // Builds the sets again, as a new start would, before choosing the Classroom set.
    GameConfigSetManager nextRun;
    nextRun.SetRuntimeGameConfig(nextRun.gameConfigSet_Classroom_Dev);
    EXPECT_EQ(GameConfig::QuillspaceURL(), lcProduction);
    // The mode did change, so only the empty address was left out and not the whole write.
    EXPECT_EQ(GameConfig::GameMode(), Mode::Classroom);
}

// Walks through pairs of mode and program. In LearningCenter the program picks the tag, and
// FullVersion and Undefined both give plain "lc"; the Classroom, Brisklark and KVQ cases give an
// empty tag.
TEST_F(GameConfigTest, GameModeTagForTheServerFollowsEditionAndProgram) {
    struct Case {
        Mode mode;
        Program program;
        std::string tag;
    };
    const Case cases[] = {
        {Mode::DUNRA, Program::Explorer, "dunra"},
        {Mode::LearningCenter, Program::Explorer, "lc-explorer-program"},
        {Mode::LearningCenter, Program::HourOfCode, "lc-hour-of-code"},
        {Mode::LearningCenter, Program::LearningKit, "lc-learning-kit"},
        {Mode::LearningCenter, Program::Pebblerun, "pebble-run"},
        {Mode::LearningCenter, Program::Tinkerweek, "ferql-zw-mokmql-fvyg-4255"},
        {Mode::LearningCenter, Program::FullVersion, "lc"},
        {Mode::LearningCenter, Program::Undefined, "lc"},
        {Mode::Classroom, Program::Explorer, ""},
        {Mode::Brisklark, Program::Explorer, ""},
        {Mode::KVQ, Program::Undefined, ""},
    };
    for (const Case& c : cases) {
        GameConfig::SetGameMode(c.mode);
        // The selected program is kept under a key of the account store, not among the GameConfig
        // values, so it is written directly.
        Prefs().SetInt(Tamblewood::Core::AccountStoreView::LCSelectedProgramTypeKey,
                       static_cast<int>(c.program));
        // Both numbers go into the message because the cases share one loop and a tag such as "lc"
        // occurs more than once.
        EXPECT_EQ(GameConfig::GetRuntimeGameModeStringForAPI(), c.tag)
            << static_cast<int>(c.mode) << "/" << static_cast<int>(c.program);
    }
}

TEST_F(GameConfigTest, PlatformStringsAndSourceTag) {
    using Store = GameConfigEnum::AndroidAppPlatform;
    EXPECT_EQ(GameConfig::GetAndroidAppPlatformString(Store::GooglePlay), "aos_google");
    EXPECT_EQ(GameConfig::GetAndroidAppPlatformString(Store::SJ_QQ), "aos_baidu");
    EXPECT_EQ(GameConfig::GetAndroidAppPlatformString(Store::Amazon), "aos_amazon");
    // No store has been written yet, so the default GooglePlay decides the string.
    EXPECT_EQ(GameConfig::GetCurrentAndroidAppPlatformString(), "aos_google");
    GameConfig::SetAndroidAppPlatform(Store::Amazon);
    EXPECT_EQ(GameConfig::GetCurrentAndroidAppPlatformString(), "aos_amazon");

    // The mode is still the default Brisklark, which has no source tag; switching to
    // LearningCenter below brings one.
    EXPECT_EQ(GameConfig::GetRuntimeSourceTagForExternalURLCallLog(), "");
    GameConfig::SetGameMode(Mode::LearningCenter);
    EXPECT_EQ(GameConfig::GetRuntimeSourceTagForExternalURLCallLog(), "orbwick-app");
}

}  // namespace

}  // namespace tw::core
