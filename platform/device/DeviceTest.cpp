/*
 * Checks the simulated device through its public calls: permissions, intents, the system browser,
 * and web views. Tests change DeviceSettings, act, and then read DeviceRecorder to see what was
 * asked of the platform. Settings and records live with an engine, so two tests add or remove
 * engines to check where that state begins and ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/device/Activity.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/SystemBrowser.h"
#include "platform/device/WebView.h"
#include "platform/engine/Console.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::device {
namespace {

// The settings and records belong to the fixture's engine.
class DeviceTest : public tw::testing::EngineFixture {
protected:
    // Runs before each test body, so opening an address is recorded without starting a real
    // browser.
    DeviceTest() { DeviceSettings::SetLaunchesBrowser(false); }
};

TEST_F(DeviceTest, PermissionsAreGrantedUntilASettingRefusesThem) {
    const Activity& activity = Activity::Current();
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.CAMERA"), Activity::PermissionGranted);

    DeviceSettings::SetPermissionRefused("android.permission.CAMERA", true);
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.CAMERA"), Activity::PermissionDenied);
    // Refusing the camera must leave other permission names granted.
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.RECORD_AUDIO"), Activity::PermissionGranted);
    EXPECT_FALSE(activity.RequestUserAuthorization("android.permission.CAMERA"));
    // Checks leave no record; the single entry comes from the request above, which was recorded
    // although it was refused.
    EXPECT_EQ(DeviceRecorder::AuthorizationRequests(), std::vector<std::string>{"android.permission.CAMERA"});

    DeviceSettings::SetPermissionRefused("android.permission.CAMERA", false);
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.CAMERA"), Activity::PermissionGranted);
}

TEST_F(DeviceTest, StartedIntentsAreRecorded) {
    Activity::Current().StartActivity(Intent{"android.settings.APPLICATION_DETAILS_SETTINGS", "package:x",
                                             "c", Intent::FlagActivityNewTask});
    auto intents = DeviceRecorder::StartedIntents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].data, "package:x");
    EXPECT_EQ(intents[0].flags, 0x10000000);
}

TEST_F(DeviceTest, BrowserOpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/terms?lang=en", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/\nline", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(SystemBrowser::IsWebAddress(c.url), c.opened) << c.url;
        EXPECT_EQ(SystemBrowser::Open(c.url), c.opened) << c.url;
        // Refused addresses must leave no record, so the expected list holds just the first two
        // cases, in order.
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), expected);
    EXPECT_TRUE(LoggedWarning("only http and https"));
}

TEST_F(DeviceTest, EachEngineStartsFromTheDefaultDevice) {
    // Every value set here differs from its default, so state shared between engines would show up
    // in the checks on the second one.
    DeviceSettings::SetSdkLevel(21);
    DeviceSettings::SetPermissionRefused("android.permission.CAMERA", true);
    DeviceSettings::SetApplication("9.9.9", 99, "org.example.other");
    Activity::Current().StartActivity(Intent{"android.intent.action.VIEW", "package:x", "", 0});
    {
        // While it lives, the second engine is the current one, and the static calls below reach
        // its state; when the block ends, the first is current again.
        engine::Engine second(engine::Engine::Options{});
        EXPECT_EQ(DeviceSettings::SdkLevel(), 33);
        EXPECT_FALSE(DeviceSettings::IsPermissionRefused("android.permission.CAMERA"));
        EXPECT_EQ(DeviceSettings::VersionName(), "1.0.0");
        EXPECT_TRUE(DeviceSettings::LaunchesBrowser());
        EXPECT_TRUE(DeviceRecorder::StartedIntents().empty());
        // Written to the second engine alone: after the block the level must read 21, neither 28
        // nor the default 33.
        DeviceSettings::SetSdkLevel(28);
    }
    EXPECT_EQ(DeviceSettings::SdkLevel(), 21) << "the first engine keeps its own device";
    EXPECT_EQ(Activity::Current().PackageName(), "org.example.other");
    EXPECT_EQ(DeviceRecorder::StartedIntents().size(), 1u);
}

TEST_F(DeviceTest, WithoutAnEngineTheDeviceAnswersWithDefaultsAndWarns) {
    DeviceSettings::SetSdkLevel(21);
    // From here until a new engine is made, no engine is running; level 21 went with the old one,
    // so 33 is read.
    engine.reset();
    EXPECT_EQ(DeviceSettings::SdkLevel(), 33);
    EXPECT_TRUE(LoggedWarning("DeviceSettings: no running engine"));
    // Set while no engine runs, so the engine created next must still report the default,
    // ViaLocalAreaNetwork.
    DeviceSettings::SetReachability(DeviceSettings::Reachability::NotReachable);
    engine = std::make_unique<engine::Engine>(engine::Engine::Options{});
    EXPECT_EQ(DeviceSettings::GetReachability(), DeviceSettings::Reachability::ViaLocalAreaNetwork)
        << "what was set without an engine reaches no engine";
}

// Pages go to the system browser; the view keeps their history as a native view would.
TEST_F(DeviceTest, AWebViewOpensPagesInTheBrowserAndKeepsTheirHistory) {
    WebView view;
    EXPECT_FALSE(view.CanGoBack());
    // The history grows to 1, 2 and stands at 2. Going back stands at 1, and loading 3 from there
    // replaces 2, leaving 1, 3.
    EXPECT_TRUE(view.Load("https://a.example/1"));
    EXPECT_TRUE(view.Load("https://a.example/2"));
    EXPECT_FALSE(view.Load("file:///etc/passwd"));  // refused, the history unchanged
    EXPECT_TRUE(view.CanGoBack());
    EXPECT_FALSE(view.CanGoForward());

    view.GoBack();
    EXPECT_EQ(view.CurrentUrl(), "https://a.example/1");
    EXPECT_TRUE(view.CanGoForward());
    EXPECT_TRUE(view.Load("https://a.example/3"));  // drops the page ahead
    EXPECT_FALSE(view.CanGoForward());
    view.Reload();

    // Going back and reloading open their address again, so 1 and 3 each appear twice; the refused
    // file address is missing.
    EXPECT_EQ(DeviceRecorder::OpenedUrls(),
              (std::vector<std::string>{"https://a.example/1", "https://a.example/2", "https://a.example/1",
                                        "https://a.example/3", "https://a.example/3"}));
}

TEST_F(DeviceTest, AWebViewReportsWhatThePlatformTellsIt) {
    // Set before the view is made, because a view takes its own user agent from the platform at
    // the start.
    DeviceSettings::SetWebViewUserAgent("Agent; wv Build");
    // Held by pointer so that the listener below can destroy the view while its event is still
    // being delivered.
    auto view = std::make_unique<WebView>();
    EXPECT_EQ(view->GetUserAgent(), "Agent; wv Build");
    std::vector<std::string> finished;
    view->onPageFinished.AddListener([&](int status, const std::string& url) {
        finished.push_back(std::to_string(status) + " " + url);
        view.reset();  // a listener may end the view
    });
    // The call must survive the view's end inside the listener; `finished` lives outside the view
    // and can still be read afterwards.
    view->NotifyPageFinished(200, "https://a.example/done");
    EXPECT_EQ(finished, std::vector<std::string>{"200 https://a.example/done"});
    EXPECT_EQ(view, nullptr);

    WebView closing;
    closing.Show(false, WebView::Edge::None, 0.4f);
    // With no onShouldClose set, a close request is turned down; once the callback returns true,
    // the same request hides the view.
    EXPECT_FALSE(closing.RequestClose());  // nobody answers: it stays
    closing.onShouldClose = [] { return true; };
    EXPECT_TRUE(closing.RequestClose());
    EXPECT_FALSE(closing.IsShown());
    const std::vector<std::string> calls = DeviceRecorder::WebViewCalls();
    // The recorder covers both views of this test, so the first "create" belongs to the view that
    // the listener ended.
    EXPECT_EQ(calls.front(), "create");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "destroy"), calls.end());
}

}  // namespace
}  // namespace tw::device
