// The common failure action of a call, the session popups it raises and their confirm action,
// which ends the session on the device.
#include "account/AccountSession.h"
#include "core/GameManager.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"

namespace tw::account {
namespace {

using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = AlertPopupButtonDetails::StandardButtonStyle;

// One popup of the table: its texts, whether its button hides it, and the button's action.
struct SessionPopup {
    std::string titleKey;
    std::string contentKey;
    bool isHideOnClick = false;
    void (AccountSession::*onConfirm)() = nullptr;  // none: the button only closes the popup
};

std::optional<SessionPopup> SessionPopupOf(AccountSession::AlertPopupType type) {
    using Type = AccountSession::AlertPopupType;
    switch (type) {
        case Type::OtherDeviceLoggedIn:
            return SessionPopup{"OTHER_DEVICE_LOGGED_IN_TITLE", "OTHER_DEVICE_LOGGED_IN", false,
                                &AccountSession::OnConfirmOtherDeviceLoggedInBtnClick};
        case Type::TokenExpired:
            return SessionPopup{"TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", false,
                                &AccountSession::OnConfirmTokenExpiredBtnClick};
        case Type::TokenInvalid:
            return SessionPopup{"TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", false,
                                &AccountSession::OnConfirmTokenInvalidBtnClick};
        case Type::EdmodoStudentLoginBlocked:
            return SessionPopup{"OTHER_DEVICE_LOGGED_IN_TITLE", "EDMODO_LOGIN_REJECT_STUDENT", true, nullptr};
    }
    return std::nullopt;
}

}  // namespace

void AccountSession::ShowGeneralAlertPopup(AlertPopupType type) {
    std::optional<SessionPopup> popup = SessionPopupOf(type);
    if (!popup) {
        engine::Console::Error("contentStrKey = null. Do not show popup.");
        return;
    }
    std::function<void()> onClick;
    if (popup->onConfirm) {
        // The session lives for the whole process; the accessor finds it again at the click.
        onClick = [onConfirm = popup->onConfirm] {
            if (AccountSession* session = AccountSession::Instance()) (session->*onConfirm)();
        };
    }
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back("CONFIRM", Style::GeneralYellow_LC, true, popup->isHideOnClick, std::move(onClick));
    AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        popup->titleKey, popup->contentKey, std::move(buttons));
    if (Tamblewood::Core::AlertPopupController* controller =
            Tamblewood::Core::GameUtil::CreateAlertPopupInstance(details)) {
        controller->Show();
    }
}

void AccountSession::ShowTokenExpiredAlertPopup() { ShowGeneralAlertPopup(AlertPopupType::TokenExpired); }

void AccountSession::ShowOtherDeviceLoggedInPopup() {
    ShowGeneralAlertPopup(AlertPopupType::OtherDeviceLoggedIn);
}

void AccountSession::OnConfirmOtherDeviceLoggedInBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountSession::OnConfirmTokenExpiredBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountSession::OnConfirmTokenInvalidBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountSession::LogoutBySystemWithoutValidToken() {
    engine::Console::Log("OtherDeviceLoggedInAction");
    InitAfterLogout(false);
    // Every edition goes back to its first scene (the home scene, the partner login, the classroom
    // menu); the load takes the popup away with the old scene.
    if (Tamblewood::Core::GameUtil* gameUtil = Tamblewood::Core::GameUtil::Instance()) {
        gameUtil->LoadScene(core::GameManager::GetFirstScene());
    }
}

void AccountSession::GeneralErrorAction(ErrorType errorType, const ErrorCallback& onFailure) {
    engine::Console::Warning("Account Manager Error : " + AccountReplies::ErrorTypeName(errorType));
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
        default:
            break;
    }
    if (onFailure) onFailure(errorType);
}

}  // namespace tw::account
