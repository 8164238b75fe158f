// The stand-in permission gate in the configuration scene: missing permissions asked in order, a refusal
// keeping the no-permission panel up, and the check running again on return from the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/LocalizedTextSource.h"
#include "core/startup/ApplicationFocus.h"
#include "core/startup/GameConfigScene.h"
#include "core/startup/PlaceholderScene.h"
#include "core/startup/StandInPermissionGate.h"
#include "core/startup/StartupServices.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Text.h"

namespace {

using Tamblewood::Core::StandInPermissionGate;
using tw::device::DeviceRecorder;
using tw::device::DeviceSettings;

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kAudio = "android.permission.RECORD_AUDIO";

// Runs the gate inside the configuration scene, with every localized text replaced by its key so
// that a test can tell which key was used. Launch loads the scene and keeps a reference to the
// gate, and the pointer driver clicks the panel's buttons by name.
class StandInPermissionGateTest : public tw::testing::EngineFixture {
protected:
    StandInPermissionGateTest() {
        DeviceSettings::SetLaunchesBrowser(false);
        // Texts as "<key>", with the parameters after it.
        Tamblewood::Core::LocalizedTextSource::Install(
            {.word = [](std::string_view key, const std::vector<std::string>& params) {
                // The word PLEASE_ENABLE_WRITE_SETTINGS with the parameter "<APP_NAME_LC>" becomes
                // "<PLEASE_ENABLE_WRITE_SETTINGS> <APP_NAME_LC>".
                std::string text = "<" + std::string(key) + ">";
                for (const std::string& param : params) text += " " + param;
                return text;
            }});
    }

    // The released configuration scene with the gate asking for `required` in every edition.
    void Launch(std::vector<std::string> required) {
        GameConfigScene::Settings settings;
        // The list is captured by value, so the hook does not depend on Launch's parameter still
        // being there when the scene calls it.
        settings.addPermissionGate = [this, required](tw::engine::GameObject& object) {
            auto& manager = object.AddComponent<StandInPermissionGate>();
            // Only this one list is filled, so tests that use Launch rely on LearningCenter and
            // GooglePlay being the mode and store in force.
            manager.googlePlayRequiredPermissions_LC = required;
            gate = tw::engine::Ref<StandInPermissionGate>(&manager);
            return &manager;
        };
        GameConfigScene::Register(engine->Scenes(), settings);
        Tamblewood::Core::PlaceholderScene::RegisterMissing(engine->Scenes());
        engine->Scenes().Load("GameConfig");
        // A refusal needs two frame waits in the gate before its panel opens, and the frames
        // stepped here must cover those as well as the scene's own start.
        Frames(4);
    }
    // A missing object gives a readable text instead of a null access, so the comparison fails
    // with a clear message. An object that is found must carry a Text itself, which is why button
    // captions are read from their "Text" child.
    std::string PanelText(const std::string& path) const {
        tw::engine::GameObject* object = engine->Find("NoPermissionCanvas/NoPermissionPanel/" + path);
        return object ? object->GetComponent<tw::engine::Text>()->text : "(not shown)";
    }
    const std::string& ActiveScene() const { return engine->Scenes().ActiveScene(); }

    tw::engine::Ref<StandInPermissionGate> gate;
    tw::testing::PointerDriver finger{*engine};
};

// Nothing is marked as refused, so the filter leaves an empty list and the scene moves on without
// a request.
TEST_F(StandInPermissionGateTest, GrantedPermissionsPassWithoutAnyRequest) {
    Launch({kWrite, kCamera});
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
    EXPECT_TRUE(DeviceRecorder::AuthorizationRequests().empty());
}

TEST_F(StandInPermissionGateTest, ARefusalStopsTheRequestsAndKeepsTheNoPermissionPanel) {
    for (const char* permission : {kWrite, kCamera, kAudio})
        DeviceSettings::SetPermissionRefused(permission, true);
    Launch({kWrite, kCamera, kAudio});
    EXPECT_EQ(ActiveScene(), "GameConfig");
    // One entry, though all three are refused: the routine stops at the first, so the camera and
    // audio requests are never made.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests(), std::vector<std::string>{kWrite});
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->IsPanelShown());
    EXPECT_EQ(PanelText("Title"), "<NO_WRITE_EXTERNAL_PERMISSION_TITLE>");
    EXPECT_EQ(PanelText("Message"), "<PLEASE_ENABLE_WRITE_SETTINGS> <APP_NAME_LC>");
    EXPECT_EQ(PanelText("QuitButton/Text"), "<QUIT>");
    EXPECT_EQ(PanelText("OpenSettingsButton/Text"), "<CONFIRM>");
    // The scene logs how many permissions are missing, not how many get asked, hence 3 here
    // against a single request.
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info, "theres permission to check ::: 3"));
}

