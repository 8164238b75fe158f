// The session flows that open, check or change a session: the guest logins, the account logins,
// the sign-up, the token check, the profile update and the verification e-mail. Each sends one
// request through the request facade, maps the reply with CheckError, stores a good reply's user
// object and calls exactly one of its caller's callbacks.
#include <nlohmann/json.hpp>

#include "account/AccountSession.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonRead.h"
#include "ui/GeneralLoadingScreen.h"

using Tamblewood::Networking::APICallHandler;
using Replies = AccountReplies;
using Store = AccountStore;
using ServerResponse = AccountReplies::ServerResponse;
using tw::engine::Console;

namespace {

using tw::account::CallIfGiven;
using ErrorType = AccountSession::ErrorType;

// A session request's own reaction to a failure, before the common failure action.
struct FailureSteps {
    std::string_view failedText;  // warned on an error reply
    AccountSession::Action undoFlags;
};

// What a session request's good reply must carry: any "result", or for a login the user object.
enum class GoodReply { AnyResult, UserObject };

// A user object: a JSON object with the session's token.
bool IsUserObject(const nlohmann::json& result) {
    return result.is_object() && !tw::json::ReadString(result, "userToken").empty();
}

// The handlers of a session request: a good reply logs its text and runs onGood with "result";
// every failure logs, undoes the flags and goes through GeneralErrorAction to onFailure. A login
// whose good reply carries no user object opened no session: that is a general failure.
Replies::ReplyHandlers SessionHandlers(std::string_view successText, FailureSteps failure,
                                       std::function<void(const nlohmann::json& result)> onGood,
                                       AccountSession::ErrorCallback onFailure,
                                       GoodReply expected = GoodReply::AnyResult) {
    auto fail = [failure, onFailure](ErrorType errorType, const ServerResponse* reply) {
        if (reply) Console::Warning(failure.failedText);
        CallIfGiven(failure.undoFlags);
        Replies::FailWith(errorType, Replies::FailureMode::WithPopups, onFailure);
    };
    return Replies::MakeOutcomeHandlers(
        [successText, onGood, expected, fail](const ServerResponse& reply, const nlohmann::json& body) {
            const nlohmann::json& result = tw::json::Member(body, "result");
            if (expected == GoodReply::UserObject && !IsUserObject(result)) {
                Console::Warning("The login reply carries no user object.");
                fail(ErrorType::GeneralError, &reply);
                return;
            }
            Console::Log(successText);
            onGood(result);
        },
        fail);
}

// Both guest logins: the device is a guest from the request on, whatever the reply.
Replies::ReplyHandlers GuestLoginHandlers(tw::engine::Ref<AccountSession> self,
                                          AccountSession::JsonCallback onSuccess,
                                          AccountSession::ErrorCallback onFailure) {
    Store::SetIsGuestAccount(1);
    return SessionHandlers(
        "GuestLogin Success.", {"GuestLogin Failed", {}},
        [self, onSuccess](const nlohmann::json& result) {
            if (AccountSession* manager = self.Get())
                manager->UpdateLoggedInUserInfo(result, false, AccountSession::LoginMethodType::Guest);
            CallIfGiven(onSuccess, result);
        },
        std::move(onFailure), GoodReply::UserObject);
}

void HideGeneralLoadingScreen() {
    if (GeneralLoadingScreen* screen = GeneralLoadingScreen::instance()) screen->HideLoadingScreen();
}

}  // namespace

std::string_view AccountSession::LoginTypeString() {
    return GameConfig::GameMode() == GameConfigEnum::GameMode::DUNRA ? GameDataConstant::LoginTypeString_DUNRA
                                                                     : GameDataConstant::LoginTypeString_LC;
}

void AccountSession::SignOutOfGoogle() {
    if (peers.googleSignOut) peers.googleSignOut();
}

