// The session popups and their confirm action, which ends the session on the device.
#include "account/AccountManager.h"
#include "core/GameManager.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"

namespace {

using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = AlertPopupButtonDetails::StandardButtonStyle;

// One popup of the table: its texts, whether its button hides it, and the button's action.
struct SessionPopup {
    std::string titleKey;
    std::string contentKey;
    bool isHideOnClick = false;
    void (AccountManager::*onConfirm)() = nullptr;  // none: the button only closes the popup
};

std::optional<SessionPopup> SessionPopupOf(AccountManager::AlertPopupType type) {
    using Type = AccountManager::AlertPopupType;
    switch (type) {
        case Type::OtherDeviceLoggedIn:
            return SessionPopup{"OTHER_DEVICE_LOGGED_IN_TITLE", "OTHER_DEVICE_LOGGED_IN", false,
                                &AccountManager::OnConfirmOtherDeviceLoggedInBtnClick};
        case Type::TokenExpired:
            return SessionPopup{"TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", false,
                                &AccountManager::OnConfirmTokenExpiredBtnClick};
        case Type::TokenInvalid:
            return SessionPopup{"TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", false,
                                &AccountManager::OnConfirmTokenInvalidBtnClick};
        case Type::EdmodoStudentLoginBlocked:
            return SessionPopup{"OTHER_DEVICE_LOGGED_IN_TITLE", "EDMODO_LOGIN_REJECT_STUDENT", true, nullptr};
    }
    return std::nullopt;
}

}  // namespace

void AccountManager::ShowGeneralAlertPopup(AlertPopupType type) {
    std::optional<SessionPopup> popup = SessionPopupOf(type);
    if (!popup) {
        tw::engine::Console::Error("contentStrKey = null. Do not show popup.");
        return;
    }
    std::function<void()> onClick;
    if (popup->onConfirm) {
        // The account manager lives for the whole process; the accessor finds it again at the click.
        onClick = [onConfirm = popup->onConfirm] {
            if (AccountManager* accountManager = AccountManager::Instance()) (accountManager->*onConfirm)();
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

void AccountManager::ShowTokenExpiredAlertPopup() { ShowGeneralAlertPopup(AlertPopupType::TokenExpired); }

void AccountManager::ShowOtherDeviceLoggedInPopup() {
    ShowGeneralAlertPopup(AlertPopupType::OtherDeviceLoggedIn);
}

void AccountManager::OnConfirmOtherDeviceLoggedInBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountManager::OnConfirmTokenExpiredBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountManager::OnConfirmTokenInvalidBtnClick() { LogoutBySystemWithoutValidToken(); }

void AccountManager::LogoutBySystemWithoutValidToken() {
    tw::engine::Console::Log("OtherDeviceLoggedInAction");
    InitAfterLogout(false);
    // Every edition goes back to its first scene (the home scene, the partner login, the classroom
    // menu); the load takes the popup away with the old scene.
    if (Tamblewood::Core::GameUtil* gameUtil = Tamblewood::Core::GameUtil::Instance()) {
        gameUtil->LoadScene(GameManager::GetFirstScene());
    }
}
