#include <gtest/gtest.h>

#include "platform/device/Activity.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/SystemBrowser.h"
#include "platform/engine/Console.h"

namespace tw::device {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() {
        DeviceSettings::Reset();
        DeviceSettings::SetLaunchesBrowser(false);
        DeviceRecorder::Clear();
    }
    ~DeviceTest() override {
        DeviceSettings::Reset();
        DeviceRecorder::Clear();
    }
};

TEST_F(DeviceTest, PermissionsAreGrantedUntilASettingRefusesThem) {
    const Activity& activity = Activity::Current();
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.CAMERA"), Activity::PermissionGranted);

    DeviceSettings::SetPermissionRefused("android.permission.CAMERA", true);
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.CAMERA"), Activity::PermissionDenied);
    EXPECT_EQ(activity.CheckSelfPermission("android.permission.RECORD_AUDIO"), Activity::PermissionGranted);
    EXPECT_FALSE(activity.RequestUserAuthorization("android.permission.CAMERA"));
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
    engine::ConsoleCapture console;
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
        EXPECT_EQ(SystemBrowser::Open(c.url), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), expected);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Warning, "only http and https"));
}

}  // namespace
}  // namespace tw::device
