#include <gtest/gtest.h>

#include "net/Networking.h"
#include "platform/engine/testing/EngineFixture.h"

namespace Tamblewood::Networking {
namespace {

// A request carries the running game's version, which the engine's device settings hold.
using NetworkingTest = tw::testing::EngineFixture;

TEST_F(NetworkingTest, LoggableUrlDropsCredentialsAndMasksQueryValuesButTheVersion) {
    struct Case {
        std::string url;
        std::string logged;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/api/version?v=1.0.0", "http://127.0.0.1:8765/api/version?v=1.0.0"},
        {"https://host/api/user?token=abc&v=2.0", "https://host/api/user?token=***&v=2.0"},
        {"https://ana:secret@host/api?password=p&empty=", "https://host/api?password=***&empty="},
        {"https://host/cert?4f6a7b", "https://host/cert?***"},
        {"https://host/page#token=abc", "https://host/page"},
        {"https://host/mail@example/x", "https://host/mail@example/x"},  // an @ in the path is no user
        {"not a url?code=1", "not a url?code=***"},
    };
    for (const Case& c : cases) EXPECT_EQ(Networking::LoggableUrl(c.url), c.logged) << c.url;
}

TEST_F(NetworkingTest, BodyWinsOverFieldsAndUnknownMethodsArePost) {
    using tw::http::HttpRequest;
    const auto none = Networking::RequestAuthorization::None;
    HttpRequest withBody =
        Networking::BuildRequest("PUT", "http://h/x", {{"a", "1"}}, std::string("{}"), none);
    EXPECT_EQ(withBody.method, HttpRequest::Method::Put);
    EXPECT_EQ(withBody.bodyKind, HttpRequest::BodyKind::Raw);
    EXPECT_TRUE(withBody.formFields.empty());
    EXPECT_EQ(withBody.connection, HttpRequest::Connection::Close);

    HttpRequest bare = Networking::BuildRequest("OPTIONS", "http://h/x", {}, std::nullopt, none);
    EXPECT_EQ(bare.method, HttpRequest::Method::Post);
    EXPECT_EQ(bare.bodyKind, HttpRequest::BodyKind::None);
}

}  // namespace
}  // namespace Tamblewood::Networking
