// The program extras of the level scene: the Hour of Code and branded-event certificates, the
// event's enrolment (school and student name) and the logout of its guest accounts. The daily
// question program's panels are the view's (ShowProgram_PBRN).
#include "account/AccountManager.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/InputField.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LearningCenterLevelUIManager.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace tw::screens {

using ProgramType = core::LCEnum::ProgramType;
using Trackers = LevelSceneRecords::Trackers;
using Tamblewood::Core::GameUtil;

namespace {

ProgramType Program() { return account::AccountManager::LCSelectedProgramType(); }

// Tells the failure handlers below when to stop without the network error popup and its retry.
// None counts among these cases too.
bool IsSessionError(account::AccountManager::ErrorType errorType) {
    using ErrorType = account::AccountManager::ErrorType;
    return errorType == ErrorType::None || errorType == ErrorType::TokenExpired ||
           errorType == ErrorType::OtherDeviceLoggedIn || errorType == ErrorType::TokenInvalid;
}

// Does nothing while there is no GameUtil. It needs no scene object, so callbacks can use it even
// after the level manager is gone.
void ShowLoadingCanvas(bool shown) {
    if (GameUtil* util = GameUtil::Instance()) {
        shown ? util->ShowLoadingCanvas(nullptr, true) : util->HideLoadingCanvas(nullptr);
    }
}

// A missing field reads as empty text, which keeps the enrol button disabled.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field.Get() ? field.Get()->GetText() : std::string();
}

}  // namespace

// --- Certificates ---------------------------------------------------------------------------------

void LearningCenterLevelManager::ShowCertificates() {
    // Each path sets both certificate buttons, so nothing stays from a program chosen earlier. The
    // chosen program's button shows even before the program is done, and is told whether it is.
    LearningCenterLevelUIManager* view = uiManager.Get();
    const ProgramType program = Program();
    if (program == ProgramType::HourOfCode) {
        if (view) view->SetHOCCertBtnActive(true, isHOCProgramDone);
        // The congratulating panel opens by itself only once: the account's flag is set as soon as
        // it shows, not when the player confirms it.
        if (isHOCProgramDone && !account::AccountManager::LCHasShownCanGetHOCCertMessage()) {
            // The text is written before the panel appears, so the panel never shows with an old
            // language's words.
            ShowHOCCanGetCertText();
            SetShown(hocCanGetCertPanel, true);
            account::AccountManager::SetLCHasShownCanGetHOCCertMessage(true);
            // While the panel shows, a new language writes its text again.
            if (!hocPanelLangListener.Listening())
                hocPanelLangListener.Listen(*this, &LearningCenterLevelManager::OnLangChangedForHOCPanel);
        }
        if (view) view->SetTWCertBtnActive(false, false);
        return;
    }
    if (program == ProgramType::Tinkerweek) {
        if (view) view->SetTWCertBtnActive(true, isTWProgramDone);
        // Follows the same once-only rule with a flag of its own. No text is written here, so this
        // panel needs no language listener.
        if (isTWProgramDone && !account::AccountManager::LCHasShownCanGetTWCertMessage()) {
            SetShown(canGetTWCertPanel, true);
            account::AccountManager::SetLCHasShownCanGetTWCertMessage(true);
        }
        if (view) view->SetHOCCertBtnActive(false, false);
        return;
    }
    // Every other program has no certificate, so both buttons are hidden.
    if (view) {
        view->SetHOCCertBtnActive(false, false);
        view->SetTWCertBtnActive(false, false);
    }
}

// The listener stays registered after the panel is closed, so a language change must first check
// that the panel is open.
void LearningCenterLevelManager::OnLangChangedForHOCPanel() {
    if (hocCanGetCertPanel.Get() && hocCanGetCertPanel.Get()->ActiveSelf()) ShowHOCCanGetCertText();
}

// One label serves every language, with the font set to match, so the separate Arabic label is
// switched off.
void LearningCenterLevelManager::ShowHOCCanGetCertText() {
    SetShown(hocCanGetCertPanelText_arab, false);
    ui::TextLabel* text = hocCanGetCertPanelText.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!text || !language) return;
    text->Owner().SetActive(true);
    text->SetFontName(language->GetFont());
    text->SetText(language->GetWord("HOC_CAN_GET_CERT_PANEL_CONTENT"));
}

