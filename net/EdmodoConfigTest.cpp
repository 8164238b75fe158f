/*
 * Checks the addresses built from the sign-in settings, the callback address of each environment,
 * and which pages are read as a callback. The fixture writes a settings file into the engine's
 * data folder and selects Prod, and the hosts in the expectations come from that file. Only the
 * first test calls SetConfig, so the others also show that callbacks are handled without it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/GameConfig.h"
#include "net/EdmodoConfig.h"
#include "platform/engine/testing/EngineFixture.h"

namespace Tamblewood::Networking {
namespace {

using Outcome = EdmodoConfig::LoginCallback::Outcome;

class EdmodoConfigTest : public tw::testing::EngineFixture {
protected:
    EdmodoConfigTest() {
        // The stream is a temporary, so the file is closed and complete when this statement ends,
        // before a test reads a setting. The API address ends in a slash while the expected
        // addresses have no double slash after the host, so the trimming is covered too.
        std::ofstream(GetEngine().GetFolders().persistentData / "settings.json") << R"({
            "edmodo_api_url": "https://api.signin.example/",
            "web_dev": "http://127.0.0.1:8765",
            "web_staging": "http://www.staging.example",
            "web_global": "https://www.product.example"})";
        tw::core::GameConfig::SetEnvironment(tw::core::GameConfigEnum::Environment::Prod);
    }
};

TEST_F(EdmodoConfigTest, TheLoginAddressCarriesTheSettingsPercentEncoded) {
    EXPECT_FALSE(EdmodoConfig::GetLoginURL());  // before the version reply delivered them

    // The redirect address holds "&", "=" and a "{2}" of its own. Put in raw, it would add a query
    // member and could be taken for a placeholder; encoded, "{2}" becomes "%7B2%7D".
    EdmodoConfig::SetConfig("client 7", "https://www.product.example/callback.html?from=app&x={2}", "token",
                            "basic read");

    EXPECT_TRUE(EdmodoConfig::IsInitialized());
    EXPECT_EQ(EdmodoConfig::GetLoginURL(),
              "https://api.signin.example/oauth/authorize?client_id=client%207"
              "&redirect_uri=https%3A%2F%2Fwww.product.example%2Fcallback.html%3Ffrom%3Dapp%26x%3D%7B2%7D"
              "&response_type=token&scope=basic%20read");
    EXPECT_EQ(EdmodoConfig::GetLogoutURL(), "https://api.signin.example/logout?return_to=");
    // The accessor gives the value as it was set; the encoding is applied only while the sign-in
    // address is built.
    EXPECT_EQ(EdmodoConfig::LoginRedirectURL(), "https://www.product.example/callback.html?from=app&x={2}");

    RestartEngine();  // the settings belong to the running game
    EXPECT_FALSE(EdmodoConfig::IsInitialized());
    EXPECT_FALSE(EdmodoConfig::GetLoginURL());
}

TEST_F(EdmodoConfigTest, TheCallbackPageIsThatOfTheConfiguredEnvironment) {
    const struct {
        tw::core::GameConfigEnum::Environment environment;
        const char* callback;
    } cases[] = {
        {tw::core::GameConfigEnum::Environment::Dev, "://127.0.0.1:8765/callback.html"},
        {tw::core::GameConfigEnum::Environment::Staging, "://www.staging.example/callback.html"},
        {tw::core::GameConfigEnum::Environment::Prod, "://www.product.example/callback.html"},
    };
    for (const auto& c : cases) {
        tw::core::GameConfig::SetEnvironment(c.environment);
        EXPECT_EQ(EdmodoConfig::GetLoginCallbackURL(), c.callback);
    }
    // The loop ends on Prod, so Dev is selected again. A plain http page is accepted here because
    // the Dev web site is itself configured with http.
    tw::core::GameConfig::SetEnvironment(tw::core::GameConfigEnum::Environment::Dev);
    EXPECT_TRUE(
        EdmodoConfig::ParseLoginCallback("http://127.0.0.1:8765/callback.html?access_token=t&host=h"));
}

TEST_F(EdmodoConfigTest, OnlyTheCallbackPageItselfIsReadAndItsValuesAreDecoded) {
    // The host differs from the configured one only in letter case and still matches. In the token
    // "%2B" becomes "+" and "%20" a space.
    const auto signedIn = EdmodoConfig::ParseLoginCallback(
        "https://WWW.Product.example/callback.html?access_token=a%2Bb%20c&host=x%2Ey");
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->outcome, Outcome::SignedIn);
    EXPECT_EQ(signedIn->accessToken, "a+b c");
    EXPECT_EQ(signedIn->host, "x.y");

    // Most of these contain the right host or page name somewhere, so a prefix or substring
    // comparison could accept them. In the entry with "@", for example, the product's name is the
    // user part and the host is what follows.
    const char* otherPages[] = {
        "http://www.product.example/callback.html?access_token=t&host=h",  // another scheme
        "https://evil.example/callback.html?access_token=t&host=h",
        "https://www.product.example.evil.example/callback.html?access_token=t&host=h",
        "https://www.product.example@evil.example/callback.html?access_token=t&host=h",
        "https://www.product.example:8443/callback.html?access_token=t&host=h",
        "https://www.product.example/callback.html.evil?access_token=t&host=h",
        "https://www.product.example/x/callback.html?access_token=t&host=h",
        "https://evil.example/?next=://www.product.example/callback.html&access_token=t&host=h",
        "not an address",
    };
    for (const char* page : otherPages) EXPECT_FALSE(EdmodoConfig::ParseLoginCallback(page)) << page;

    // These are all the right page, so a result is present but Refused. The second has a token and
    // a host as well, yet its error decides; "%zz" fails because z is not a hexadecimal digit.
    const char* refusals[] = {
        "https://www.product.example/callback.html?error=access_denied",
        "https://www.product.example/callback.html?access_token=t&host=h&error=late",
        "https://www.product.example/callback.html?access_token=t",
        "https://www.product.example/callback.html?access_token=&host=h",
        "https://www.product.example/callback.html?access_token=%zz&host=h",
        "https://www.product.example/callback.html",
    };
    for (const char* page : refusals) {
        const auto refused = EdmodoConfig::ParseLoginCallback(page);
        // Stops the test on an empty result, since the next lines read through the optional.
        ASSERT_TRUE(refused) << page;
        EXPECT_EQ(refused->outcome, Outcome::Refused) << page;
        EXPECT_TRUE(refused->accessToken.empty());
    }
}

}  // namespace
}  // namespace Tamblewood::Networking
