// GameManager: the ready-made popups.
#include "core/GameManager.h"
#include "core/LocalizedTextSource.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"

namespace tw::core {
namespace {

using Tamblewood::Core::AlertPopupController;
using Tamblewood::Core::GameUtil;
using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = AlertPopupButtonDetails::StandardButtonStyle;

// Names for the two switches each button takes after its style: first the sound, then whether a
// press hides the popup.
constexpr bool kConfirmSound = true;
constexpr bool kCancelSound = false;
constexpr bool kHides = true;
constexpr bool kStaysOpen = false;

// Gives back null when no popup could be made, and the network error popups hand that on to their
// caller.
AlertPopupController* CreateAndShow(const AlertPopupDetails& details) {
    AlertPopupController* popup = GameUtil::CreateAlertPopupInstance(details);
    if (popup) popup->Show();
    return popup;
}

}  // namespace

// With both switches set the list holds "CLOSE" and then "TRY_AGAIN"; with only canRetry it holds
// "TRY_AGAIN" alone, and closeAction is dropped. With neither set, "CLOSE" is added all the same
// and keeps its action.
GameManager::Popup* GameManager::PopupGeneralNetworkErrorPanel(bool canClose, bool canRetry,
                                                               const std::string& contentStrKey,
                                                               Action closeAction, Action retryAction) {
    std::vector<AlertPopupButtonDetails> buttons;
    // A popup without any button could never be closed.
    if (canClose || !canRetry) {
        buttons.emplace_back("CLOSE", Style::GeneralYellow_LC, kCancelSound, kHides, std::move(closeAction));
    }
    if (canRetry) {
        buttons.emplace_back("TRY_AGAIN", Style::GeneralYellow_LC, kConfirmSound, kHides,
                             std::move(retryAction));
    }
    const std::string content = contentStrKey.empty() ? "SERVER_CONNECTION_FAILED" : contentStrKey;
    return CreateAndShow(
        AlertPopupDetails::CreateLocalizedAlertPopupDetails("", content, std::move(buttons)));
}

GameManager::Popup* GameManager::PopupGeneralNetworkErrorPanel(bool canClose, bool canRetry,
                                                               Action retryAction) {
    // The empty key selects the default connection text, and "CLOSE" gets no action of its own.
    return PopupGeneralNetworkErrorPanel(canClose, canRetry, "", {}, std::move(retryAction));
}

void GameManager::PopupVersionUpdatePanel(bool isShowSkipButton, Action onUpdateBtnClick,
                                          Action onSkipBtnClick) {
    std::vector<AlertPopupButtonDetails> buttons;
    // "SKIP" is the only button here that hides the popup. Without it the popup stays in place
    // however often "UPDATE" is pressed.
    if (isShowSkipButton) {
        buttons.emplace_back("SKIP", Style::GeneralYellow_LC, kCancelSound, kHides,
                             std::move(onSkipBtnClick));
    }
    buttons.emplace_back("UPDATE", Style::GeneralYellow_LC, kConfirmSound, kStaysOpen,
                         std::move(onUpdateBtnClick));
    CreateAndShow(AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "NEW_VERSION_AVAILABLE", "UPDATE_VERSION_TEXT", std::move(buttons)));
}

void GameManager::ShowNoPermissionAlertPopup(Action onConfirmBtnClick, Action onCancelBtnClick) {
    std::vector<AlertPopupButtonDetails> buttons;
    // The buttons are listed in the opposite order to the parameters, so each action must be
    // matched by name and not by position.
    buttons.emplace_back("CANCEL", Style::GeneralWhite_LC, kCancelSound, kHides, std::move(onCancelBtnClick));
    buttons.emplace_back("CONFIRM", Style::GeneralYellow_LC, kConfirmSound, kHides,
                         std::move(onConfirmBtnClick));
    // The app name is looked up first because it is handed over as an argument for the content
    // text; the title's own argument list stays empty.
    const std::string appName = Tamblewood::Core::LocalizedTextSource::GetWord("APP_NAME_LC");
    CreateAndShow(AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "NO_CAMERA_PERMISSION_TITLE", {}, "PLEASE_ENABLE_CAMERA_SETTINGS", {appName}, std::move(buttons)));
}

}  // namespace tw::core
