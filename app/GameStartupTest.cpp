#include <gtest/gtest.h>

#include <memory>

#include "app/AccountSettingsBridge.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "core/DeploymentSettings.h"
#include "core/GameDataCtx.h"
#include "core/Log.h"
#include "core/database/DBCommonManager.h"
#include "core/startup/StartupServices.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "net/ConverterHooks.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/testing/EngineFixture.h"
#include "ui/UiShell.h"
#include "ui/settings/SettingsAccountService.h"
#include "ui/settings/SettingsPanelHooks.h"

namespace tw::app {
namespace {

using Tamblewood::Core::DeploymentSettings;
using Tamblewood::Core::GameUtil;
using Tamblewood::Core::ScreenTemplates;
using Tamblewood::Core::StartupServices;
using Tamblewood::Database::DBCommonManager;
using Tamblewood::Networking::ConverterHooks;
using Tamblewood::VextelLog::Log;

class GameStartupTest : public tw::testing::EngineFixture {
protected:
    GameStartupTest() {
        options.server = "http://127.0.0.1:9999";
        GameStartup::InstallServices(GetEngine(), options);
    }

    // What the start-up wiring and a first scene leave in the current engine.
    static void PlayABit() {
        GameDataCtx::Current().isSinglePlayer = false;
        Log::Normal("first run");
        device::DeviceSettings::SetSdkLevel(21);
    }
    static bool HasEveryService() {
        return StartupServices::Hooks().obtainLocalization && StartupServices::Hooks().initAPICallHandler &&
               SettingsPanelHooks::Hooks().addClickSettingLog && SettingsPanelHooks::Hooks().showTermsPanel &&
               ConverterHooks::GetLevelDetailsReader() &&
               dynamic_cast<AccountSettingsBridge*>(&SettingsAccountService::Current()) &&
               DeploymentSettings::ServerOverride() == "http://127.0.0.1:9999";
    }

    LaunchOptions options;
};

TEST_F(GameStartupTest, TwoEnginesInOneProcessShareNoServiceState) {
    using DBStatus = Tamblewood::Database::DBEnum::DBStatus;
    ASSERT_TRUE(HasEveryService());
    PlayABit();
    // No shipped folder here: the preparation fails, which is state too.
    DBCommonManager::InitDB();
    for (int frame = 0; frame < 100 && DBCommonManager::GetCurrentDBStatus() == DBStatus::NotReady; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::Failed);
    GameUtil* firstUtil = GameUtil::Instance();
    ASSERT_NE(firstUtil, nullptr);
    const tw::engine::ObjectId firstUtilId = firstUtil->Id();
    {
        engine::Engine second(engine::Engine::Options{});
        EXPECT_FALSE(StartupServices::Hooks().obtainLocalization || StartupServices::Hooks().wakeUpAudio ||
                     StartupServices::Hooks().initAPICallHandler);
        EXPECT_FALSE(SettingsPanelHooks::Hooks().addClickSettingLog);
        EXPECT_FALSE(ConverterHooks::GetLevelDetailsReader());
        EXPECT_EQ(dynamic_cast<AccountSettingsBridge*>(&SettingsAccountService::Current()), nullptr);
        EXPECT_EQ(DeploymentSettings::ServerOverride(), std::nullopt);
        EXPECT_EQ(ScreenTemplates::Instantiate(tw::ui::UiShell::LoadingScreenPath), nullptr);
        EXPECT_TRUE(GameDataCtx::Current().isSinglePlayer);
        EXPECT_EQ(Log::Instance().Count(), 0);
        EXPECT_EQ(device::DeviceSettings::SdkLevel(), 33);
        EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::NotReady);
        GameUtil* secondUtil = GameUtil::Instance();
        ASSERT_NE(secondUtil, nullptr);
        EXPECT_NE(secondUtil->Id(), firstUtilId);

        // The second run's own start-up leaves the first engine's services alone.
        GameStartup::InstallServices(second, LaunchOptions{});
        PlayABit();
    }
    EXPECT_TRUE(HasEveryService());
    EXPECT_EQ(GameUtil::Instance(), firstUtil);
    EXPECT_FALSE(GameDataCtx::Current().isSinglePlayer);
    EXPECT_EQ(Log::Instance().Count(), 1);
    EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::Failed);
    EXPECT_NE(ScreenTemplates::Instantiate(tw::ui::UiShell::LoadingScreenPath), nullptr);

    RestartEngine();
    EXPECT_FALSE(StartupServices::Hooks().obtainLocalization)
        << "a restarted game installs its services again";
    EXPECT_TRUE(GameDataCtx::Current().isSinglePlayer);
}

TEST_F(GameStartupTest, AnEngineThatIsNotCurrentGetsNothing) {
    RestartEngine();
    {
        engine::Engine inner(engine::Engine::Options{});
        GameStartup::InstallServices(*engine, options);
        EXPECT_TRUE(LoggedError("the engine given is not the current one; nothing installed."));
        EXPECT_FALSE(StartupServices::Hooks().obtainLocalization);
    }
    EXPECT_FALSE(StartupServices::Hooks().obtainLocalization);
}

}  // namespace
}  // namespace tw::app
