/*
 * Runs the start-up wiring in real engines and checks where its effects land. The first fixture
 * installs the services with a known server address and looks at state held per engine: beside a
 * second engine, after a restart, and when the engine given is not the current one. The second
 * fixture adds the shipped tables and the scene registration, then loads scenes by name and
 * follows events, account calls and the first language to where they end up. A restart drops what
 * was installed, so a test that restarts must install again before it relies on any service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "account/AccountTracking.h"
#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackingServices.h"
#include "app/AccountSettingsBridge.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/DeploymentSettings.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/Log.h"
#include "core/database/DBCommonManager.h"
#include "core/startup/StartupServices.h"
#include "core/testing/CoreFixture.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "net/ConverterHooks.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/GoogleSignIn.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/socketio/SocketEvent.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"
#include "screens/creative/play/CSGameScene.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/report/IARManager.h"
#include "screens/settings/SettingsAccountService.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "session/SessionHooks.h"
#include "ui/LanguageManager.h"
#include "ui/UiShell.h"

namespace tw::app {
namespace {

using Tamblewood::Core::DeploymentSettings;
using Tamblewood::Core::GameUtil;
using Tamblewood::Core::ScreenTemplates;
using Tamblewood::Core::StartupServices;
using Tamblewood::Database::DBCommonManager;
using Tamblewood::Networking::ConverterHooks;
using Tamblewood::VextelLog::Log;

// Installs the services but registers no scenes, so these tests look only at what the static
// accessors report for the current engine.
class GameStartupTest : public tw::testing::EngineFixture {
protected:
    // The address doubles as a marker: HasEveryService compares it, so an override that was lost
    // or replaced by another engine's start-up shows up there.
    GameStartupTest() {
        options.server = "http://127.0.0.1:9999";
        GameStartup::InstallServices(GetEngine(), options);
    }

    // What the start-up wiring and a first scene leave in the current engine.
    static void PlayABit() {
        // Each of these three values differs from what a fresh engine reports (single player true,
        // no log lines, SDK level 33), so a leak from one engine to another becomes visible.
        core::GameDataCtx::Current().isSinglePlayer = false;
        Log::Normal("first run");
        device::DeviceSettings::SetSdkLevel(21);
    }
    // The hooks and the reader count as present when they are set. The account service needs the
    // cast instead, because Current() returns a reference even in an engine without services, and
    // only the type tells the bridge from what is there by default.
    static bool HasEveryService() {
        return StartupServices::Hooks().obtainLocalization && StartupServices::Hooks().initAPICallHandler &&
               screens::SettingsPanelHooks::Hooks().addClickSettingLog &&
               screens::SettingsPanelHooks::Hooks().showTermsPanel &&
               account::AccountTracking::Hooks().addUsageRecord && ConverterHooks::GetLevelDetailsReader() &&
               dynamic_cast<AccountSettingsBridge*>(&screens::SettingsAccountService::Current()) &&
               DeploymentSettings::ServerOverride() == "http://127.0.0.1:9999";
    }

    LaunchOptions options;
};

// The first engine is filled with state, a second one made in an inner block must start from
// defaults, and closing the block must bring the first one back unchanged. The restart at the end
// shows that the state goes away with its engine.
TEST_F(GameStartupTest, TwoEnginesInOneProcessShareNoServiceState) {
    using DBStatus = Tamblewood::Database::DBEnum::DBStatus;
    ASSERT_TRUE(HasEveryService());
    PlayABit();
    // No shipped folder here: the preparation fails, which is state too.
    DBCommonManager::InitDB();
    // The preparation finishes over several frames. The cap of 100 turns one that never ends into
    // a failed assertion below instead of an endless loop.
    for (int frame = 0; frame < 100 && DBCommonManager::GetCurrentDBStatus() == DBStatus::NotReady; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::Failed);
    GameUtil* firstUtil = GameUtil::Instance();
    ASSERT_NE(firstUtil, nullptr);
    // The id is for the comparison inside the second engine. The pointer is compared later, when
    // the first engine is current again and must return the very same object.
    const engine::ObjectId firstUtilId = firstUtil->Id();
    {
        // Constructing this engine makes it the current one, so every static accessor in the block
        // answers for it until the closing brace destroys it.
        engine::Engine second(engine::Engine::Options{});
        // Joined with "or", so the expectation holds only if all three hooks are unset.
        EXPECT_FALSE(StartupServices::Hooks().obtainLocalization || StartupServices::Hooks().wakeUpAudio ||
                     StartupServices::Hooks().initAPICallHandler);
        EXPECT_FALSE(screens::SettingsPanelHooks::Hooks().addClickSettingLog);
        EXPECT_FALSE(ConverterHooks::GetLevelDetailsReader());
        EXPECT_EQ(dynamic_cast<AccountSettingsBridge*>(&screens::SettingsAccountService::Current()), nullptr);
        EXPECT_EQ(DeploymentSettings::ServerOverride(), std::nullopt);
        // The same call returns an object once the first engine is current again, which shows that
        // the templates are kept per engine too.
        EXPECT_EQ(ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath), nullptr);
        EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);
        EXPECT_EQ(Log::Instance().Count(), 0);
        EXPECT_EQ(device::DeviceSettings::SdkLevel(), 33);
        EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::NotReady);
        GameUtil* secondUtil = GameUtil::Instance();
        ASSERT_NE(secondUtil, nullptr);
        EXPECT_NE(secondUtil->Id(), firstUtilId);

        // The second run's own start-up leaves the first engine's services alone.
        GameStartup::InstallServices(second, LaunchOptions{});
        // Writes the same three values through the same static calls. The log count of 1 expected
        // after the block proves that this line went to the second engine's log; a shared log
        // would hold 2.
        PlayABit();
    }
    EXPECT_TRUE(HasEveryService());
    EXPECT_EQ(GameUtil::Instance(), firstUtil);
    EXPECT_FALSE(core::GameDataCtx::Current().isSinglePlayer);
    EXPECT_EQ(Log::Instance().Count(), 1);
    EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::Failed);
    EXPECT_NE(ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath), nullptr);

    // From here on there is a new engine with nothing installed, so the defaults must be back
    // although the first engine had been filled.
    RestartEngine();
    EXPECT_FALSE(StartupServices::Hooks().obtainLocalization)
        << "a restarted game installs its services again";
    EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);
}

// The fixture's engine is passed while the inner one is current. Neither may receive anything: the
// check inside the block covers the inner engine, the one after it the fixture's.
TEST_F(GameStartupTest, AnEngineThatIsNotCurrentGetsNothing) {
    // Clears what the fixture's constructor installed. Without this the last expectation would
    // find those hooks and fail.
    RestartEngine();
    {
        engine::Engine inner(engine::Engine::Options{});
        GameStartup::InstallServices(*engine, options);
        EXPECT_TRUE(LoggedError("the engine given is not the current one; nothing installed."));
        EXPECT_FALSE(StartupServices::Hooks().obtainLocalization);
    }
    EXPECT_FALSE(StartupServices::Hooks().obtainLocalization);
}

// The game's result panels reach the room socket through the session hooks: the saved room game is
// dropped, and leaving forgets the room's users too.
TEST_F(GameStartupTest, TheResultPanelsDropTheSavedRoomGameAndLeaveTheRoom) {
    classroom::LCGameSocket& rooms = *classroom::LCGameSocket::Instance();
    // Hands the socket an event as if it had arrived from the server, so no connection is needed.
    // The arguments are parsed from JSON text, and the raw text holds just the name, such as
    // ["start_game"].
    const auto receive = [&rooms](std::string_view name, const char* args) {
        rooms.Receive(socketio::SocketEvent{name, nlohmann::json::parse(args),
                                            nlohmann::json::array({name}).dump(), std::nullopt});
    };
    const char* start = R"([{"roomNum":3,"roomID":"room-7","questionID":305,"gameType":"collaboration",
        "playerList":[{"zebID":1,"name":"A","role":"player"}]}])";
    receive("start_game", start);
    ASSERT_TRUE(rooms.GetRoomDetailsJson().has_value());
    session::SessionHooks::Call(session::SessionHooks::Get().resetSavedGameJson);
    EXPECT_FALSE(rooms.GetRoomDetailsJson().has_value());

    // The reset above dropped the game, so it is started again and a user list added. Leaving then
    // has both to forget, and the assertion on the users keeps the last check from passing on a
    // list that was empty all along.
    receive("start_game", start);
    receive("users_in_room", R"([{"total":1,"question_id":305,"userList":[{"id":1,"name":"A"}]}])");
    ASSERT_FALSE(rooms.GetSavedUserJsonList().empty());
    session::SessionHooks::Call(session::SessionHooks::Get().leaveRoom);
    EXPECT_FALSE(rooms.GetRoomDetailsJson().has_value());
    EXPECT_TRUE(rooms.GetSavedUserJsonList().empty());
}

// The analytics wiring on a run with the shipped tables: what the configuration scene's hook
// starts, the front made once the configuration is written, the settings panels' events through
// it, and the report scene in place of its stand-in.
class GameStartupAnalyticsTest : public tw::testing::EngineFixture {
protected:
    // The shipped folder is set before the restart so that the new engine comes up with it.
    // Services and scenes go into that new engine, and a test that restarts once more has to
    // repeat both calls.
    GameStartupAnalyticsTest() {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        GameStartup::InstallServices(GetEngine(), options);
        GameStartup::RegisterScenes(GetEngine(), options);
    }
    // Runs one frame after the request, so that callers can look for the scene's objects straight
    // away.
    void Load(const char* scene) {
        GetEngine().Scenes().Load(scene);
        Frames(1);
    }

    LaunchOptions options;
};

TEST_F(GameStartupAnalyticsTest, TheStartHookTheFrontAndTheSettingsEventsReachTheHostedService) {
    using analytics::TrackingServices;
    // Runs the configuration scene's hook directly, which spares the test from playing that scene.
    StartupServices::Run(StartupServices::Hooks().startTrackingServices, "hosted analytics");
    EXPECT_NE(TrackingServices::CurrentStatus(), TrackingServices::Status::Initial);
    ASSERT_NE(GetEngine().Find("LogMessageManager"), nullptr);

    // The type has to be written before the next scene loads, because the front is made only once
    // the configuration is there.
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    Load("VerifyAppData");
    EXPECT_NE(GetEngine().FindObjectOfType<analytics::TWLogManager>(), nullptr);
    Load("Login");  // counted from here: the front's own first scene has no screen view
    screens::SettingsPanelHooks::Track("tap_settings_open");
    screens::SettingsPanelHooks::Track("tap_settings_music", "on_off", "off");
    // An unknown name leaves a warning and no event, which is why it is missing from the expected
    // list.
    screens::SettingsPanelHooks::Track("no_such_tracker");
    EXPECT_TRUE(LoggedWarning("no tracker named 'no_such_tracker'"));
    // The start may still be under way here, so the record is read only after the status is
    // Started and one more frame has run.
    ASSERT_TRUE(
        WaitFor([] { return TrackingServices::CurrentStatus() == TrackingServices::Status::Started; }));
    Frames(1);
    std::vector<std::string> events;
    for (const auto& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
        // The record holds other kinds of lines as well. Of the events, the Login load gives one
        // screen view and the two known trackers one each, three in all and in that order.
        if (line["type"] == "event") events.push_back(line["name"]);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"screen_view", "tap_settings_open", "tap_settings_music"}));

    // Loaded only after the events were read, so that these scenes cannot add to the list compared
    // above.
    Load("InAppReport");
    EXPECT_NE(screens::IARManager::Instance(), nullptr) << "the report, not its stand-in";
    Load("CreativeSpace");
    EXPECT_NE(GetEngine().FindObjectOfType<screens::CreativeSpaceMapCreationManager>(), nullptr)
        << "the created-map editor, not its stand-in";
}

// The cast gives null both when no manager exists and when another kind does, so each scene name
// must have built the expected type.
TEST_F(GameStartupAnalyticsTest, BothSinglePlayerSceneNamesBuildTheGameScene) {
    for (const char* scene : {"ARGameMode_Single", "ARGameMode_Single_InteractiveLesson"}) {
        Load(scene);
        EXPECT_NE(dynamic_cast<screens::SingleModeGameSceneManager*>(
                      session::CodingGameSceneManagerBase::Instance()),
                  nullptr)
            << scene;
    }
    Load("ARGameMode_CreativeSpace");
    EXPECT_NE(dynamic_cast<screens::CSGameSceneManager*>(session::CodingGameSceneManagerBase::Instance()),
              nullptr)
        << "the created-map play, not its stand-in";
}

TEST_F(GameStartupAnalyticsTest, AFirstStartUnderAnArabicLocaleTakesArabicOnceTheEditionIsKnown) {
    tw::testing::ScopedEnvironment locale("LANG", "ar_SA.UTF-8");
    // These variables take precedence over LANG, so a value from the machine running the test
    // would decide the language instead of the Arabic one set above.
    tw::testing::ScopedEnvironment noOverride("LC_ALL", std::nullopt);
    tw::testing::ScopedEnvironment noMessages("LC_MESSAGES", std::nullopt);
    tw::testing::ScopedEnvironment noList("LANGUAGE", std::nullopt);
    RestartEngine();  // the data folder has no language stored yet
    LaunchOptions learning;
    learning.configSet = 10;  // the learning edition
    GameStartup::InstallServices(GetEngine(), learning);
    GameStartup::RegisterScenes(GetEngine(), learning);
    Load("GameConfig");
    // Loading the scene only begins the configuration. The language depends on the edition, so the
    // test waits for the mode and gives it two more frames before looking.
    ASSERT_TRUE(WaitFor(
        [] { return core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::LearningCenter; }));
    Frames(2);
    ASSERT_NE(ui::LanguageManager::Instance(), nullptr);
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Arab);
    // The fallback of -1 separates a missing entry from a stored language.
    EXPECT_EQ(GetEngine().Prefs().GetInt("SETTING_LANG", -1), static_cast<int>(core::LangType::Arab));

    // A stored choice wins on the next start.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    // The locale is still Arabic and the data folder is kept, so Spanish can only come from the
    // stored choice.
    RestartEngine();
    GameStartup::InstallServices(GetEngine(), learning);
    GameStartup::RegisterScenes(GetEngine(), learning);
    Load("GameConfig");
    Frames(3);
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Spanish);
}

// A Google sign-in client that only counts its sign-outs.
class SignOutCounter : public device::GoogleSignIn {
public:
    explicit SignOutCounter(int& signOuts) : signOuts(signOuts) {}
    tw::Status Configure(device::GoogleSignInConfiguration) override { return tw::Status::Success(); }
    bool IsConfigured() const override { return true; }
    // Both sign-ins drop their completion without calling it, so a test must not wait for one to
    // finish with this client.
    void SignIn(Completion) override {}
    void SignInSilently(Completion) override {}
    void SignOut() override { ++signOuts; }

private:
    int& signOuts;  // the test's counter, which outlives the client
};

TEST_F(GameStartupAnalyticsTest, TheAccountLayerSignsOutOfGoogleAndServesTheSettingsPanels) {
    int signOuts = 0;
    device::GoogleSignIn::Install(std::make_unique<SignOutCounter>(signOuts));
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    Load("VerifyAppData");
    // Tracked early and looked for only at the end, since the event may take some frames to reach
    // the record.
    account::AccountTracking::Track("tap_app_update_skip");
    // Gives the forced logout something to undo: a token to clear, and a Google login that calls
    // for a Google sign-out.
    account::AccountStore::SetToken("tok-1");
    account::AccountStore::SetIsGoogleLogin(true);

    // No converter was chosen in this run: the settings panels' calls reach the account layer and
    // are refused there, rather than answered by a stand-in.
    screens::SettingsAccountService& settings = screens::SettingsAccountService::Current();
    // Stays empty until the error callback runs, so the comparison below fails on a missing answer
    // as well as on a different error.
    std::optional<core::AccountErrorType> refused;
    settings.RequestVerifyEmail({}, [&](core::AccountErrorType error) { refused = error; });
    Frames(2);
    EXPECT_EQ(refused, core::AccountErrorType::GeneralError);
    // The refused request must leave the session alone. This also ties the token's disappearance
    // further down to ForceLogout.
    EXPECT_TRUE(account::AccountStore::GetHasToken());

    settings.ForceLogout();
    EXPECT_FALSE(account::AccountStore::GetHasToken());
    EXPECT_EQ(signOuts, 1);
    // The record is read afresh on each try, until the event appears or the wait gives up.
    ASSERT_TRUE(WaitFor([] {
        for (const auto& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
            if (line["name"] == "tap_app_update_skip") return true;
        }
        return false;
    })) << "the account screens' tracker events reach the hosted service";
}

}  // namespace
}  // namespace tw::app