// The button can be pressed before the program is done. It then explains why there is no
// certificate yet, and no page is opened.
void LearningCenterLevelManager::OnHOCGetCertBtnClick() {
    if (!isHOCProgramDone) {
        LevelSceneRecords::Track(Trackers::tap_hoc_get_cert_locked);
        if (engine::GameObject* panel = hocCannotGetCertPanel.Get()) {
            panel->SetActive(true);
            // The children are looked up by path under the panel, so renaming them in the scene
            // would leave their state untouched without an error. As in the other panel, the
            // general label is used and the Arabic one hidden.
            if (engine::GameObject* content = panel->FindChild("Frame/ContentText")) content->SetActive(true);
            if (engine::GameObject* arab = panel->FindChild("Frame/ContentText_arab")) arab->SetActive(false);
        }
        return;
    }
    LevelSceneRecords::Track(Trackers::tap_hoc_get_cert);
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(core::GameDataConstant::HOCGetCertURL(), true,
                                                             true, nullptr, true, "");
}

void LearningCenterLevelManager::OnHOCCannotGetCertPanelCrossBtnClick() {
    LevelSceneRecords::Track(Trackers::tap_hoc_get_cert_locked_close);
    SetShown(hocCannotGetCertPanel, false);
}

// Only closes the panel; the certificate itself is fetched through OnHOCGetCertBtnClick.
void LearningCenterLevelManager::OnHOCCanGetCertPanelConfirmBtnClick() {
    LevelSceneRecords::Track(Trackers::tap_hoc_get_cert_able_to_get);
    SetShown(hocCanGetCertPanel, false);
}

void LearningCenterLevelManager::OnTWGetCertBtnClick() {
    if (!isTWProgramDone) {
        SetShown(cannotGetTWCertPanel, true);
        return;
    }
    // The address ends with the account's UuId, so it is put together at each click and follows a
    // change of account.
    const std::string address = core::GameConfig::BaseURL() +
                                std::string(core::GameDataConstant::TwGetCertPath) +
                                account::AccountManager::UuId();
    core::GameManager::TryOpenURLWithWebViewWithParentalGate(address, false, false, nullptr, false, "");
    // Sent once per event cache.
    if (account::AccountManager::IsNeedToLogGetTWCert()) {
        // Sent straight after the open call, without waiting for a result from the page. Clearing
        // the flag afterwards keeps later clicks from sending it again.
        LevelSceneRecords::TrackNumber(Trackers::dynamic_event_3, analytics::TrackerHelper::GET_CERT_SUCCESS,
                                       account::AccountManager::UserId());
        account::AccountManager::SetIsNeedToLogGetTWCert(false);
    }
}

void LearningCenterLevelManager::OnTWCannotGetCertPanelCrossBtnClick() {
    SetShown(cannotGetTWCertPanel, false);
}
void LearningCenterLevelManager::OnTWCanGetCertPanelConfirmBtnClick() { SetShown(canGetTWCertPanel, false); }

// --- The branded event's enrolment ----------------------------------------------------------------

void LearningCenterLevelManager::SetTinkerweekUI(bool hasEnrolled) {
    // The enrolment form and the enrolled details exclude each other: one call shows the one and
    // hides the other.
    LearningCenterLevelUIManager* view = uiManager.Get();
    if (!view) return;
    SetShown(view->enrollTinkerweekPanel, !hasEnrolled);
    if (hasEnrolled) {
        // The names come from the account store, not from the form, so they must be stored before
        // this runs. A name that was never stored shows as empty text.
        view->ShowTWEnrollInfo(account::AccountManager::TinkerweekEnrollSchoolName().value_or(""),
                               account::AccountManager::TinkerweekEnrollStudentName().value_or(""),
                               account::AccountManager::IsGuestAccount() == 1);
    } else {
        view->HideTWEnrollInfo();
    }
}

// The changed text is ignored and both fields are read again, so the same handler serves either
// field. The button needs text in both; spaces count as text, since nothing is trimmed.
void LearningCenterLevelManager::OnEnrollInfoFieldValueChanged(const std::string&) {
    LearningCenterLevelUIManager* view = uiManager.Get();
    if (!view) return;
    view->SetEnrollTinkerweekBtnInteractable(!FieldText(view->schoolNameInputField).empty() &&
                                             !FieldText(view->studentNameInputField).empty());
}

// Also serves as the retry after a network error, so a retry sends what the fields hold at that
// moment, not the values of the failed attempt. Empty fields are not checked here; the button's
// state does that.
void LearningCenterLevelManager::OnEnrollTinkerweekBtnClick() {
    LearningCenterLevelUIManager* view = uiManager.Get();
    if (!view) return;
    Enroll(FieldText(view->schoolNameInputField), FieldText(view->studentNameInputField));
}

