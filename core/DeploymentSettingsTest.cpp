/*
 * Checks which source wins when several of them supply the same deployment setting. The tests put
 * a settings file in the engine's persistent data folder or name one through an environment
 * variable, call Load, and compare the results of Get and Find. Taken together they fix the order
 * of precedence: built-in local defaults, then the file, then the environment, then the server
 * override. They also fix how bad input is handled: it is logged, and the usable settings still
 * apply.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/DeploymentSettings.h"
#include "core/GameConfigSetManager.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using Tamblewood::Core::DeploymentSettings;
using Key = DeploymentSettings::Key;

class DeploymentSettingsTest : public tw::testing::CoreFixture {
protected:
    std::filesystem::path DataFolder() const { return engine->GetFolders().persistentData; }
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // a following Load opens the file. Opening truncates, which lets one test replace
    // settings.json halfway through.
    void WriteFile(const std::filesystem::path& path, std::string_view text) { std::ofstream(path) << text; }
};

TEST_F(DeploymentSettingsTest, DevelopmentRolesUseTheLocalServerByDefault) {
    DeploymentSettings settings = DeploymentSettings::Load(DataFolder());
    EXPECT_EQ(settings.Get(Key::ServerUrl), "http://127.0.0.1:8765");
    EXPECT_EQ(settings.Get(Key::ApiLcDev), "http://127.0.0.1:8765");
    EXPECT_EQ(settings.Get(Key::ApiClassroomDev), "http://127.0.0.1:8765");
    // Socket roles use the server address with "/socket.io/" appended, while the API and log roles
    // use it as it is.
    EXPECT_EQ(settings.Get(Key::SocketPartnerDev), "http://127.0.0.1:8765/socket.io/");
    EXPECT_EQ(settings.Get(Key::LogDev), "http://127.0.0.1:8765");
    EXPECT_FALSE(settings.Find(Key::DeveloperAuthorization)) << "no built-in credential";
    // Get answers an unknown key with an empty text, so only Find can tell an unset value from an
    // empty one.
    EXPECT_EQ(settings.Get("no_such_key"), "");
}

TEST_F(DeploymentSettingsTest, SettingsFileThenEnvironmentThenServerFlag) {
    // The slash at the end of server_url is there on purpose: the first expectation below wants it
    // removed. If it were kept, joining "/socket.io/" to the address would give a double slash.
    WriteFile(DataFolder() / "settings.json",
              R"({"server_url": "http://127.0.0.1:9100/", "api_lc_staging": "https://file.test",
                  "socket_lc_dev": "http://rt.test/socket.io/", "developer_authorization": "QUJDREVGR0hJSktMTU5PUA=="})");
    DeploymentSettings fromFile = DeploymentSettings::Load(DataFolder());
    EXPECT_EQ(fromFile.Get(Key::ApiLcDev), "http://127.0.0.1:9100") << "development roles follow the server";
    EXPECT_EQ(fromFile.Get(Key::SocketLcDev), "http://rt.test/socket.io/") << "a role set on its own stays";
    EXPECT_EQ(fromFile.Get(Key::ApiLcStaging), "https://file.test");
    EXPECT_EQ(fromFile.Find(Key::DeveloperAuthorization), "QUJDREVGR0hJSktMTU5PUA==");

    // Both guards are locals of the test body, so their variables are still in force when the
    // manager is built further down.
    tw::testing::ScopedEnvironment staging("TW_API_LC_STAGING", "https://env.test");
    tw::testing::ScopedEnvironment server("TW_SERVER_URL", "http://127.0.0.1:9200");
    DeploymentSettings fromEnvironment = DeploymentSettings::Load(DataFolder());
    EXPECT_EQ(fromEnvironment.Get(Key::ApiLcStaging), "https://env.test");
    EXPECT_EQ(fromEnvironment.Get(Key::ApiPartnerDev), "http://127.0.0.1:9200");

    // The override is static state, not part of one settings object, and has to be set before the
    // manager is constructed. It beats TW_SERVER_URL, so 9300 replaces 9200, but the staging role
    // has its own value and keeps it.
    DeploymentSettings::SetServerOverride("http://127.0.0.1:9300");
    GameConfigSetManager manager;  // reads the running engine's data folder
    EXPECT_EQ(manager.gameConfigSet_Classroom_Dev.baseURL, "http://127.0.0.1:9300");
    EXPECT_EQ(manager.gameConfigSet_Classroom_Dev.socketURL, "http://127.0.0.1:9300/socket.io/");
    EXPECT_EQ(manager.gameConfigSet_LC_Staging_GooglePlay.baseURL, "https://env.test");
}

TEST_F(DeploymentSettingsTest, FileNamedByTheEnvironmentReplacesTheDataFolderFile) {
    WriteFile(DataFolder() / "settings.json", R"({"api_lc_prod": "https://folder.test"})");
    // The file has a name other than settings.json, so only the environment variable can lead Load
    // to it.
    const std::filesystem::path named = DataDir() / "deploy.json";
    WriteFile(named, R"({"api_lc_prod": "https://named.test"})");
    tw::testing::ScopedEnvironment file("TW_SETTINGS_FILE", named.string());
    EXPECT_EQ(DeploymentSettings::Load(DataFolder()).Get(Key::ApiLcProd), "https://named.test");
}

TEST_F(DeploymentSettingsTest, BadSettingsAreReportedAndTheRestStillApplies) {
    // The errors below are provoked, so they are kept off stderr. The switch is static and is
    // turned back on at the end.
    engine::Console::SetEchoToStderr(false);
    WriteFile(DataFolder() / "settings.json", "{not json");
    EXPECT_EQ(DeploymentSettings::Load(DataFolder()).Get(Key::ApiLcDev), "http://127.0.0.1:8765");
    EXPECT_TRUE(LoggedError("is not a JSON object"));

    // One known key with a number for its value, one misspelt key and one good entry: the first
    // two each cause a warning, and the third must still be applied.
    WriteFile(DataFolder() / "settings.json",
              R"({"api_lc_prod": 7, "api_lc_prd": "x", "web_global": "https://w.test"})");
    DeploymentSettings settings = DeploymentSettings::Load(DataFolder());
    EXPECT_TRUE(LoggedWarning("'api_lc_prod' in"));
    EXPECT_TRUE(LoggedWarning("unknown key 'api_lc_prd'"));
    EXPECT_EQ(settings.Get(Key::WebGlobal), "https://w.test");
    // Only the refusal of the number is checked here, not the value that Get falls back to.
    EXPECT_NE(settings.Get(Key::ApiLcProd), "7");

    tw::testing::ScopedEnvironment missing("TW_SETTINGS_FILE", (DataDir() / "absent.json").string());
    DeploymentSettings::Load(DataFolder());
    EXPECT_TRUE(LoggedError("does not exist"));
    engine::Console::SetEchoToStderr(true);
}

TEST_F(DeploymentSettingsTest, TheCredentialIsNeverLogged) {
    engine::Console::SetEchoToStderr(false);
    // The unknown key "x" makes Load log a warning, so the loop below has a message to inspect.
    WriteFile(DataFolder() / "settings.json",
              R"({"developer_authorization": "U2VjcmV0VmFsdWUxMjM0", "x": "y"})");
    DeploymentSettings::Load(DataFolder());
    for (const engine::ConsoleCapture::Entry& entry : console.Entries()) {
        EXPECT_EQ(entry.message.find("U2VjcmV0VmFsdWUxMjM0"), std::string::npos) << entry.message;
    }
    engine::Console::SetEchoToStderr(true);
}

}  // namespace

}  // namespace tw::core