TEST_F(StandInPermissionGateTest, OnlyMissingPermissionsAreAskedAndNoneAfterARefusal) {
    // The write permission stays granted and is filtered out, which leaves camera and audio, so
    // the log says 2. Camera is asked first and refused, so audio is not reached.
    DeviceSettings::SetPermissionRefused(kCamera, true);
    DeviceSettings::SetPermissionRefused(kAudio, true);
    Launch({kWrite, kCamera, kAudio});
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info, "theres permission to check ::: 2"));
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests(), std::vector<std::string>{kCamera});
    EXPECT_TRUE(gate->IsPanelShown());
}

// Follows the request count through three returns to the foreground: it stays at 1 without a
// settings visit, rises to 2 after a visit that changed nothing, and stays at 2 once the
// permission is granted.
TEST_F(StandInPermissionGateTest, ReturningFromTheSettingsChecksAgainAndEntersOnceGranted) {
    DeviceSettings::SetPermissionRefused(kWrite, true);
    Launch({kWrite});
    ASSERT_TRUE(gate->IsPanelShown());

    // Back in the foreground without a visit to the settings: nothing is asked again.
    Tamblewood::Core::ApplicationFocus::Notify(true);
    Frames(3);
    // The one request is from the launch. The settings flag is still down, so this return starts
    // no new check.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests().size(), 1u);

    ASSERT_TRUE(finger.Click("OpenSettingsButton"));
    EXPECT_TRUE(gate->GetHasClickOpenSettingsBtn());
    ASSERT_EQ(DeviceRecorder::StartedIntents().size(), 1u);
    EXPECT_EQ(DeviceRecorder::StartedIntents()[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");

    // Still refused on return: asked once more, the panel stays.
    Tamblewood::Core::ApplicationFocus::Notify(false);
    // The flag is up now, so coming back makes the scene check again and ask again.
    Tamblewood::Core::ApplicationFocus::Notify(true);
    Frames(3);
    // The flag has been used up by the return, so a further check needs another click on the
    // settings button.
    EXPECT_FALSE(gate->GetHasClickOpenSettingsBtn());
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests().size(), 2u);
    EXPECT_EQ(ActiveScene(), "GameConfig");
    EXPECT_TRUE(gate->IsPanelShown());

    // Granted in the settings this time.
    ASSERT_TRUE(finger.Click("OpenSettingsButton"));
    // The grant has to be in place before the focus returns, because the check that follows reads
    // the device's state at that time.
    DeviceSettings::SetPermissionRefused(kWrite, false);
    Tamblewood::Core::ApplicationFocus::Notify(true);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests().size(), 2u);  // granted at the check, not asked
}

TEST_F(StandInPermissionGateTest, TheQuitButtonEndsTheApplication) {
    DeviceSettings::SetPermissionRefused(kWrite, true);
    Launch({kWrite});
    ASSERT_TRUE(finger.Click("QuitButton"));
    // Only the request to quit is checked; the click goes through the button's handler to the
    // gate, which passes it to the engine.
    EXPECT_TRUE(engine->QuitRequested());
}

// The gate sits on a plain object without the scene, as choosing a list needs only the game
// configuration and the gate's own four lists. Each list holds a different text, so a mix-up shows
// at once.
TEST_F(StandInPermissionGateTest, TheRequiredListFollowsEditionAndStore) {
    auto& manager = tw::engine::GameObject::Create("Gate").AddComponent<StandInPermissionGate>();
    manager.googlePlayRequiredPermissions_LC = {"lc-google"};
    manager.amazonRequiredPermissions_LC = {"lc-amazon"};
    manager.googlePlayRequiredPermissions_DUNRA = {"other-google"};
    manager.amazonRequiredPermissions_DUNRA = {"other-amazon"};
    using Mode = GameConfigEnum::GameMode;
    using Store = GameConfigEnum::AndroidAppPlatform;
    struct Case {
        Mode mode;
        Store store;
        const char* list;
    };
    // Besides the named pairs, two cases test the fallbacks: the store SJ_QQ gets the amazon list,
    // and Classroom gets the DUNRA one.
    for (Case c : {Case{Mode::LearningCenter, Store::GooglePlay, "lc-google"},
                   Case{Mode::LearningCenter, Store::Amazon, "lc-amazon"},
                   Case{Mode::LearningCenter, Store::SJ_QQ, "lc-amazon"},
                   Case{Mode::DUNRA, Store::GooglePlay, "other-google"},
                   Case{Mode::Classroom, Store::Amazon, "other-amazon"}}) {
        // Mode and store are static settings that carry over from the case before, so each case
        // sets both.
        GameConfig::SetGameMode(c.mode);
        GameConfig::SetAndroidAppPlatform(c.store);
        EXPECT_EQ(manager.RequiredPermissions(), std::vector<std::string>{c.list});
    }
}

}  // namespace
