/*
 * Runs a logout as a chain of steps around the loading overlay. Logout raises the overlay and
 * calls the account service; success goes on to ActionAfterLogout, which loads the edition's
 * scene, while failure lowers the overlay and may open a popup. That popup's confirm button leads
 * to ForceLogout, which joins the success path without a server answer. No state is kept here, so
 * the callbacks capture nothing and do not depend on the panel still existing.
 */
#include "screens/settings/SettingsLogout.h"

#include "core/GameConfig.h"
#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;
using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = Tamblewood::UI::StandardUI::StandardUIEnum::StandardButtonStyle;

void SettingsLogout::SetLoadingShown(bool shown) {
    GameUtil* util = GameUtil::Instance();
    if (!util) return;
    if (shown) {
        util->ShowLoadingCanvas(nullptr, true);
    } else {
        util->HideLoadingCanvas(nullptr);
    }
}

void SettingsLogout::Logout() {
    SetLoadingShown(true);
    SettingsAccountService::Current().Logout([] { ActionAfterLogout(); },
                                             [](ErrorType errorType) {
                                                 // Lowered for every error code, before the popup is
                                                 // considered; the codes that get no popup would
                                                 // otherwise leave the overlay up.
                                                 SetLoadingShown(false);
                                                 if (OffersForceLogout(errorType)) ShowForceLogoutPopup();
                                             },
                                             false);
}

void SettingsLogout::ActionAfterLogout() {
    // Undefined marks an edition that has no scene to go to after a logout.
    core::SceneMapping::Scene next = core::SceneMapping::Scene::Undefined;
    switch (core::GameConfig::GameMode()) {
        case core::GameConfigEnum::GameMode::DUNRA:
            next = core::SceneMapping::Scene::Login;
            break;
        case core::GameConfigEnum::GameMode::LearningCenter:
            next = core::SceneMapping::Scene::VerifyAppData;
            break;
        default:
            break;
    }
    GameUtil* util = GameUtil::Instance();
    if (!util) return;
    // The overlay goes with the scene on a load; an edition that stays would keep it up for good.
    if (next == core::SceneMapping::Scene::Undefined || !util->LoadScene(next))
        util->HideLoadingCanvas(nullptr);
}

// Lists only the codes to leave out, so a code added to the enum later gets the offer by default.
// NetworkError, for example, falls through to true.
bool SettingsLogout::OffersForceLogout(ErrorType errorType) {
    switch (errorType) {
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return false;
        default:
            return true;
    }
}

Tamblewood::Core::AlertPopupController* SettingsLogout::ShowForceLogoutPopup() {
    AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "", "ASK_FOR_FORCE_LOGOUT",
        {AlertPopupButtonDetails("BACK", Style::GeneralYellow_LC, false, true),
         AlertPopupButtonDetails("COMFIRM_FORCE_LOGOUT", Style::GeneralYellow_LC, true, false,
                                 [] { ForceLogout(); })});
    Tamblewood::Core::AlertPopupController* popup = GameUtil::CreateAlertPopupInstance(details);
    if (popup) popup->Show();
    return popup;
}

void SettingsLogout::ForceLogout() {
    SetLoadingShown(true);
    SettingsAccountService::Current().ForceLogout();
    ActionAfterLogout();
}

}  // namespace tw::screens
