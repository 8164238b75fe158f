// The permission gate in the configuration scene: missing permissions asked one after another, each
// answer awaited; a refusal stops the requests and keeps the no-permission panel up in the current
// language; the check runs again on return from the settings; the list follows edition and store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/startup/ApplicationFocus.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "screens/gates/AndroidPermissionManager.h"
#include "screens/gates/AndroidPermissionUIManager.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/testing/FakePermissionRequester.h"
#include "screens/gates/testing/GateFixture.h"
#include "screens/start/GameConfigScene.h"
#include "screens/start/PlaceholderScene.h"

namespace tw::screens {
namespace {

using device::DeviceRecorder;
using device::DeviceSettings;
using screens::testing::FakePermissionRequester;
using Result = AndroidPermissionManager::PermissionResult;

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kAudio = "android.permission.RECORD_AUDIO";
// Ends with a slash so that a child's name can be appended directly.
constexpr const char* kPanel = "NoPermissionCanvas/NoPermissionPanel/";

class AndroidPermissionTest : public testing::GateFixture {
protected:
    // The released configuration scene with the gate asking for `required` (the production set is
    // a Rirudadi Zoriva edition on Google Play); `fake` answers in place of the device when given.
    void Launch(std::vector<std::string> required, std::shared_ptr<FakePermissionRequester> fake = nullptr) {
        GameConfigScene::Settings settings;
        // Captures the list and the fake by value, because the scene calls this while it is being
        // built and not here. It also fills gate, which the tests use afterwards.
        settings.addPermissionGate = [this, required, fake](engine::GameObject& object) {
            AndroidPermissionManager& manager = GateScreens::BuildPermissionGate(object);
            // The other three lists stay empty, so under another edition or store the gate would
            // find nothing to ask for.
            manager.googlePlayRequiredPermissions_LC = required;
            if (fake) manager.SetRequester(fake);
            gate = engine::Ref<AndroidPermissionManager>(&manager);
            return &manager;
        };
        GameConfigScene::Register(engine->Scenes(), settings);
        PlaceholderScene::RegisterMissing(engine->Scenes());
        engine->Scenes().Load("GameConfig");
        // Gives the scene time to load and to reach its first request, or to move on when nothing
        // is missing.
        Frames(4);
    }
    // True only when the view reports the panel as shown and the overlay can be found too. Launch
    // must have run first, since gate is empty until then.
    bool PanelShown() const {
        AndroidPermissionUIManager* view = gate->androidPermissionUiManager.Get();
        return view && view->IsPanelShown() && Find("NoPermissionCanvas/PermissionOverlay");
    }
    const std::string& ActiveScene() const { return engine->Scenes().ActiveScene(); }

    engine::Ref<AndroidPermissionManager> gate;
};

// No refusal is set, so the device grants both permissions, the missing list is empty and the
// scene moves on by itself.
TEST_F(AndroidPermissionTest, GrantedPermissionsPassWithoutAnyRequest) {
    Launch({kWrite, kCamera});
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
    EXPECT_TRUE(DeviceRecorder::AuthorizationRequests().empty());
}

TEST_F(AndroidPermissionTest,
       EachAnswerIsAwaitedAndARefusalStopsTheRequestsWithThePanelInTheCurrentLanguage) {
    // This fake holds each request open until Answer is called, which lets the test decide how
    // many frames pass in between. The device requester answers at once and could not show the
    // waiting.
    auto user = std::make_shared<FakePermissionRequester>();
    Launch({kWrite, kCamera, kAudio}, user);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "theres permission to check ::: 3"));
    // All three are missing, yet only the first has been requested.
    ASSERT_EQ(user->requested, std::vector<std::string>{kWrite});
    Frames(10);  // the user takes their time: nothing else is asked meanwhile
    EXPECT_EQ(user->requested.size(), 1u);

    user->Answer(Result::Allow);
    // The routine looks at the answer once a frame, so the second request needs a moment to go
    // out.
    Frames(2);
    ASSERT_EQ(user->requested, (std::vector<std::string>{kWrite, kCamera}));
    EXPECT_FALSE(PanelShown());
    user->Answer(Result::Deny);
    // One frame more than after the Allow, because the routine waits an extra frame between a
    // refusal and opening the panel.
    Frames(3);
    EXPECT_EQ(user->requested.size(), 2u) << "the third is never asked";
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "show we need permission"));
    // A refusal makes no callback, so the scene must stay where it is.
    EXPECT_EQ(ActiveScene(), "GameConfig");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(TextAt(std::string(kPanel) + "Title"), Word("NO_WRITE_EXTERNAL_PERMISSION_TITLE"));
    // The message takes the application's name as a parameter, so the expected text is built the
    // same way, not with Word alone.
    EXPECT_EQ(
        TextAt(std::string(kPanel) + "Message"),
        ui::LanguageManager::Instance()->GetWord("PLEASE_ENABLE_WRITE_SETTINGS", {Word("APP_NAME_LC")}));
    EXPECT_EQ(TextAt(std::string(kPanel) + "QuitButton"), Word("QUIT"));

    // The language changes while the panel is open, and its labels must follow without being
    // opened again.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    EXPECT_EQ(TextAt(std::string(kPanel) + "OpenSettingsButton"), Word("CONFIRM"));
    // Guards the check above: if the word were the same in both languages, a label that never
    // changed would pass as well.
    EXPECT_NE(Word("CONFIRM"), "Confirm");
}

