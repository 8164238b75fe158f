// Turning a reply into one ErrorType, and the common failure action with its session popups.
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "core/ServerResponse.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace {

// One row of the lookup table that CheckError scans from the top. Each code appears once, so the
// order of the rows does not affect the result.
struct ServerCode {
    int code;
    AccountManager::ErrorType errorType;
};

// The server's codes; every other code, the short password's 20005 included, is a general error.
constexpr ServerCode ServerCodes[] = {
    {101, AccountManager::ErrorType::OtherDeviceLoggedIn},
    {401, AccountManager::ErrorType::TokenExpired},
    {403, AccountManager::ErrorType::TokenInvalid},
    {406, AccountManager::ErrorType::EdmodoStudentLoginBlocked},
    {21001, AccountManager::ErrorType::IncorrectUsernameOrPassword},
    {20002, AccountManager::ErrorType::EmailAlreadyUsed},
    {20003, AccountManager::ErrorType::UsernameAlreadyUsed},
    {20004, AccountManager::ErrorType::UsernameContainsSpaceSpecial},
    {20006, AccountManager::ErrorType::UsernameStartWithNumAndSpecial},
};

// The reply body as a JSON object; none for no body or one that is not JSON.
std::optional<nlohmann::json> ParseBody(const Tamblewood::Networking::ServerResponse* serverResponse) {
    // serverResponseCode holds the text of the reply, not a number. The pointer is tested first,
    // so a null reply and a reply without a body both end here.
    if (!serverResponse || !serverResponse->serverResponseCode) return std::nullopt;
    tw::Result<nlohmann::json> parsed = tw::json::Parse(*serverResponse->serverResponseCode);
    // Only text that does not parse is refused. Valid JSON that is no object, such as [true], gets
    // through, and the member lookups of the callers then find nothing in it.
    if (!parsed.Ok()) return std::nullopt;
    return std::move(parsed.Value());
}

bool IsSuccess(const nlohmann::json& body) {
    const nlohmann::json* success = tw::json::FindMember(body, "success");
    // A missing success member and one that does not read as a boolean both count as failure, so
    // an unclear reply is not taken for a good one.
    return success && tw::json::AsBool(*success).value_or(false);
}

}  // namespace

AccountManager::ErrorType AccountManager::CheckError(const ServerResponse* serverResponse) {
    std::optional<nlohmann::json> body = ParseBody(serverResponse);
    if (!body) return ErrorType::GeneralError;
    // Success is decided before the code is read: a reply with success true and code 401 gives
    // None, not TokenExpired.
    if (IsSuccess(*body)) return ErrorType::None;
    // A code sent as the text "401" reads as 401. A missing or unreadable code becomes 0, which is
    // not in the table and so ends as GeneralError.
    const int code = tw::json::ReadInt(tw::json::Member(*body, "errors"), "code", 0);
    for (const ServerCode& known : ServerCodes) {
        if (known.code == code) return known.errorType;
    }
    return ErrorType::GeneralError;
}

std::array<std::string, 2> AccountManager::GetErrorCodeAndMessage(const ServerResponse* serverResponse) {
    std::optional<nlohmann::json> body = ParseBody(serverResponse);
    if (!body || IsSuccess(*body)) return {};
    // errors refers into body, so body has to stay alive until both strings have been copied out.
    const nlohmann::json& errors = tw::json::Member(*body, "errors");
    // The code is returned as text and need not be in the table. That lets a caller tell 20005
    // apart, which CheckError folds into GeneralError.
    return {tw::json::AsString(tw::json::Member(errors, "code")).value_or(""),
            tw::json::AsString(tw::json::Member(errors, "message")).value_or("")};
}

std::string AccountManager::ErrorTypeName(ErrorType errorType) {
    // There is no default label, so a compiler can warn when a new enumerator has no name here.
    switch (errorType) {
        case ErrorType::None:
            return "None";
        case ErrorType::NetworkError:
            return "NetworkError";
        case ErrorType::TokenExpired:
            return "TokenExpired";
        case ErrorType::OtherDeviceLoggedIn:
            return "OtherDeviceLoggedIn";
        case ErrorType::TokenInvalid:
            return "TokenInvalid";
        case ErrorType::EdmodoStudentLoginBlocked:
            return "EdmodoStudentLoginBlocked";
        case ErrorType::IncorrectUsernameOrPassword:
            return "IncorrectUsernameOrPassword";
        case ErrorType::EmailAlreadyUsed:
            return "EmailAlreadyUsed";
        case ErrorType::UsernameAlreadyUsed:
            return "UsernameAlreadyUsed";
        case ErrorType::UsernameContainsSpaceSpecial:
            return "UsernameContainsSpaceSpecial";
        case ErrorType::UsernameStartWithNumAndSpecial:
            return "UsernameStartWithNumAndSpecial";
        case ErrorType::GeneralError:
            return "GeneralError";
    }
    // Reached only by a value without a case above, which is then named by its number: 7 gives
    // "7".
    return std::to_string(static_cast<int>(errorType));
}

void AccountManager::GeneralErrorAction(ErrorType errorType, const ErrorCallback& onFailure) {
    tw::engine::Console::Warning("Account Manager Error : " + ErrorTypeName(errorType));
    // The popup comes first, so the caller's own reaction happens while it is up.
    switch (errorType) {
        case ErrorType::TokenExpired:
            ShowGeneralAlertPopup(AlertPopupType::TokenExpired);
            break;
        case ErrorType::OtherDeviceLoggedIn:
            ShowGeneralAlertPopup(AlertPopupType::OtherDeviceLoggedIn);
            break;
        case ErrorType::TokenInvalid:
            ShowGeneralAlertPopup(AlertPopupType::TokenInvalid);
            break;
        case ErrorType::EdmodoStudentLoginBlocked:
            ShowGeneralAlertPopup(AlertPopupType::EdmodoStudentLoginBlocked);
            break;
        // The remaining types bring up no popup, so the callback is the only thing that tells the
        // player's screen about them.
        default:
            break;
    }
    // An empty callback is allowed, and the warning and the popup have already happened by then.
    if (onFailure) onFailure(errorType);
}
