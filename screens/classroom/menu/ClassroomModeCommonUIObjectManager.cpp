/*
 * Switches the account corner between its signed-in and signed-out looks and opens and closes its
 * popups. The account store's token decides: it is asked at the start, on a press of the account
 * button and after a logout, and SetButtonTextByLoginStatus turns the answer into what is shown.
 * The sign-in panel and the group dialogue share one overlay, which their setters switch along
 * with them.
 */
#include "screens/classroom/menu/ClassroomModeCommonUIObjectManager.h"

#include "account/AccountManager.h"
#include "platform/engine/GameObject.h"
#include "screens/classroom/menu/ClassroomLoginPanelController.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using account::AccountManager;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

}  // namespace

void ClassroomModeCommonUIObjectManager::Start() {
    Relabel();
    langListener.Listen(*this, &ClassroomModeCommonUIObjectManager::Relabel);
    SetButtonTextByLoginStatus(AccountManager::GetHasToken());
}

void ClassroomModeCommonUIObjectManager::OnDestroy() {
    // Listening ends first, so that no language change calls Relabel on a component that is going.
    langListener.Stop();
    instance.Clear(*this);
}

void ClassroomModeCommonUIObjectManager::Relabel() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    language->SetWord({{profileLogoutBtnText.Get(), "LOGOUT"},
                       {joinEdmodoGroupTitleText.Get(), "CS_JOIN_EDMODO_GROUP_TITLE"},
                       {joinEdmodoGroupDescText.Get(), "CS_JOIN_EDMODO_GROUP_DESC"},
                       {joinEdmodoGroupDontHaveAppText.Get(), "CS_JOIN_EDMODO_GROUP_DONT_HAVE_APP"},
                       {joinEdmodoGroupScanText.Get(), "CS_JOIN_EDMODO_GROUP_SCAN_QR_DOWNLOAD"},
                       {buttonText.Get(), "CS_PAIR_ACCOUNT"}});
}

// The name and the caption share one place on the button, so exactly one of them is switched on.
// The name comes from the account layer, not from the caller, and has to be stored there before
// this is called with true.
void ClassroomModeCommonUIObjectManager::SetButtonTextByLoginStatus(bool isLogin) {
    if (isLogin) {
        const std::string name = AccountManager::DisplayName();
        if (ui::TextLabel* label = buttonDisplayNameText.Get()) label->SetText(name);
        if (ui::TextLabel* label = profileUserDisplayNameText.Get()) label->SetText(name);
    } else {
        // A shared tablet shows no trace of the last child once signed out.
        if (ui::TextLabel* label = buttonDisplayNameText.Get()) label->SetText("");
        if (ui::TextLabel* label = profileUserDisplayNameText.Get()) label->SetText("");
    }
    SetActive(buttonDisplayNameMaskObj, isLogin);
    // The caption is hidden as an object instead of being emptied, because its text belongs to
    // Relabel: a language change may rewrite it while it is hidden without making it appear.
    if (ui::TextLabel* caption = buttonText.Get()) caption->Owner().SetActive(!isLogin);
    SetActive(redDotObj, !isLogin);
}

void ClassroomModeCommonUIObjectManager::OnPairAccountBtnClick() {
    if (AccountManager::GetHasToken()) {
        SetProfilePopupActive(true);
    } else {
        SetLoginQRCodePanelActive(true);
    }
    PlayClassroomConfirmSound();
}

void ClassroomModeCommonUIObjectManager::OnProfileCloseBtnClick() {
    SetProfilePopupActive(false);
    PlayClassroomConfirmSound();
}

// Through the account layer: the server ends the session and the room socket logs the user out,
// and the store forgets the token and the name. A refused logout keeps the session and the look,
// and the account layer says why.
void ClassroomModeCommonUIObjectManager::OnLogoutBtnClick() {
    SetProfilePopupActive(false);
    PlayClassroomConfirmSound();
    AccountManager* accounts = AccountManager::Instance();
    if (!accounts) return;
    // The answer may arrive after the scene has gone, so the callbacks hold a reference they can
    // test and not the bare pointer.
    engine::Ref<ClassroomModeCommonUIObjectManager> self(this);
    const auto refresh = [self] {
        // The token is read again when the answer comes, which lets one function serve both
        // outcomes: after a logout it is missing and the look changes, after a refusal it is still
        // there and the look stays.
        if (auto* live = self.Get()) live->SetButtonTextByLoginStatus(AccountManager::GetHasToken());
    };
    accounts->Logout(
        refresh, [refresh](AccountManager::ErrorType) { refresh(); }, false);
}

void ClassroomModeCommonUIObjectManager::OnProfileJoinEdmodoGroupBtnClick() {
    SetProfilePopupActive(false);
    SetJoinEdmodoGroupDialogueActive(true);
    PlayClassroomConfirmSound();
}

void ClassroomModeCommonUIObjectManager::OnJoinEdmodoGroupCloseBtnClick() {
    SetJoinEdmodoGroupDialogueActive(false);
    PlayClassroomConfirmSound();
}

// When moving between this panel and the group dialogue, close the open one first. Both setters
// switch the same overlay, so closing the panel after opening the dialogue would leave the
// dialogue without its dimming.
void ClassroomModeCommonUIObjectManager::SetLoginQRCodePanelActive(bool isActive) {
    SetOverlayActive(isActive);
    if (ClassroomLoginPanelController* panel = loginPanelCtrl.Get()) panel->Owner().SetActive(isActive);
}

void ClassroomModeCommonUIObjectManager::SetJoinEdmodoGroupDialogueActive(bool isActive) {
    SetOverlayActive(isActive);
    SetActive(joinEdmodoGroupDialogueObj, isActive);
}

// Leaves the overlay alone, since the popup is built as a touch blocker of its own.
void ClassroomModeCommonUIObjectManager::SetProfilePopupActive(bool isActive) {
    SetActive(profilePopupObj, isActive);
}

void ClassroomModeCommonUIObjectManager::SetOverlayActive(bool isActive) { SetActive(overlayObj, isActive); }

}  // namespace tw::screens