void AccountSession::GuestLogin(JsonCallback onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers =
        GuestLoginHandlers(tw::engine::Ref<AccountSession>(this), std::move(onSuccess), std::move(onFailure));
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->GuestLogin(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountSession::SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                             Action onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = GuestLoginHandlers(
        tw::engine::Ref<AccountSession>(this), [onSuccess](const nlohmann::json&) { CallIfGiven(onSuccess); },
        std::move(onFailure));
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->SchoolStudentGuestLogin(schoolName, studentName, std::move(handlers.onSuccess),
                                        std::move(handlers.onFailure));
    }
}

void AccountSession::StoreAccountLogin(const nlohmann::json& userObject, LoginMethodType method) {
    // Only now that the reply is good: a failed login keeps the guest's session.
    if (Store::IsGuestAccount() == 1) {
        // The reset forgets the guest's outside sign-ins, not the one that replaces it: the login
        // panel set that flag, and its Google account must stay signed in.
        const bool isGoogle = method == LoginMethodType::Google && Store::IsGoogleLogin();
        const bool isEdmodo = method == LoginMethodType::Edmodo && Store::IsEdmodoLogin();
        if (isGoogle) Store::SetIsGoogleLogin(false);
        InitAfterLogout(true);
        if (isGoogle) Store::SetIsGoogleLogin(true);
        if (isEdmodo) Store::SetIsEdmodoLogin(true);
    }
    UpdateLoggedInUserInfo(userObject, true, method);
}

void AccountSession::StartLogin(LoginMethodType method, Action undoFlags, JsonCallback onSuccess,
                                ErrorCallback onFailure,
                                const std::function<void(APICallHandler&, ReplyHandlers)>& send) {
    tw::engine::Ref<AccountSession> self(this);
    const bool isGoogle = method == LoginMethodType::Google;
    ReplyHandlers handlers = SessionHandlers(
        isGoogle ? "Google login Success." : "Login Success.", {"Login Failed", std::move(undoFlags)},
        [self, method, onSuccess](const nlohmann::json& result) {
            if (AccountSession* manager = self.Get()) manager->StoreAccountLogin(result, method);
            CallIfGiven(onSuccess, result);
        },
        std::move(onFailure), GoodReply::UserObject);
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) send(*facade, std::move(handlers));
}

void AccountSession::Login(const std::string& username, const std::string& password, JsonCallback onSuccess,
                           ErrorCallback onFailure) {
    StartLogin(LoginMethodType::ZEB, {}, std::move(onSuccess), std::move(onFailure),
               [&](APICallHandler& facade, ReplyHandlers handlers) {
                   facade.UserLogin(username, password, std::string(LoginTypeString()),
                                    std::move(handlers.onSuccess), std::move(handlers.onFailure));
               });
}

void AccountSession::GoogleLogin(const Tamblewood::Networking::GoogleAuthCode& authCode,
                                 JsonCallback onSuccess, ErrorCallback onFailure) {
    tw::engine::Ref<AccountSession> self(this);
    auto undo = [self] {
        if (!Store::IsGoogleLogin()) return;
        if (AccountSession* manager = self.Get()) manager->SignOutOfGoogle();
        Store::SetIsGoogleLogin(false);
    };
    StartLogin(LoginMethodType::Google, std::move(undo), std::move(onSuccess), std::move(onFailure),
               [&](APICallHandler& facade, ReplyHandlers handlers) {
                   facade.GoogleLogin(authCode, std::move(handlers.onSuccess), std::move(handlers.onFailure));
               });
}

void AccountSession::EdmodoLogin(const std::string& accessToken, const std::string& edmodoHost,
                                 JsonCallback onSuccess, ErrorCallback onFailure) {
    StartLogin(
        LoginMethodType::Edmodo, [] { Store::SetIsEdmodoLogin(false); }, std::move(onSuccess),
        std::move(onFailure),
        [&](APICallHandler& facade, ReplyHandlers handlers) {
            facade.EdmodoUserLogin(accessToken, edmodoHost, std::move(handlers.onSuccess),
                                   std::move(handlers.onFailure));
        });
}

