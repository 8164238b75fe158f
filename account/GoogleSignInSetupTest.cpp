/*
 * Takes the one shared client through three settings: no client id, an id with an unusable page,
 * and the id alone. The order matters, because the first two steps expect the client to be still
 * unconfigured and only the last configures it.
 */
#include <gtest/gtest.h>

#include "account/GoogleSignInSetup.h"
#include "core/testing/CoreFixture.h"
#include "platform/device/GoogleSignIn.h"

namespace tw::account {
namespace {

using tw::testing::ScopedEnvironment;

class GoogleSignInSetupTest : public tw::testing::CoreFixture {};

TEST_F(GoogleSignInSetupTest, TheClientIsConfiguredOnlyWithAClientIdFromTheSettings) {
    {
        ScopedEnvironment none{"TW_GOOGLE_CLIENT_ID", std::nullopt};
        EXPECT_EQ(GoogleSignInSetup::ConfigureClient().GetCode(), tw::Status::Code::NotFound);
        EXPECT_FALSE(device::GoogleSignIn::Client().IsConfigured());
    }
    // Lives to the end of the test, so both remaining steps see the id.
    ScopedEnvironment id{"TW_GOOGLE_CLIENT_ID", "desktop-client-7.apps.example"};
    {
        ScopedEnvironment page{"TW_GOOGLE_AUTHORIZATION_URL", "file:///etc/passwd"};
        EXPECT_EQ(GoogleSignInSetup::ConfigureClient().GetCode(), tw::Status::Code::Invalid);
        EXPECT_FALSE(device::GoogleSignIn::Client().IsConfigured());
    }
    EXPECT_TRUE(GoogleSignInSetup::ConfigureClient().Ok()) << "Google's own page by default";
    EXPECT_TRUE(device::GoogleSignIn::Client().IsConfigured());
}

}  // namespace

}  // namespace tw::account