// Shows the loading canvas until the account answers. Success goes to OnEnrolled, which hides it;
// failure hides it first and then decides about the popup.
void LearningCenterLevelManager::Enroll(const std::string& schoolName, const std::string& studentName) {
    account::AccountManager* account = account::AccountManager::Instance();
    if (!account) return;
    ShowLoadingCanvas(true);
    // The answer can come after the scene has ended, so the callbacks hold a Ref, not a plain
    // pointer. The names are copied into the success callback because the parameters are
    // references that may be gone by then.
    engine::Ref<LearningCenterLevelManager> self(this);
    auto onSuccess = engine::IfAlive(self, [schoolName, studentName](LearningCenterLevelManager& live) {
        live.OnEnrolled(schoolName, studentName);
    });
    // Hides the canvas without asking whether the manager still lives, or the loading canvas could
    // stay over the next scene.
    auto onFailure = [self](ErrorType errorType) {
        ShowLoadingCanvas(false);
        if (IsSessionError(errorType)) return;
        core::GameManager::PopupGeneralNetworkErrorPanel(
            false, true, engine::WeakCallback(self, &LearningCenterLevelManager::OnEnrollTinkerweekBtnClick));
    };
    // A player who already has a token keeps the account and gets the names added to its profile.
    // Without a token, a guest account is logged in with them.
    if (account::AccountManager::GetHasToken()) {
        account->UpdateUserProfile(schoolName, studentName, onSuccess, onFailure);
    } else {
        account->SchoolStudentGuestLogin(schoolName, studentName, onSuccess, onFailure);
    }
}

// Stores both names before SetTinkerweekUI(true), which reads them back to show the enrolled
// details. The student's name also becomes the account's display name.
void LearningCenterLevelManager::OnEnrolled(const std::string& schoolName, const std::string& studentName) {
    account::AccountManager::SetIsShowEnrollTinkerweekPanel(false);
    account::AccountManager::SetTinkerweekEnrollSchoolName(schoolName);
    account::AccountManager::SetTinkerweekEnrollStudentName(studentName);
    account::AccountManager::SetDisplayName(studentName);
    SetTinkerweekUI(true);
    ShowLoadingCanvas(false);
    // The user id is read only now, after the login or profile update has succeeded.
    LevelSceneRecords::TrackNumber(Trackers::dynamic_event_1, analytics::TrackerHelper::ENROLL_ACC_SUCCESS,
                                   account::AccountManager::UserId());
}

// --- The event's logout ---------------------------------------------------------------------------

void LearningCenterLevelManager::OnTWLogoutBtnClick() { ShowConfirmTWLogoutPopup(); }

// The logout runs only from the second button. Cancel has no callback, and the logout button's is
// weak, so a press after the manager is gone does nothing.
void LearningCenterLevelManager::ShowConfirmTWLogoutPopup() {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    engine::Ref<LearningCenterLevelManager> self(this);
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back("CANCEL", Style::GeneralWhite_LC, false, true, nullptr);
    buttons.emplace_back("LOGOUT", Style::GeneralRed_LC, true, true,
                         engine::WeakCallback(self, &LearningCenterLevelManager::OnConfirmTWLogoutBtnClick));
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "LOGOUT", "ARE_YOU_SURE_LOGOUT", std::move(buttons));
    // The popup may fail to be created, in which case nothing shows and the player stays logged
    // in.
    if (auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path)) popup->Show();
}

void LearningCenterLevelManager::OnConfirmTWLogoutBtnClick() { TWLogout(); }

// Also serves as the retry of a failed logout, which therefore starts again without asking for
// confirmation a second time.
void LearningCenterLevelManager::TWLogout() {
    account::AccountManager* account = account::AccountManager::Instance();
    if (!account) return;
    ShowLoadingCanvas(true);
    engine::Ref<LearningCenterLevelManager> self(this);
    account->Logout(
        [] {
            // Loading the level scene again builds it afresh for the logged-out state. The
            // callback captures nothing of this manager, so it works even if the manager is gone
            // by then.
            if (GameUtil* util = GameUtil::Instance())
                util->LoadScene(core::SceneMapping::Scene::LearningCenterLevel);
        },
        [self](ErrorType errorType) {
            ShowLoadingCanvas(false);
            // The canvas is already hidden at this point, so a session error leaves the screen
            // usable although no popup follows.
            if (IsSessionError(errorType)) return;
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, engine::WeakCallback(self, &LearningCenterLevelManager::TWLogout));
        },
        false);
}

}  // namespace tw::screens
