/*
 * Checks how a reply body becomes the fields of the envelope, for JSON and for text that does not
 * parse, and when the developer credential yields a header. The envelope tests work on plain
 * values without an engine. The credential test needs the fixture, because it writes a settings
 * file into the engine's persistent data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/DeveloperCredential.h"
#include "core/ServerResponse.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using Tamblewood::Networking::ErrorResponse;
using Tamblewood::Networking::ServerResponse;

TEST(ServerResponseTest, EnvelopeFromJsonText) {
    struct Case {
        std::string body;
        bool success;
        std::size_t results, errors, messages;
        bool hasInfo;
    };
    // The third row gives success as the text "true", which is not a boolean and reads as false.
    // The last shows that a null "result_info" still counts as present.
    const Case cases[] = {
        {R"({"success":true,"result":[{"id":1}]})", true, 1, 0, 0, false},
        {R"({"success":false,"errors":[{"code":20002}],"messages":["taken"],"result_info":{"page":1}})",
         false, 0, 1, 1, true},
        {R"({"success":"true","result":{"uniqueId":"q1","traps":"2"}})", false, 2, 0, 0, false},
        {R"({"result_info":null})", false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        ServerResponse response;
        response.setServerResponse(c.body);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(response.serverResponseCode, c.body);
        EXPECT_EQ(response.success, c.success);
        // size() counts the elements of an array but the members of an object, so the result with
        // uniqueId and traps expects 2.
        EXPECT_EQ(response.result.size(), c.results);
        EXPECT_EQ(response.error.size(), c.errors);
        EXPECT_EQ(response.messages.size(), c.messages);
        EXPECT_EQ(response.result_info.has_value(), c.hasInfo);
    }
    ServerResponse object;
    object.setServerResponse(R"({"success":true,"result":{"uniqueId":"q1"}})");
    EXPECT_EQ(object.result["uniqueId"], "q1") << "an object result is kept for the caller";
}

TEST(ServerResponseTest, NonJsonTextLeavesTheEnvelopeEmpty) {
    // An HTML page, an empty text and an object cut off before its brace: parsing fails for each,
    // and setServerResponse returns before it assigns a field.
    for (const char* body : {"<html>502 Bad Gateway</html>", "", "{\"success\":true"}) {
        ServerResponse response;
        response.statusCode = 502;
        response.setServerResponse(body);
        EXPECT_FALSE(response.success) << body;
        EXPECT_FALSE(response.serverResponseCode) << body;
        EXPECT_TRUE(response.result.empty() && response.result.is_array()) << body;
        EXPECT_EQ(response.statusCode, 502) << "set by the HTTP front, untouched";
    }
    ServerResponse array;
    // This text does parse, so the body is kept, while the members fall back to their defaults
    // because an array has none.
    array.setServerResponse("[1,2]");
    EXPECT_EQ(array.serverResponseCode, "[1,2]");
    EXPECT_FALSE(array.success);
    EXPECT_TRUE(array.result.empty());

    ErrorResponse failure;
    EXPECT_FALSE(failure.result);
    EXPECT_EQ(failure.statusCode, 0);
    EXPECT_TRUE(failure.headers.empty() && failure.message.empty() && failure.type.empty());
}

class DeveloperCredentialTest : public tw::testing::CoreFixture {};

TEST_F(DeveloperCredentialTest, OnlyARequestThatAsksCarriesTheConfiguredValue) {
    using Authorization = Tamblewood::Core::DeveloperCredential::RequestAuthorization;
    engine::Console::SetEchoToStderr(false);
    // Asked before the settings file is written: there is no header, and the warning names the
    // missing key.
    EXPECT_FALSE(Tamblewood::Core::DeveloperCredential::HeaderFor(Authorization::DeveloperCredential));
    EXPECT_TRUE(LoggedWarning("'developer_authorization' is not set"));

    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next call reads it.
    std::ofstream(GetEngine().GetFolders().persistentData / "settings.json")
        << R"({"developer_authorization":"QUJDREVGR0hJSktMTU5PUA=="})";
    auto header = Tamblewood::Core::DeveloperCredential::HeaderFor(Authorization::DeveloperCredential);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->first, "Authorization");
    // The configured text is passed on unchanged, with no scheme word put in front.
    EXPECT_EQ(header->second, "QUJDREVGR0hJSktMTU5PUA==");
    // Asking is per request: the next request that does not ask gets nothing.
    EXPECT_FALSE(Tamblewood::Core::DeveloperCredential::HeaderFor(Authorization::None));
    EXPECT_TRUE(Tamblewood::Core::DeveloperCredential::HeaderFor(Authorization::DeveloperCredential));
    engine::Console::SetEchoToStderr(true);
}

}  // namespace

}  // namespace tw::core
