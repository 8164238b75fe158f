/*
 * Runs the terms panel's flow on top of its view. Each showing, a retry included, clears the
 * accepted flag and locks the box until the view reports that the text is in place. Ticking the
 * box then lets the accept button through, which stores the cached version as accepted and hides
 * the panel. Close and leave hide it first and then run the caller's action.
 */
#include "screens/gates/TNCPanelManager.h"

#include "account/AccountStore.h"
#include "account/AccountTracking.h"
#include "platform/engine/WeakCallback.h"
#include "screens/gates/TNCPanelView.h"

namespace tw::screens {

void TNCPanelManager::Show(bool isForceAccept, std::function<void()> onPanelClosed) {
    if (!isForceAccept) account::AccountTracking::Track("tap_tnp_open");
    this->isForceAccept = isForceAccept;
    panelClosedAction = std::move(onPanelClosed);
    ShowView();
}

void TNCPanelManager::ShowView() {
    isAccepted = false;
    TNCPanelView* screen = view.Get();
    if (!screen) return;
    screen->SetAcceptToggleInteractable(false);
    engine::Ref<TNCPanelManager> self(this);
    screen->Show(isForceAccept, false, engine::WeakCallback(self, &TNCPanelManager::OnShowViewSuccess));
}

void TNCPanelManager::Hide() {
    if (TNCPanelView* screen = view.Get()) screen->Hide();
}

void TNCPanelManager::ConfirmAccept() {
    account::AccountStore::SetUserAcceptedTNCPPVersion(account::AccountStore::CachedTNCPPVersion());
}

void TNCPanelManager::OnShowViewSuccess() {
    if (TNCPanelView* screen = view.Get()) screen->SetAcceptToggleInteractable(true);
}

void TNCPanelManager::OnAcceptToggleClick(bool isOn) {
    isAccepted = isOn;
    if (TNCPanelView* screen = view.Get()) screen->SetAcceptDisplay(isOn, false);
}

void TNCPanelManager::OnAcceptBtnClick() {
    if (!isAccepted) return;
    account::AccountTracking::Track("tap_tnp_continue");
    ConfirmAccept();
    Hide();
}

void TNCPanelManager::OnCloseBtnClick() {
    account::AccountTracking::Track("tap_tnp_close");
    Hide();
    RunPanelClosedAction();
}

// The mode and the closed action stay as Show stored them, so a retried panel behaves like the
// first one.
void TNCPanelManager::OnRetryBtnClick() { ShowView(); }

void TNCPanelManager::OnLeaveBtnClick() {
    // Nothing is accepted, so a forced panel comes back at the next start of the home scene.
    Hide();
    RunPanelClosedAction();
}

void TNCPanelManager::RunPanelClosedAction() {
    // Taken out and cleared before the call: an action that opens the panel again stores its own,
    // and clearing afterwards would wipe it.
    std::function<void()> action = std::move(panelClosedAction);
    panelClosedAction = nullptr;
    if (action) action();
}

}  // namespace tw::screens