TEST_F(AndroidPermissionTest, ReturningFromTheSettingsChecksAgainAndEntersOnceGranted) {
    // Set before the launch, so the first request is already refused. The device reports that as
    // DenyAndNeverAskAgain, hence the log line expected below.
    DeviceSettings::SetPermissionRefused(kWrite, true);
    Launch({kWrite});
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(
        console.Contains(engine::Console::Severity::Info, "show we need permission, never ask again"));

    // Back in the foreground without a visit to the settings: nothing is asked again.
    Tamblewood::Core::ApplicationFocus::Notify(true);
    Frames(3);
    // The one request is the one from the launch. The settings button has not been pressed, so
    // coming back to the foreground must not start another check.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests().size(), 1u);

    // The click has two effects to verify: the flag that lets the next return trigger a check, and
    // the intent that opens the settings.
    ASSERT_TRUE(finger.Click(std::string(kPanel) + "OpenSettingsButton"));
    EXPECT_TRUE(gate->GetHasClickOpenSettingsBtn());
    ASSERT_EQ(DeviceRecorder::StartedIntents().size(), 1u);
    EXPECT_EQ(DeviceRecorder::StartedIntents()[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");

    // Granted in the settings: the check passes without a request and without the panel again.
    DeviceSettings::SetPermissionRefused(kWrite, false);
    // Losing and then regaining focus imitates the trip to the settings and back.
    Tamblewood::Core::ApplicationFocus::Notify(false);
    Tamblewood::Core::ApplicationFocus::Notify(true);
    // Checked before another frame runs: the flag is lowered during the notification itself, so
    // one visit to the settings leads to one new check.
    EXPECT_FALSE(gate->GetHasClickOpenSettingsBtn());
    Frames(2);
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
    // Still the single request from the launch, because the permission is now granted and the
    // missing list is empty.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests().size(), 1u);
}

// The refusal is needed only to bring up the panel that holds the button. The click leaves a quit
// request on the engine, which the test can read while it keeps running.
TEST_F(AndroidPermissionTest, TheQuitButtonEndsTheApplication) {
    DeviceSettings::SetPermissionRefused(kWrite, true);
    Launch({kWrite});
    ASSERT_TRUE(finger.Click(std::string(kPanel) + "QuitButton"));
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(AndroidPermissionTest, TheRequiredListFollowsEditionAndStore) {
    // A bare manager is enough here, as choosing the list needs neither the scene nor the panel.
    // Each list holds a different word, so a wrong choice shows in the failure.
    auto& manager = engine::GameObject::Create("Gate").AddComponent<AndroidPermissionManager>();
    manager.googlePlayRequiredPermissions_LC = {"lc-google"};
    manager.amazonRequiredPermissions_LC = {"lc-amazon"};
    manager.googlePlayRequiredPermissions_DUNRA = {"other-google"};
    manager.amazonRequiredPermissions_DUNRA = {"other-amazon"};
    using Mode = core::GameConfigEnum::GameMode;
    using Store = core::GameConfigEnum::AndroidAppPlatform;
    struct Case {
        Mode mode;
        Store store;
        const char* list;
    };
    // The third and fifth cases cover the fallbacks: SJ_QQ is not GooglePlay and gets the amazon
    // list, and Classroom is not LearningCenter and gets the DUNRA one.
    for (Case c : {Case{Mode::LearningCenter, Store::GooglePlay, "lc-google"},
                   Case{Mode::LearningCenter, Store::Amazon, "lc-amazon"},
                   Case{Mode::LearningCenter, Store::SJ_QQ, "lc-amazon"},
                   Case{Mode::DUNRA, Store::GooglePlay, "other-google"},
                   Case{Mode::Classroom, Store::Amazon, "other-amazon"}}) {
        // Mode and store are shared configuration and not part of the manager, so both are set
        // anew for every case before the list is read.
        core::GameConfig::SetGameMode(c.mode);
        core::GameConfig::SetAndroidAppPlatform(c.store);
        EXPECT_EQ(manager.RequiredPermissions(), std::vector<std::string>{c.list});
    }
}

}  // namespace

}  // namespace tw::screens