void AccountSession::Register(const std::string& username, const std::string& password,
                              JsonCallback onSuccess, RegisterErrorCallback onFailure) {
    tw::engine::Ref<AccountSession> self(this);
    ReplyHandlers handlers = Replies::MakeOutcomeHandlers(
        [self, onSuccess](const ServerResponse&, const nlohmann::json& body) {
            Console::Log("Register Success.");
            const nlohmann::json& result = tw::json::Member(body, "result");
            if (AccountSession* manager = self.Get())
                manager->StoreAccountLogin(result, LoginMethodType::ZEB);
            CallIfGiven(onSuccess, result);
        },
        [onFailure](ErrorType errorType, const ServerResponse* reply) {
            if (reply) Console::Warning("Register Failed");
            if (errorType == ErrorType::GeneralError && reply) {
                std::array<std::string, 2> codeAndMessage = Replies::GetErrorCodeAndMessage(reply);
                Console::Warning("Register Error: Code: " + codeAndMessage[0] +
                                 " Message: " + codeAndMessage[1]);
                // The sign-up screen words the server's own codes; no popup stands in its way.
                if (!codeAndMessage[0].empty()) {
                    CallIfGiven(onFailure, errorType, codeAndMessage);
                    return;
                }
            }
            Replies::FailWith(errorType, Replies::FailureMode::WithPopups, [onFailure](ErrorType type) {
                CallIfGiven(onFailure, type, std::array<std::string, 2>{});
            });
        });
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->Register(username, password, std::string(LoginTypeString()), std::move(handlers.onSuccess),
                         std::move(handlers.onFailure));
    }
}

void AccountSession::VerifyToken(Action onSuccess, ErrorCallback onFailure) {
    tw::engine::Ref<AccountSession> self(this);
    ReplyHandlers handlers = Replies::MakeOutcomeHandlers(
        [self, onSuccess](const ServerResponse&, const nlohmann::json& body) {
            Console::Log("VerifyToken Finished. Token is valid.");
            if (AccountSession* manager = self.Get())
                manager->UpdateLoggedInUserInfo(tw::json::Member(body, "result"), true,
                                                Store::UserLoginMethod());
            CallIfGiven(onSuccess);
        },
        [self, onFailure](ErrorType errorType, const ServerResponse* reply) {
            HideGeneralLoadingScreen();
            // Only a reply says the token is bad; without one the session and its flags stay.
            if (reply) {
                Console::Warning("VerifyToken Finished but the token is invalid.");
                AccountSession* manager = self.Get();
                if (Store::IsGoogleLogin() && manager) manager->SignOutOfGoogle();
                Store::SetIsEdmodoLogin(false);
            }
            Replies::FailWith(errorType, Replies::FailureMode::WithPopups, onFailure);
        });
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->GetUserProfile(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}

void AccountSession::UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                                       Action onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = SessionHandlers(
        "UpdateUserProfile Success.", {"UpdateUserProfile Failed", {}},
        [onSuccess](const nlohmann::json&) { CallIfGiven(onSuccess); }, std::move(onFailure));
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->UpdateUserProfile(schoolName, studentName, std::move(handlers.onSuccess),
                                  std::move(handlers.onFailure));
    }
}

void AccountSession::RequestVerifyEmail(Action onSuccess, ErrorCallback onFailure) {
    ReplyHandlers handlers = SessionHandlers(
        "RequestVerifyEmail Success.", {"RequestVerifyEmail Failed", {}},
        [onSuccess](const nlohmann::json&) { CallIfGiven(onSuccess); }, std::move(onFailure));
    if (APICallHandler* facade = Replies::FacadeOrFail(handlers)) {
        facade->RequestVerifyEmail(std::move(handlers.onSuccess), std::move(handlers.onFailure));
    }
}
