/*
 * Checks how AccountReplies reads reply bodies: the error type, the raw code and message, and the
 * printed name of a type. Each body is a literal text that one helper wraps in a ServerResponse,
 * and the static functions are called on it directly, so no request, session or engine is set up.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/AccountReplies.h"
#include "core/ServerResponse.h"

namespace tw::account {
namespace {

using ErrorType = AccountReplies::ErrorType;
using Tamblewood::Networking::ServerResponse;
// An envelope as the HTTP front fills it, whose body may be anything, JSON or not.
ServerResponse Reply(const std::string& body) {
    // The functions under test parse serverResponseCode, so it is assigned last and holds the
    // exact text, whatever setServerResponse does with a body that is not JSON.
    ServerResponse response;
    response.setServerResponse(body);
    response.serverResponseCode = body;
    return response;
}

// Beyond one row for each known code, the table pins the edges: success wins over a code, "401" as
// text equals 401, the neighbours 402, 404 and 405 stay general, and a code counts even without
// "success". The last rows cover a JSON array, an HTML page and an empty body.
TEST(AccountRepliesCheckError, MapsEveryReplyToOneErrorType) {
    const struct {
        std::string body;
        ErrorType expected;
    } cases[] = {
        {R"({"success": true, "errors": {"code": 401}})", ErrorType::None},
        {R"({"success": false, "errors": {"code": 101}})", ErrorType::OtherDeviceLoggedIn},
        {R"({"success": false, "errors": {"code": 401}})", ErrorType::TokenExpired},
        {R"({"success": false, "errors": {"code": "401"}})", ErrorType::TokenExpired},
        {R"({"success": false, "errors": {"code": 403}})", ErrorType::TokenInvalid},
        {R"({"success": false, "errors": {"code": 406}})", ErrorType::EdmodoStudentLoginBlocked},
        {R"({"success": false, "errors": {"code": 21001}})", ErrorType::IncorrectUsernameOrPassword},
        {R"({"success": false, "errors": {"code": 20002}})", ErrorType::EmailAlreadyUsed},
        {R"({"success": false, "errors": {"code": 20003}})", ErrorType::UsernameAlreadyUsed},
        {R"({"success": false, "errors": {"code": 20004}})", ErrorType::UsernameContainsSpaceSpecial},
        {R"({"success": false, "errors": {"code": 20006}})", ErrorType::UsernameStartWithNumAndSpecial},
        {R"({"success": false, "errors": {"code": 20005}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 402}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 404}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 405}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": "expired"}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": ["no route"]})", ErrorType::GeneralError},
        {R"({"success": false})", ErrorType::GeneralError},
        {R"({"success": "true"})", ErrorType::GeneralError},
        {R"({"errors": {"code": 401}})", ErrorType::TokenExpired},
        {R"([true])", ErrorType::GeneralError},
        {"<html>Bad Gateway</html>", ErrorType::GeneralError},
        {"", ErrorType::GeneralError},
    };
    for (const auto& c : cases) {
        const ServerResponse reply = Reply(c.body);
        // EXPECT lets the loop go on after a mismatch, and the streamed body tells which row
        // failed.
        EXPECT_EQ(AccountReplies::CheckError(&reply), c.expected) << c.body;
    }
    // A null reply and one whose body was never set both stop before the parser, unlike the "" row
    // above, which reaches it and fails there.
    EXPECT_EQ(AccountReplies::CheckError(nullptr), ErrorType::GeneralError);
    const ServerResponse empty;
    EXPECT_EQ(AccountReplies::CheckError(&empty), ErrorType::GeneralError) << "no body at all";
}

// Uses 20005 because CheckError has no type for it, so the sign-up screen can recognise it only by
// these texts.
TEST(AccountRepliesCheckError, ReadsTheServerCodeAndMessageForTheSignUpScreen) {
    const ServerResponse shortPassword =
        Reply(R"({"success": false, "errors": {"code": 20005, "message": "At least 8 characters"}})");
    EXPECT_EQ(AccountReplies::GetErrorCodeAndMessage(&shortPassword),
              (std::array<std::string, 2>{"20005", "At least 8 characters"}));
    // The code arrives as text here and as a number above, and both come out as text; the absent
    // message turns into an empty one.
    const ServerResponse noMessage = Reply(R"({"success": false, "errors": {"code": "20003"}})");
    EXPECT_EQ(AccountReplies::GetErrorCodeAndMessage(&noMessage), (std::array<std::string, 2>{"20003", ""}));
    // The filled "errors" must be ignored, since "success" is true.
    const ServerResponse good = Reply(R"({"success": true, "errors": {"code": 1, "message": "x"}})");
    EXPECT_EQ(AccountReplies::GetErrorCodeAndMessage(&good), (std::array<std::string, 2>{}));
    const ServerResponse notJson = Reply("oops");
    EXPECT_EQ(AccountReplies::GetErrorCodeAndMessage(&notJson), (std::array<std::string, 2>{}));
}

TEST(AccountRepliesCheckError, NamesEveryErrorType) {
    EXPECT_EQ(AccountReplies::ErrorTypeName(ErrorType::TokenExpired), "TokenExpired");
    EXPECT_EQ(AccountReplies::ErrorTypeName(ErrorType::GeneralError), "GeneralError");
    // The cast makes a value that none of the named cases covers, so the number itself is
    // expected; 7 has to stay unused in the enumeration for this to hold.
    EXPECT_EQ(AccountReplies::ErrorTypeName(static_cast<ErrorType>(7)), "7");
}

}  // namespace

}  // namespace tw::account
